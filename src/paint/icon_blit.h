#pragma once

#include "paint/pixel_target.h"

#include <QImage>
#include <QPoint>

#include <span>

namespace zemarill {

// A premultiplied ARGB32 picture placed at whole pixels of a target.
struct IconBlit {
    const QImage *image = nullptr;
    QPoint at; // its top-left pixel in the target
};

// The pictures laid over the target's clip in their order, each as the painter draws a
// premultiplied image at whole pixels (source over). In bands of rows side by side when they
// cover enough pixels: each pixel sees the same pictures in the same order either way.
void blitIcons(const PixelTarget &target, std::span<const IconBlit> icons);

} // namespace zemarill
