#pragma once

#include <QRect>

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

} // namespace zemarill
