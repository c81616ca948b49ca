#pragma once

#include "engine/world/turtle_state.h"

#include <QPointF>
#include <QSizeF>

#include <algorithm>

namespace zemarill {

// The turtle world's square from -160 to 160 fitted into a canvas: it fills the shorter side and
// more of the world shows along the longer one. y points up in the world, down on the canvas.
struct WorldView {
    QSizeF size;
    double scale = 0; // canvas pixels per world unit
    QPointF centre;

    static constexpr double halfWorld = 160;

    static WorldView of(QSizeF size)
    {
        return {size, std::min(size.width(), size.height()) / (2 * halfWorld),
                QPointF(size.width() / 2, size.height() / 2)};
    }
    QPointF toCanvas(TurtlePoint p) const { return {centre.x() + p.x * scale, centre.y() - p.y * scale}; }
    // The inverse of toCanvas; meaningful only when scale is above 0.
    TurtlePoint toWorld(QPointF p) const { return {(p.x() - centre.x()) / scale, -(p.y() - centre.y()) / scale}; }
};

// A heading in degrees (0 up, 90 right) as the clockwise rotation the canvas draws, in radians.
inline double headingRadians(double degrees)
{
    return degrees * 3.1415926535 / 180;
}

} // namespace zemarill
