#include "paint/raster/parallel_bands.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace zemarill {
namespace {

// Outlives the call: a helper the pool starts after every band is done still reads the counter.
struct Bands {
    const std::function<void(int)> *band = nullptr; // only read while bands are left
    int count = 0;
    std::atomic<int> next{0};
    std::atomic<int> done{0};

    void take()
    {
        for (int b = next.fetch_add(1); b < count; b = next.fetch_add(1)) {
            (*band)(b);
            if (done.fetch_add(1) + 1 == count)
                done.notify_all();
        }
    }
};

int threads()
{
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

} // namespace

int bandCount(std::size_t work, std::size_t perBand)
{
    // Up to a few bands a thread: one slowed by the machine's other work then takes fewer.
    constexpr int bandsPerThread = 4;
    return int(std::clamp<std::size_t>(work / std::max<std::size_t>(perBand, 1), 1,
                                       std::size_t(bandsPerThread * threads())));
}

void runBands(int count, const std::function<void(int)> &band)
{
    if (count <= 1) {
        if (count == 1)
            band(0);
        return;
    }
    const auto bands = std::make_shared<Bands>();
    bands->band = &band;
    bands->count = count;
    for (int helper = 1; helper < std::min(count, threads()); ++helper)
        QThreadPool::globalInstance()->start([bands] { bands->take(); });
    bands->take();
    for (int done = bands->done.load(); done < count; done = bands->done.load())
        bands->done.wait(done);
}

RowBands::RowBands(int bands, int top, int height) : m_bands(std::max(bands, 0)), m_top(top), m_height(height)
{
}

int RowBands::bandOf(double row) const
{
    // Band b starts at row ⌊height · b / bands⌋ from the top, so the whole row r lies in the last
    // band b with height · b < bands · (r + 1).
    const auto r = std::int64_t(std::clamp(row - m_top, 0.0, m_height - 1.0));
    return int((std::int64_t(m_bands) * (r + 1) - 1) / m_height);
}

} // namespace zemarill
