#pragma once

// Animated values and repeating animations that repaint their owner, the easing curves the
// screens use, and the one switch that turns every animation off.

#include <QEasingCurve>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <chrono>

namespace zemarill {

namespace Animations {
// Off for tests and screenshots: every animation then jumps to its end at once.
bool enabled();
void setEnabled(bool on);
} // namespace Animations

// The growth of a banner or badge that overshoots and settles.
QEasingCurve elasticGrowth();
QEasingCurve cubicEaseOut();

// A number that moves to a target over time and asks its owner to repaint at each frame.
class AnimatedValue : public QObject {
    Q_OBJECT
public:
    explicit AnimatedValue(QWidget &owner, double initial = 0);

    double value() const { return m_value; }
    bool isRunning() const { return m_animation.state() == QAbstractAnimation::Running; }
    void animateTo(double target, std::chrono::milliseconds duration, const QEasingCurve &curve = cubicEaseOut());
    void jumpTo(double target);

signals:
    void valueChanged(double value);
    void finished();

private:
    void show(double value);

    QPointer<QWidget> m_owner;
    QVariantAnimation m_animation;
    double m_value;
};

// A phase from 0 to 1 that starts again every period until stopped, told at every frame: by
// default at the display's rate, or less often for a motion that needs fewer frames. With
// animations off it stands still at 0, so that pictures of it are always the same.
class RepeatingAnimation : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds displayFrame{16};

    RepeatingAnimation(QWidget &owner, std::chrono::milliseconds period);
    // Repaints no owner: for a phase whose watchers repaint themselves on phaseChanged.
    RepeatingAnimation(std::chrono::milliseconds period, QObject *parent);

    double phase() const { return m_phase; }
    bool isRunning() const { return m_frames.isActive(); }
    std::chrono::milliseconds frameInterval() const { return m_frames.intervalAsDuration(); }
    void setFrameInterval(std::chrono::milliseconds interval);
    void start();
    void stop();

signals:
    void phaseChanged(double phase);

private:
    void tick();

    QPointer<QWidget> m_owner;
    std::chrono::milliseconds m_period;
    QTimer m_frames;
    QElapsedTimer m_clock;
    double m_phase = 0;
};

} // namespace zemarill
