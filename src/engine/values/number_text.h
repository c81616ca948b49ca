#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace zemarill {

// The integer that a text reads as: an optional sign, then decimal digits or "0x" and hexadecimal
// digits; none for anything else or a value beyond 64 bits.
std::optional<std::int64_t> parseIntegerText(const QString &text);

// The real number that a text reads as: decimal digits with an optional sign, fraction and
// exponent, or "NaN" / "Infinity" with an optional sign; none for anything else.
std::optional<double> parseRealText(const QString &text);

} // namespace zemarill
