/*
 * Tracks which pixels of a clip rectangle are already covered, one bit per pixel in 64-bit words,
 * so painting can skip what later pictures hide. Each clip row takes m_words words; rows and
 * columns passed in are the target's, shifted by the clip's top and left. open narrows a span to
 * its uncovered stretch, coversWhole tests a span and cover marks one.
 */
#include "paint/covered_pixels.h"

#include <algorithm>
#include <bit>

namespace zemarill {

// Words per row round up: a clip 100 wide takes 2 words. A negative width or height counts as
// zero.
CoveredPixels::CoveredPixels(const QRect &clip)
    : m_clip(clip), m_words((std::max(clip.width(), 0) + wordBits - 1) / wordBits),
      m_bits(std::size_t(m_words) * std::size_t(std::max(clip.height(), 0)))
{
}

// For from 60 and to 130, word 0 gives bits 60..63, word 1 all 64 bits, word 2 bits 0 and 1. high
// == 64 is handled apart because shifting a 64-bit value by 64 is undefined.
std::uint64_t CoveredPixels::mask(int w, int from, int to)
{
    const int low = std::max(from - w * wordBits, 0);
    const int high = std::min(to - w * wordBits, wordBits);
    const std::uint64_t below = high == wordBits ? ~std::uint64_t(0) : (std::uint64_t(1) << high) - 1;
    return below & ~((std::uint64_t(1) << low) - 1);
}

std::size_t CoveredPixels::rowAt(int y) const
{
    return std::size_t(y - m_clip.top()) * std::size_t(m_words);
}

std::pair<int, int> CoveredPixels::open(int y, int left, int count) const
{
    const std::uint64_t *row = m_bits.data() + rowAt(y);
    const int from = left - m_clip.left();
    const int to = from + count;
    int first = to;
    for (int w = from / wordBits; w <= (to - 1) / wordBits; ++w) {
        if (const std::uint64_t free = ~row[w] & mask(w, from, to)) {
            // countr_zero gives the lowest free bit in range, the first open column; the backward
            // scan then finds the last open column with countl_zero, stopping at the first open
            // word.
            first = w * wordBits + std::countr_zero(free);
            break;
        }
    }
    if (first == to)
        return {0, 0};
    int last = first;
    for (int w = (to - 1) / wordBits; w >= first / wordBits; --w) {
        if (const std::uint64_t free = ~row[w] & mask(w, from, to)) {
            last = w * wordBits + wordBits - 1 - std::countl_zero(free);
            break;
        }
    }
    return {first + m_clip.left(), last + 1 + m_clip.left()};
}

bool CoveredPixels::coversWhole(int y, int left, int count) const
{
    const std::uint64_t *row = m_bits.data() + rowAt(y);
    const int from = left - m_clip.left();
    const int to = from + count;
    for (int w = from / wordBits; w <= (to - 1) / wordBits; ++w)
        if (const std::uint64_t inside = mask(w, from, to); (row[w] & inside) != inside)
            return false;
    return true;
}

void CoveredPixels::cover(int y, int left, int count)
{
    std::uint64_t *row = m_bits.data() + rowAt(y);
    const int from = left - m_clip.left();
    const int to = from + count;
    for (int w = from / wordBits; w <= (to - 1) / wordBits; ++w)
        row[w] |= mask(w, from, to);
}

} // namespace zemarill
