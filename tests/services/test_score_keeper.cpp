/*
 * Tests ScoreKeeper, which keeps points, the list of completed challenge ids, the streak and the
 * last active date in memory and saves them through the shared SettingsStore under "zemarill_"
 * keys. init gives each test a fresh StoreFolder from keeper_fixture, sets the fixture clock and
 * calls load, so every test starts from defaults read from an empty file. The award helper moves
 * the clock before each award, because the streak rule reads the current moment from the context's
 * clock. Assertions check both the in-memory notifiers and the exact stored text, including key
 * order and untouched bytes.
 */
#include "keeper_fixture.h"

#include "services/score_keeper.h"

#include <QRegularExpression>
#include <QSignalSpy>

using namespace keeper_test;
using zemarill::ScoreKeeper;

class TestScoreKeeper : public QObject {
    Q_OBJECT

    std::unique_ptr<StoreFolder> m_store;

    // Sets the clock first so the streak rule reads when as now; a failing QVERIFY here returns
    // only from this helper, so the test is marked failed but the caller's remaining lines still
    // run.
    void award(const QDateTime &when, const QString &id, qint64 points = 10)
    {
        setNow(when);
        QVERIFY(settled(ScoreKeeper::award(id, points)));
    }

private slots:
    void initTestCase() { useMadridTime(); }

    // The folder must exist before load so the shared store opens at its empty file; the clock is
    // fixed at 10 March so load's broken-streak check runs against a known day.
    void init()
    {
        m_store = std::make_unique<StoreFolder>();
        setNow(madrid(2026, 3, 10));
        QVERIFY(settled(ScoreKeeper::load()));
    }

    // Dropping the folder ends its context, so what this test's keepers held does not reach the
    // next test.
    void cleanup() { m_store.reset(); }

    void firstSolvesMoveTheStreakByCalendarDay_data()
    {
        QTest::addColumn<QList<QDateTime>>("solves"); // each the first solve of another challenge
        QTest::addColumn<qint64>("streak");
        QTest::addColumn<QString>("lastActive");
        QTest::newRow("first ever") << QList{madrid(2026, 3, 10)} << qint64(1) << "2026-03-10";
        QTest::newRow("twice in a day") << QList{madrid(2026, 3, 10, 0, 5), madrid(2026, 3, 10, 23, 55)} << qint64(1)
                                        << "2026-03-10";
        QTest::newRow("two days") << QList{madrid(2026, 3, 10), madrid(2026, 3, 11)} << qint64(2) << "2026-03-11";
        // 10 and 11 March give a streak of 2, then 12 March is missed, so the solve on 13 March
        // starts again at 1 rather than 0, because that day's solve counts.
        QTest::newRow("gap of a day") << QList{madrid(2026, 3, 10), madrid(2026, 3, 11), madrid(2026, 3, 13)}
                                      << qint64(1) << "2026-03-13";
        QTest::newRow("across midnight") << QList{madrid(2026, 3, 10, 23, 59), madrid(2026, 3, 11, 0, 1)}
                                         << qint64(2) << "2026-03-11";
        QTest::newRow("across the year") << QList{madrid(2026, 12, 31), madrid(2027, 1, 1)} << qint64(2)
                                         << "2027-01-01";
        // The day of the spring change has 23 hours: 24 hours before 00:30 is two dates back.
        QTest::newRow("spring change") << QList{madrid(2026, 3, 29, 10), madrid(2026, 3, 30, 0, 30)} << qint64(2)
                                       << "2026-03-30";
        // The day of the autumn change has 25 hours: 24 hours before 23:30 is the same date.
        QTest::newRow("autumn change") << QList{madrid(2026, 10, 24, 10), madrid(2026, 10, 25, 23, 30)}
                                       << qint64(2) << "2026-10-25";
        // In Madrid's winter offset of one hour, 23:30 UTC on 10 March is 00:30 local on 11 March,
        // so the date key follows local time and not the UTC date.
        QTest::newRow("a clock given in UTC") << QList{QDateTime(QDate(2026, 3, 10), QTime(23, 30), Qt::UTC)}
                                              << qint64(1) << "2026-03-11";
    }

