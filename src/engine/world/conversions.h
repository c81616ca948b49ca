#pragma once

#include "engine/world/patch_grid.h"
#include "engine/values/value.h"

#include <QString>

#include <cstdint>

namespace zemarill {

// A colour name, a "#RRGGBB" text or an (r, g, b) tuple or list as an opaque ARGB colour.
std::uint32_t turtleColorFrom(const Value &v);
// The (r, g, b) tuple of ints of an ARGB colour; the alpha byte is dropped.
Value colorHexToTuple(std::uint32_t argb);
// One of the turtle shape names, lower-cased.
QString turtleShapeFrom(const Value &v);
PatchEdgeMode patchEdgeModeFrom(const Value &v);
// A solfège note with octave ("do4", "sol#3") in hertz; 0 for "silencio".
double noteFrequencyHz(const QString &text);

} // namespace zemarill
