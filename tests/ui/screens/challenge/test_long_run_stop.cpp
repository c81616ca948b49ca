// A program whose one step would run for ever (two lists that share their parts, compared) keeps
// the screen answering: "Detener tortuga" in free mode, "Volver" in challenge mode and the
// window's close end it while it walks, and the event loop keeps its turns meanwhile.
#include "challenge_fixture.h"
#include "ui/kit/animations.h"
#include "ui/screens/challenge/challenge_screen.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zemarill;
using namespace challenge_test;

namespace {

constexpr int patience = 30'000;

// The six blocks of the report: a == b walks about 3 * 2^100 elements.
const QStringList sharedParts{"{0} = [{1}] | a | 1",        "{0} = [{1}] | b | 1",
                              "for {0} in range({1}): | i | 100", "  {0} = [{1}] | a | a, a",
                              "  {0} = [{1}] | b | b, b",   "print({0}) | a == b"};

struct LongRun : challenge_test::Window {
    explicit LongRun(std::shared_ptr<const Challenge> challenge)
        : challenge_test::Window(openingOf(std::move(challenge)))
    {
        activate();
        screen->state().document().replaceAll(*program(sharedParts));
    }

    void press(const char *name)
    {
        QTRY_VERIFY(find<QAbstractButton>(name) && find<QAbstractButton>(name)->isVisible()
                    && find<QAbstractButton>(name)->isEnabled());
        QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton);
    }

    // Starts the program and lets it walk until the event loop has turned a few dozen times.
    void runUntilWalking()
    {
        press("runButton");
        QTRY_VERIFY(screen->state().runFlags().isRunning);
        int turns = 0;
        QTimer loopTurns;
        QObject::connect(&loopTurns, &QTimer::timeout, [&turns] { ++turns; });
        loopTurns.start(5);
        QTRY_VERIFY_WITH_TIMEOUT(turns >= 40, patience);
        QVERIFY(screen->state().runFlags().isRunning);
    }

    // Milliseconds from a press posted to the event loop, as a learner's arrives, to done().
    template <class Press, class Done>
    qint64 answerTime(Press press, Done done)
    {
        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(0, &root, press);
        [&] { QTRY_VERIFY_WITH_TIMEOUT(done(), patience); }();
        return clock.elapsed();
    }
};

} // namespace

class TestLongRunStop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void detenerTortugaEndsAFreeRunWhileItWalks()
    {
        Store store;
        LongRun window(nullptr);
        window.press("turtleButton");
        window.runUntilWalking();
        QToolButton *stop = window.find<QToolButton>("stopOrResetButton");
        QVERIFY(stop && stop->isVisible());
        QCOMPARE(stop->text(), QStringLiteral("Detener tortuga"));
        const qint64 ms = window.answerTime([stop] { QTest::mouseClick(stop, Qt::LeftButton); },
                                            [&] { return !window.screen->state().runFlags().isRunning; });
        qInfo("\"Detener tortuga\" answered in %lld ms", static_cast<long long>(ms));
        const TerminalLines &terminal = window.screen->state().run().terminal();
        QCOMPARE(terminal.size(), 1);
        QCOMPARE(terminal.at(0).text, QStringLiteral("— ejecución detenida —"));
        QTRY_COMPARE(window.find<QToolButton>("stopOrResetButton")->text(), QStringLiteral("Reiniciar tortuga"));
    }

    void volverClosesAChallengeWhileItsRunWalks()
    {
        Store store;
        LongRun window(helloChallenge());
        window.runUntilWalking();
        const QPointer<ChallengeScreen> screen = window.screen;
        const qint64 ms = window.answerTime(
            [&window] { QTest::mouseClick(window.find<QToolButton>("backButton"), Qt::LeftButton); },
            [&] { return !screen; });
        qInfo("\"Volver\" answered in %lld ms", static_cast<long long>(ms));
        QCOMPARE(window.root.pages().depth(), 1);
    }

    void theWindowClosesWhileARunWalks()
    {
        Store store;
        LongRun window(helloChallenge());
        window.runUntilWalking();
        const qint64 ms = window.answerTime(
            [&window] { QCoreApplication::postEvent(window.root.windowHandle(), new QCloseEvent); },
            [&] { return !window.root.isVisible(); });
        qInfo("the window's close answered in %lld ms", static_cast<long long>(ms));
    }
};

QTEST_MAIN(TestLongRunStop)
#include "test_long_run_stop.moc"
