/*
 * Draws the splash title as a clickable button that breathes: a repeating animation eases its
 * scale between smallestScale and largestScale. The widget is sized for the largest scale around
 * the centre place gives, and the picture is read at that size in device pixels. The picture is
 * cropped to its opaque bounds, and m_visible keeps the cropped part as fractions of the full
 * image so it still lines up inside the box. Repaints cover only the old and new picture
 * rectangles, over an optional backdrop pixmap sampled at the widget's position. Clicks count only
 * inside the box as currently drawn.
 */
#include "ui/screens/splash/splash_logo.h"

#include "paint/image_assets.h"
#include "paint/opaque_bounds.h"
#include "paint/scaled_strips.h"
#include "ui/kit/animations.h"
#include "ui/widgets/picture.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace zemarill {

QSizeF splashLogoBox(double availableWidth)
{
    // The box is 85% of the width, capped at 520, with a fixed aspect. An available width of 400
    // gives 340 × about 162.4.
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
    // The first half of the phase goes 0→1 and the second comes back 1→0. Phase 0.25 and phase
    // 0.75 both give 0.5.
    const double there = phase < 0.5 ? phase * 2 : 2 - phase * 2;
    return SplashLogo::smallestScale + (SplashLogo::largestScale - SplashLogo::smallestScale) * easing.valueForProgress(there);
}

SplashLogo::SplashLogo(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("splashLogoButton"));
    setAccessibleName(QStringLiteral("Zemarill"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);

    // A width of 1e6 always hits the 520 cap, so the picture is read once at the largest size it
    // can be drawn, in device pixels.
    const QSize largest = (splashLogoBox(1e6) * largestScale * devicePixelRatioF()).toSize();
    readScaledPicture(images::splashTitle, largest, *this, [this](const QImage &image) {
        // An image with no opaque bounds falls back to its whole rectangle.
        const QRect visible = opaqueBounds(image).value_or(image.rect());
        // A null image leaves m_visible unchanged and gives a null pixmap, so paintEvent draws
        // only the backdrop.
        if (!image.isNull())
            m_visible = QRectF(double(visible.x()) / image.width(), double(visible.y()) / image.height(),
                               double(visible.width()) / image.width(), double(visible.height()) / image.height());
        m_picture = QPixmap::fromImage(image.copy(visible));
        m_picture.setDevicePixelRatio(devicePixelRatioF());
        update();
        // Emitted even when reading failed, once the image callback has run.
        emit pictureReady();
    });
}

void SplashLogo::place(QSizeF box, QPointF centre)
{
    m_box = box;
    // The geometry is sized for the largest scale, so every breath stays inside the widget.
    const QSizeF room = box * largestScale;
    setGeometry(QRectF(centre - QPointF(room.width() / 2, room.height() / 2), room).toAlignedRect());
    update();
}

void SplashLogo::setBackdrop(const QPixmap &backdrop)
{
    m_backdrop = backdrop;
    // With a backdrop, paintEvent covers its whole area, so Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent, !m_backdrop.isNull());
    update();
}

void SplashLogo::startBreathing()
{
    using namespace std::chrono_literals;
    // The animation is made once and reused, so repeated calls do not stack connections.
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
    // Both rectangles are taken before m_scale changes; the old one is needed to erase where the
    // picture was.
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
    // Each edge is snapped to device pixels: at ratio 2, 10.3 becomes 10.5. Scale steps smaller
    // than a pixel then give equal rectangles, and no repaint.
    const auto pixel = [ratio](double at) { return std::round(at * ratio) / ratio; };
    return QRectF(QPointF(pixel(visible.left()), pixel(visible.top())),
                  QPointF(pixel(visible.right()), pixel(visible.bottom())));
}

// The whole uncropped box at the current scale, used for hit tests.
QRectF SplashLogo::drawnRect() const
{
    const QSizeF drawn = m_box * m_scale;
    const QPointF centre = QRectF(rect()).center();
    return QRectF(centre - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
}

void SplashLogo::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter click the logo; every other key, Space included, goes to the button's own
    // handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QAbstractButton::keyPressEvent(event);
}

bool SplashLogo::hitButton(const QPoint &pos) const
{
    return drawnRect().contains(pos);
}

void SplashLogo::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (!m_backdrop.isNull()) {
        const QRect area = event->rect();
        const double ratio = m_backdrop.devicePixelRatio();
        // The source area is the damaged area moved by the widget's position and multiplied by the
        // backdrop's pixel ratio.
        painter.drawPixmap(area, m_backdrop,
                           QRectF(QPointF(area.topLeft() + pos()) * ratio, QSizeF(area.size()) * ratio).toRect());
    }
    if (m_picture.isNull() || m_box.isEmpty())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The whole cropped pixmap is drawn into the snapped picture rectangle, limited to the area
    // being repainted.
    drawScaledInStrips(painter, pictureRect(m_scale), m_picture, QRectF(QPointF(0, 0), QSizeF(m_picture.size())),
                       event->rect());
}

} // namespace zemarill
