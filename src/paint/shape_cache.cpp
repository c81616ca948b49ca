/*
 * Builds pixmap cache keys and paints shapes through QPixmapCache. shapeCacheKey joins the kind
 * with each number and the size, each after a '|'. paintThroughCache adds the painter's effective
 * pixel ratio to that key, so each ratio gets its own pixmap, renders it on a miss and then draws
 * it at the painter's origin.
 */
#include "paint/shape_cache.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <charconv>
#include <cmath>

namespace zemarill {
namespace {

void appendNumber(QString &text, double value)
{
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    text += u'|';
    // If to_chars fails, only the separator is added.
    if (error == std::errc())
        text += QLatin1StringView(buffer, end - buffer);
}

} // namespace

QString shapeCacheKey(QStringView kind, std::initializer_list<double> fields, QSizeF size)
{
    QString key = kind.toString();
    for (const double field : fields)
        appendNumber(key, field);
    appendNumber(key, size.width());
    appendNumber(key, size.height());
    return key;
}

void paintThroughCache(QPainter &painter, QSizeF size, const QString &key,
                       const std::function<void(QPainter &)> &paint)
{
    const QTransform transform = painter.transform();
    // TxScale and below are translation and scale alone; a rotation, shear or projection, or an
    // empty size, is painted directly.
    if (transform.type() > QTransform::TxScale || size.isEmpty()) {
        paint(painter);
        return;
    }
    // A device ratio of 2 under a scale of 1.5 gives 3, so a 10 × 20 shape renders into a 30 × 60
    // pixmap.
    const double ratio = (painter.device() ? painter.device()->devicePixelRatioF() : 1.0)
        * std::max(std::abs(transform.m11()), std::abs(transform.m22()));
    QString scaledKey = key;
    appendNumber(scaledKey, ratio);

    QPixmap pixmap;
    if (!QPixmapCache::find(scaledKey, &pixmap)) {
        pixmap = QPixmap((size * ratio).toSize().expandedTo({1, 1}));
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter cached(&pixmap);
        paint(cached);
        // The painter is ended before the pixmap goes into the cache, so the cached copy holds the
        // finished drawing.
        cached.end();
        QPixmapCache::insert(scaledKey, pixmap);
    }
    painter.drawPixmap(QPointF(0, 0), pixmap);
}

} // namespace zemarill
