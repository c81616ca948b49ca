/*
 * Paints the avatar as a full ellipse in the darkened main colour, then a face ellipse rim pixels
 * shorter, textured in both colours, laid over it, so the dark colour shows only as a band along
 * the bottom.
 */
#include "paint/avatar_painter.h"

#include "paint/pixel_texture.h"
#include "paint/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace zemarill {

void AvatarPainter::paint(QPainter &painter, QSizeF size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(darkenColor(m_color));
    painter.drawEllipse(QRectF(QPointF(0, 0), size));
    QPainterPath face;
    // The face keeps the disc's top edge but ends rim px higher; for a 40×40 size it is 40×37,
    // leaving a 3 px dark crescent below.
    face.addEllipse(QRectF(0, 0, size.width(), size.height() - rim));
    paintTwoTonePixelTexture(painter, face, size, m_color, m_secondColor, texelSize);
    painter.restore();
}

} // namespace zemarill
