#include "paint/parallel_bands.h"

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

int RowBands::bandTop(int band) const
{
    return m_top + m_height * band / m_bands;
}

int RowBands::bandOf(double row) const
{
    // From its share of the height, mended where the bands' whole-row edges round away from it.
    const double clamped = std::clamp(row, double(m_top), double(m_top + m_height - 1));
    int band = std::clamp(int((clamped - m_top) * m_bands / m_height), 0, m_bands - 1);
    while (band + 1 < m_bands && bandTop(band + 1) <= clamped)
        ++band;
    while (band > 0 && bandTop(band) > clamped)
        --band;
    return band;
}

} // namespace zemarill
