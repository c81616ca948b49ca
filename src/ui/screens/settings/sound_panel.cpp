/*
 * Draws one audio channel as a coloured pixel panel with a header row (icon, outlined title,
 * on/off switch) and a volume row (small faded icon, slider, larger icon). Input goes from the
 * switch and slider into the channel's setters. The holders' changed signals come back into
 * showMuted and showVolume, which set the controls with their signals blocked so the update does
 * not echo into the setters. Both run once at the end of construction to load the current values.
 */
#include "ui/screens/settings/sound_panel.h"

#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/screens/settings/toggle_switch.h"
#include "ui/widgets/picture.h"
#include "ui/widgets/styled_text.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace zemarill {
namespace {

Picture *faded(QStringView icon, int size, double opacity, QWidget *parent)
{
    auto *picture = new Picture(icon, QSize(size, size), parent);
    picture->setOpacity(opacity);
    return picture;
}

// The handle is 18 pixels on a 4-pixel groove; a −7 margin centres it, since (18 − 4) / 2 = 7. On
// hover or focus, a 6-pixel ring makes it 30 pixels, so the margin becomes −13 = (30 − 4) / 2 and
// the radius becomes 15, which keeps it centred and round.
QString sliderSheet()
{
    return QStringLiteral(
        "QSlider::groove:horizontal { height: 4px; background: %1; border-radius: 2px; }"
        "QSlider::sub-page:horizontal { background: white; border-radius: 2px; }"
        "QSlider::handle:horizontal { background: white; width: 18px; height: 18px; margin: -7px 0; border-radius: 9px; }"
        "QSlider::handle:horizontal:hover, QSlider::handle:horizontal:focus { border: 6px solid %2;"
        " margin: -13px -6px; border-radius: 15px; background-clip: padding; }"
        "QSlider::sub-page:horizontal:disabled, QSlider::handle:horizontal:disabled { background: %3; }")
        .arg(cssColor(themeColor::whiteFaint), cssColor(themeColor::whiteHandleRing),
             cssColor(themeColor::whiteDisabledHandle));
}

} // namespace

SoundPanel::SoundPanel(SoundChannel channel, QWidget *parent)
    : PixelPanel({channel.color, darkenColor(channel.color), QMargins(16, 16, 16, 16), 20, 7}, new QWidget, parent),
      m_channel(std::move(channel))
{
    setObjectName(m_channel.name + QStringLiteral("Panel"));
    QWidget *inside = child();
    auto *column = new QVBoxLayout(inside);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto *upper = new QHBoxLayout;
    upper->setSpacing(12);
    // m_icon is kept so that showMuted can dim it.
    m_icon = faded(m_channel.icon, 26, 1, inside);
    upper->addWidget(m_icon);
    auto *title = new StyledText(m_channel.title, {displayFamily.toString(), 17, 900, Qt::white}, inside);
    title->setObjectName(m_channel.name + QStringLiteral("Title"));
    title->setShadows(pixelTextOutline(2));
    upper->addWidget(title, 1);
    m_switch = new ToggleSwitch(m_channel.color, inside);
    m_switch->setObjectName(m_channel.name + QStringLiteral("Switch"));
    m_switch->setAccessibleName(m_channel.title);
    upper->addWidget(m_switch);
    column->addLayout(upper);

    auto *lower = new QHBoxLayout;
    lower->setSpacing(10);
    lower->addWidget(faded(m_channel.icon, 14, 0.6, inside));
    m_slider = new QSlider(Qt::Horizontal, inside);
    m_slider->setObjectName(m_channel.name + QStringLiteral("Slider"));
    m_slider->setAccessibleName(QStringLiteral("Volumen de ") + m_channel.title.toLower());
    // The range 0 to sliderSteps maps volumes 0 to 1; a volume of 0.5 shows as 500.
    m_slider->setRange(0, sliderSteps);
    m_slider->setStyleSheet(sliderSheet());
    m_slider->setCursor(Qt::PointingHandCursor);
    lower->addWidget(m_slider, 1);
    lower->addWidget(faded(m_channel.icon, 22, 1, inside));
    column->addLayout(lower);

    // The holders' own values are shown with the controls' signals blocked, so every change
    // that reaches the setters is the learner's, made however the control was turned: a click,
    // a key or an accessible toggle all change the switch's state.
    connect(m_switch, &QAbstractButton::toggled, this, [this](bool on) { m_channel.setMuted(!on); });
    // For example, a slider value of 250 is stored as 250 / 1000 = 0.25.
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) { m_channel.setVolume(double(value) / sliderSteps); });
    connect(m_channel.muted, &ValueNotifier::changed, this, &SoundPanel::showMuted);
    connect(m_channel.volume, &ValueNotifier::changed, this, &SoundPanel::showVolume);
    showMuted();
    showVolume();
}

void SoundPanel::showMuted()
{
    const bool muted = m_channel.muted->value();
    {
        // The blocker lives only in this inner scope, so only setChecked is silenced.
        const QSignalBlocker quiet(m_switch);
        m_switch->setChecked(!muted);
    }
    // While muted, the icon fades to 35% and the slider is disabled but keeps its value.
    m_icon->setOpacity(muted ? 0.35 : 1);
    m_slider->setEnabled(!muted);
}

void SoundPanel::showVolume()
{
    const QSignalBlocker quiet(m_slider);
    // The value is rounded to the nearest step: 0.3337 becomes 333.7, which becomes 334. A value
    // that came from the slider comes back as the same step.
    m_slider->setValue(int(std::lround(m_channel.volume->value() * sliderSteps)));
}

} // namespace zemarill
