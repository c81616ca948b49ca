/*
 * Tests for FiberTask, which runs a callable on its own stack once the event loop picks up its
 * posted start, and reports the end through `finished` with a `std::exception_ptr` that is empty
 * on a normal return. Inside the callable, `FiberTask::current()` gives access to `yieldNow`,
 * `sleep` and `waitFor` on a `CompletionSignal`. From outside, `wake()` ends whatever wait is in
 * progress. The tests check the order of these hand-offs: starts and wake-ups are posted, a stale
 * wake-up is dropped, and destroying a suspended task unwinds its stack.
 */
#include "engine/run/fiber_task.h"
#include "engine/base/py_runtime_error.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace zemarill;
using namespace std::chrono_literals;

namespace {

// Counts how often the event loop got a turn while a task was busy.
class LoopTurns : public QObject {
public:
    // A zero-interval timer times out once the loop has no pending events, so `turns` grows by one
    // per whole loop turn for as long as the object lives.
    LoopTurns() { m_timer.callOnTimeout([this] { ++turns; }); m_timer.start(0); }
    int turns = 0;

private:
    QTimer m_timer;
};

// Each call adds one to the result, and `frame[0]` is always zero, so `depth(n)` returns `n`:
// `depth(0)` is 0 and `depth(3)` is 3. Each level holds a frame of at least 1 KiB.
int depth(int n)
{
    // Being `volatile`, the array and every recursion level stay in the built code, so the stack
    // really grows by about 1 KiB per call.
    volatile char frame[1024] = {};
    return n == 0 ? frame[0] : depth(n - 1) + 1 + frame[0];
}

} // namespace

class TestFiberTask : public QObject {
    Q_OBJECT
private slots:
    void runsOnTheEventLoopAndReportsTheEnd()
    {
        bool ran = false;
        FiberTask task([&] { ran = true; });
        QSignalSpy finished(&task, &FiberTask::finished);
        task.start();
        QVERIFY(!ran); // the start is posted, not run inside start()
        QVERIFY(finished.wait());
        QVERIFY(ran);
        QVERIFY(task.isFinished());
        // The signal's only argument is the task's `exception_ptr`; an empty pointer means the
        // callable returned without throwing.
        QVERIFY(!finished.first().first().value<std::exception_ptr>());
    }

    void eachYieldDeliversWhatWasPosted()
    {
        int delivered = 0;
        QObject receiver;
        FiberTask task([&] {
            for (int i = 1; i <= 5; ++i) {
                // The queued call can only run in the event loop, so seeing `delivered == i` right
                // after the i-th yield proves that one yield lets the loop deliver what was posted
                // before it.
                QMetaObject::invokeMethod(&receiver, [&] { ++delivered; }, Qt::QueuedConnection);
                FiberTask::current()->yieldNow();
                QCOMPARE(delivered, i);
            }
        });
        QSignalSpy finished(&task, &FiberTask::finished);
        task.start();
        QVERIFY(finished.wait());
        QCOMPARE(delivered, 5);
    }

    void yieldingWithoutEndStillGivesTheLoopWholeTurns()
    {
        // Timers and input need whole turns of the loop, which yields in quick succession take
        // about once a millisecond.
        LoopTurns loop;
        int turns = -1;
        FiberTask task([&] {
            const int before = loop.turns;
            QElapsedTimer busy;
            busy.start();
            // The task yields back to back for 50 ms. At roughly one whole turn per millisecond
            // that is about 50 turns, and the check below asks for only 5.
            while (busy.elapsed() < 50)
                FiberTask::current()->yieldNow();
            turns = loop.turns - before;
        });
        QSignalSpy finished(&task, &FiberTask::finished);
        task.start();
        QVERIFY(finished.wait());
        QVERIFY2(turns >= 5, qPrintable(QString::number(turns)));
    }

    void errorsStayInsideAndReachTheOwner()
    {
        // The exception must not escape into the event loop; it should arrive only as the
        // `finished` argument.
        FiberTask task([] { throw PyRuntimeError(QStringLiteral("ValueError: mal")); });
        QSignalSpy finished(&task, &FiberTask::finished);
        task.start();
        QVERIFY(finished.wait());
        const auto error = finished.first().first().value<std::exception_ptr>();
        QVERIFY(error);
        try {
            // Any exception type other than `PyRuntimeError` is not caught here and leaves the
            // test slot.
            std::rethrow_exception(error);
        } catch (const PyRuntimeError &e) {
            QCOMPARE(e.message(), QStringLiteral("ValueError: mal"));
        }
    }