    // Each solve is a new id, c0, c1 and so on, worth 10 + i points, so every row awards distinct
    // challenges.
    void firstSolvesMoveTheStreakByCalendarDay()
    {
        QFETCH(QList<QDateTime>, solves);
        QFETCH(qint64, streak);
        QFETCH(QString, lastActive);
        for (qsizetype i = 0; i < solves.size(); ++i)
            award(solves[i], QStringLiteral("c%1").arg(i), 10 + i);

        QCOMPARE(ScoreKeeper::streak.value(), streak);
        QCOMPARE(ScoreKeeper::lastActive, lastActive);
        // The clock was left at the last solve, so that solve's day counts as today.
        QVERIFY(ScoreKeeper::activeToday());
        QCOMPARE(m_store->stored("zemarill_streak"), QString::number(streak));
        // The date is stored as a JSON string and so carries quotes, while the streak is stored as
        // a bare JSON number.
        QCOMPARE(m_store->stored("zemarill_last_active"), '"' + lastActive + '"');
        QStringList ids;
        for (qsizetype i = 0; i < solves.size(); ++i)
            ids << QStringLiteral("\"c%1\"").arg(i);
        QCOMPARE(m_store->stored("zemarill_completed"), '[' + ids.join(',') + ']');
        // Points are the sum of 10 + i for i from 0 to n - 1, which is 10n + n(n-1)/2; with three
        // solves that is 30 + 3 = 33.
        QCOMPARE(m_store->stored("zemarill_points"), QString::number(10 * solves.size() + solves.size() * (solves.size() - 1) / 2));
    }

    // Ids are kept in award order rather than sorted, and the keys appear in the file in the order
    // they were first written, each with the "store." prefix; 15 + 10 gives 25 points.
    void aFirstSolveWritesPointsAndCompletedInOrder()
    {
        award(madrid(2026, 3, 10), QStringLiteral("w1_c2"), 15);
        award(madrid(2026, 3, 10), QStringLiteral("w1_c1"), 10);
        QCOMPARE(ScoreKeeper::points.value(), qint64(25));
        QVERIFY(ScoreKeeper::isCompleted(QStringLiteral("w1_c1")));
        QVERIFY(!ScoreKeeper::isCompleted(QStringLiteral("w1_c3")));

        QCOMPARE(m_store->stored(), QStringLiteral(R"({"store.zemarill_points":25,)"
                                                   R"("store.zemarill_completed":["w1_c2","w1_c1"],)"
                                                   R"("store.zemarill_streak":1,)"
                                                   R"("store.zemarill_last_active":"2026-03-10"})"));
    }

    // Awarding an id already completed is a no-op even on the next day, which would otherwise
    // extend the streak: no points, no signal and not one changed byte in the file.
    void aRepeatSolveChangesNothing()
    {
        award(madrid(2026, 3, 10), QStringLiteral("a"));
        const QString before = m_store->stored();
        QSignalSpy pointsSpy(&ScoreKeeper::points, &zemarill::ValueNotifier::changed);
        QSignalSpy streakSpy(&ScoreKeeper::streak, &zemarill::ValueNotifier::changed);

        award(madrid(2026, 3, 11), QStringLiteral("a"), 50);
        QCOMPARE(ScoreKeeper::points.value(), qint64(10));
        QCOMPARE(ScoreKeeper::streak.value(), qint64(1));
        QCOMPARE(ScoreKeeper::lastActive, QStringLiteral("2026-03-10"));
        QCOMPARE(ScoreKeeper::completed.size(), 1);
        QCOMPARE(pointsSpy.count() + streakSpy.count(), 0);
        QCOMPARE(m_store->stored(), before);
    }

