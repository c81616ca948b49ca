#pragma once

#include <QPointF>
#include <QRgb>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace zemarill {

// How much of each pixel a round-capped stroke covers: what the rasters that write strokes
// straight into premultiplied ARGB32 pixels share. A pixel whose centre lies within the stroke's
// reach (its radius and half a pixel) takes part.

// The axis is worked out in floats: a stroke reaching farther out than this from any image's
// pixels is cut first, so that no coordinate loses the precision of its covers.
constexpr double farthestPixel = 1 << 14;

// The whole number at or below v, for v within an int's range.
inline int wholeBelow(double v)
{
    const int truncated = int(v);
    return truncated - int(v < truncated);
}

// The first pixel from `low` whose centre lies past `edge`, or high + 1; a pixel whose centre is
// at a stroke's reach takes no cover.
inline int firstCentreAfter(double edge, int low, int high)
{
    return wholeBelow(std::clamp(edge - 0.5, low - 1.0, double(high))) + 1;
}

// The last pixel up to `high` whose centre lies before `edge`, or low - 1.
inline int lastCentreBefore(double edge, int low, int high)
{
    return -wholeBelow(std::clamp(0.5 - edge, -1.0 - high, -double(low))) - 1;
}

// max(v, 0) without a branch, which keeps the covers' loop in vector registers: compilers keep
// one for std::max, for its rules on NaN and signed zeros.
inline float positivePart(float v)
{
    return (v + std::abs(v)) * 0.5f;
}

// A stroke's axis in floats, from an origin at the whole pixel at or before its start: a row's
// covers are worked out several pixels side by side. Each pixel's cover depends on the pixel and
// the stroke alone, never on where the run it is worked out in begins, so every clip of an
// image gives its pixels the same covers. Coordinates are held within farthestPixel.
struct StrokeAxis {
    int originX = 0;
    int originY = 0;
    float fromX = 0; // the start, from the origin
    float fromY = 0;
    float dx = 0; // to the end
    float dy = 0;
    float inverseLengthSquared = 0;
    float reach = 0;

    StrokeAxis(QPointF from, QPointF to, double reach)
        : originX(wholeBelow(from.x())), originY(wholeBelow(from.y())), fromX(float(from.x() - originX)),
          fromY(float(from.y() - originY)), dx(float(to.x() - from.x())), dy(float(to.y() - from.y())),
          inverseLengthSquared(dx * dx + dy * dy > 0 ? 1 / (dx * dx + dy * dy) : 0), reach(float(reach))
    {
    }

    // The covers, from 0 to 256, of the pixels `first` to first + lanes - 1 of a column: each
    // the very cover that a run along its row gives it.
    template <std::size_t lanes>
    std::array<int, lanes> columnCovers(int column, int first) const
    {
        const float px = float(column - originX) + 0.5f - fromX;
        const float row = float(first - originY);
        std::array<int, lanes> covers;
        for (std::size_t i = 0; i < lanes; ++i) {
            const float py = row + float(i) + 0.5f - fromY;
            // The centre's place along the stroke, held to its ends.
            float t = positivePart((px * dx + py * dy) * inverseLengthSquared);
            t -= positivePart(t - 1);
            const float ex = px - t * dx;
            const float ey = py - t * dy;
            const float cover = positivePart((reach - std::sqrt(ex * ex + ey * ey)) * 256);
            covers[i] = int(cover - positivePart(cover - 256));
        }
        return covers;
    }
};

} // namespace zemarill