    void waitsForASignalCompletedLater()
    {
        CompletionSignal signal;
        bool passed = false;
        FiberTask task([&] {
            FiberTask::current()->waitFor(signal);
            passed = true;
        });
        QSignalSpy finished(&task, &FiberTask::finished);
        task.start();
        QTest::qWait(20); // time to pass the wait, had it not waited
        // A task suspended in `waitFor` still counts as running.
        QVERIFY(task.isRunning());
        QVERIFY(!passed);
        signal.complete();
        QVERIFY(!passed); // the wake-up is posted, never run inside complete()
        QVERIFY(finished.wait());
        QVERIFY(passed);
    }

    void wakeEndsEveryKindOfWaitAtOnce()
    {
        CompletionSignal never;
        int stage = 0;
        FiberTask task([&] {
            // The hour-long sleep can only end through `wake()` within the test's timeout, so
            // reaching `stage` 1 proves `wake` interrupts a sleep.
            FiberTask::current()->sleep(1h);
            stage = 1;
            FiberTask::current()->waitFor(never);
            stage = 2;
        });
        QSignalSpy finished(&task, &FiberTask::finished);
        task.start();
        // `start()` only posts the start, so the test waits until the task is actually suspended
        // before waking it.
        QTRY_VERIFY(task.isRunning());
        task.wake();
        QTRY_COMPARE(stage, 1);
        task.wake();
        QVERIFY(finished.wait());
        QCOMPARE(stage, 2);
    }

    void aLateWakeUpNeverEndsALaterWait()
    {
        CompletionSignal first;
        CompletionSignal second;
        bool passedSecond = false;
        FiberTask task([&] {
            FiberTask::current()->waitFor(first);
            FiberTask::current()->waitFor(second);
            passedSecond = true;
        });
        task.start();
        QTRY_VERIFY(task.isRunning());
        task.wake();   // ends the first wait...
        first.complete(); // ...and this one comes too late for it
        QTest::qWait(20); // time for the late wake-up to arrive
        // The wake-up posted by `first.complete()` belongs to the wait that `wake()` already
        // ended, so it must be dropped rather than end the wait on `second`.
        QVERIFY(!passedSecond);
        second.complete();
        QTRY_VERIFY(passedSecond);
    }

    void destroyingASuspendedTaskUnwindsItsStack()
    {
        auto alive = std::make_shared<int>(1);
        std::weak_ptr<int> watch = alive;
        CompletionSignal never;
        auto task = std::make_unique<FiberTask>([held = std::move(alive), &never] {
            // This copy lives on the fiber's own stack. The weak pointer can only expire after
            // `reset()` if that suspended stack was unwound, not merely dropped.
            const auto local = held;
            FiberTask::current()->waitFor(never);
        });
        task->start();
        QTRY_VERIFY(task->isRunning());
        QVERIFY(!watch.expired());
        task.reset();
        QVERIFY(watch.expired());
        never.complete(); // nobody waits any more
        QTest::qWait(5); // time for a posted wake-up to find no task
    }

    void severalTasksWaitAtOnce()
    {
        QString order;
        CompletionSignal a;
        CompletionSignal b;
        // Each task waits on its own signal, so completing `b` first must resume only the second
        // task, giving `"b"` before `"ba"`.
        FiberTask first([&] { FiberTask::current()->waitFor(a); order += 'a'; });
        FiberTask second([&] { FiberTask::current()->waitFor(b); order += 'b'; });
        first.start();
        second.start();
        QTRY_VERIFY(first.isRunning() && second.isRunning());
        b.complete();
        QTRY_COMPARE(order, QStringLiteral("b"));
        a.complete();
        QTRY_COMPARE(order, QStringLiteral("ba"));
    }

    void deepRecursionFitsTheStack()
    {
        int result = 0;
        FiberTask task([&] { result = depth(4000); }); // about 4 MiB of frames
        QSignalSpy finished(&task, &FiberTask::finished);
        task.start();
        QVERIFY(finished.wait());
        // Getting 4000 back shows that all 4000 frames of about 1 KiB each fitted on the task's
        // stack.
        QCOMPARE(result, 4000);
    }
};

// Only a `QCoreApplication` is created, which is enough for the timers, queued calls and signal
// spies used here.
QTEST_GUILESS_MAIN(TestFiberTask)
#include "test_fiber_task.moc"
