#pragma once

#include "paint/pixel_target.h"

#include <QImage>
#include <QPoint>
#include <QSize>

#include <cstdint>
#include <span>
#include <vector>

namespace zemarill {

// A premultiplied ARGB32 picture (an icon: under 65,536 pixels wide) kept as its rows' runs of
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
    struct Run {
        std::uint16_t x = 0;
        std::uint16_t length = 0;
        bool opaque = false;
    };
    struct Row {
        std::uint32_t firstRun = 0;
        std::uint32_t firstPixel = 0;
    };
    QSize m_size;
    std::vector<QRgb> m_pixels; // of the runs, one after the other
    std::vector<Run> m_runs;
    std::vector<Row> m_rows; // row y's runs end where row y + 1's begin
};

struct IconBlit {
    const IconPixels *icon = nullptr;
    QPoint at; // its top-left pixel in the target
};

// The pictures laid over the target in their order; in bands of rows side by side when they cover
// enough pixels, each pixel seeing the same pictures in the same order.
void blitIcons(const PixelTarget &target, std::span<const IconBlit> icons);

} // namespace zemarill
