/*
 * Paints a three-quarter brand-blue arc, 36 pixels across at the widget's centre, turned by an
 * animation that runs only while the widget is shown.
 */
#include "ui/screens/home/loading_spinner.h"

#include "paint/theme_colors.h"
#include "ui/kit/animations.h"

#include <QPainter>

namespace zemarill {

LoadingSpinner::LoadingSpinner(QWidget *parent)
    : QWidget(parent), m_turn(new RepeatingAnimation(*this, std::chrono::milliseconds(1200)))
{
    setObjectName(QStringLiteral("loadingIndicator"));
}

void LoadingSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(themeColor::brandBlue), 4, Qt::SolidLine, Qt::RoundCap));
    const QRectF circle(QRectF(rect()).center() - QPointF(18, 18), QSizeF(36, 36));
    // Angles are in sixteenths of a degree: a phase of 0.25 starts the arc at -90 degrees, so the
    // arc turns clockwise as the phase grows.
    painter.drawArc(circle, int(-m_turn->phase() * 360 * 16), 270 * 16);
}

void LoadingSpinner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_turn->start();
}

void LoadingSpinner::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_turn->stop();
}

} // namespace zemarill
