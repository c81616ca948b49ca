#pragma once

#include "engine/program/block_def.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace zemarill {

class PlacedBlock;
using PlacedBlockPtr = std::shared_ptr<PlacedBlock>;

// A program, or a container's body: blocks in reading order, never null.
using BlockList = std::vector<PlacedBlockPtr>;

// One part of a comma group: none, a text, or a nested reporter block.
using SlotPart = std::variant<std::monostate, QString, PlacedBlockPtr>;
using SlotGroup = std::vector<SlotPart>;

// A hole's value: none (empty hole), a text, a nested reporter block, or a comma group.
using SlotValue = std::variant<std::monostate, QString, PlacedBlockPtr, SlotGroup>;

// A hole's rendered text, or none when the hole shows as "___".
using RenderedText = std::optional<QString>;

// One block of a learner's program. Mutable and shared: the editor changes it in place while an
// interpreter holds it, so it is always held by PlacedBlockPtr.
class PlacedBlock : public std::enable_shared_from_this<PlacedBlock> {
public:
    // Every drop-down slot with options starts at its first option, every other slot empty.
    explicit PlacedBlock(BlockDefPtr def);
    static PlacedBlockPtr create(BlockDefPtr def);

    const BlockDefPtr &def() const noexcept { return m_def; }

    // Exactly one entry per slot of def(), for the life of the block.
    const std::vector<SlotValue> &values() const noexcept { return m_values; }
    int valueCount() const noexcept { return int(m_values.size()); }
    // index must be below valueCount().
    void setValue(int index, SlotValue value);

    // The body of a container, in order; ignored (but kept) for any other block.
    BlockList children;

    // The text of hole `index`, or none: a comma group renders as its parts joined by ", " and as
    // none when any part renders as none or empty; past the last hole gives none.
    RenderedText renderedValue(int index) const;
    std::vector<RenderedText> renderedValues() const;

    // Every hole filled, nested blocks included; children are not looked at.
    bool isComplete() const;

    static RenderedText renderPart(const SlotPart &part);
    static bool partComplete(const SlotPart &part);

private:
    BlockDefPtr m_def;
    std::vector<SlotValue> m_values;
};

} // namespace zemarill
