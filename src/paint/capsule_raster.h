#pragma once

#include "paint/pixel_target.h"

#include <QImage>
#include <QPointF>
#include <QRgb>

#include <span>

namespace zemarill {

// A straight stroke with round caps, antialiased, blended straight into a premultiplied ARGB32
// image; points and radius in the image's pixels. For the many short opaque segments of trails
// it costs a small fraction of what the painter's general stroker does.
void strokeCapsule(QImage &image, QPointF from, QPointF to, double radius, QRgb argb);

// The same, written only within the target's clip: a pixel comes out the same whichever clip
// holds it.
void strokeCapsule(const PixelTarget &target, QPointF from, QPointF to, double radius, QRgb argb);
// The same in the plain arithmetic that machines without vector instructions use, here so that
// every machine checks it: its pixels are the vector instructions' ones.
void strokeCapsulePortably(const PixelTarget &target, QPointF from, QPointF to, double radius, QRgb argb);

struct Capsule {
    QPointF from;
    QPointF to;
    double radius = 0;
    QRgb argb = 0;
};
// The strokes in their order, in bands of rows side by side when there are enough of them: each
// pixel sees the same strokes in the same order, so the picture is the one of a single pass.
void strokeCapsules(QImage &image, std::span<const Capsule> capsules);
void strokeCapsules(const PixelTarget &target, std::span<const Capsule> capsules);

} // namespace zemarill
