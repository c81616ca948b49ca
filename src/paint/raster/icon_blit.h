#pragma once

#include "paint/raster/pixel_target.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace zemarill {

// A premultiplied ARGB32 picture (an icon: under 32,768 pixels wide) kept as its rows' runs of
// opaque and of partly covered pixels: laying it skips what is transparent, copies what is
// opaque and blends only the rest.
class IconPixels {
public:
    explicit IconPixels(const QImage &image);

    QSize size() const { return m_size; }
    qsizetype bytes() const;
    // Over the target's clip with its top-left pixel at `at`, as the painter draws a premultiplied
    // image at whole pixels (source over).
    void lay(const PixelTarget &target, QPoint at) const;
    // Its runs of pixels within the target's clip, laid with its top-left pixel at `at`, in the
    // rows that wanted(row) takes: run(row, first column, count, the run's first pixel, whether
    // it is opaque).
    template <typename Wanted, typename Run>
    void forEachRun(const PixelTarget &target, QPoint at, const Wanted &wanted, const Run &run) const;

private:
    // A run: its first column, and its length with the top bit set when it is opaque.
    static constexpr std::uint32_t opaqueRun = 0x80000000u;
    QSize m_size;
    // Each row's first run and first pixel (row y's end where row y + 1's begin), then every run,
    // then the runs' pixels, in one block: a frame of thousands of pictures reaches each of them
    // in one place of memory rather than three.
    std::vector<std::uint32_t> m_data;
    std::size_t m_runsAt = 0;
    std::size_t m_pixelsAt = 0;
};

template <typename Wanted, typename Run>
void IconPixels::forEachRun(const PixelTarget &target, QPoint at, const Wanted &wanted, const Run &run) const
{
    const QRect &clip = target.clip;
    const int top = std::max(clip.top(), at.y());
    const int bottom = std::min(clip.bottom(), at.y() + m_size.height() - 1);
    const std::uint32_t *const rows = m_data.data();
    const std::uint32_t *const runs = rows + m_runsAt;
    const QRgb *const pixels = rows + m_pixelsAt;
    for (int y = top; y <= bottom; ++y) {
        if (!wanted(y))
            continue;
        const std::size_t row = std::size_t(y - at.y());
        const QRgb *runPixels = pixels + rows[2 * row + 1];
        for (std::uint32_t r = rows[2 * row]; r < rows[2 * row + 2]; ++r) {
            const auto length = int(runs[2 * r + 1] & ~opaqueRun);
            const int start = at.x() + int(runs[2 * r]);
            const int left = std::max(clip.left(), start);
            const int right = std::min(clip.right() + 1, start + length);
            if (left < right)
                run(y, left, right - left, runPixels + (left - start), (runs[2 * r + 1] & opaqueRun) != 0);
            runPixels += length;
        }
    }
}

// A picture's place, with its box: finding what shows asks of each box before reaching the
// picture's pixels, which lie elsewhere in memory.
struct IconBlit {
    IconBlit(const IconPixels &pixels, QPoint topLeft) : IconBlit(pixels, topLeft, pixels.size()) {}
    // With the picture's size known already, so that its pixels are not reached for it.
    IconBlit(const IconPixels &pixels, QPoint topLeft, QSize size) : icon(&pixels), box(topLeft, size)
    {
        Q_ASSERT(size == pixels.size());
    }

    const IconPixels *icon;
    QRect box; // its top-left pixel in the target, and its size
};

// The pictures laid over the target in their order; in bands of rows side by side when they cover
// enough pixels, each pixel seeing the same pictures in the same order.
void blitIcons(const PixelTarget &target, std::span<const IconBlit> icons);

} // namespace zemarill
