#pragma once

#include <QColor>
#include <QPolygonF>
#include <QSizeF>

#include <optional>

class QPainter;

namespace zemarill {

// The faces of an isometric level tile of a given size.
struct IsometricTileGeometry {
    QPolygonF top;
    QPolygonF left;
    QPolygonF right;
    QPolygonF silhouette;

    static IsometricTileGeometry forSize(QSizeF size);
};

// Paints a level tile: a dark silhouette under a top face and two side faces, textured in three
// shades of the top colour, or mixed with an accent colour by noise.
class IsometricNodePainter {
public:
    static constexpr double texelSize = 6;
    static constexpr double leftShade = 0.18;
    static constexpr double rightShade = 0.07;

    IsometricNodePainter(QColor topColor, QColor darkColor, std::optional<QColor> accentColor = std::nullopt);

    void paint(QPainter &painter, QSizeF size) const;
    // The same picture through the pixmap cache, for canvases that draw many shapes a frame.
    void paintCached(QPainter &painter, QSizeF size) const;
    bool shouldRepaint(const IsometricNodePainter &previous) const;

    QColor topColor() const { return m_topColor; }
    QColor darkColor() const { return m_darkColor; }
    std::optional<QColor> accentColor() const { return m_accentColor; }

private:
    QColor m_topColor;
    QColor m_darkColor;
    std::optional<QColor> m_accentColor;
};

} // namespace zemarill
