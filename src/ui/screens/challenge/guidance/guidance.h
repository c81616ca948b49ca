#pragma once

#include "services/audio_manager.h"
#include "ui/screens/challenge/guidance/tutorial.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace zemarill {

// What the challenge screen does to guide the learner rather than to edit or run, without
// widgets: the idle timer and its tense music, the hint button's pulse, whether the heartbeat and
// the tutorial's ghost animate, the level-zero tutorial's step and the goal card's fold.
class Guidance : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds idleTime{25};
    static constexpr qint64 hintPrice = 15;

    // The one test of affordability: more than 14 gems, the balance's or the given.
    static bool canAffordHint(qint64 gems) { return gems > hintPrice - 1; }
    static bool canAffordHint();

    // A repeating animation that the views drive: not made yet, running, or stopped for good.
    enum class Loop { none, running, stopped };

    Guidance(bool levelZero, std::function<void(MusicTrack)> playMusic, QObject *parent = nullptr);

    // At opening, in level zero: the ghost and the heartbeat start.
    void open();
    // The idle timer goes; the animations with it.
    void close();

    // An edit or a run: the idle state ends (with the focus music) and the timer starts over.
    void resetActivity();
    // What the idle timer does when it fires.
    void idleTimeUp();
    bool isIdle() const { return m_idle; }
    bool isIdleTimerRunning() const { return m_idleTimer.isActive(); }

    bool guidePulse() const { return m_guidePulse; }
    void setGuidePulse();
    void clearGuidePulse();
    // The hint button pulses after the guide dialog, or while idle for a learner who can pay.
    bool hintPulses() const { return m_guidePulse || (m_idle && canAffordHint()); }

    Loop heartbeat() const { return m_heartbeat; }
    Loop ghost() const { return m_ghost; }
    // Starts the heartbeat unless it was ever made.
    void ensureHeartbeat();

    const Tutorial &tutorial() const { return m_tutorial; }
    void tutorialEvent(QStringView event);

    bool introCollapsed() const { return m_introCollapsed; }
    void toggleIntro();

signals:
    void changed();

private:
    bool m_levelZero;
    std::function<void(MusicTrack)> m_playMusic;
    QTimer m_idleTimer;
    bool m_idle = false;
    bool m_guidePulse = false;
    bool m_closed = false;
    Loop m_heartbeat = Loop::none;
    Loop m_ghost = Loop::none;
    Tutorial m_tutorial;
    bool m_introCollapsed = false;
};

} // namespace zemarill
