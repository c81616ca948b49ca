#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgb>

namespace zemarill {

// A straight stroke with round caps, antialiased, blended straight into a premultiplied ARGB32
// image; points and radius in the image's pixels. For the many short opaque segments of trails
// it costs a small fraction of what the painter's general stroker does.
void strokeCapsule(QImage &image, QPointF from, QPointF to, double radius, QRgb argb);

// The pixels of a premultiplied ARGB32 image that strokes may write: strokes into disjoint clips
// of one image may run on different threads at once.
struct CapsuleTarget {
    uchar *bits = nullptr;
    qsizetype stride = 0;
    QRect clip;

    static CapsuleTarget of(QImage &image) { return {image.bits(), image.bytesPerLine(), image.rect()}; }
    CapsuleTarget clipped(const QRect &rect) const { return {bits, stride, clip & rect}; }
};
void strokeCapsule(const CapsuleTarget &target, QPointF from, QPointF to, double radius, QRgb argb);

} // namespace zemarill
