#pragma once

#include <QRect>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zemarill {

// Which pixels of a clip are covered whole, one bit each: what pictures laid later hide of the
// ones beneath them. Columns are the target's; every row and column asked of lies in the clip.
class CoveredPixels {
public:
    explicit CoveredPixels(const QRect &clip);

    // The part of a row's columns [left, left + count) from its first to its last pixel not
    // covered yet, as (first, past the last); empty when every one is covered.
    std::pair<int, int> open(int y, int left, int count) const;
    // Whether every pixel of a row's columns [left, left + count) is covered.
    bool coversWhole(int y, int left, int count) const;
    void cover(int y, int left, int count);

private:
    static constexpr int wordBits = 64;
    // The bits of word w within the columns [from, to) of the clip.
    static std::uint64_t mask(int w, int from, int to);
    std::size_t rowAt(int y) const; // of the row's first word

    QRect m_clip;
    int m_words;
    std::vector<std::uint64_t> m_bits;
};

// Inline: asked of every run of thousands of pictures a frame.
inline std::uint64_t CoveredPixels::mask(int w, int from, int to)
{
    const int low = std::max(from - w * wordBits, 0);
    const int high = std::min(to - w * wordBits, wordBits);
    const std::uint64_t below = high == wordBits ? ~std::uint64_t(0) : (std::uint64_t(1) << high) - 1;
    return below & ~((std::uint64_t(1) << low) - 1);
}

inline std::size_t CoveredPixels::rowAt(int y) const
{
    return std::size_t(y - m_clip.top()) * std::size_t(m_words);
}

inline std::pair<int, int> CoveredPixels::open(int y, int left, int count) const
{
    const std::uint64_t *row = m_bits.data() + rowAt(y);
    const int from = left - m_clip.left();
    const int to = from + count;
    int first = to;
    for (int w = from / wordBits; w <= (to - 1) / wordBits; ++w) {
        if (const std::uint64_t free = ~row[w] & mask(w, from, to)) {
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

inline bool CoveredPixels::coversWhole(int y, int left, int count) const
{
    const std::uint64_t *row = m_bits.data() + rowAt(y);
    const int from = left - m_clip.left();
    const int to = from + count;
    for (int w = from / wordBits; w <= (to - 1) / wordBits; ++w)
        if (const std::uint64_t inside = mask(w, from, to); (row[w] & inside) != inside)
            return false;
    return true;
}

inline void CoveredPixels::cover(int y, int left, int count)
{
    std::uint64_t *row = m_bits.data() + rowAt(y);
    const int from = left - m_clip.left();
    const int to = from + count;
    for (int w = from / wordBits; w <= (to - 1) / wordBits; ++w)
        row[w] |= mask(w, from, to);
}

} // namespace zemarill
