#pragma once

#include <QPainter>
#include <QPixmap>
#include <QRect>

namespace zemarill {

// painter.drawPixmap(target, pixmap, source) within `area`, drawn as strips of a few dozen rows.
// The raster engine hands a smooth scaled draw of more rows to its thread pool, and waking the
// pool costs more than the scaling when a picture changes size at every frame. Each strip only
// clips the one draw, so the pixels are the same. The painter's clip is left as it was.
void drawScaledInStrips(QPainter &painter, const QRectF &target, const QPixmap &pixmap, const QRectF &source,
                        const QRect &area);

} // namespace zemarill
