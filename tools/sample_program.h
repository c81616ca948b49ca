/*
 * Builds a fixed sample program in code for the picture tools, without loading any course.
 * blockKind makes a block definition with one slot per hole, plain or a drop-down. placed turns a
 * definition into a placed block, filling its values and children. variable makes a reporter that
 * is only a name. galleryProgram nests these into a top-level list and also keeps handles to five
 * of its blocks, which callers use to find holes and seams to draw in a given state.
 */
#pragma once

// The program that the picture tools draw: twelve blocks with nested containers and a hole of
// every kind.

#include "engine/program/placed_block.h"

#include <QStringList>

#include <map>
#include <vector>

namespace zemarill::tools {

// A block kind for the workspace pictures: one plain slot a hole, or the given drop-down choices.
inline BlockDefPtr blockKind(const QString &templateText, const QString &category, int holes,
                      std::map<int, QStringList> dropdowns = {}, bool isContainer = false, bool isReporter = false)
{
    // Only the flags come from the arguments; slotDefs starts empty and the loop below adds
    // exactly `holes` entries to it.
    BlockDef def{.templateText = templateText, .category = category, .isContainer = isContainer,
                 .isReporter = isReporter};
    // Slot i becomes a drop-down only when `dropdowns` has key i. For 3 holes and {{1, {"==",
    // "!=", "<"}}}, slots 0 and 2 are plain and slot 1 offers the three choices. Keys at or beyond
    // `holes` are never looked at.
    for (int i = 0; i < holes; ++i) {
        const auto choices = dropdowns.find(i);
        def.slotDefs.push_back(std::make_shared<const SlotDef>(
            choices == dropdowns.end() ? SlotDef{} : SlotDef{choices->second, true}));
    }
    return std::make_shared<const BlockDef>(std::move(def));
}

inline PlacedBlockPtr placed(const BlockDefPtr &def, std::vector<SlotValue> values = {}, BlockList children = {})
{
    PlacedBlockPtr block = PlacedBlock::create(def);
    // Value i goes to slot i.
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A std::monostate entry skips its slot, so a later slot can be filled while an earlier
        // one stays empty, as with the comparison's operator.
        if (!std::holds_alternative<std::monostate>(values[i]))
            block->setValue(int(i), values[i]);
    }
    // The children replace the block's list as a whole, in the given order.
    block->children = std::move(children);
    return block;
}

inline PlacedBlockPtr variable(const QString &name)
{
    // A reporter with no holes whose template is the name itself, so it draws as that bare name.
    return placed(blockKind(name, u"referencia"_qs, 0, {}, false, true));
}

// Twelve blocks: a loop holding a conditional, an empty loop, and a hole of every kind.
struct GalleryProgram {
    // The five handles point into the tree held by `blocks`, not at copies, so a caller can find
    // the same blocks in a document filled from `blocks`.
    BlockList blocks;
    PlacedBlockPtr loop, condition, emptyLoop, greeting, turn;
};

inline GalleryProgram galleryProgram()
{
    GalleryProgram p;
    // Both print blocks share this template, but each blockKind call below makes its own
    // definition.
    const QString print = u"print({0})"_qs;
    const auto times = placed(blockKind(u"{0} * {1}"_qs, u"operador"_qs, 2, {}, false, true),
                              {variable(u"i"_qs), u"10"_qs});
    const auto compare = placed(blockKind(u"{0} {1} {2}"_qs, u"booleano"_qs, 3, {{1, {u"=="_qs, u"!="_qs, u"<"_qs}}},
                                          false, true),
                                {variable(u"i"_qs), std::monostate{}, u"5"_qs});
    const auto colour = placed(blockKind(u"{0}.color({1})"_qs, u"tortuga"_qs, 2, {{1, {u"red"_qs, u"blue"_qs}}}),
                               {u"t1"_qs, u"blue"_qs});
    p.condition = placed(blockKind(u"if {0}:"_qs, u"control"_qs, 1, {}, true), {compare},
                         {placed(blockKind(print, u"salida"_qs, 1), {u"\"¡mitad!\""_qs}), colour});
    // Only slot 0 is filled, so the angle hole is drawn empty.
    p.turn = placed(blockKind(u"{0}.left({1})"_qs, u"tortuga"_qs, 2), {u"t1"_qs});
    const auto forward = placed(blockKind(u"{0}.forward({1})"_qs, u"tortuga"_qs, 2), {u"t1"_qs, times});
    // The range hole holds a SlotGroup of two values, "0" and "10".
    p.loop = placed(blockKind(u"for {0} in range({1}):"_qs, u"control"_qs, 2, {}, true),
                    {u"i"_qs, SlotGroup{u"0"_qs, u"10"_qs}}, {forward, p.condition, p.turn});
    p.emptyLoop = placed(blockKind(u"while {0}:"_qs, u"control"_qs, 1, {}, true), {u"False"_qs});
    p.greeting = placed(blockKind(print, u"salida"_qs, 1), {SlotGroup{u"\"Hola\""_qs, variable(u"nombre"_qs)}});
    p.blocks = {
        placed(blockKind(u"{0} = Turtle()"_qs, u"tortuga"_qs, 1), {u"t1"_qs}),
        p.loop,
        p.emptyLoop,
        placed(blockKind(u"{0} = input({1})"_qs, u"entrada"_qs, 2), {u"nombre"_qs, u"\"¿Cómo te llamas?\""_qs}),
        p.greeting,
        placed(blockKind(u"# {0}"_qs, u"comentario"_qs, 1),
               {u"un comentario largo que no cabe en una sola línea del espacio"_qs}),
        // Hole {3} has no slot: drawn empty, taking nothing.
        placed(blockKind(u"play({0}, {3})"_qs, u"sonido"_qs, 1), {u"\"C4\""_qs}),
    };
    return p;
}

} // namespace zemarill::tools
