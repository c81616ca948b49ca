#pragma once

#include "engine/base/json_fields.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zemarill {

// One hole of a block kind. Immutable once built; shared through SlotDefPtr.
struct SlotDef {
    // A drop-down's choices (the first is a new block's value), otherwise the value picker's suggestions.
    QStringList options{};
    bool dropdown = false;

    // Keys "options" (list of texts, default empty) and "dropdown" (bool, default false).
    static std::shared_ptr<const SlotDef> fromJson(const Json &json);
    Json toJson() const;

    friend bool operator==(const SlotDef &, const SlotDef &) = default;
};

using SlotDefPtr = std::shared_ptr<const SlotDef>;

// One kind of block. Immutable once built; shared through BlockDefPtr by the block tables, the
// palettes and every placed block made from it.
struct BlockDef {
    // The Python line or expression with numbered holes "{0}", "{1}"…; a container's ends with ":".
    // Named `template` in the JSON form, a word C++ keeps for itself.
    QString templateText{};
    QString category = QStringLiteral("general");
    // One per hole, never null. The JSON key "slots" is a word Qt reserves as a macro.
    std::vector<SlotDefPtr> slotDefs{};
    bool isContainer = false;
    bool isReporter = false;

    // category, " ", "true"/"false" for isReporter, " ", template: equal keys are the same block.
    QString paletteKey() const;

    // Keys "template" (required), "category", "slots", "isContainer", "isReporter".
    static std::shared_ptr<const BlockDef> fromJson(const Json &json);
    // The same keys in that order; the order shows in exported program files.
    Json toJson() const;

    // Slots compare by content, not by pointer.
    friend bool operator==(const BlockDef &a, const BlockDef &b);
};

using BlockDefPtr = std::shared_ptr<const BlockDef>;

} // namespace zemarill
