/*
 * Drives the real onboarding screen inside a window root and checks what the learner sees and what
 * the tour leaves behind. Each test builds a ShownTour, which puts a plain home page and the tour
 * on the root's page stack. The tests press buttons found by object name and read the page dots,
 * the pager position, the tour's state, the stored first-run flags and the page stack. The tour is
 * given a tutorial factory that records the ChallengeOpening it receives and returns an empty
 * page. One test instead uses the tour's default factory to reach the real ChallengeScreen.
 */
#include "services/keeper_fixture.h"

#include "services/first_run_flags.h"
#include "services/settings_store.h"
#include "ui/kit/animations.h"
#include "ui/kit/window_root.h"
#include "ui/screens/challenge/challenge_screen.h"
#include "ui/screens/tour/onboarding_page_views.h"
#include "ui/screens/tour/onboarding_screen.h"
#include "ui/screens/tour/tour_pager.h"
#include "ui/widgets/styled_text.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace zemarill;

namespace {

// The tour over the home's place, its tutorial a plain page that keeps the opening it was given.
struct ShownTour {
    // Declared first, so the store folder is built before the window and its pages, and torn down
    // after them.
    keeper_test::StoreFolder services{ServiceSetup{.dataFolder = QStringLiteral(SOURCE_ROOT)}};
    WindowRoot root;
    Page *home;
    OnboardingScreen *tour;
    // Shared with the factory's lambda, so the fixture and the tour write to the same slot. It
    // stays empty until the tour opens its tutorial.
    std::shared_ptr<std::optional<ChallengeOpening>> opened = std::make_shared<std::optional<ChallengeOpening>>();

    ShownTour()
    {
        // The home page goes in first, at the bottom of the stack, so the tests can check that
        // leaving the tour brings it back to the top.
        auto base = std::make_unique<Page>();
        home = base.get();
        root.pages().push(std::move(base));
        // The lambda captures a copy of the shared pointer. It keeps the opening it was given and
        // returns a bare Page in place of the challenge workspace.
        auto made = std::make_unique<OnboardingScreen>(std::make_shared<const ContentPack>(),
                                                       [opened = opened](ChallengeOpening opening) {
                                                           *opened = std::move(opening);
                                                           return std::make_unique<Page>();
                                                       });
        tour = made.get();
        root.pages().push(std::move(made));
        root.resize(900, 720);
        root.show();
        // Lets the show and layout events run, so the tests can read visibility and geometry as
        // soon as the fixture is built.
        QApplication::processEvents();
    }

    // Finds the tour's button by object name. The result is null when no child has that name.
    QPushButton *button(const char *name) const { return tour->findChild<QPushButton *>(QString::fromLatin1(name)); }
    // The index the page dots mark as current.
    int dot() const { return tour->findChild<PageDots *>()->current(); }

    // Waits for the flag query. A missing result counts as not seen.
    static bool seen(QCoro::Task<bool> flag) { return keeper_test::settle(std::move(flag)).value.value_or(false); }
    static bool levelZeroSeen()
    {
        // Reads the level-zero flag straight from the shared settings store rather than through a
        // keeper query.
        return SettingsStore::shared().getBool(QStringLiteral("zemarill_seen_onboarding_level_zero")).value_or(false);
    }
};

} // namespace

class TestOnboardingScreen : public QObject {
    Q_OBJECT
private slots:
    // Switched off for every test. Several tests read the pager's position right after a click and
    // expect it to be exact, for example 5.0 after five clicks on Next.
    void initTestCase() { Animations::setEnabled(false); }

    // Reached with the keys, each of the tour's buttons shows where the focus is, and Return
    // presses it.
    void theButtonsShowWhereTheFocusIs()
    {
        ShownTour shown;
        // Only the active window gets the key events and focus changes sent below.
        QApplication::setActiveWindow(&shown.root);
        for (const char *name : {"tourSkipButton", "tourNextButton"}) {
            QPushButton *button = shown.button(name);
            // TabFocusReason makes the focus look as if it came from the keyboard.
            button->setFocus(Qt::TabFocusReason);
            // A Shift press is key input that neither presses the button nor moves the focus.
            QTest::keyClick(button, Qt::Key_Shift);
            const QWidget *ring = shown.root.findChild<QWidget *>(QStringLiteral("focusRing"));
            QVERIFY2(ring && ring->isVisible(), name);
            QVERIFY2(ring->geometry().contains(button->geometry()), name);
        }
        // Return on Next goes from page 0 to page 1. QTRY waits in case the change arrives through
        // the event loop.
        QTest::keyClick(shown.button("tourNextButton"), Qt::Key_Return);
        QTRY_COMPARE(shown.dot(), 1);
    }

    void theButtonsFollowThePage()
    {
        const ShownTour shown;
        // On the first page only Next is shown: there is no Back and no Start.
        QVERIFY(!shown.button("tourBackButton")->isVisible());
        QVERIFY(shown.button("tourNextButton")->isVisible());
        QVERIFY(!shown.button("tourStartButton")->isVisible());
        // Five clicks from page 0 reach page 5, the last one. There, Next gives way to Start and
        // Back appears.
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(shown.button("tourNextButton"), Qt::LeftButton);
        QCOMPARE(shown.dot(), 5);
        QCOMPARE(shown.tour->pager().position(), 5.0);
        QVERIFY(shown.button("tourBackButton")->isVisible());
        QVERIFY(!shown.button("tourNextButton")->isVisible());
        QVERIFY(shown.button("tourStartButton")->isVisible());
        // Back from page 5 goes to page 4, and the state and the dots agree.
        QTest::mouseClick(shown.button("tourBackButton"), Qt::LeftButton);
        QCOMPARE(shown.tour->state().pageIndex(), 4);
        QCOMPARE(shown.dot(), 4);
    }

