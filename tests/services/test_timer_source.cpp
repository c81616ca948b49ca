#include "services/timer_source.h"

#include <QtTest>

#include <memory>
#include <vector>

using namespace zemarill;
using namespace std::chrono_literals;

class TestTimerSource : public QObject {
    Q_OBJECT
private slots:
    void runsInDueOrderAndDiesWithTheSource()
    {
        std::vector<int> fired;
        auto timers = std::make_unique<QtTimerSource>();
        timers->schedule(20ms, [&] { fired.push_back(3); });
        timers->schedule(-5ms, [&] { fired.push_back(1); });   // a negative delay is no delay
        timers->schedule(1500us, [&] { fired.push_back(2); });
        QVERIFY(fired.empty());   // never inside schedule()
        QTRY_COMPARE(fired, (std::vector<int>{1, 2, 3}));

        bool late = false;
        timers->schedule(1ms, [&] { late = true; });
        timers.reset();
        QTest::qWait(20);
        QVERIFY(!late);
    }

    // What an owner that ends does: every wait runs now, the ones they start too, and never again.
    void runAllNowEndsEveryWait()
    {
        QtTimerSource timers;
        std::vector<int> fired;
        timers.schedule(24h + 1s, [&] { fired.push_back(1); });   // chained past a QTimer's range
        timers.schedule(10ms, [&] {
            fired.push_back(2);
            timers.schedule(1h, [&] { fired.push_back(3); });
        });
        timers.runAllNow();
        QCOMPARE(fired, (std::vector<int>{1, 2, 3}));
        QTest::qWait(30);
        QCOMPARE(fired.size(), 3u);
    }
};

QTEST_GUILESS_MAIN(TestTimerSource)
#include "test_timer_source.moc"
