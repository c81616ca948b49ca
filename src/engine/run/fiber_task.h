#pragma once

#include "engine/run/fiber.h"
#include "engine/values/run_context.h"

#include <QBasicTimer>
#include <QObject>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

namespace zemarill {

// One-shot event that a fiber task can wait for. Completing it twice changes nothing.
class CompletionSignal {
public:
    bool isCompleted() const { return m_completed; }
    void complete();

private:
    friend class FiberTask;
    bool m_completed = false;
    std::function<void()> m_waiter;
};

// Runs a body on its own fiber and lets it wait without blocking the thread: every wait hands
// control back to the Qt event loop, and the end of a wait is always posted to the loop, never
// run from inside a callback. Yields in quick succession are the exception: they get what was
// posted meanwhile, and a whole turn of the loop about once a millisecond. Several tasks may be
// suspended at once.
class FiberTask : public QObject {
    Q_OBJECT
public:
    explicit FiberTask(std::function<void()> body, QObject *parent = nullptr);
    ~FiberTask() override;

    // Posts the body's start to the event loop.
    void start();
    bool isRunning() const { return m_fiber && m_fiber->isStarted() && !m_fiber->isFinished(); }
    bool isFinished() const { return m_fiber && m_fiber->isFinished(); }

    // Waits, only from inside the body. Each returns when its wait ends or when wake() is called.
    void yieldNow();
    void sleep(std::chrono::milliseconds duration);
    void waitFor(CompletionSignal &signal);

    // Ends the current wait at once (cancellation); the body decides what to do next.
    void wake();

    // The task whose body is running now, or none.
    static FiberTask *current();

    // The run context that the body's value operations reach while it runs, or none.
    void setRunContext(RunContext *context) { m_runContext = context; }

protected:
    void timerEvent(QTimerEvent *event) override;

signals:
    // The body ended; error is the exception that ended it, or null.
    void finished(std::exception_ptr error);

private:
    quint64 beginWait();
    void suspend();
    void postResume();
    void resumeNow(quint64 wait);
    // Resumes the body and serves the yields that follow within a millisecond of this loop turn.
    void resumeServingYields();
    bool isYielding() const;

    static constexpr std::chrono::milliseconds wholeTurnEvery{1};

    std::unique_ptr<Fiber> m_fiber;
    void arm(std::chrono::milliseconds interval);

    // One timer ends the yields and the sleeps, and stays armed from one to the next: the yields
    // that follow a sleep find it running (the loop cannot fire it while the body runs), so a
    // program's 1 ms sleep every 2000 steps arms it once and nothing else does. It stops when the
    // body waits for a signal, ends, or slept longer than a whole turn's spacing.
    QBasicTimer m_timer;
    std::chrono::milliseconds m_timerInterval{0};
    bool m_yielding = false;
    quint64 m_wait = 0; // numbers each wait, so a late wake-up never ends a later wait
    bool m_waiting = false;
    CompletionSignal *m_awaited = nullptr;
    RunContext *m_runContext = nullptr;
};

} // namespace zemarill