    // A second new challenge on the same day adds points, but the streak rule writes neither the
    // streak key nor the last active key.
    void aSecondFirstSolveOnTheSameDayLeavesTheStreakKeysAlone()
    {
        award(madrid(2026, 3, 10, 9), QStringLiteral("a"));
        // Marks the stored streak: if the rule rewrote it, the mark would go.
        QVERIFY(zemarill::SettingsStore::shared().setInt(QStringLiteral("zemarill_streak"), 99));
        QSignalSpy streakSpy(&ScoreKeeper::streak, &zemarill::ValueNotifier::changed);
        award(madrid(2026, 3, 10, 21), QStringLiteral("b"));
        QCOMPARE(m_store->stored("zemarill_streak"), QStringLiteral("99"));
        QCOMPARE(streakSpy.count(), 0);
        QCOMPARE(ScoreKeeper::points.value(), qint64(20));
    }

    // openUnwritable makes the next save fail; the award still applies all four changes in memory
    // and emits the streak change from 1 to 2 once, while its result reports the failed write.
    void aFailedWriteKeepsTheWholeSolveInMemory()
    {
        award(madrid(2026, 3, 10), QStringLiteral("a"));
        m_store->openUnwritable();
        setNow(madrid(2026, 3, 11));
        QSignalSpy streakSpy(&ScoreKeeper::streak, &zemarill::ValueNotifier::changed);
        QVERIFY(!settled(ScoreKeeper::award(QStringLiteral("b"), 5)));
        QCOMPARE(ScoreKeeper::points.value(), qint64(15));
        QVERIFY(ScoreKeeper::isCompleted(QStringLiteral("b")));
        QCOMPARE(ScoreKeeper::streak.value(), qint64(2));
        QCOMPARE(ScoreKeeper::lastActive, QStringLiteral("2026-03-11"));
        QCOMPARE(streakSpy.count(), 1);
        // The store kept every key of the solve too, for its next write to carry.
        QCOMPARE(zemarill::SettingsStore::shared().getInt(QStringLiteral("zemarill_streak")), qint64(2));
        QCOMPARE(zemarill::SettingsStore::shared().getString(QStringLiteral("zemarill_last_active")),
                 QStringLiteral("2026-03-11"));
    }

