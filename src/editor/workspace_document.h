#pragma once

// The learner's program as the workspace owns it: one live tree that every edit goes through and
// that a run executes while it is edited, with the queries that find a block in it.

#include "editor/program_positions.h"
#include "engine/program/placed_block.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace zemarill {

struct ListPosition {
    ListRef list;
    std::size_t index = 0;
};

// The hole that holds a nested block: its owner, its number and, in a comma group, the part.
struct NestedPosition {
    PlacedBlockPtr owner;
    int hole = 0;
    std::optional<std::size_t> part;
};

class WorkspaceDocument : public QObject {
    Q_OBJECT
public:
    explicit WorkspaceDocument(QObject *parent = nullptr);

    const BlockList &blocks() const { return *m_blocks; }
    // The very list a run executes: its contents change in place, the list itself never.
    std::shared_ptr<const BlockList> liveBlocks() const { return m_blocks; }
    bool isEmpty() const { return m_blocks->empty(); }

    // The program's Python text, rendered once per change.
    const QString &pythonText() const;
    void setIndentSize(int indentSize);

    // Edits. Each changes the tree and then emits changed() once; one that changes nothing emits
    // nothing and answers so.
    PlacedBlockPtr appendAtEnd(const BlockDefPtr &def);
    PlacedBlockPtr insertNew(const ListRef &list, qsizetype index, const BlockDefPtr &def);
    bool moveBlock(const ListRef &target, qsizetype index, const PlacedBlockPtr &block);
    bool removeBlock(const PlacedBlockPtr &block);
    bool clearNestedValue(const PlacedBlockPtr &owner, int hole, std::optional<std::size_t> part);
    // Stores a hole's value; false, changing nothing, for a hole the block does not have.
    bool setHoleValue(const PlacedBlockPtr &owner, int hole, SlotValue value);
    // Takes a placed block out of its list or hole and makes it the hole's single value, as one
    // change; false, changing nothing, when the block is not in the program.
    bool moveIntoHole(const PlacedBlockPtr &owner, int hole, const PlacedBlockPtr &block);
    void clear();
    void replaceAll(BlockList blocks);
    // Tells the views that a change made from outside (a hole filled by its own rules) happened.
    void notifyChanged();

    // Queries.
    std::optional<ListPosition> locate(const PlacedBlockPtr &block) const;
    std::optional<NestedPosition> locateNestedValue(const PlacedBlockPtr &block) const;
    // The list is the container's body or lies anywhere inside it.
    static bool isWithinSubtree(const PlacedBlockPtr &container, const ListRef &list);
    // The list of a reference, or null when its owner is no container of this program.
    BlockList *list(const ListRef &list);

signals:
    void changed();

private:
    void changedNow();
    bool takeNested(const PlacedBlockPtr &owner, int hole, std::optional<std::size_t> part);

    std::shared_ptr<BlockList> m_blocks = std::make_shared<BlockList>();
    int m_indentSize = 4;
    mutable std::optional<QString> m_text;
};

} // namespace zemarill
