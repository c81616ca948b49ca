#include "ui/kit/animations.h"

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
    if (!Animations::enabled() || duration.count() <= 0) {
        jumpTo(target);
        emit finished();
        return;
    }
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
    m_owner = &owner;
}

RepeatingAnimation::RepeatingAnimation(std::chrono::milliseconds period, QObject *parent) : QObject(parent)
{
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(int(period.count()));
    m_animation.setLoopCount(-1);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_phase = value.toDouble();
        if (m_owner)
            m_owner->update();
        emit phaseChanged(m_phase);
    });
}

void RepeatingAnimation::start()
{
    if (Animations::enabled())
        m_animation.start();
}

void RepeatingAnimation::stop()
{
    m_animation.stop();
    if (std::exchange(m_phase, 0.0) != 0)
        emit phaseChanged(m_phase);
    if (m_owner)
        m_owner->update();
}

} // namespace zemarill
