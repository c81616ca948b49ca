#pragma once

#include <array>

namespace zemarill {

inline constexpr int pixelNoiseSize = 512;
using PixelNoiseTable = std::array<double, pixelNoiseSize>;

// Uniform values in [0, 1) drawn in order from a generator seeded with 1337: the same on every start.
PixelNoiseTable buildPixelNoise();

// The process-wide table, built on first use and never changed.
const PixelNoiseTable &pixelNoise();

} // namespace zemarill
