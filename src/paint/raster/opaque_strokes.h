#pragma once

#include "paint/raster/capsule_raster.h"
#include "paint/raster/pixel_target.h"
#include "paint/raster/stroke_cover.h"

#include <QPointF>
#include <QRgb>

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace zemarill {

// Round-capped strokes of one opaque colour over a target's clip, gathered and then laid at once.
// Each pixel keeps the share of what lies beneath it that the strokes over it leave, the product
// of one minus each stroke's cover, and is blended once, at the cover they take together. Where
// thousands of short strokes overlap, as a dense chart's do, that costs a fraction of blending
// each stroke in turn, which rounds down at every blend: the picture stays within a few levels of
// that one, and is the same where a pixel sees one stroke.
class OpaqueStrokes {
public:
    explicit OpaqueStrokes(const PixelTarget &target);

    // A stroke from each point to the next, points and radius in the target's pixels as
    // strokeCapsule takes them; a point that is not finite breaks the line, and a finite point
    // with no finite neighbour is a dot.
    void addPolyline(std::span<const QPointF> points, double radius);
    // What was added, over the target in an opaque colour; then it starts afresh.
    void lay(QRgb opaque);

private:
    // Past this many columns, or beyond farthestPixel, a stroke is laid by strokeCapsule, which
    // finds each row's span and cuts a far one first: of one colour, it gives the same picture
    // before or after the others.
    static constexpr int widest = 8;
    static constexpr int lanes = 4;

    // By reference: the points are read from where they were laid out, in one piece.
    void add(const QPointF &from, const QPointF &to, double radius);

    PixelTarget m_target;
    // Each pixel's share left, column by column: the clip's, and room for a run of lanes past its
    // bottom.
    int m_columnStride = 0;
    std::vector<float> m_keep;
    // For each column, the rows reached since the last lay; none where top > bottom.
    std::vector<int> m_top;
    std::vector<int> m_bottom;
    std::vector<Capsule> m_wide;
};

} // namespace zemarill