    void aSwipeTurnsThePage()
    {
        const ShownTour shown;
        // Starts on page 4 so that one leftward swipe should reach the last page.
        shown.tour->state().goTo(4);
        TourPager &pager = shown.tour->pager();
        // On the page's panel: the drag reaches the pager through the page.
        QWidget *panel = pager.page(4)->findChild<QWidget *>(QStringLiteral("tourPanel"));
        const int y = panel->height() / 2;
        // Press at x=500, drag to x=200 and release: a 300 px leftward drag, which turns to the
        // next page (4 → 5).
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(500, y));
        // Built by hand so that the move reports the held left button.
        QMouseEvent move(QEvent::MouseMove, QPointF(200, y), panel->mapToGlobal(QPointF(200, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &move);
        QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(200, y));
        QCOMPARE(shown.tour->state().pageIndex(), 5);
        QCOMPARE(shown.dot(), 5);
        // The current dot takes the last page's colour, the same value the state tests check on
        // vorPage.
        QCOMPARE(shown.tour->findChild<PageDots *>()->colorOf(5), QColor::fromRgba(0xFF1E4A6E));
        QVERIFY(shown.button("tourStartButton")->isVisible());
        QCOMPARE(pager.position(), 5.0);
    }

    void skippingSetsBothFlagsAndReturnsHome()
    {
        const ShownTour shown;
        // Skips from page 1. Both flags are set, the home page returns to the top and the factory
        // is never called.
        QTest::mouseClick(shown.button("tourNextButton"), Qt::LeftButton);
        QTest::mouseClick(shown.button("tourSkipButton"), Qt::LeftButton);
        QTRY_COMPARE(shown.root.pages().top(), shown.home);
        QVERIFY(ShownTour::seen(OnboardingKeeper::hasSeenTour()));
        QVERIFY(ShownTour::levelZeroSeen());
        QVERIFY(!shown.opened->has_value());
    }

    void theLastPageStartsLevelZeroAndItsEndReturnsHome()
    {
        const ShownTour shown;
        // Start on the last page calls the factory with a level-zero opening. The stack is then 3
        // deep: home, tour and tutorial.
        shown.tour->state().goTo(5);
        QTest::mouseClick(shown.button("tourStartButton"), Qt::LeftButton);
        QTRY_VERIFY(shown.opened->has_value());
        QVERIFY((*shown.opened)->isLevelZero);
        QCOMPARE(shown.root.pages().depth(), 3);
        QVERIFY(ShownTour::seen(OnboardingKeeper::hasSeenTour()));
        // Only the tour flag is set here. The level-zero flag stays unset while the tutorial is
        // open.
        QVERIFY(!ShownTour::levelZeroSeen());

        // Closing the tutorial page also takes the tour away, leaving only home (depth 1).
        shown.root.pages().pop();
        QTRY_COMPARE(shown.root.pages().top(), shown.home);
        QCOMPARE(shown.root.pages().depth(), 1);
    }

    // Without a factory of its own the tour opens the challenge workspace in its level-zero mode.
    void theTutorialIsTheChallengeWorkspace()
    {
        keeper_test::StoreFolder services{ServiceSetup{.dataFolder = QStringLiteral(SOURCE_ROOT)}};
        WindowRoot root;
        root.pages().push(std::make_unique<Page>());
        auto made = std::make_unique<OnboardingScreen>(std::make_shared<const ContentPack>());
        OnboardingScreen &tour = *made;
        root.pages().push(std::move(made));
        root.resize(1000, 720);
        root.show();
        tour.state().goTo(5);
        QTest::mouseClick(tour.findChild<QPushButton *>(QStringLiteral("tourStartButton")), Qt::LeftButton);
        ChallengeScreen *workspace = nullptr;
        // The assignment inside QTRY_VERIFY keeps the pointer once the top page turns out to be a
        // ChallengeScreen.
        QTRY_VERIFY((workspace = qobject_cast<ChallengeScreen *>(root.pages().top())) != nullptr);
        QVERIFY(workspace->state().isLevelZero());
        QCOMPARE(workspace->state().opening().title, QStringLiteral("Nivel 0 · Aprende a jugar"));
        // One palette block, matching what tutorialPalette() is checked to return in the state
        // tests.
        QCOMPARE(workspace->state().opening().palette.size(), std::size_t(1));
    }

    void eachPageShowsItsTitle()
    {
        const ShownTour shown;
        QStringList titles;
        // Reads each of the pager's pages in order. The list below fixes both the count (six) and
        // the order of the titles.
        for (int i = 0; i < shown.tour->pager().count(); ++i)
            titles.append(shown.tour->pager().page(i)->findChild<StyledText *>(QStringLiteral("tourTitle"))->text());
        QCOMPARE(titles, (QStringList{QStringLiteral("Así se ve tu camino"), QStringLiteral("Modo libre"),
                                      QStringLiteral("Puntos y racha"), QStringLiteral("Gemas"),
                                      QStringLiteral("Llaves y cofres"), QStringLiteral("Vor te ha estado esperando")}));
    }
};

QTEST_MAIN(TestOnboardingScreen)
#include "test_onboarding_screen.moc"
