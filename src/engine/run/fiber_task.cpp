#include "engine/run/fiber_task.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QTimerEvent>

namespace zemarill {
namespace {

thread_local FiberTask *runningTask = nullptr;

} // namespace

void CompletionSignal::complete()
{
    if (m_completed)
        return;
    m_completed = true;
    if (auto waiter = std::exchange(m_waiter, {}))
        waiter();
}

FiberTask::FiberTask(std::function<void()> body, QObject *parent)
    : QObject(parent)
    , m_fiber(std::make_unique<Fiber>(std::move(body)))
{
}

FiberTask::~FiberTask()
{
    if (m_awaited)
        m_awaited->m_waiter = {};
    // Unwinds a suspended body; it can no longer reach this task's waits, and what it lets go of
    // counts in no run, not even one whose program destroys this task.
    FiberTask *const outer = std::exchange(runningTask, this);
    {
        const RunContext::Installed none(nullptr);
        m_fiber.reset();
    }
    runningTask = outer;
}

void FiberTask::start()
{
    if (m_fiber->isStarted())
        return;
    m_waiting = true;
    postResume();
}

FiberTask *FiberTask::current()
{
    return runningTask;
}

void FiberTask::yieldNow()
{
    beginWait();
    m_yielding = true;
    if (!m_timer.isActive())
        arm(std::chrono::milliseconds(0));
    suspend();
}

void FiberTask::sleep(std::chrono::milliseconds duration)
{
    beginWait();
    arm(duration); // counted from now, whatever it was armed for
    suspend();
    // A longer timer would hold back the whole turns of the yields that follow.
    if (m_timerInterval > wholeTurnEvery)
        m_timer.stop();
}

void FiberTask::arm(std::chrono::milliseconds interval)
{
    m_timerInterval = interval;
    m_timer.start(int(interval.count()), Qt::PreciseTimer, this);
}

void FiberTask::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timer.timerId())
        resumeServingYields();
    else
        QObject::timerEvent(event);
}

void FiberTask::resumeServingYields()
{
    // A whole turn of the loop polls the system for input and timers, a system call that costs
    // more than the hundred steps between a program's yields; so yields in quick succession are
    // served here, each handing out what was posted meanwhile, and the loop takes its next whole
    // turn once a millisecond has passed or the body waits otherwise (a program sleeps every
    // 2000 steps). A sleep ends on a whole turn too, so the yields after it are served the same way.
    const QPointer<FiberTask> alive(this);
    const auto turnStarted = std::chrono::steady_clock::now();
    resumeNow(m_wait);
    while (alive && isYielding() && std::chrono::steady_clock::now() - turnStarted < wholeTurnEvery) {
        QCoreApplication::sendPostedEvents();
        if (!alive || !isYielding())
            return;
        resumeNow(m_wait);
    }
}

bool FiberTask::isYielding() const
{
    return m_waiting && m_yielding;
}

void FiberTask::waitFor(CompletionSignal &signal)
{
    if (signal.isCompleted())
        return;
    const quint64 wait = beginWait();
    m_timer.stop();
    m_awaited = &signal;
    signal.m_waiter = [this, wait] {
        QMetaObject::invokeMethod(this, [this, wait] { resumeNow(wait); }, Qt::QueuedConnection);
    };
    suspend();
    signal.m_waiter = {};
    m_awaited = nullptr;
}

void FiberTask::wake()
{
    if (m_waiting)
        postResume();
}

quint64 FiberTask::beginWait()
{
    m_waiting = true;
    m_yielding = false;
    return ++m_wait;
}

void FiberTask::suspend()
{
    m_fiber->suspend();
}

void FiberTask::postResume()
{
    const quint64 wait = m_wait;
    QMetaObject::invokeMethod(this, [this, wait] { resumeNow(wait); }, Qt::QueuedConnection);
}

void FiberTask::resumeNow(quint64 wait)
{
    if (!m_waiting || wait != m_wait)
        return;
    m_waiting = false;
    runningTask = this;
    {
        const RunContext::Installed installed(m_runContext);
        m_fiber->resume();
    }
    runningTask = nullptr;
    if (m_fiber->isFinished()) {
        m_timer.stop();
        emit finished(m_fiber->error());
    }
}

} // namespace zemarill
