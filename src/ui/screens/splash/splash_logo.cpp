#include "ui/screens/splash/splash_logo.h"

#include "paint/image_assets.h"
#include "paint/opaque_bounds.h"
#include "paint/scaled_strips.h"
#include "ui/kit/animations.h"
#include "ui/widgets/picture.h"

#include <QEasingCurve>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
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

QImage scaledStepPicture(const QPixmap &picture, QSize pixels)
{
    QImage step(pixels, QImage::Format_ARGB32_Premultiplied);
    step.fill(Qt::transparent);
    QPainter painter(&step);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Over nothing, a source-over draw stores the scaled pixels as they are; laid later on the
    // page, they blend as the direct draw would have blended them.
    drawScaledInStrips(painter, QRectF(QPointF(0, 0), QSizeF(pixels)), picture,
                       QRectF(QPointF(0, 0), QSizeF(picture.size())), step.rect());
    return step;
}

SplashLogo::SplashLogo(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("splashLogoButton"));
    setAccessibleName(QStringLiteral("Zemarill"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);

    const QSize largest = (splashLogoBox(1e6) * largestScale * devicePixelRatioF()).toSize();
    readScaledPicture(images::splashTitle, largest, *this, [this](const QImage &image) {
        const QRect visible = opaqueBounds(image).value_or(image.rect());
        if (!image.isNull())
            m_visible = QRectF(double(visible.x()) / image.width(), double(visible.y()) / image.height(),
                               double(visible.width()) / image.width(), double(visible.height()) / image.height());
        m_picture = QPixmap::fromImage(image.copy(visible));
        m_picture.setDevicePixelRatio(devicePixelRatioF());
        m_steps.clear();
        m_stepBytes = 0;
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

void SplashLogo::setBackdrop(const QPixmap &backdrop)
{
    m_backdrop = backdrop;
    setAttribute(Qt::WA_OpaquePaintEvent, !m_backdrop.isNull());
    update();
}

void SplashLogo::startBreathing()
{
    using namespace std::chrono_literals;
    if (!m_breath) {
        m_breath = new RepeatingAnimation(1700ms, this);
        connect(m_breath, &RepeatingAnimation::phaseChanged, this, &SplashLogo::breathe);
    }
    m_breath->start();
}

void SplashLogo::stopBreathing()
{
    if (m_breath)
        m_breath->stop();
}

void SplashLogo::breathe(double phase)
{
    const double scale = breathScale(phase);
    const QRectF before = pictureRect(m_scale);
    const QRectF after = pictureRect(scale);
    m_scale = scale;
    if (after != before && !m_picture.isNull())
        update(before.united(after).toAlignedRect());
}

QRectF SplashLogo::pictureRect(double scale) const
{
    const QSizeF drawn = m_box * scale;
    const QPointF centre = QRectF(rect()).center();
    const QRectF box(centre - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
    const QRectF visible(box.x() + m_visible.x() * box.width(), box.y() + m_visible.y() * box.height(),
                         m_visible.width() * box.width(), m_visible.height() * box.height());
    const double ratio = devicePixelRatioF();
    const auto pixel = [ratio](double at) { return std::round(at * ratio) / ratio; };
    return QRectF(QPointF(pixel(visible.left()), pixel(visible.top())),
                  QPointF(pixel(visible.right()), pixel(visible.bottom())));
}

QRectF SplashLogo::drawnRect() const
{
    const QSizeF drawn = m_box * m_scale;
    const QPointF centre = QRectF(rect()).center();
    return QRectF(centre - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
}

bool SplashLogo::hitButton(const QPoint &pos) const
{
    return drawnRect().contains(pos);
}

const QImage &SplashLogo::stepPicture(QSize pixels)
{
    const auto key = std::make_pair(pixels.width(), pixels.height());
    if (const auto found = m_steps.find(key); found != m_steps.end())
        return found->second;
    // Some 60 sizes at a normal screen's ratio; one at a far finer ratio would want far more.
    constexpr qint64 mostBytes = qint64(48) << 20;
    static const QImage none;
    const qint64 bytes = qint64(pixels.width()) * pixels.height() * 4;
    if (m_stepBytes + bytes > mostBytes)
        return none;
    m_stepBytes += bytes;
    QImage step = scaledStepPicture(m_picture, pixels);
    step.setDevicePixelRatio(devicePixelRatioF());
    return m_steps.emplace(key, std::move(step)).first->second;
}

void SplashLogo::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (!m_backdrop.isNull()) {
        const QRect area = event->rect();
        const double ratio = m_backdrop.devicePixelRatio();
        painter.drawPixmap(area, m_backdrop,
                           QRectF(QPointF(area.topLeft() + pos()) * ratio, QSizeF(area.size()) * ratio).toRect());
    }
    if (m_picture.isNull() || m_box.isEmpty())
        return;
    const QRectF target = pictureRect(m_scale);
    const double ratio = devicePixelRatioF();
    const QSize pixels = (target.size() * ratio).toSize();
    if (pixels.isEmpty())
        return;
    const QImage &step = stepPicture(pixels);
    if (!step.isNull()) {
        painter.drawImage(target.topLeft(), step);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    drawScaledInStrips(painter, target, m_picture, QRectF(QPointF(0, 0), QSizeF(m_picture.size())), event->rect());
}

} // namespace zemarill
