/*
 * Checks BossCountdown, which counts a boss's time limit down one tick per second. It shows the
 * time as mm:ss, reports timedOut and starts over, and turns its accent yellow when time runs
 * short. The tests also cover the banner's look and how the challenge screen state uses the
 * countdown: a time-out clears the program and posts a message, and closing the screen stops the
 * count. In the secret zone, a challenge without its own boss gets the built-in one. The Window
 * and Shown helpers come from challenge_fixture.
 */
#include "ui/screens/challenge/challenge_fixture.h"

#include "ui/kit/animations.h"
#include "ui/screens/challenge/boss/boss_banner.h"
#include "ui/screens/challenge/boss/boss_countdown.h"

#include <QSignalSpy>

using namespace challenge_test;

namespace {

BossInfo bossOf(int seconds)
{
    // The last field is the time limit in seconds.
    return BossInfo{QStringLiteral("Glitch"), QStringLiteral("👾"), QStringLiteral("¡Rápido!"), seconds};
}

} // namespace

class TestBossCountdown : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void countsDownByTicks_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("timeOuts");
        // "mm:ss" uses whole minutes without an hour field, so 3725 s reads 62:05. On the 90th
        // tick of 90 it times out once and shows the full 01:30 again; one more tick gives 01:29.
        QTest::newRow("90 at opening") << 90 << 0 << "01:30" << 0;
        QTest::newRow("90 after one") << 90 << 1 << "01:29" << 0;
        QTest::newRow("90 after 89") << 90 << 89 << "00:01" << 0;
        QTest::newRow("90 times out on the 90th") << 90 << 90 << "01:30" << 1;
        QTest::newRow("90 goes on at once") << 90 << 91 << "01:29" << 1;
        QTest::newRow("125 at opening") << 125 << 0 << "02:05" << 0;
        QTest::newRow("an hour and more") << 3725 << 0 << "62:05" << 0;
        // Below one second the content's limit counts as one: each tick times out.
        QTest::newRow("0 counts as 1") << 0 << 0 << "00:01" << 0;
        // A limit of -5 counts as 1, so each of the 3 ticks times out.
        QTest::newRow("-5 times out at each tick") << -5 << 3 << "00:01" << 3;
    }

    void countsDownByTicks()
    {
        QFETCH(int, limit);
        QFETCH(int, ticks);
        QFETCH(QString, time);
        QFETCH(int, timeOuts);
        BossCountdown countdown(bossOf(limit), false);
        QSignalSpy timedOut(&countdown, &BossCountdown::timedOut);
        for (int i = 0; i < ticks; ++i)
            countdown.tick();
        QCOMPARE(countdown.timeText(), time);
        QCOMPARE(timedOut.count(), timeOuts);
        // fraction stays above 0 and at most 1 in every row, including the ones that time out.
        QVERIFY(countdown.fraction() > 0 && countdown.fraction() <= 1);
    }

    void theAccentTurnsYellowBelowAQuarter_data()
    {
        QTest::addColumn<bool>("builtIn");
        QTest::addColumn<int>("secondsLeft");
        QTest::addColumn<bool>("isShort");
        QTest::addColumn<QColor>("accent");
        const QColor yellow = QColor::fromRgba(0xFFFFFF00);
        QTest::newRow("own boss, 23 s") << false << 23 << false << QColor(Qt::white);
        // Short means under a quarter: 90 / 4 = 22.5, so 23 s is not short and 22 s is. Short time
        // turns the accent yellow for either kind of boss.
        QTest::newRow("own boss, 22 s") << false << 22 << true << yellow;
        QTest::newRow("built-in, 90 s") << true << 90 << false << QColor::fromRgba(0xFFFF2BD6);
        QTest::newRow("built-in, 1 s") << true << 1 << true << yellow;
    }

    void theAccentTurnsYellowBelowAQuarter()
    {
        QFETCH(bool, builtIn);
        QFETCH(int, secondsLeft);
        QFETCH(bool, isShort);
        QFETCH(QColor, accent);
        BossCountdown countdown(bossOf(90), builtIn);
        // Ticks until the countdown reaches the row's number of seconds.
        while (countdown.secondsLeft() > secondsLeft)
            countdown.tick();
        QCOMPARE(countdown.isShort(), isShort);
        QCOMPARE(countdown.accent(), accent);
        // The banner's colour depends only on whether the boss is built in.
        QCOMPARE(BossBanner::lookFor(builtIn).color, QColor::fromRgba(builtIn ? 0xFF2A1642 : 0xFF9C2B2B));
    }

    void stoppingKeepsTheSecondsLeft()
    {
        BossCountdown countdown(bossOf(90), false);
        countdown.start();
        QVERIFY(countdown.isCounting());
        countdown.tick();
        countdown.stop();
        QVERIFY(!countdown.isCounting());
        // Stopping keeps the seconds left, so starting again resumes from 89.
        countdown.start();
        QCOMPARE(countdown.secondsLeft(), 89);
        // The real timer ticks once a second.
        QTRY_COMPARE_WITH_TIMEOUT(countdown.secondsLeft(), 88, 2500);
    }

    void aTimeOutClearsTheProgramAndTellsIt()
    {
        auto challenge = helloChallenge();
        // A 2 s limit times out on the second tick.
        challenge->boss = bossOf(2);
        ChallengeScreenState state(openingOf(challenge), {});
        Shown shown;
        // Messages the screen tells through these dialogs end up in shown.messages.
        state.setDialogs(answering(shown));
        state.open();
        QVERIFY(state.boss()->isCounting());
        state.document().replaceAll({printing(QStringLiteral("1"))});
        state.boss()->tick();
        QVERIFY(!state.document().isEmpty());
        state.boss()->tick();
        // The time-out clears the program, posts one message, resets the clock to the full limit
        // and keeps counting.
        QVERIFY(state.document().isEmpty());
        QCOMPARE(shown.messages,
                 std::vector<QString>{QStringLiteral("¡Se acabó el tiempo! Glitch se recupera — inténtalo de nuevo.")});
        QCOMPARE(state.boss()->timeText(), QStringLiteral("00:02"));
        QVERIFY(state.boss()->isCounting());
        state.close();
        // Closing the screen stops the countdown.
        QVERIFY(!state.boss()->isCounting());
    }

    void theSecretZoneHasItsOwnBossUnlessTheChallengeHasOne()
    {
        ChallengeOpening secret = openingOf(helloChallenge());
        secret.isSecretZone = true;
        const ChallengeScreenState builtIn(secret, {});
        QVERIFY(builtIn.boss() && builtIn.boss()->isBuiltIn());
        // The built-in boss allows 90 s.
        QCOMPARE(builtIn.boss()->timeText(), QStringLiteral("01:30"));
        auto own = helloChallenge();
        own->boss = bossOf(125);
        secret.challenge = own;
        const ChallengeScreenState withOwn(secret, {});
        QVERIFY(!withOwn.boss()->isBuiltIn());
        // Outside the secret zone, a challenge without a boss gets no countdown.
        QVERIFY(!ChallengeScreenState(openingOf(helloChallenge()), {}).boss());
    }

    void theBannerSitsUnderTheAppBar()
    {
        auto challenge = helloChallenge();
        challenge->boss = bossOf(90);
        Window window(openingOf(challenge));
        auto *banner = window.find<BossBanner>("bossBanner");
        QVERIFY(banner && banner->isVisible());
        // In root coordinates, the banner's top is above the goal card's top.
        QVERIFY(banner->mapTo(&window.root, QPoint()).y() < window.find("goalCard")->mapTo(&window.root, QPoint()).y());
    }
};

QTEST_MAIN(TestBossCountdown)
#include "test_boss_countdown.moc"
