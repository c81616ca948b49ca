#pragma once

#include "paint/theme.h"

#include <QColor>
#include <QPainterPath>
#include <QSizeF>

class QPainter;

namespace zemarill {

// The jigsaw block: a body with a trapezoid tab on top and the matching notch cut into its
// bottom, textured, over a darker copy that shows as a lip.
class ScratchBlockPainter {
public:
    static constexpr double bodyTop = 6;      // the tab rises from here to y = 0
    static constexpr double notchDepth = 6;
    static constexpr double lipHeight = 3.6;
    static constexpr double cornerReach = 10;
    static constexpr double jointWidth = 18;  // the trapezoid at the body's edge

    ScratchBlockPainter(QColor color, QColor darkColor, BlockShapeStyle shape = BlockShapeStyle::trapezoid,
                        double tabX = 13, double notchX = 13);

    // The outline of a block of size's width whose bottom edge lies at y = bottom.
    QPainterPath buildPath(QSizeF size, double bottom) const;
    void paint(QPainter &painter, QSizeF size) const;
    // The same picture through the pixmap cache, for canvases that draw many shapes a frame.
    void paintCached(QPainter &painter, QSizeF size) const;
    bool shouldRepaint(const ScratchBlockPainter &previous) const;

    QColor color() const { return m_color; }
    QColor darkColor() const { return m_darkColor; }
    BlockShapeStyle shape() const { return m_shape; }
    double tabX() const { return m_tabX; }
    double notchX() const { return m_notchX; }

private:
    QColor m_color;
    QColor m_darkColor;
    BlockShapeStyle m_shape;
    double m_tabX;
    double m_notchX;
};

} // namespace zemarill
