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
    // Yields are frequent: their timer keeps running while the body runs and yields again (the
    // loop cannot fire it then), and stops only when the body waits otherwise or ends.
    QBasicTimer m_yieldTimer;
    QBasicTimer m_sleepTimer;
    quint64 m_wait = 0; // numbers each wait, so a late wake-up never ends a later wait
    bool m_waiting = false;
    CompletionSignal *m_awaited = nullptr;
    RunContext *m_runContext = nullptr;
};

} // namespace zemarill
