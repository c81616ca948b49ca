/*
 * Builds a fixed-height row of a painted speed icon and a slider whose range runs to the run
 * controller's maximum. Slider moves come out as positionChanged, while showPosition sets the
 * slider from outside without that signal.
 */
#include "ui/screens/challenge/console/speed_row.h"

#include "paint/line_icons.h"
#include "paint/theme_colors.h"
#include "ui/screens/challenge/run/run_controller.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>

namespace zemarill {
namespace {

// A 14 px square that paints the speed line icon in the white icon colour.
class SpeedIcon final : public QWidget {
public:
    explicit SpeedIcon(QWidget *parent) : QWidget(parent) { setFixedSize(14, 14); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintLineIcon(painter, LineIcon::speed, QRectF(rect()), QColor::fromRgba(themeColor::whiteIcon));
    }
};

} // namespace

SpeedRow::SpeedRow(QWidget *parent) : QWidget(parent), m_slider(new QSlider(Qt::Horizontal, this))
{
    setObjectName(QStringLiteral("speedRow"));
    setFixedHeight(22);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new SpeedIcon(this));
    m_slider->setObjectName(QStringLiteral("speedSlider"));
    m_slider->setAccessibleName(QStringLiteral("Velocidad de la tortuga"));
    m_slider->setRange(0, RunController::speedSliderMaximum);
    // %1, the turtle green, fills the handle and the groove left of it; %2 is the rest of the
    // track.
    m_slider->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal { height: 2px; background: %2; border: none; }"
        "QSlider::sub-page:horizontal { height: 2px; background: %1; }"
        "QSlider::add-page:horizontal { height: 2px; background: %2; }"
        "QSlider::handle:horizontal { background: %1; width: 12px; height: 12px; margin: -5px 0;"
        " border-radius: 6px; }").arg(cssColor(themeColor::turtleGreen), cssColor(themeColor::whiteTrack)));
    // Stretch factor 1 gives the slider all the width the icon leaves.
    row->addWidget(m_slider, 1);
    connect(m_slider, &QSlider::valueChanged, this, &SpeedRow::positionChanged);
}

void SpeedRow::showPosition(int position)
{
    // The blocker stops valueChanged for this one set, so positionChanged does not echo back to
    // the sender.
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(position);
}

} // namespace zemarill
