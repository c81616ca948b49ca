#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace zemarill {

// How many bands `work` makes at about `perBand` each: one for a small job, so that it pays no
// thread hand-off, and never more than a few for each thread the machine runs at once.
int bandCount(std::size_t work, std::size_t perBand);

// Runs band(0) to band(count - 1), side by side on the application's thread pool (at most 8 at
// once), and returns when every one has run. The calling thread takes bands too, so a busy pool
// only makes it slower.
void runBands(int count, const std::function<void(int)> &band);

// The bands of the rows top .. top + height - 1 cut as PixelTarget::rows cuts them.
class RowBands {
public:
    RowBands(int bands, int top, int height);
    bool isEmpty() const { return m_bands <= 0 || m_height <= 0; }
    // The band holding a row, or the nearest one for a row outside.
    int bandOf(double row) const;

private:
    int m_bands;
    int m_top;
    int m_height;
};

// For those bands, the items whose rows (first and last, which may lie outside) reach each
// band, in the items' order: so a band passes over only what it draws. Items with rows that are
// not finite reach none. rowsOf(i) gives item i's rows.
template <typename RowsOf>
std::vector<std::vector<std::uint32_t>> itemsByRowBand(std::size_t count, int bands, int top, int height,
                                                       const RowsOf &rowsOf)
{
    std::vector<std::vector<std::uint32_t>> reaching(static_cast<std::size_t>(std::max(bands, 0)));
    const RowBands cut(bands, top, height);
    if (cut.isEmpty())
        return reaching;
    for (std::size_t i = 0; i < count; ++i) {
        const auto [first, last] = rowsOf(i);
        if (!std::isfinite(first) || !std::isfinite(last) || last < top || first >= top + height)
            continue;
        const int lastBand = cut.bandOf(last);
        for (int band = cut.bandOf(first); band <= lastBand; ++band)
            reaching[std::size_t(band)].push_back(std::uint32_t(i));
    }
    return reaching;
}

// gather(first, last, list) for chunks of [0, count) side by side, each into a list of its own,
// emptied first: the lists in the order of their chunks. Lists kept from one call to the next
// keep their room.
template <typename T, typename Gather>
void gatherInChunks(std::size_t count, std::size_t perChunk, std::vector<std::vector<T>> &lists, const Gather &gather)
{
    const int chunks = bandCount(count, perChunk);
    const auto chunkStart = [&](int chunk) { return count * std::size_t(chunk) / std::size_t(chunks); };
    lists.resize(static_cast<std::size_t>(chunks));
    runBands(chunks, [&](int chunk) {
        std::vector<T> &list = lists[std::size_t(chunk)];
        list.clear();
        gather(chunkStart(chunk), chunkStart(chunk + 1), list);
    });
}

} // namespace zemarill
