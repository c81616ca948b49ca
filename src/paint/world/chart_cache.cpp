/*
 * Redraws a chart into its cached image only when forced, resized, given a new pixel ratio or
 * given a different key; otherwise it draws the old image again.
 */
#include "paint/world/chart_cache.h"

#include <QPainter>

#include <cmath>

namespace zemarill {

void ChartCache::paint(QPainter &painter, QPointF topLeft, QSizeF size, std::vector<std::size_t> key, bool always,
                       const Draw &draw)
{
    const double ratio = painter.device()->devicePixelRatioF();
    const QSize pixels(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
    // A chart with no pixels draws nothing and keeps the cached image and key.
    if (pixels.isEmpty())
        return;
    const bool resized = m_image.size() != pixels || m_image.devicePixelRatio() != ratio;
    if (always || resized || key != m_key) {
        // Reallocated only on resize; otherwise the image is cleared and reused.
        if (resized) {
            m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            m_image.setDevicePixelRatio(ratio);
        }
        m_image.fill(Qt::transparent);
        draw(m_image, size);
        m_key = std::move(key);
        ++m_draws;
    }
    painter.drawImage(topLeft, m_image);
}

} // namespace zemarill
