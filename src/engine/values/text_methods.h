#pragma once

#include "engine/values/value.h"

#include <QString>

namespace zemarill {

// receiver.name(arguments) for a text receiver: upper, lower, strip, split, join and replace.
// Each result is written once into a text of its final length; a receiver that nobody else holds
// (the value of an earlier step of the same expression) is changed in place and handed back, and
// a text that the method leaves as it was is the receiver itself. Texts being immutable to the
// program, neither can be seen.
Value textMethod(Value receiver, const QString &name, Arguments args);

// The part [from, to) of a text, 0 <= from <= to <= its length, made the same way.
Value textSlice(Value text, qsizetype from, qsizetype to);

} // namespace zemarill
