#pragma once

// What a hole of the workspace takes and what it holds afterwards, without any view: the tables of
// comma groups and identifier holes, the order of tests a dragged payload goes through, and the
// names the program defines for the picker and the palette to offer.

#include "editor/drag_payload.h"
#include "engine/program/placed_block.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zemarill {

// The most parts a comma group hole holds; none for a hole that holds one value.
std::optional<int> commaGroupCapacity(const QString &templateText, int hole);
// A hole that takes names only: typed text, variable names and variable references.
bool isIdentifierSlot(const BlockDef &def, int hole);
// 0 when empty, the parts of a comma group, 1 for any other value.
int partCount(const SlotValue &value);
bool isHoleFull(const PlacedBlock &owner, int hole);
// The owner is the block itself or lies at any depth among its hole values.
bool wouldCreateCycle(const PlacedBlock &block, const PlacedBlock &owner);

// True when the hole takes the payload, asked while it hovers and again at the drop. A drop-down, or
// a hole past the block's value list, takes nothing.
bool holeAccepts(const PlacedBlock &owner, int hole, const DragPayload &payload);

// The hole's value once part is stored into it: a comma group gains the part up to its capacity,
// any other hole takes it in place of what it held.
SlotValue withPartStored(const SlotValue &held, SlotPart part, std::optional<int> capacity);

// The sorted names the program's statements define: assignments, loops, parameters, handlers.
QStringList knownVariables(const BlockList &blocks);

struct KnownFunction {
    QString name;
    int arity = 0;
    friend bool operator==(const KnownFunction &, const KnownFunction &) = default;
};
// Every function the program defines, by name; a later definition of a name wins.
std::vector<KnownFunction> knownFunctions(const BlockList &blocks);

} // namespace zemarill
