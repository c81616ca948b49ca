#include "paint/raster/icon_blit.h"

#include "paint/raster/covered_pixels.h"
#include "paint/raster/parallel_bands.h"
#include "paint/raster/pixel_lanes.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace zemarill {
namespace {

// Every channel times alpha / 255, rounded as the painter's raster engine rounds, so that a
// picture laid here comes out as the painter would have drawn it.
QRgb multiplied(QRgb pixel, quint64 alpha)
{
    constexpr quint64 channels = 0x00FF00FF00FF00FFull;
    quint64 t = ((quint64(pixel) | quint64(pixel) << 24) & channels) * alpha;
    t = ((t + (t >> 8 & channels) + 0x0080008000800080ull) >> 8) & channels;
    return QRgb(t) | QRgb(t >> 24);
}

#ifdef ZEMARILL_SSE2_LANES
// Four pixels of a picture over four of the target, each channel as multiplied() rounds it.
void layOverFour(QRgb *to, const QRgb *from)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
    auto *const target = reinterpret_cast<__m128i *>(to);
    const __m128i under = _mm_loadu_si128(target);
    const auto half = [&](__m128i sourceHalf, __m128i underHalf) {
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sourceHalf, 0xFF), 0xFF);
        const __m128i t = _mm_mullo_epi16(underHalf, _mm_sub_epi16(_mm_set1_epi16(255), alpha));
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
    };
    const __m128i kept = _mm_packus_epi16(half(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(under, zero)),
                                          half(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(under, zero)));
    _mm_storeu_si128(target, _mm_add_epi32(source, kept));
}
#endif

void layRun(QRgb *to, const QRgb *from, int count, bool opaque)
{
    if (opaque) {
        std::copy(from, from + count, to);
        return;
    }
    int x = 0;
#ifdef ZEMARILL_SSE2_LANES
    for (; x + 4 <= count; x += 4)
        layOverFour(to + x, from + x);
#endif
    for (; x < count; ++x)
        to[x] = from[x] + multiplied(to[x], 255 - qAlpha(from[x]));
}

// A run of a picture's pixels that still shows, and where it goes.
struct ShownRun {
    const QRgb *from;
    QRgb *to;
    int count;
    bool opaque;
};

// The pictures over the target in their order, as their lays in turn give them, laying only what
// shows: from the last back, each run's pixels are gathered only where no later picture covers
// them whole yet, and then laid from the first. Thousands of turtles on a canvas lie dozens deep.
void layShown(const PixelTarget &target, std::span<const IconBlit> icons, std::span<const std::uint32_t> order)
{
    // Each thread keeps its room from one frame to the next: a band gathers thousands of runs.
    thread_local CoveredPixels covered;
    thread_local std::vector<ShownRun> shown;
    covered.reset(target.clip);
    shown.clear();
    for (auto i = order.rbegin(); i != order.rend(); ++i) {
        const IconBlit &blit = icons[*i];
        // Where a row of its box is hidden whole, its pixels are never reached; nor is the
        // picture at all when every row is.
        const int left = std::max(blit.box.left(), target.clip.left());
        const int width = std::min(blit.box.right(), target.clip.right()) + 1 - left;
        if (width <= 0)
            continue;
        int top = std::max(blit.box.top(), target.clip.top());
        int bottom = std::min(blit.box.bottom(), target.clip.bottom());
        const auto shows = [&](int y) { return !covered.coversWhole(y, left, width); };
        while (top <= bottom && !shows(top))
            ++top;
        while (bottom > top && !shows(bottom))
            --bottom;
        if (top > bottom)
            continue;
        const PixelTarget rows{target.bits, target.stride, QRect(left, top, width, bottom - top + 1)};
        blit.icon->forEachRun(rows, blit.box.topLeft(), shows, [&](int y, int x, int count, const QRgb *from, bool opaque) {
            const auto [first, end] = covered.open(y, x, count);
            if (first < end)
                shown.push_back({from + (first - x), reinterpret_cast<QRgb *>(target.bits + y * target.stride) + first,
                                 end - first, opaque});
            if (opaque)
                covered.cover(y, x, count);
        });
    }
    for (auto run = shown.rbegin(); run != shown.rend(); ++run)
        layRun(run->to, run->from, run->count, run->opaque);
}

enum class Cover { none, part, whole };

Cover coverOf(QRgb pixel)
{
    const int alpha = qAlpha(pixel);
    return alpha == 0 ? Cover::none : alpha == 255 ? Cover::whole : Cover::part;
}

} // namespace

IconPixels::IconPixels(const QImage &image) : m_size(image.size())
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::vector<std::uint32_t> rows;
    std::vector<std::uint32_t> runs;
    std::vector<QRgb> runPixels;
    rows.reserve(2 * (std::size_t(m_size.height()) + 1));
    for (int y = 0; y < m_size.height(); ++y) {
        rows.push_back(std::uint32_t(runs.size() / 2));
        rows.push_back(std::uint32_t(runPixels.size()));
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < m_size.width();) {
            const Cover cover = coverOf(line[x]);
            int end = x + 1;
            while (end < m_size.width() && coverOf(line[end]) == cover)
                ++end;
            if (cover != Cover::none) {
                runs.push_back(std::uint32_t(x));
                runs.push_back(std::uint32_t(end - x) | (cover == Cover::whole ? opaqueRun : 0));
                runPixels.insert(runPixels.end(), line + x, line + end);
            }
            x = end;
        }
    }
    rows.push_back(std::uint32_t(runs.size() / 2));
    rows.push_back(std::uint32_t(runPixels.size()));
    m_runsAt = rows.size();
    m_pixelsAt = m_runsAt + runs.size();
    m_data.reserve(m_pixelsAt + runPixels.size());
    m_data.insert(m_data.end(), rows.begin(), rows.end());
    m_data.insert(m_data.end(), runs.begin(), runs.end());
    m_data.insert(m_data.end(), runPixels.begin(), runPixels.end());
}

qsizetype IconPixels::bytes() const
{
    return qsizetype(m_data.capacity() * sizeof(std::uint32_t));
}

void IconPixels::lay(const PixelTarget &target, QPoint at) const
{
    forEachRun(target, at, [](int) { return true; }, [&](int y, int x, int count, const QRgb *from, bool opaque) {
        layRun(reinterpret_cast<QRgb *>(target.bits + y * target.stride) + x, from, count, opaque);
    });
}

void blitIcons(const PixelTarget &target, std::span<const IconBlit> icons)
{
    std::size_t pixels = 0;
    for (const IconBlit &blit : icons)
        pixels += std::size_t(blit.box.width()) * std::size_t(blit.box.height());
    constexpr std::size_t pixelsPerBand = 1 << 18;
    const int bands = bandCount(pixels, pixelsPerBand);
    if (bands <= 1) {
        for (const IconBlit &blit : icons)
            blit.icon->lay(target, blit.box.topLeft());
        return;
    }
    // Each band lays only the pictures that reach its rows, in their order.
    const auto reaching = itemsByRowBand(icons.size(), bands, target.clip.top(), target.clip.height(),
                                         [&](std::size_t i) {
                                             const IconBlit &blit = icons[i];
                                             return std::pair(double(blit.box.top()), double(blit.box.bottom()));
                                         });
    runBands(bands, [&](int band) { layShown(target.rows(band, bands), icons, reaching[std::size_t(band)]); });
}

} // namespace zemarill
