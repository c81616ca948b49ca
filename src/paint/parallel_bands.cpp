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

std::vector<std::vector<std::uint32_t>> itemsByRowBand(std::size_t count, int bands, int top, int height,
                                                       const std::function<std::pair<double, double>(std::size_t)> &rowsOf)
{
    std::vector<std::vector<std::uint32_t>> reaching(static_cast<std::size_t>(std::max(bands, 0)));
    if (bands <= 0 || height <= 0)
        return reaching;
    const auto bandTop = [&](int band) { return top + height * band / bands; };
    // The band holding a row, found from its share of the height and mended where the bands'
    // whole-row edges round away from it.
    const auto bandOf = [&](double row) {
        const double clamped = std::clamp(row, double(top), double(top + height - 1));
        int band = std::clamp(int((clamped - top) * bands / height), 0, bands - 1);
        while (band + 1 < bands && bandTop(band + 1) <= clamped)
            ++band;
        while (band > 0 && bandTop(band) > clamped)
            --band;
        return band;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const auto [first, last] = rowsOf(i);
        if (!std::isfinite(first) || !std::isfinite(last) || last < top || first >= top + height)
            continue;
        const int lastBand = bandOf(last);
        for (int band = bandOf(first); band <= lastBand; ++band)
            reaching[std::size_t(band)].push_back(std::uint32_t(i));
    }
    return reaching;
}

} // namespace zemarill
