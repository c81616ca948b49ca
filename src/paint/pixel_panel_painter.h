#pragma once

#include <QColor>
#include <QPainterPath>
#include <QSizeF>

class QPainter;

namespace zemarill {

// A rounded panel: a textured face over a darker copy that shows as a 4 px lip at the bottom.
class PixelPanelPainter {
public:
    static constexpr double lipHeight = 4;

    PixelPanelPainter(QColor color, QColor darkColor, double radius = 20, double texelSize = 7);

    // The rounded rectangle (0, 0, size); a radius beyond half the shorter side makes a pill.
    QPainterPath roundedRect(QSizeF size) const;
    void paint(QPainter &painter, QSizeF size) const;
    // The same picture through the pixmap cache, for canvases that draw many shapes a frame.
    void paintCached(QPainter &painter, QSizeF size) const;
    bool shouldRepaint(const PixelPanelPainter &previous) const;

    QColor color() const { return m_color; }
    QColor darkColor() const { return m_darkColor; }
    double radius() const { return m_radius; }
    double texelSize() const { return m_texelSize; }

private:
    QColor m_color;
    QColor m_darkColor;
    double m_radius;
    double m_texelSize;
};

} // namespace zemarill
