/*
 * Prepares pictures for fast laying and lays them into a pixel target, source over. IconPixels'
 * constructor converts a picture to premultiplied ARGB32 and splits each row into runs of opaque
 * and of partly covered pixels, dropping transparent ones. lay walks a row's runs inside the clip,
 * copying opaque runs and blending the rest pixel by pixel. blitIcons lays a list in order, in one
 * pass or in bands of rows that each get the pictures reaching them.
 */
#include "paint/icon_blit.h"

#include "paint/parallel_bands.h"

#include <algorithm>

namespace zemarill {
namespace {

// Every channel times alpha / 255, rounded as the painter's raster engine rounds, so that a
// picture laid here comes out as the painter would have drawn it.
QRgb multiplied(QRgb pixel, quint64 alpha)
{
    // OR-ing the pixel with itself shifted by 24 and masking leaves blue and red in the low 16-bit
    // lanes, green and alpha in the high ones, so each channel times alpha fits its lane.
    constexpr quint64 channels = 0x00FF00FF00FF00FFull;
    quint64 t = ((quint64(pixel) | quint64(pixel) << 24) & channels) * alpha;
    // The (t + t / 256 + 128) / 256 approximation of t / 255 in every lane at once; shifting the
    // high lanes down by 24 puts green and alpha back between blue and red.
    t = ((t + (t >> 8 & channels) + 0x0080008000800080ull) >> 8) & channels;
    return QRgb(t) | QRgb(t >> 24);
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
    // Two entries per row plus a closing pair, so each row's runs and pixels end where the next
    // row's begin, the last row included.
    rows.reserve(2 * (std::size_t(m_size.height()) + 1));
    for (int y = 0; y < m_size.height(); ++y) {
        rows.push_back(std::uint32_t(runs.size() / 2));
        rows.push_back(std::uint32_t(runPixels.size()));
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < m_size.width();) {
            const Cover cover = coverOf(line[x]);
            int end = x + 1;
            // A run grows while the coverage class stays the same; transparent runs only advance
            // x.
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
    // Where the runs and the pixels begin in m_data; pixels are kept as the same 32-bit words as
    // the index.
    m_runsAt = rows.size();
    m_pixelsAt = m_runsAt + runs.size();
    m_data.reserve(m_pixelsAt + runPixels.size());
    m_data.insert(m_data.end(), rows.begin(), rows.end());
    m_data.insert(m_data.end(), runs.begin(), runs.end());
    m_data.insert(m_data.end(), runPixels.begin(), runPixels.end());
}

qsizetype IconPixels::bytes() const
{
    // Reserved capacity, not just the used size, is what the data holds in memory.
    return qsizetype(m_data.capacity() * sizeof(std::uint32_t));
}

void IconPixels::lay(const PixelTarget &target, QPoint at) const
{
    const QRect &clip = target.clip;
    const int top = std::max(clip.top(), at.y());
    // Only rows in both the picture and the clip; a picture wholly above or below leaves top past
    // bottom and lays nothing.
    const int bottom = std::min(clip.bottom(), at.y() + m_size.height() - 1);
    const std::uint32_t *const rows = m_data.data();
    const std::uint32_t *const runs = rows + m_runsAt;
    const QRgb *const pixels = rows + m_pixelsAt;
    for (int y = top; y <= bottom; ++y) {
        auto *line = reinterpret_cast<QRgb *>(target.bits + y * target.stride);
        const std::size_t row = std::size_t(y - at.y());
        const QRgb *runPixels = pixels + rows[2 * row + 1];
        for (std::uint32_t r = rows[2 * row]; r < rows[2 * row + 2]; ++r) {
            // The top bit flags an opaque run; masked off, the rest is the length.
            const auto length = int(runs[2 * r + 1] & ~opaqueRun);
            const int start = at.x() + int(runs[2 * r]);
            const int left = std::max(clip.left(), start);
            const int right = std::min(clip.right() + 1, start + length);
            const QRgb *from = runPixels + std::max(0, left - start);
            // Advanced by the run's whole length before any skip, so the next run's pixels stay
            // aligned even when this run is clipped away.
            runPixels += length;
            if (left >= right)
                continue;
            if (runs[2 * r + 1] & opaqueRun) {
                std::copy(from, from + (right - left), line + left);
                continue;
            }
            // Source over on premultiplied pixels: the picture's pixel plus the target's scaled by
            // 255 minus the picture's alpha.
            for (int x = left; x < right; ++x, ++from)
                line[x] = *from + multiplied(line[x], 255 - qAlpha(*from));
        }
    }
}

void blitIcons(const PixelTarget &target, std::span<const IconBlit> icons)
{
    std::size_t pixels = 0;
    for (const IconBlit &blit : icons)
        pixels += std::size_t(blit.icon->size().width()) * std::size_t(blit.icon->size().height());
    // The total area of all pictures sets the band count; at one band or fewer they are laid
    // straight onto the whole target in order.
    constexpr std::size_t pixelsPerBand = 1 << 18;
    const int bands = bandCount(pixels, pixelsPerBand);
    if (bands <= 1) {
        for (const IconBlit &blit : icons)
            blit.icon->lay(target, blit.at);
        return;
    }
    // Each band lays only the pictures that reach its rows, in their order.
    const auto reaching = itemsByRowBand(icons.size(), bands, target.clip.top(), target.clip.height(),
                                         [&](std::size_t i) {
                                             const IconBlit &blit = icons[i];
                                             return std::pair(double(blit.at.y()),
                                                              double(blit.at.y() + blit.icon->size().height() - 1));
                                         });
    runBands(bands, [&](int band) {
        const PixelTarget rows = target.rows(band, bands);
        for (const std::uint32_t i : reaching[std::size_t(band)])
            icons[i].icon->lay(rows, icons[i].at);
    });
}

} // namespace zemarill
