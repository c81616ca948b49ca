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
    CoveredPixels() = default;
    explicit CoveredPixels(const QRect &clip) { reset(clip); }
    // Nothing covered, over a new clip: the room already taken is kept.
    void reset(const QRect &clip);

    // The part of a row's columns [left, left + count) from its first to its last pixel not
    // covered yet, as (first, past the last); empty when every one is covered.
    std::pair<int, int> open(int y, int left, int count) const;
    // True when every pixel of a row's columns [left, left + count) is covered.
    bool coversWhole(int y, int left, int count) const;
    void cover(int y, int left, int count);

private:
    static constexpr unsigned wordBits = 64;
    static constexpr std::uint64_t allBits = ~std::uint64_t(0);
    // The words a row's columns [left, left + count) lie in, count at least 1, and the bits
    // of them in the first and in the last word.
    struct Words {
        unsigned first;
        unsigned last;
        std::uint64_t head;
        std::uint64_t tail;
    };
    Words wordsOf(int left, int count) const;
    std::size_t rowAt(int y) const; // of the row's first word

    QRect m_clip;
    int m_words = 0;
    std::vector<std::uint64_t> m_bits;
};

// Inline: asked of every run of thousands of pictures a frame, most of them within one word.
inline CoveredPixels::Words CoveredPixels::wordsOf(int left, int count) const
{
    Q_ASSERT(count > 0 && left >= m_clip.left());
    const auto from = unsigned(left - m_clip.left());
    const unsigned to = from + unsigned(count) - 1;
    return {from / wordBits, to / wordBits, allBits << (from % wordBits), allBits >> (wordBits - 1 - to % wordBits)};
}

inline std::size_t CoveredPixels::rowAt(int y) const
{
    return std::size_t(y - m_clip.top()) * std::size_t(m_words);
}

inline std::pair<int, int> CoveredPixels::open(int y, int left, int count) const
{
    const std::uint64_t *row = m_bits.data() + rowAt(y);
    const Words words = wordsOf(left, count);
    // The free bits of word w within the columns.
    const auto freeAt = [&](unsigned w) {
        return ~row[w] & (w == words.first ? words.head : allBits) & (w == words.last ? words.tail : allBits);
    };
    unsigned w = words.first;
    std::uint64_t free = freeAt(w);
    while (!free && w < words.last)
        free = freeAt(++w);
    if (!free)
        return {0, 0};
    const unsigned first = w * wordBits + unsigned(std::countr_zero(free));
    w = words.last;
    free = freeAt(w);
    while (!free)
        free = freeAt(--w); // stops at the first free bit's word at the latest
    const unsigned last = w * wordBits + wordBits - 1 - unsigned(std::countl_zero(free));
    return {int(first) + m_clip.left(), int(last) + 1 + m_clip.left()};
}

inline bool CoveredPixels::coversWhole(int y, int left, int count) const
{
    const std::uint64_t *row = m_bits.data() + rowAt(y);
    const Words words = wordsOf(left, count);
    if (words.first == words.last) {
        const std::uint64_t inside = words.head & words.tail;
        return (row[words.first] & inside) == inside;
    }
    if ((row[words.first] & words.head) != words.head || (row[words.last] & words.tail) != words.tail)
        return false;
    return std::all_of(row + words.first + 1, row + words.last, [](std::uint64_t bits) { return bits == allBits; });
}

inline void CoveredPixels::cover(int y, int left, int count)
{
    std::uint64_t *row = m_bits.data() + rowAt(y);
    const Words words = wordsOf(left, count);
    if (words.first == words.last) {
        row[words.first] |= words.head & words.tail;
        return;
    }
    row[words.first] |= words.head;
    std::fill(row + words.first + 1, row + words.last, allBits);
    row[words.last] |= words.tail;
}

} // namespace zemarill
