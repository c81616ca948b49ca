#pragma once

#include <QImage>
#include <QRect>

namespace zemarill {

// The pixels of a premultiplied ARGB32 image that a raster pass may write: passes into disjoint
// clips of one image may run on different threads at once.
struct PixelTarget {
    uchar *bits = nullptr;
    qsizetype stride = 0;
    QRect clip;

    static PixelTarget of(QImage &image) { return {image.bits(), image.bytesPerLine(), image.rect()}; }
    PixelTarget clipped(const QRect &rect) const { return {bits, stride, clip & rect}; }
    // The clip's rows cut into `count` bands of about equal height, the first at the top.
    PixelTarget rows(int band, int count) const
    {
        const int top = clip.top() + clip.height() * band / count;
        const int bottom = clip.top() + clip.height() * (band + 1) / count;
        return clipped(QRect(clip.left(), top, clip.width(), bottom - top));
    }
    PixelTarget columns(int band, int count) const
    {
        const int left = clip.left() + clip.width() * band / count;
        const int right = clip.left() + clip.width() * (band + 1) / count;
        return clipped(QRect(left, clip.top(), right - left, clip.height()));
    }
};

} // namespace zemarill
