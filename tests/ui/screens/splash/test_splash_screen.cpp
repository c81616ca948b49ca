#include "services/first_run_flags.h"
#include "services/keeper_fixture.h"
#include "services/update_checker.h"
#include "support/drain_events.h"
#include "support/unwritable_folder.h"
#include "ui/kit/animations.h"
#include "ui/kit/window_root.h"
#include "ui/screens/splash/splash_logo.h"
#include "ui/screens/splash/splash_screen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <stdexcept>

using namespace zemarill;

namespace {

// Keepers and managers that finish when the test says so.
struct Fakes {
    // What the splash started ends once its splash has gone, as it does in the application; the
    // test's cleanup lets the flows run out.
    ~Fakes()
    {
        progressLoaded.finish();
        accountStarted.finish();
    }

    Completion progressLoaded;
    bool progressFails = false;
    Completion accountStarted;
    bool introSeen = false;
    int loadsStarted = 0;
    int startsWhenShown = 0;
    int introMarks = 0;
    // The pages on the stack when the flag was written.
    int depthWhenMarked = -1;
    PageStack *stack = nullptr;
    // The flag in the settings store, as the application keeps it, instead of the fake's.
    bool storedIntroFlag = false;
};

QCoro::Task<> waitFor(Completion done)
{
    co_await done;
}

QCoro::Task<> failAfter(Completion done)
{
    co_await done;
    throw std::runtime_error("el disco está lleno");
}

QCoro::Task<bool> answer(bool value)
{
    co_return value;
}

QCoro::Task<> markSeen(std::shared_ptr<Fakes> fakes)
{
    ++fakes->introMarks;
    fakes->introSeen = true;
    fakes->depthWhenMarked = fakes->stack ? fakes->stack->depth() : -1;
    co_return;
}

SplashWork workOn(const std::shared_ptr<Fakes> &fakes)
{
    if (fakes->storedIntroFlag)
        return {
            .loadProgress = [fakes] { return waitFor(fakes->progressLoaded); },
            .startAccount = [fakes] { return waitFor(fakes->accountStarted); },
            .startWhenShown = [] {},
            .hasSeenIntro = StoryIntroKeeper::hasSeen,
            .markIntroSeen = StoryIntroKeeper::markSeen,
        };
    return {
        .loadProgress =
            [fakes] {
                ++fakes->loadsStarted;
                return fakes->progressFails ? failAfter(fakes->progressLoaded) : waitFor(fakes->progressLoaded);
            },
        .startAccount = [fakes] { return waitFor(fakes->accountStarted); },
        .startWhenShown = [fakes] { ++fakes->startsWhenShown; },
        .hasSeenIntro = [fakes] { return answer(fakes->introSeen); },
        .markIntroSeen = [fakes] { return markSeen(fakes); },
    };
}

// A window whose only page is a splash on the fakes.
struct Start {
    std::shared_ptr<Fakes> fakes = std::make_shared<Fakes>();
    std::unique_ptr<WindowRoot> root = std::make_unique<WindowRoot>();
    QPointer<SplashScreen> splash;

    explicit Start(bool introSeen = false, bool progressFails = false, bool storedIntroFlag = false)
    {
        fakes->introSeen = introSeen;
        fakes->progressFails = progressFails;
        fakes->storedIntroFlag = storedIntroFlag;
        fakes->stack = &root->pages();
        auto page = std::make_unique<SplashScreen>(workOn(fakes));
        splash = page.get();
        root->pages().push(std::move(page));
        root->resize(1280, 720);
        root->show();
    }

    void tap() const { QTest::mouseClick(&splash->logo(), Qt::LeftButton, {}, splash->logo().rect().center()); }
    void finishStarting() const
    {
        fakes->progressLoaded.finish();
        fakes->accountStarted.finish();
    }
    QString top() const { return root->pages().top()->objectName(); }
    int depth() const { return root->pages().depth(); }
    void closeIntro() const
    {
        auto *button = root->pages().top()->findChild<QPushButton *>(QStringLiteral("storyCloseButton"));
        QVERIFY(button);
        button->click();
    }
};

} // namespace

class TestSplashScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Animations::setEnabled(false);
        // The home that the splash leads to loads the course, asks for an update and reads the
        // tour's flag: on services of the test's own, with nothing to answer the update check.
        m_services.emplace(ServiceSetup{.dataFolder = QStringLiteral(SOURCE_ROOT)});
        QVERIFY(keeper_test::settled(OnboardingKeeper::markTourSeen()));
        UpdateChecker::setSite(QStringLiteral("http://127.0.0.1:9"));
    }

    // The flows that a test's splash started run out once it has gone.
    void cleanup() { testing::drainEvents(); }

    void cleanupTestCase()
    {
        UpdateChecker::setSite(QString());
        m_services.reset();
    }

    void firstStartShowsTheIntroductionOnceThenHome()
    {
        const Start start;
        start.finishStarting();
        QTest::qWait(30);
        QCOMPARE(start.top(), QStringLiteral("splashScreen")); // nothing goes on without a tap

        start.tap();
        QTRY_COMPARE(start.top(), QStringLiteral("gameIntroScreen"));
        QCOMPARE(start.fakes->introMarks, 1);
        QCOMPARE(start.fakes->depthWhenMarked, 1); // written before the introduction opened

        start.closeIntro();
        QTRY_COMPARE(start.top(), QStringLiteral("homeScreen"));
        QCOMPARE(start.depth(), 1); // nothing leads back to the splash
        QTRY_VERIFY(!start.splash);
    }

    void laterStartsGoStraightHome()
    {
        const Start start(true);
        start.tap();
        start.fakes->progressLoaded.finish();
        QTest::qWait(30);
        QCOMPARE(start.top(), QStringLiteral("splashScreen")); // the account has not started yet

        start.fakes->accountStarted.finish();
        QTRY_COMPARE(start.top(), QStringLiteral("homeScreen"));
        QCOMPARE(start.depth(), 1);
        QCOMPARE(start.fakes->introMarks, 0);
    }

    // The keyboard alone starts: the logo has the focus once the splash shows, and Return or
    // Space taps it, with no Tab first.
    void theKeyboardStarts_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
        QTest::newRow("space") << int(Qt::Key_Space);
    }
    void theKeyboardStarts()
    {
        QFETCH(int, key);
        const Start start(true);
        QApplication::setActiveWindow(start.root.get());
        QVERIFY(QTest::qWaitForWindowActive(start.root.get()));
        QCOMPARE(QApplication::focusWidget(), &start.splash->logo());
        start.finishStarting();
        QTest::keyClick(start.root->windowHandle(), Qt::Key(key));
        QTRY_COMPARE(start.top(), QStringLiteral("homeScreen"));
    }

    void aSecondTapWhileTheFirstRunsDoesNothing()
    {
        const Start start;
        start.tap();
        start.tap();
        start.finishStarting();
        QTRY_COMPARE(start.top(), QStringLiteral("gameIntroScreen"));
        start.tap();
        QTest::qWait(30);
        QCOMPARE(start.depth(), 2);
        QCOMPARE(start.fakes->introMarks, 1);
        start.closeIntro();
        QTRY_COMPARE(start.top(), QStringLiteral("homeScreen"));
        QCOMPARE(start.depth(), 1);
    }

    void aWindowClosedDuringTheWaitGoesNowhere()
    {
        Start start;
        start.tap();
        start.root.reset();
        QVERIFY(!start.splash);
        start.finishStarting();
        QTest::qWait(30);
        QCOMPARE(start.fakes->introMarks, 0);
    }

    void aWindowClosedDuringTheIntroductionGoesNowhere()
    {
        Start start;
        start.tap();
        start.finishStarting();
        QTRY_COMPARE(start.top(), QStringLiteral("gameIntroScreen"));
        start.root.reset();
        QTest::qWait(30); // the flow resumes once and stops: nothing is left to replace
        QCOMPARE(start.fakes->introMarks, 1);
    }

    void aFailedLoadIsReportedAndLeavesTheSplash()
    {
        QTest::ignoreMessage(QtWarningMsg, "zemarill: no se pudo cargar el progreso: el disco está lleno");
        const Start start(false, true);
        start.finishStarting();
        start.tap();
        QTest::qWait(30);
        start.tap(); // asks again: the same outcome, told once
        QTest::qWait(30);
        QCOMPARE(start.top(), QStringLiteral("splashScreen"));
        QCOMPARE(start.depth(), 1);
        QCOMPARE(start.fakes->introMarks, 0);
    }

    // A data folder that cannot be written: the flag stays in memory and the learner goes on,
    // through the introduction to the home.
    void aFlagThatCannotBeWrittenStillLeadsHome()
    {
        QTemporaryDir dir;
        const QString folderPath = dir.filePath(QStringLiteral("zemarill"));
        QVERIFY(QDir().mkpath(folderPath));
        const QString settings = QDir(folderPath).filePath(QStringLiteral("settings.json"));
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"store.zemarill_seen_onboarding_tour":true})");
        file.close();
        const testing::UnwritableFolder folder(folderPath);
        if (!folder.holds())
            QSKIP("this process writes in any folder");
        m_services->context().openSettings(settings);

        {
            const Start start(false, false, true);
            start.finishStarting();
            start.tap();
            QTRY_COMPARE(start.top(), QStringLiteral("gameIntroScreen"));
            QVERIFY(m_services->context().storeProblems().cannotSave());
            start.closeIntro();
            QTRY_COMPARE(start.top(), QStringLiteral("homeScreen"));
        }
        m_services->open();
    }

    void loadsStartWhenCreatedSoundOnceShown()
    {
        auto fakes = std::make_shared<Fakes>();
        WindowRoot root;
        root.pages().push(std::make_unique<SplashScreen>(workOn(fakes)));
        QCOMPARE(fakes->loadsStarted, 1);
        QTest::qWait(30);
        QCOMPARE(fakes->startsWhenShown, 0);
        root.show();
        QTRY_COMPARE(fakes->startsWhenShown, 1);
        root.hide();
        root.show();
        QTest::qWait(30);
        QCOMPARE(fakes->startsWhenShown, 1);
        QCOMPARE(fakes->loadsStarted, 1);
    }

    void theLogoAppearsOnceItsPictureIsRead()
    {
        WindowRoot root;
        auto page = std::make_unique<SplashScreen>(workOn(std::make_shared<Fakes>()));
        const SplashLogo &logo = page->logo();
        root.pages().push(std::move(page));
        root.resize(1280, 720);
        root.show();
        QTRY_VERIFY(logo.hasPicture());
    }

    void aBreathRepaintsOnlyThePictureAndLeavesNothingBehind()
    {
        WindowRoot root;
        auto page = std::make_unique<SplashScreen>(workOn(std::make_shared<Fakes>()));
        SplashLogo &logo = page->logo();
        SplashScreen &splash = *page;
        root.pages().push(std::move(page));
        root.resize(1280, 720);
        root.show();
        QTRY_VERIFY(logo.hasPicture());
        QTest::qWait(50); // the picture's first frame
        QRegion painted;
        struct Recorder : QObject {
            QRegion &into;
            explicit Recorder(QRegion &region) : into(region) {}
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    into += static_cast<QPaintEvent *>(event)->region();
                return false;
            }
        } recorder(painted);
        logo.installEventFilter(&recorder);
        // The logo lays the splash's background beneath its picture: neither the page nor what
        // lies beneath it is painted again.
        QRegion beneath;
        Recorder underneath(beneath);
        root.installEventFilter(&underneath);
        root.pages().installEventFilter(&underneath);
        splash.installEventFilter(&underneath);
        Animations::setEnabled(true);
        logo.startBreathing();
        QTest::qWait(400); // a stretch of the breath's frames, whichever they are
        logo.stopBreathing(); // back to the smallest breath
        Animations::setEnabled(false);
        QApplication::processEvents();
        logo.removeEventFilter(&recorder);
        root.removeEventFilter(&underneath);
        root.pages().removeEventFilter(&underneath);
        splash.removeEventFilter(&underneath);
        QVERIFY(beneath.isEmpty());
        // The transparent margins of the picture, above and below the letters, are never repainted.
        QVERIFY(!painted.isEmpty());
        QVERIFY(!painted.contains(QPoint(logo.width() / 2, 1)));
        QVERIFY(!painted.contains(QPoint(logo.width() / 2, logo.height() - 2)));
        // What the window shows after the breath's frames is what a whole repaint shows.
        const QPoint at = logo.mapTo(&root, QPoint());
        const QImage shown = root.screen()->grabWindow(root.winId(), at.x(), at.y(), logo.width(), logo.height()).toImage();
        const QImage whole = root.grab(QRect(at, logo.size())).toImage();
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), whole.convertToFormat(QImage::Format_RGB32));
    }

    void logoBoxFollowsTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QSizeF>("box");
        QTest::newRow("400 px: 85 %") << 400 << QSizeF(340, 162.43);
        QTest::newRow("1000 px: at most 520") << 1000 << QSizeF(520, 248.43);
        QTest::newRow("600 px: still 85 %") << 600 << QSizeF(510, 243.65);
    }

    void logoBoxFollowsTheWidth()
    {
        QFETCH(int, width);
        QFETCH(QSizeF, box);
        WindowRoot root;
        auto page = std::make_unique<SplashScreen>(workOn(std::make_shared<Fakes>()));
        const SplashLogo &logo = page->logo();
        root.pages().push(std::move(page));
        root.resize(width, 700);
        root.show();
        QCOMPARE(std::round(logo.box().width() * 100) / 100, box.width());
        QCOMPARE(std::round(logo.box().height() * 100) / 100, box.height());
        QCOMPARE(logo.geometry().center(), QRect(0, 0, width, 700).center());
    }

    void breathingEasesBetweenItsScales_data()
    {
        QTest::addColumn<double>("phase");
        QTest::addColumn<double>("scale");
        QTest::newRow("start") << 0.0 << 0.94;
        QTest::newRow("a quarter: halfway up") << 0.25 << 1.01;
        QTest::newRow("halfway: largest") << 0.5 << 1.08;
        QTest::newRow("three quarters: halfway down") << 0.75 << 1.01;
        QTest::newRow("end") << 1.0 << 0.94;
        QTest::newRow("slow near the ends") << 0.05 << 0.9428;
    }

    void breathingEasesBetweenItsScales()
    {
        QFETCH(double, phase);
        QFETCH(double, scale);
        QCOMPARE(std::round(breathScale(phase) * 10000) / 10000, scale);
    }

private:
    std::optional<keeper_test::StoreFolder> m_services;
};

QTEST_MAIN(TestSplashScreen)
#include "test_splash_screen.moc"
