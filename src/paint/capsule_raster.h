#pragma once

#include <QImage>
#include <QPointF>
#include <QRgb>

namespace zemarill {

// A straight stroke with round caps, antialiased, blended straight into a premultiplied ARGB32
// image; points and radius in the image's pixels. For the many short opaque segments of trails
// it costs a small fraction of what the painter's general stroker does.
void strokeCapsule(QImage &image, QPointF from, QPointF to, double radius, QRgb argb);

} // namespace zemarill
