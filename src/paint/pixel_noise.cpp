#include "paint/pixel_noise.h"

#include <cstdint>
#include <random>

namespace zemarill {

PixelNoiseTable buildPixelNoise()
{
    // mt19937's output is fixed by the standard; uniform_real_distribution's is not, so the
    // 53-bit fraction is made here from two draws.
    std::mt19937 generator(1337);
    PixelNoiseTable table{};
    for (double &value : table) {
        const std::uint64_t high = generator() >> 5;
        const std::uint64_t low = generator() >> 6;
        value = static_cast<double>((high << 26) | low) / 9007199254740992.0;
    }
    return table;
}

const PixelNoiseTable &pixelNoise()
{
    static const PixelNoiseTable table = buildPixelNoise();
    return table;
}

} // namespace zemarill
