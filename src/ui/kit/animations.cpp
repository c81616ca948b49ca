/*
 * Animation helpers behind a process-wide switch. While animations are off, AnimatedValue jumps
 * straight to its target and RepeatingAnimation does not start. AnimatedValue drives a
 * QVariantAnimation and repaints its owner on each new value. RepeatingAnimation pairs a frame
 * timer with an elapsed clock to compute a phase in [0, 1) on each tick.
 */
#include "ui/kit/animations.h"

#include <algorithm>
#include <utility>

namespace zemarill {
namespace {

bool animationsOn = true;

} // namespace

bool Animations::enabled()
{
    return animationsOn;
}

void Animations::setEnabled(bool on)
{
    animationsOn = on;
}

QEasingCurve elasticGrowth()
{
    QEasingCurve curve(QEasingCurve::OutElastic);
    curve.setAmplitude(1.0);
    curve.setPeriod(0.4);
    return curve;
}

QEasingCurve cubicEaseOut()
{
    return QEasingCurve(QEasingCurve::OutCubic);
}

AnimatedValue::AnimatedValue(QWidget &owner, double initial) : QObject(&owner), m_owner(&owner), m_value(initial)
{
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) { show(value.toDouble()); });
    connect(&m_animation, &QVariantAnimation::finished, this, &AnimatedValue::finished);
}

void AnimatedValue::animateTo(double target, std::chrono::milliseconds duration, const QEasingCurve &curve)
{
    m_animation.stop();
    // Even when animations are off or the duration is zero, finished is still emitted, so anything
    // waiting on it goes on as if the animation had run.
    if (!Animations::enabled() || duration.count() <= 0) {
        jumpTo(target);
        emit finished();
        return;
    }
    // Starts from the value currently shown, so a new target set midway continues from there
    // instead of snapping back.
    m_animation.setStartValue(m_value);
    m_animation.setEndValue(target);
    m_animation.setDuration(int(duration.count()));
    m_animation.setEasingCurve(curve);
    m_animation.start();
}

void AnimatedValue::jumpTo(double target)
{
    m_animation.stop();
    show(target);
}

void AnimatedValue::show(double value)
{
    // Repeated equal values are dropped, so no extra repaint or signal fires.
    if (value == m_value)
        return;
    m_value = value;
    if (m_owner)
        m_owner->update();
    emit valueChanged(value);
}

RepeatingAnimation::RepeatingAnimation(QWidget &owner, std::chrono::milliseconds period)
    : RepeatingAnimation(period, &owner)
{
    // Only this widget constructor sets an owner to repaint on each tick and on stop.
    m_owner = &owner;
}

RepeatingAnimation::RepeatingAnimation(std::chrono::milliseconds period, QObject *parent)
    : QObject(parent), m_period(std::max(period, std::chrono::milliseconds(1)))
{
    m_frames.setInterval(displayFrame);
    connect(&m_frames, &QTimer::timeout, this, &RepeatingAnimation::tick);
}

void RepeatingAnimation::setFrameInterval(std::chrono::milliseconds interval)
{
    m_frames.setInterval(std::max(interval, std::chrono::milliseconds(1)));
}

void RepeatingAnimation::start()
{
    if (!Animations::enabled() || m_frames.isActive())
        return;
    m_clock.start();
    m_frames.start();
}

void RepeatingAnimation::tick()
{
    const auto elapsed = std::chrono::nanoseconds(m_clock.nsecsElapsed());
    const auto period = std::chrono::nanoseconds(m_period);
    // The phase is elapsed time modulo the period, divided by the period: 2500 ms into a 1000 ms
    // period gives 500 / 1000 = 0.5.
    m_phase = double((elapsed % period).count()) / double(period.count());
    if (m_owner)
        m_owner->update();
    emit phaseChanged(m_phase);
}

void RepeatingAnimation::stop()
{
    m_frames.stop();
    // The phase resets to 0, and phaseChanged fires only if it was not already 0.
    if (std::exchange(m_phase, 0.0) != 0)
        emit phaseChanged(m_phase);
    if (m_owner)
        m_owner->update();
}

} // namespace zemarill
