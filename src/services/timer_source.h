#pragma once

#include <QObject>

#include <chrono>
#include <coroutine>
#include <functional>
#include <map>

namespace zemarill {

// Where the audio service's waits come from: the event loop in the application, a virtual clock in
// tests. A callback runs once, on the UI thread, after at least its delay.
class TimerSource {
public:
    virtual ~TimerSource() = default;
    virtual void schedule(std::chrono::microseconds delay, std::function<void()> callback) = 0;
    // Runs every pending callback now, those they schedule too, until none is left: how an owner
    // that is ending lets the waits on it end instead of leaving them suspended for good.
    virtual void runAllNow() = 0;
};

// co_await sleepFor(timers, 50ms): resumes the coroutine from the timer source.
class SleepAwaiter {
public:
    SleepAwaiter(TimerSource &timers, std::chrono::microseconds delay) : m_timers(timers), m_delay(delay) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { m_timers.schedule(m_delay, [handle] { handle.resume(); }); }
    void await_resume() const noexcept {}

private:
    TimerSource &m_timers;
    std::chrono::microseconds m_delay;
};

inline SleepAwaiter sleepFor(TimerSource &timers, std::chrono::microseconds delay)
{
    return {timers, delay};
}

// Timers on the Qt event loop. Delays longer than a QTimer can hold are chained.
class QtTimerSource final : public TimerSource {
public:
    void schedule(std::chrono::microseconds delay, std::function<void()> callback) override;
    void runAllNow() override;

private:
    // By scheduling order; a timer that finds its callback gone does nothing.
    std::map<quint64, std::function<void()>> m_pending;
    quint64 m_nextId = 0;
    QObject m_context;   // pending timers die with the source
};

} // namespace zemarill
