/*
 * Gathers round-capped strokes of one colour and blends each reached pixel once. The constructor
 * sets every pixel's share left to 1 and every column's reached rows to none. addPolyline breaks
 * lines at non-finite points and hands each segment or dot to add. add multiplies the share of
 * each pixel it covers, or keeps a wide or far stroke aside. lay blends the shares, resets them
 * and then strokes the kept wide strokes.
 */
#include "paint/raster/opaque_strokes.h"

#include "paint/raster/pixel_lanes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zemarill {
namespace {

// A column starts with top at noRow and bottom at -noRow, so lay's loop over an untouched column
// runs no row.
constexpr int noRow = std::numeric_limits<int>::max();

bool isFinite(const QPointF &point)
{
    // One test covers both coordinates: a NaN or infinite coordinate makes the sum non-finite.
    return std::isfinite(point.x() + point.y());
}

} // namespace

// Each column holds the clip's rows plus one run of lanes, so a run of four rows starting at the
// last row stays in its own column.
OpaqueStrokes::OpaqueStrokes(const PixelTarget &target)
    : m_target(target), m_columnStride(std::max(target.clip.height(), 0) + lanes),
      m_keep(std::size_t(m_columnStride) * std::size_t(std::max(target.clip.width(), 0)), 1.0f),
      m_top(std::size_t(std::max(target.clip.width(), 0)), noRow),
      m_bottom(std::size_t(std::max(target.clip.width(), 0)), -noRow)
{
}

void OpaqueStrokes::addPolyline(std::span<const QPointF> points, double radius)
{
    if (radius <= 0)
        return;
    bool before = false; // whether the point before is finite
    // For the points A, NaN, B, C: A has no finite neighbour and is a dot, B strokes to C, and C
    // adds nothing.
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!isFinite(points[i])) {
            before = false;
            continue;
        }
        const bool after = i + 1 < points.size() && isFinite(points[i + 1]);
        if (after)
            add(points[i], points[i + 1], radius);
        else if (!before)
            add(points[i], points[i], radius);
        before = true;
    }
}

void OpaqueStrokes::add(const QPointF &from, const QPointF &to, double radius)
{
    const QRect &clip = m_target.clip;
    // A pixel whose centre lies within half a pixel of the stroke's edge may be partly covered.
    const double reach = radius + 0.5;
    const int top = firstCentreAfter(std::min(from.y(), to.y()) - reach, clip.top(), clip.bottom());
    const int bottom = lastCentreBefore(std::max(from.y(), to.y()) + reach, clip.top(), clip.bottom());
    const int left = firstCentreAfter(std::min(from.x(), to.x()) - reach, clip.left(), clip.right());
    const int right = lastCentreBefore(std::max(from.x(), to.x()) + reach, clip.left(), clip.right());
    if (top > bottom || left > right)
        return;
    if (right - left >= widest
        || std::max({std::abs(from.x()), std::abs(from.y()), std::abs(to.x()), std::abs(to.y())}) > farthestPixel) {
        m_wide.push_back({from, to, radius, 0});
        return;
    }
    // Worked out four rows of a column at a time: a dense chart's strokes reach three or four
    // rows of three columns.
    const StrokeAxis axis(from, to, reach);
    for (int column = left; column <= right; ++column) {
        const auto c = std::size_t(column - clip.left());
        float *keep = m_keep.data() + c * std::size_t(m_columnStride) + std::size_t(top - clip.top());
        // The lanes past the box's last row reach no pixel's centre, or lie in the room past the clip.
        for (int row = top; row <= bottom; row += lanes, keep += lanes) {
            const std::array<int, lanes> covers = axis.columnCovers<lanes>(column, row);
            for (std::size_t i = 0; i < covers.size(); ++i)
                keep[i] *= 1 - float(covers[i]) * (1.0f / 256);
        }
        m_top[c] = std::min(m_top[c], top - clip.top());
        m_bottom[c] = std::max(m_bottom[c], bottom - clip.top());
    }
}

void OpaqueStrokes::lay(QRgb opaque)
{
    Q_ASSERT(qAlpha(opaque) == 255);
    const QRect &clip = m_target.clip;
    for (std::size_t c = 0; c < std::size_t(std::max(clip.width(), 0)); ++c) {
        for (int row = m_top[c]; row <= m_bottom[c]; ++row) {
            float &keep = m_keep[c * std::size_t(m_columnStride) + std::size_t(row)];
            if (keep < 1) {
                QRgb &pixel = reinterpret_cast<QRgb *>(m_target.bits + (clip.top() + row) * m_target.stride)[clip.left() + int(c)];
                // A share of 0.25 gives a cover of int(0.75 × 256 + 0.5) = 192.
                pixel = blendAtCover(pixel, opaque, int((1 - keep) * 256 + 0.5f));
                // The share goes back to 1 so that the next lay starts afresh.
                keep = 1;
            }
        }
        m_top[c] = noRow;
        m_bottom[c] = -noRow;
    }
    // The wide strokes come last; in the same opaque colour, their order does not change the
    // picture.
    for (const Capsule &wide : m_wide)
        strokeCapsule(m_target, wide.from, wide.to, wide.radius, opaque);
    m_wide.clear();
}

} // namespace zemarill
