#pragma once

#include <QString>

namespace zemarill {

// The number with exactly `decimals` decimals, a tie rounded away from zero on the exact stored
// value (0.25 with one decimal is 0.3, 0.15, stored just below, is 0.1).
QString roundedText(double value, int decimals);
// Without decimals when whole, else with `decimals` of them.
QString wholeOrRounded(double value, int decimals);

} // namespace zemarill
