#include "ui/screens/splash/splash_logo.h"

#include "paint/image_assets.h"
#include "ui/kit/animations.h"
#include "ui/widgets/picture.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QPainter>

#include <chrono>
#include <cmath>

namespace zemarill {

QSizeF splashLogoBox(double availableWidth)
{
    const double width = std::min(availableWidth * 0.85, 520.0);
    return QSizeF(width, width * 0.477745872218234);
}

double breathScale(double phase)
{
    // CSS's ease-in-out, cubic-bezier(0.42, 0, 0.58, 1), each way of the breath.
    static const QEasingCurve easing = [] {
        QEasingCurve curve(QEasingCurve::BezierSpline);
        curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        return curve;
    }();
    const double there = phase < 0.5 ? phase * 2 : 2 - phase * 2;
    return SplashLogo::smallestScale + (SplashLogo::largestScale - SplashLogo::smallestScale) * easing.valueForProgress(there);
}

SplashLogo::SplashLogo(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("splashLogoButton"));
    setAccessibleName(QStringLiteral("Zemarill"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);

    const QSize largest = (splashLogoBox(1e6) * largestScale * devicePixelRatioF()).toSize();
    readScaledPicture(images::splashTitle, largest, *this, [this](const QImage &image) {
        m_picture = QPixmap::fromImage(image);
        m_picture.setDevicePixelRatio(devicePixelRatioF());
        update();
        emit pictureReady();
    });
}

void SplashLogo::place(QSizeF box, QPointF centre)
{
    m_box = box;
    const QSizeF room = box * largestScale;
    setGeometry(QRectF(centre - QPointF(room.width() / 2, room.height() / 2), room).toAlignedRect());
    update();
}

void SplashLogo::startBreathing()
{
    using namespace std::chrono_literals;
    if (!m_breath) {
        m_breath = new RepeatingAnimation(*this, 1700ms);
        connect(m_breath, &RepeatingAnimation::phaseChanged, this, [this](double phase) { m_scale = breathScale(phase); });
    }
    m_breath->start();
}

void SplashLogo::stopBreathing()
{
    if (m_breath)
        m_breath->stop();
}

QRectF SplashLogo::drawnRect() const
{
    const QSizeF drawn = m_box * m_scale;
    const QPointF centre = QRectF(rect()).center();
    return QRectF(centre - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
}

void SplashLogo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QAbstractButton::keyPressEvent(event);
}

bool SplashLogo::hitButton(const QPoint &pos) const
{
    return drawnRect().contains(pos);
}

void SplashLogo::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull() || m_box.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(drawnRect(), m_picture, QRectF(QPointF(0, 0), QSizeF(m_picture.size())));
}

} // namespace zemarill
