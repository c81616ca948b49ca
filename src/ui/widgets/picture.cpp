#include "ui/widgets/picture.h"

#include "engine/base/data_folder.h"

#include <QFutureWatcher>
#include <QPainter>
#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace zemarill {

void readScaledPicture(QStringView assetPath, QSize pixels, QObject &receiver,
                       std::function<void(const QImage &)> arrived)
{
    auto promise = std::make_shared<QPromise<QImage>>();
    // Awaited by a watcher of the receiver's own rather than a continuation with the receiver as
    // its context: that would post from the pool's thread to a receiver that may be destroyed at
    // that very moment, while a watcher goes with its receiver and nothing reaches either after.
    auto *reading = new QFutureWatcher<QImage>(&receiver);
    QObject::connect(reading, &QFutureWatcher<QImage>::finished, &receiver,
                     [reading, arrived = std::move(arrived)] {
                         reading->deleteLater();
                         arrived(reading->result());
                     });
    reading->setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([promise, path = dataPath(assetPath.toString()), pixels] {
        const QImage image(path);
        promise->addResult(image.isNull() ? image : image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        promise->finish();
    });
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
