/*
 * Builds immutable BlockDef shared pointers and PlacedBlock objects for the engine tests. reporter
 * and container copy the definition made by statement and set one flag on it. block fills hole
 * values by position and sets the body. print, sum and loop combine these into common shapes. The
 * metatype declarations let BlockList and PlacedBlockPtr travel through QTest data columns.
 */
#pragma once

// Small builders for block definitions and placed blocks, shared by the engine tests.

#include "engine/program/block_def.h"
#include "engine/program/placed_block.h"

#include <QMetaType>

#include <initializer_list>

namespace zemarill::testing {

inline SlotDefPtr plainSlot()
{
    return std::make_shared<const SlotDef>();
}

inline SlotDefPtr dropdownSlot(QStringList options)
{
    // The options come first, followed by a second member set to true.
    return std::make_shared<const SlotDef>(SlotDef{std::move(options), true});
}

// A statement (or, with reporter, an expression) with one plain slot per hole.
inline BlockDefPtr statement(const QString &templateText, int holes, const QString &category = QStringLiteral("salida"))
{
    // Fields not named here keep their defaults.
    BlockDef def{.templateText = templateText, .category = category};
    for (int i = 0; i < holes; ++i)
        def.slotDefs.push_back(plainSlot());
    return std::make_shared<const BlockDef>(std::move(def));
}

inline BlockDefPtr reporter(const QString &templateText, int holes)
{
    // Copies the statement definition and changes its category to "operador".
    BlockDef def = *statement(templateText, holes, QStringLiteral("operador"));
    def.isReporter = true;
    return std::make_shared<const BlockDef>(std::move(def));
}

inline BlockDefPtr container(const QString &templateText, int holes, const QString &category = QStringLiteral("control"))
{
    BlockDef def = *statement(templateText, holes, category);
    def.isContainer = true;
    return std::make_shared<const BlockDef>(std::move(def));
}

// A placed block with the given hole values and body.
inline PlacedBlockPtr block(const BlockDefPtr &def, std::initializer_list<SlotValue> values = {},
                            BlockList children = {})
{
    PlacedBlockPtr placed = PlacedBlock::create(def);
    // Values fill holes 0, 1, 2 and so on. With fewer values than holes, the later holes are left
    // as PlacedBlock::create made them.
    int i = 0;
    for (const SlotValue &value : values)
        placed->setValue(i++, value);
    placed->children = std::move(children);
    return placed;
}

inline PlacedBlockPtr print(SlotValue value)
{
    return block(statement(QStringLiteral("print({0})"), 1), {std::move(value)});
}

inline PlacedBlockPtr sum(SlotValue left, SlotValue right)
{
    // Uses three holes: left, the operator text, and right. For example, sum(1, 2) sets holes 0, 1
    // and 2 to 1, "+" and 2.
    return block(reporter(QStringLiteral("{0} {1} {2}"), 3), {std::move(left), QStringLiteral("+"), std::move(right)});
}

inline PlacedBlockPtr loop(SlotValue count, BlockList body)
{
    // The given body becomes the loop block's children.
    return block(container(QStringLiteral("for i in range({0}):"), 1), {std::move(count)}, std::move(body));
}

} // namespace zemarill::testing

Q_DECLARE_METATYPE(zemarill::BlockList)
Q_DECLARE_METATYPE(zemarill::PlacedBlockPtr)
