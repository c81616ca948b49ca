/*
 * Builds the polygon faces of an isometric tile from its box size and paints them. First the whole
 * silhouette is filled in the dark colour, then the left and right sides and the top, each with a
 * pixel texture; the sides are darkened by fixed shades, so the top stays lightest. paintCached
 * sends the same drawing through a cache keyed by the three colours and the size, and
 * shouldRepaint reports whether any colour differs.
 */
#include "paint/map/isometric_node_painter.h"

#include "paint/theme.h"
#include "paint/pixel_texture.h"
#include "paint/shape_cache.h"

#include <QPainter>
#include <QPainterPath>

namespace zemarill {
namespace {

QPainterPath pathOf(const QPolygonF &polygon)
{
    QPainterPath path;
    // Winding fill with a closed subpath makes the polygon a single filled region.
    path.setFillRule(Qt::WindingFill);
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

} // namespace

IsometricTileGeometry IsometricTileGeometry::forSize(QSizeF size)
{
    const double width = size.width();
    const double height = size.height();
    // The front edge's bottom w = a + t + depth always equals the height, so the tile fills its
    // box; for 100 × 100, a = 9, t = 45.5, c = 31.75, v = 77.25 and r = 89.99.
    const double a = 0.09 * height;  // the top face's lift
    const double h = height - a;
    const double t = 0.5 * h;        // the top face's height
    const double c = t / 2 + a;      // y of the left and right corners
    const double m = width / 2;
    const double s = 0.12 * width;
    const double k = 0.072 * width;
    const double depth = h - t;
    const double v = c + depth;      // bottom of the side corners
    const double w = a + t + depth;  // bottom of the front edge
    const double r = w - 0.22 * depth;

    IsometricTileGeometry tile;
    // The top face rises from the side corners to a flat crest between m − k and m + k, and its
    // lowest point (m, a + t) is where the two side faces meet.
    tile.top = QPolygonF({{0, c}, {m - s, a}, {m - k, 0}, {m + k, 0}, {m + s, a}, {width, c}, {m, a + t}});
    tile.left = QPolygonF({{0, c}, {m, a + t}, {m, r}, {m - s, w}, {0, v}});
    tile.right = QPolygonF({{width, c}, {m, a + t}, {m, r}, {m + s, w}, {width, v}});
    // Traces the outer edge of all three faces, so the dark fill shows through any thin seams
    // between them.
    tile.silhouette = QPolygonF({{0, c}, {m - s, a}, {m - k, 0}, {m + k, 0}, {m + s, a}, {width, c}, {width, v},
                                 {m + s, w}, {m, r}, {m - s, w}, {0, v}});
    return tile;
}

IsometricNodePainter::IsometricNodePainter(QColor topColor, QColor darkColor, std::optional<QColor> accentColor)
    : m_topColor(topColor), m_darkColor(darkColor), m_accentColor(accentColor)
{
}

void IsometricNodePainter::paint(QPainter &painter, QSizeF size) const
{
    const IsometricTileGeometry tile = IsometricTileGeometry::forSize(size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Filled first so that antialiased edges between faces blend with the dark colour rather than
    // with whatever lies behind.
    painter.fillPath(pathOf(tile.silhouette), m_darkColor);

    const auto face = [&](const QPolygonF &polygon, double shade) {
        // A shade of 0 keeps the colour unchanged; darkenColor is only called for the side faces.
        const QColor top = shade > 0 ? darkenColor(m_topColor, shade) : m_topColor;
        if (m_accentColor) {
            const QColor accent = shade > 0 ? darkenColor(*m_accentColor, shade) : *m_accentColor;
            paintTwoTonePixelTexture(painter, pathOf(polygon), size, top, accent, texelSize);
        } else {
            paintPixelTexture(painter, pathOf(polygon), size, top, texelSize);
        }
    };
    face(tile.left, leftShade);
    face(tile.right, rightShade);
    face(tile.top, 0);
    painter.restore();
}

void IsometricNodePainter::paintCached(QPainter &painter, QSizeF size) const
{
    // -1 marks a missing accent in the key, since rgba values converted to double are never
    // negative.
    const double accent = m_accentColor ? double(m_accentColor->rgba()) : -1.0;
    const QString key = shapeCacheKey(u"tile", {double(m_topColor.rgba()), double(m_darkColor.rgba()), accent}, size);
    paintThroughCache(painter, size, key, [&](QPainter &target) { paint(target, size); });
}

bool IsometricNodePainter::shouldRepaint(const IsometricNodePainter &previous) const
{
    // Only the colours are compared; the size is given at paint time and plays no part.
    return m_topColor != previous.m_topColor || m_darkColor != previous.m_darkColor
        || m_accentColor != previous.m_accentColor;
}

} // namespace zemarill
