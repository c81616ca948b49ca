/*
 * Draws a level's isometric tile with a text label or a tinted icon over it, in a square widget
 * whose edge is the look's size rounded up. paintTile is static so exports or other painters can
 * draw any look; paintEvent only hands it the held look. setLook resizes or repaints only when
 * something drawn changed.
 */
#include "ui/widgets/isometric_level_node.h"

#include "paint/theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace zemarill {
namespace {

// Fractions of the tile's size: for a size of 72, a 24.48 pixel label and a 23.04 icon.
constexpr double labelScale = 0.34;
constexpr double iconScale = 0.32;
// Only 0.6 of the centring offset is kept, so 30 % of the free height lies above the child.
constexpr double childAlignmentY = -0.4;

// A monochrome icon in the given colour, keeping its alpha.
QPixmap tinted(const QIcon &icon, double edge, const QColor &color, double devicePixelRatio)
{
    const int pixels = static_cast<int>(std::ceil(edge));
    QPixmap pixmap = icon.pixmap(QSize(pixels, pixels), devicePixelRatio);
    QPainter painter(&pixmap);
    // SourceIn keeps each pixel's alpha and replaces its colour with the given one.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    return pixmap;
}

bool painterChanged(const IsometricLevelNodeLook &a, const IsometricLevelNodeLook &b)
{
    return IsometricNodePainter(a.topColor, a.darkColor, a.accentColor)
        .shouldRepaint(IsometricNodePainter(b.topColor, b.darkColor, b.accentColor));
}

bool childChanged(const IsometricLevelNodeLook &a, const IsometricLevelNodeLook &b)
{
    return a.label != b.label || a.iconColor != b.iconColor || a.icon.cacheKey() != b.icon.cacheKey();
}

} // namespace

IsometricLevelNode::IsometricLevelNode(const IsometricLevelNodeLook &look, QWidget *parent)
    : QWidget(parent), m_look(look)
{
    setFixedSize(sizeHint());
}

void IsometricLevelNode::setLook(const IsometricLevelNodeLook &look)
{
    // Both are compared before m_look is overwritten, since they read the old look; the size is
    // judged apart.
    const bool repaint = painterChanged(look, m_look) || childChanged(look, m_look);
    const bool resized = look.size != m_look.size;
    m_look = look;
    if (resized)
        setFixedSize(sizeHint());
    else if (repaint)
        update();
}

IsometricNodePainter IsometricLevelNode::tilePainter() const
{
    return IsometricNodePainter(m_look.topColor, m_look.darkColor, m_look.accentColor);
}

QSize IsometricLevelNode::sizeHint() const
{
    const int edge = static_cast<int>(std::ceil(m_look.size));
    return QSize(edge, edge);
}

QRectF IsometricLevelNode::childRect(double size, QSizeF childSize)
{
    const double left = (size - childSize.width()) / 2;
    // Example: a 72 tile with a 23.04 icon leaves 48.96 free, so left is 24.48 and top is 24.48 ×
    // 0.6 = 14.688.
    const double top = (size - childSize.height()) / 2 * (1 + childAlignmentY);
    return QRectF(QPointF(left, top), childSize);
}

void IsometricLevelNode::paintTile(QPainter &painter, const IsometricLevelNodeLook &look)
{
    const double size = look.size;
    IsometricNodePainter(look.topColor, look.darkColor, look.accentColor).paint(painter, QSizeF(size, size));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // A label wins over an icon when both are set.
    if (look.label) {
        const QFont font = fontWithPixelSize(displayFamily.toString(), labelScale * size);
        const QFontMetricsF metrics(font, painter.device());
        const QSizeF textSize(metrics.horizontalAdvance(*look.label), metrics.height());
        painter.setFont(font);
        painter.setPen(look.iconColor);
        // TextDontClip lets ink past the measured box still show.
        painter.drawText(childRect(size, textSize), Qt::AlignCenter | Qt::TextDontClip, *look.label);
    } else if (!look.icon.isNull()) {
        const double edge = iconScale * size;
        // Without a device the pixmap is made at ratio 1.
        const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QPixmap pixmap = tinted(look.icon, edge, look.iconColor, ratio);
        painter.drawPixmap(childRect(size, QSizeF(edge, edge)),
                           pixmap, QRectF(pixmap.rect()));
    }
    painter.restore();
}

void IsometricLevelNode::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintTile(painter, m_look);
}

} // namespace zemarill
