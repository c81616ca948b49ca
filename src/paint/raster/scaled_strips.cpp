#include "paint/raster/scaled_strips.h"

#include <algorithm>

namespace zemarill {

void drawScaledInStrips(QPainter &painter, const QRectF &target, const QPixmap &pixmap, const QRectF &source,
                        const QRect &area)
{
    // Fewer rows than the engine splits among threads (a share per 64 of them).
    constexpr int stripRows = 48;
    const QRect drawn = area & target.toAlignedRect();
    for (int top = drawn.top(); top <= drawn.bottom(); top += stripRows) {
        painter.save();
        painter.setClipRect(QRect(drawn.left(), top, drawn.width(), std::min(stripRows, drawn.bottom() + 1 - top)),
                            Qt::IntersectClip);
        painter.drawPixmap(target, pixmap, source);
        painter.restore();
    }
}

} // namespace zemarill
