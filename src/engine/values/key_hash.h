#pragma once

#include <cstddef>
#include <cstdint>

namespace zemarill {

// Spreads the bits of a number over the whole hash: the hash of an int dictionary key, and the
// base of every other key's.
inline std::size_t mixBits(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return std::size_t(x);
}

} // namespace zemarill