    // Every row but the last stores a streak of 5 last active on 11 March; load keeps the streak
    // while the last active day is today or yesterday, and otherwise resets it to 0 and writes the
    // 0.
    void loadResetsABrokenStreak_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<qint64>("streak");
        QTest::addColumn<bool>("rewritten");
        const QByteArray lastOn11 = R"({"store.zemarill_streak": 5, "store.zemarill_last_active": "2026-03-11"})";
        QTest::newRow("two days later") << lastOn11 << madrid(2026, 3, 13) << qint64(0) << true;
        QTest::newRow("the next day") << lastOn11 << madrid(2026, 3, 12, 23, 59) << qint64(5) << false;
        QTest::newRow("the same day") << lastOn11 << madrid(2026, 3, 11, 0, 0) << qint64(5) << false;
        // A last active date after today counts as broken too, so a clock moved back resets the
        // streak.
        QTest::newRow("a date ahead") << lastOn11 << madrid(2026, 3, 9) << qint64(0) << true;
        QTest::newRow("after the spring change")
            << QByteArray(R"({"store.zemarill_streak": 5, "store.zemarill_last_active": "2026-03-29"})")
            << madrid(2026, 3, 30, 0, 30) << qint64(5) << false;
        // With no last active date there is nothing to measure a gap from, so the stored streak is
        // kept.
        QTest::newRow("never active") << QByteArray(R"({"store.zemarill_streak": 3})") << madrid(2026, 3, 13)
                                      << qint64(3) << false;
    }

    // The file is written before load so load reads these values; the checks compare each key's
    // text before and after to see which keys load rewrote.
    void loadResetsABrokenStreak()
    {
        QFETCH(QByteArray, file);
        QFETCH(QDateTime, now);
        QFETCH(qint64, streak);
        QFETCH(bool, rewritten);
        m_store->write(file);
        const QString streakBefore = m_store->stored("zemarill_streak");
        const QString lastActiveBefore = m_store->stored("zemarill_last_active");
        setNow(now);
        QVERIFY(settled(ScoreKeeper::load()));
        QCOMPARE(ScoreKeeper::streak.value(), streak);
        // Only a reset writes, and it writes the streak key alone; load never rewrites the last
        // active date.
        QCOMPARE(m_store->stored("zemarill_streak"), rewritten ? QStringLiteral("0") : streakBefore);
        QCOMPARE(m_store->stored("zemarill_last_active"), lastActiveBefore);
        // lastActive has a value exactly when the stored text is not the JSON literal null.
        QCOMPARE(ScoreKeeper::lastActive.has_value(), lastActiveBefore != "null");
    }

    // Each value has the wrong JSON type: text points, a real streak and a numeric date all read
    // as defaults, while duplicate ids are dropped and the first order is kept.
    void loadReadsDefaultsForMissingOrMistypedValues()
    {
        m_store->write(R"({"store.zemarill_points": "12", "store.zemarill_completed": ["a", "b", "a"],
                           "store.zemarill_streak": 2.0, "store.zemarill_last_active": 7})");
        setNow(madrid(2026, 3, 13));
        QVERIFY(settled(ScoreKeeper::load()));
        QCOMPARE(ScoreKeeper::points.value(), qint64(0));
        QCOMPARE(ScoreKeeper::completed.toList(), QStringList({"a", "b"}));
        QCOMPARE(ScoreKeeper::streak.value(), qint64(0));
        QVERIFY(!ScoreKeeper::lastActive);
        QVERIFY(!ScoreKeeper::activeToday());
    }

    // A truncated file is moved aside with a warning and the keepers start from defaults; the next
    // award writes a fresh file holding only the new values.
    void aCorruptFileStartsFromDefaults()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings file .* is not a JSON object; moved to "));
        m_store->write(R"({"store.zemarill_points": 40, "store.zemarill_streak": )");
        QVERIFY(settled(ScoreKeeper::load()));
        QCOMPARE(ScoreKeeper::points.value(), qint64(0));
        QCOMPARE(ScoreKeeper::streak.value(), qint64(0));
        award(madrid(2026, 3, 10), QStringLiteral("a"));
        QCOMPARE(m_store->stored("zemarill_points"), QStringLiteral("10"));
        QVERIFY(QFile::exists(zemarill::SettingsStore::shared().movedAsidePath()));
    }

    // Years below four digits are zero padded and longer years are written in full, so 987 becomes
    // 0987 and 12345 stays 12345.
    void dateKey_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("key");
        QTest::newRow("plain") << QDate(2026, 3, 11) << "2026-03-11";
        QTest::newRow("short year") << QDate(987, 1, 5) << "0987-01-05";
        QTest::newRow("long year") << QDate(12345, 12, 31) << "12345-12-31";
    }

    void dateKey()
    {
        QFETCH(QDate, date);
        QFETCH(QString, key);
        // A time of 23:59 must not roll the key into the next day, so only the date part counts.
        QCOMPARE(ScoreKeeper::dateKey(QDateTime(date, QTime(23, 59))), key);
    }

    // The gems key belongs to another keeper; reset must clear its own four values in memory and
    // in the file while leaving that key as it was.
    void resetLocalEmptiesMemoryAndRemovesOnlyItsKeys()
    {
        award(madrid(2026, 3, 10), QStringLiteral("a"));
        QVERIFY(zemarill::SettingsStore::shared().setInt(QStringLiteral("zemarill_gems"), 4));
        QVERIFY(settled(ScoreKeeper::resetLocal()));
        QCOMPARE(ScoreKeeper::points.value(), qint64(0));
        QCOMPARE(ScoreKeeper::streak.value(), qint64(0));
        QVERIFY(ScoreKeeper::completed.isEmpty());
        QVERIFY(!ScoreKeeper::lastActive);
        QCOMPARE(m_store->stored(), QStringLiteral(R"({"store.zemarill_gems":4})"));
    }
};

QTEST_GUILESS_MAIN(TestScoreKeeper)
#include "test_score_keeper.moc"
