#pragma once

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

// For bands of the rows top .. top + height - 1 cut as PixelTarget::rows cuts them, the items
// whose rows (first and last, which may lie outside) reach each band, in the items' order: so a
// band passes over only what it draws. Items with rows that are not finite reach none.
std::vector<std::vector<std::uint32_t>> itemsByRowBand(std::size_t count, int bands, int top, int height,
                                                       const std::function<std::pair<double, double>(std::size_t)> &rowsOf);

// gather(first, last, list) for chunks of [0, count) side by side, each into a list of its own;
// the lists in the order of their chunks.
template <typename T, typename Gather>
std::vector<std::vector<T>> gatherInChunks(std::size_t count, std::size_t perChunk, const Gather &gather)
{
    const int chunks = bandCount(count, perChunk);
    const auto chunkStart = [&](int chunk) { return count * std::size_t(chunk) / std::size_t(chunks); };
    std::vector<std::vector<T>> lists(static_cast<std::size_t>(chunks));
    runBands(chunks, [&](int chunk) { gather(chunkStart(chunk), chunkStart(chunk + 1), lists[std::size_t(chunk)]); });
    return lists;
}

} // namespace zemarill
