/*
 * Paints a rounded panel as a dark rounded rectangle of the full size with a noise-textured face
 * on top, the same width but lipHeight shorter, so the dark fill shows only as a strip along the
 * bottom. paintCached keys that same drawing by both colours, the radius, the texel size and the
 * size, so equal panels share one cached picture. shouldRepaint compares those same four values.
 */
#include "paint/pixel_panel_painter.h"

#include "paint/pixel_texture.h"
#include "paint/shape_cache.h"

#include <QPainter>

#include <algorithm>

namespace zemarill {

PixelPanelPainter::PixelPanelPainter(QColor color, QColor darkColor, double radius, double texelSize)
    : m_color(color), m_darkColor(darkColor), m_radius(radius), m_texelSize(texelSize)
{
}

QPainterPath PixelPanelPainter::roundedRect(QSizeF size) const
{
    // QPainterPath would clamp the two radii separately and turn an oversized one into an
    // ellipse; one radius shrunk to fit keeps the ends round.
    const double radius = std::max(0.0, std::min({m_radius, size.width() / 2, size.height() / 2}));
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
    return path;
}

void PixelPanelPainter::paint(QPainter &painter, QSizeF size) const
{
    // Saved and restored so that the antialiasing set here does not stay on the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(roundedRect(size), m_darkColor);
    // A 200 × 60 panel gets a 200 × 56 face over the dark 200 × 60 shape.
    const QSizeF face(size.width(), size.height() - lipHeight);
    // A panel no taller than the lip has an empty face and shows only its dark shape.
    if (!face.isEmpty())
        paintPixelTexture(painter, roundedRect(face), face, m_color, m_texelSize);
    painter.restore();
}

void PixelPanelPainter::paintCached(QPainter &painter, QSizeF size) const
{
    const QString key = shapeCacheKey(
        u"panel", {double(m_color.rgba()), double(m_darkColor.rgba()), m_radius, m_texelSize}, size);
    paintThroughCache(painter, size, key, [&](QPainter &target) { paint(target, size); });
}

bool PixelPanelPainter::shouldRepaint(const PixelPanelPainter &previous) const
{
    return m_color != previous.m_color || m_darkColor != previous.m_darkColor || m_radius != previous.m_radius
        || m_texelSize != previous.m_texelSize;
}

} // namespace zemarill
