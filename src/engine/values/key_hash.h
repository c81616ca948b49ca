#pragma once

#include <cstddef>
#include <cstdint>

namespace zemarill {

// Spreads the bits of a number over the whole hash: the base of every dictionary key's.
inline std::size_t mixBits(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return std::size_t(x);
}

// The hash of an int key, and of every number equal to it.
inline std::size_t intKeyHash(std::int64_t key)
{
    return mixBits(std::uint64_t(key));
}

} // namespace zemarill
