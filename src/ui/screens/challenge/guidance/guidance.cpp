/*
 * Holds the guidance state for the challenge screen and announces each change through changed,
 * which the views read back through the getters. A single-shot idle timer, restarted by
 * resetActivity, calls idleTimeUp after idleTime. After close, opening, activity, idle time, the
 * heartbeat and tutorial events all return early.
 */
#include "ui/screens/challenge/guidance/guidance.h"

#include "services/gem_keeper.h"

namespace zemarill {

bool Guidance::canAffordHint()
{
    return canAffordHint(GemKeeper::gems.value());
}

Guidance::Guidance(bool levelZero, std::function<void(MusicTrack)> playMusic, QObject *parent)
    : QObject(parent), m_levelZero(levelZero), m_playMusic(std::move(playMusic))
{
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(idleTime);
    connect(&m_idleTimer, &QTimer::timeout, this, &Guidance::idleTimeUp);
}

void Guidance::open()
{
    // Only level zero has the ghost and the heartbeat, and never after close.
    if (!m_levelZero || m_closed)
        return;
    m_ghost = Loop::running;
    m_heartbeat = Loop::running;
    emit changed();
}

void Guidance::close()
{
    m_closed = true;
    m_idleTimer.stop();
    // A loop that was made becomes stopped; one never made stays none.
    m_heartbeat = m_heartbeat == Loop::none ? Loop::none : Loop::stopped;
    m_ghost = m_ghost == Loop::none ? Loop::none : Loop::stopped;
}

void Guidance::resetActivity()
{
    if (m_closed)
        return;
    m_idleTimer.stop();
    // The signal and the music come only on the way out of idle; repeated edits while active just
    // restart the timer.
    if (std::exchange(m_idle, false)) {
        emit changed();
        if (m_playMusic)
            m_playMusic(MusicTrack::focus);
    }
    clearGuidePulse();
    m_idleTimer.start();
}

void Guidance::idleTimeUp()
{
    if (m_closed)
        return;
    // The heartbeat starts only for a learner who can pay the 15 gems at that moment.
    if (canAffordHint())
        ensureHeartbeat();
    m_idle = true;
    emit changed();
    if (m_playMusic)
        m_playMusic(MusicTrack::tension);
}

void Guidance::setGuidePulse()
{
    if (!std::exchange(m_guidePulse, true))
        emit changed();
}

void Guidance::clearGuidePulse()
{
    if (std::exchange(m_guidePulse, false))
        emit changed();
}

void Guidance::ensureHeartbeat()
{
    if (m_heartbeat != Loop::none || m_closed)
        return;
    m_heartbeat = Loop::running;
    emit changed();
}

void Guidance::tutorialEvent(QStringView event)
{
    if (!m_levelZero || m_closed || !m_tutorial.advance(event))
        return;
    // Any advance ends the ghost; the heartbeat stops only with the last step.
    if (m_ghost == Loop::running)
        m_ghost = Loop::stopped;
    if (m_tutorial.isDone() && m_heartbeat == Loop::running)
        m_heartbeat = Loop::stopped;
    emit changed();
}

void Guidance::toggleIntro()
{
    m_introCollapsed = !m_introCollapsed;
    emit changed();
}

} // namespace zemarill
