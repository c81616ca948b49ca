/*
 * Draws the jigsaw block as one path painted twice: first at full height in the dark colour, then
 * textured with its bottom raised by lipHeight, so the dark copy shows only as a strip under the
 * face. paintCached keys the pixmap cache on every field and the size, and shouldRepaint compares
 * the colours and the tab and notch positions.
 */
#include "paint/blocks/scratch_block_painter.h"

#include "paint/pixel_texture.h"
#include "paint/shape_cache.h"

#include <QPainter>

namespace zemarill {

ScratchBlockPainter::ScratchBlockPainter(QColor color, QColor darkColor, BlockShapeStyle shape, double tabX,
                                         double notchX)
    : m_color(color), m_darkColor(darkColor), m_shape(shape), m_tabX(tabX), m_notchX(notchX)
{
}

// The outline runs clockwise from the end of the top-left corner, over the tab up to y = 0, down
// the right side, and back along the bottom with the notch cut notchDepth upward. With tabX 13 the
// tab's corners are at x 13, 18, 26 and 31.
QPainterPath ScratchBlockPainter::buildPath(QSizeF size, double bottom) const
{
    const double w = size.width();
    const double b = bottom;
    const double r = cornerReach;
    const double top = bodyTop;
    // The tab and the notch are one trapezoid: 18 wide at the edge, 8 wide at its depth.
    const double shoulder = 5;
    const double crest = 13;

    QPainterPath path;
    // A short block's tab or notch may run past a corner; winding fill keeps the overlap solid.
    path.setFillRule(Qt::WindingFill);
    path.moveTo(r, top);
    path.lineTo(m_tabX, top);
    path.lineTo(m_tabX + shoulder, 0);
    path.lineTo(m_tabX + crest, 0);
    path.lineTo(m_tabX + jointWidth, top);
    path.lineTo(w - r, top);
    // Each corner is a quadratic curve whose control point is the square corner, reaching r along
    // both sides.
    path.quadTo(w, top, w, top + r);
    path.lineTo(w, b - r);
    path.quadTo(w, b, w - r, b);
    path.lineTo(m_notchX + jointWidth, b);
    path.lineTo(m_notchX + crest, b - notchDepth);
    path.lineTo(m_notchX + shoulder, b - notchDepth);
    path.lineTo(m_notchX, b);
    path.lineTo(r, b);
    path.quadTo(0, b, 0, b - r);
    path.lineTo(0, top + r);
    path.quadTo(0, top, r, top);
    path.closeSubpath();
    return path;
}

void ScratchBlockPainter::paint(QPainter &painter, QSizeF size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The dark path runs to the full height; the face painted after it ends lipHeight higher and
    // covers all of it but the strip along the bottom.
    painter.fillPath(buildPath(size, size.height()), m_darkColor);
    const QSizeF face(size.width(), size.height() - lipHeight);
    paintPixelTexture(painter, buildPath(size, face.height()), face, m_color);
    painter.restore();
}

void ScratchBlockPainter::paintCached(QPainter &painter, QSizeF size) const
{
    const QString key = shapeCacheKey(
        u"block", {double(m_color.rgba()), double(m_darkColor.rgba()), double(m_shape), m_tabX, m_notchX}, size);
    paintThroughCache(painter, size, key, [&](QPainter &target) { paint(target, size); });
}

bool ScratchBlockPainter::shouldRepaint(const ScratchBlockPainter &previous) const
{
    return m_color != previous.m_color || m_darkColor != previous.m_darkColor || m_tabX != previous.m_tabX
        || m_notchX != previous.m_notchX;
}

} // namespace zemarill
