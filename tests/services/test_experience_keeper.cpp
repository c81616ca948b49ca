/*
 * Tests ExperienceKeeper's static XP counter against a fresh StoreFolder per test: init makes the
 * folder and loads from it, cleanup drops it. Writes are checked through the stored JSON text, and
 * settled(...) tells whether a keeper task ended with its write done.
 */
#include "keeper_fixture.h"

#include "services/experience_keeper.h"

#include <QSignalSpy>

using namespace keeper_test;
using zemarill::ExperienceKeeper;

class TestExperienceKeeper : public QObject {
    Q_OBJECT

    std::unique_ptr<StoreFolder> m_store;

private slots:
    void init()
    {
        m_store = std::make_unique<StoreFolder>();
        QVERIFY(settled(ExperienceKeeper::load()));
    }

    void cleanup() { m_store.reset(); }

    // repeatXp gives points/10 rounded half up, at least 1 for any positive score and 0 otherwise:
    // 15 → 1.5 → 2, 14 → 1.4 → 1, 1 → 0.1 → 1, 995 → 99.5 → 100.
    void repeatXp_data()
    {
        QTest::addColumn<qint64>("points");
        QTest::addColumn<qint64>("xp");
        QTest::newRow("10") << qint64(10) << qint64(1);
        QTest::newRow("15 rounds half up") << qint64(15) << qint64(2);
        QTest::newRow("25 rounds half up") << qint64(25) << qint64(3);
        QTest::newRow("14") << qint64(14) << qint64(1);
        QTest::newRow("5 is raised to 1") << qint64(5) << qint64(1);
        QTest::newRow("1") << qint64(1) << qint64(1);
        QTest::newRow("100") << qint64(100) << qint64(10);
        QTest::newRow("995") << qint64(995) << qint64(100);
        QTest::newRow("0 gives nothing") << qint64(0) << qint64(0);
        QTest::newRow("negative gives nothing") << qint64(-20) << qint64(0);
    }

    void repeatXp()
    {
        QFETCH(qint64, points);
        QFETCH(qint64, xp);
        QCOMPARE(ExperienceKeeper::repeatXp(points), xp);
    }

    // XP goes 30 − 12 = 18, then spending 100 stops at 0 instead of going negative; each of the
    // three changes is signalled once.
    void earningAndSpendingAreWrittenThrough()
    {
        QSignalSpy spy(&ExperienceKeeper::xp, &zemarill::ValueNotifier::changed);
        QVERIFY(settled(ExperienceKeeper::awardForChallenge(30)));
        QCOMPARE(m_store->stored(), QStringLiteral(R"({"store.zemarill_xp":30})"));
        QVERIFY(settled(ExperienceKeeper::spend(12)));
        QCOMPARE(ExperienceKeeper::xp.value(), qint64(18));
        QVERIFY(settled(ExperienceKeeper::spend(100)));
        QCOMPARE(ExperienceKeeper::xp.value(), qint64(0));
        QCOMPARE(m_store->stored(), QStringLiteral(R"({"store.zemarill_xp":0})"));
        QCOMPARE(spy.count(), 3);

        // load picks up a file written behind the keeper's back; resetLocal then removes only the
        // XP key and leaves the gems entry.
        m_store->write(R"({"store.zemarill_xp": 41, "store.zemarill_gems": 2})");
        QVERIFY(settled(ExperienceKeeper::load()));
        QCOMPARE(ExperienceKeeper::xp.value(), qint64(41));
        QVERIFY(settled(ExperienceKeeper::resetLocal()));
        QCOMPARE(ExperienceKeeper::xp.value(), qint64(0));
        QCOMPARE(m_store->stored(), QStringLiteral(R"({"store.zemarill_gems":2})"));
    }

    void aFailedWriteKeepsTheExperience()
    {
        // Even though the write fails, the awarded points stay in memory.
        m_store->openUnwritable();
        QVERIFY(!settled(ExperienceKeeper::awardForChallenge(10)));
        QCOMPARE(ExperienceKeeper::xp.value(), qint64(10));
    }
};

QTEST_GUILESS_MAIN(TestExperienceKeeper)
#include "test_experience_keeper.moc"
