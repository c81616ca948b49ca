#pragma once

#include "paint/pixel_target.h"

#include <QImage>
#include <QPoint>
#include <QSize>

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

struct IconBlit {
    const IconPixels *icon = nullptr;
    QPoint at; // its top-left pixel in the target
};

// The pictures laid over the target in their order; in bands of rows side by side when they cover
// enough pixels, each pixel seeing the same pictures in the same order.
void blitIcons(const PixelTarget &target, std::span<const IconBlit> icons);

} // namespace zemarill
