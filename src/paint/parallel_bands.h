#pragma once

#include <cstddef>
#include <functional>

namespace zemarill {

// How many bands `work` makes at about `perBand` each: one for a small job, so that it pays no
// thread hand-off, and never more than the machine runs at once (at most 8).
int bandCount(std::size_t work, std::size_t perBand);

// Runs band(0) to band(count - 1), side by side on the application's thread pool, and returns when
// every one has run. The calling thread takes bands too, so a busy pool only makes it slower.
void runBands(int count, const std::function<void(int)> &band);

} // namespace zemarill
