#include "ui/widgets/picture.h"

#include "engine/base/data_folder.h"

#include <QPainter>
#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace zemarill {

QFuture<QImage> readScaledPicture(QStringView assetPath, QSize pixels)
{
    auto promise = std::make_shared<QPromise<QImage>>();
    QFuture<QImage> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, path = dataPath(assetPath.toString()), pixels] {
        const QImage image(path);
        promise->addResult(image.isNull() ? image : image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        promise->finish();
    });
    return future;
}

Picture::Picture(QStringView assetPath, QSize size, QWidget *parent)
    : QWidget(parent), m_image(dataPath(assetPath.toString()))
{
    setFixedSize(size);
}

void Picture::setOpacity(double opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    update();
}

void Picture::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    const QSize pixels = size() * devicePixelRatioF();
    if (m_scaled.size() != pixels) {
        m_scaled = QPixmap::fromImage(m_image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(devicePixelRatioF());
    }
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    const QSizeF drawn = m_scaled.deviceIndependentSize();
    painter.drawPixmap(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), m_scaled);
}

} // namespace zemarill
