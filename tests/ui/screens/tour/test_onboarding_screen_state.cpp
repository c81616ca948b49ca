/*
 * Tests the tour's state object on its own, without widgets. OnboardingScreenState gets Flags and
 * Screen callbacks that only log to a shared Fakes. Comparing that log checks the order of the
 * side effects: page changes, flag writes, opening the tutorial and closing. A Completion held in
 * the fakes lets a test decide when the tutorial ends. The last two tests check the static
 * tutorial palette and the page texts.
 */
#include "ui/screens/tour/onboarding_pages.h"
#include "ui/screens/tour/onboarding_screen_state.h"

#include <QTest>

using namespace zemarill;

namespace {

// What the fake callbacks log and answer. shown is what isShown reports. opening is the last
// opening handed to openLevelZero. Finishing workspaceClosed stands for the tutorial closing.
struct Fakes {
    QStringList calls;
    bool shown = true;
    std::optional<ChallengeOpening> opening;
    Completion workspaceClosed;
};

// Logs the call, then completes, standing in for a flag write.
QCoro::Task<> record(std::shared_ptr<Fakes> fakes, QString call)
{
    fakes->calls.append(call);
    co_return;
}

// The pack defaults to a null pointer. Tests that check the opening's pack pass one of their own.
std::shared_ptr<OnboardingScreenState> tourOn(const std::shared_ptr<Fakes> &fakes, ContentPackPtr pack = {})
{
    return std::make_shared<OnboardingScreenState>(
        std::move(pack),
        OnboardingScreenState::Flags{.markTourSeen = [fakes] { return record(fakes, QStringLiteral("tourSeen")); },
                                     .markLevelZeroSeen = [fakes] { return record(fakes, QStringLiteral("levelZeroSeen")); }},
        OnboardingScreenState::Screen{.isShown = [fakes] { return fakes->shown; },
                                      .showPage = [fakes](int index) { fakes->calls.append(QStringLiteral("page %1").arg(index)); },
                                      .openLevelZero = [fakes](ChallengeOpening opening) -> std::optional<Completion> {
                                          fakes->calls.append(QStringLiteral("workspace"));
                                          fakes->opening = std::move(opening);
                                          // Hands the state the Completion the test holds, so the
                                          // state's wait ends only when the test calls finish().
                                          return fakes->workspaceClosed;
                                      },
                                      .close = [fakes] { fakes->calls.append(QStringLiteral("close")); }});
}

// Waits for the task, up to QTRY's timeout, and fails the test if the task is still not ready.
void settle(QCoro::Task<> task)
{
    QTRY_VERIFY(task.isReady());
}

} // namespace

class TestOnboardingScreenState : public QObject {
    Q_OBJECT
private slots:
    void thePagesMoveOneAtATimeWithinTheTour()
    {
        auto fakes = std::make_shared<Fakes>();
        const auto tour = tourOn(fakes);
        QVERIFY(tour->isFirstPage());
        // Back on page 0 stays at 0 and logs no page change.
        tour->back();
        QCOMPARE(tour->pageIndex(), 0);
        // Seven calls to next from page 0 stop at 5. Only the five real moves are logged (pages 1
        // to 5), so a move past either end calls showPage no more.
        for (int i = 0; i < 7; ++i)
            tour->next();
        QCOMPARE(tour->pageIndex(), 5);
        QVERIFY(tour->isLastPage());
        tour->back();
        QCOMPARE(tour->pageIndex(), 4);
        // Settling the pager on page 2 jumps there directly, from 4, logging a single "page 2".
        tour->pagerSettled(2);
        QCOMPARE(tour->pageIndex(), 2);
        QCOMPARE(fakes->calls, (QStringList{QStringLiteral("page 1"), QStringLiteral("page 2"), QStringLiteral("page 3"),
                                            QStringLiteral("page 4"), QStringLiteral("page 5"), QStringLiteral("page 4"),
                                            QStringLiteral("page 2")}));
    }

    void skippingMarksBothFlagsThenCloses()
    {
        auto fakes = std::make_shared<Fakes>();
        const auto tour = tourOn(fakes);
        tour->goTo(3);
        // Drops the page changes logged by goTo, so only the skip's own calls are compared.
        fakes->calls.clear();
        settle(tour->skip());
        // Skipping writes both flags, tour first, and closes only after both writes.
        QCOMPARE(fakes->calls, (QStringList{QStringLiteral("tourSeen"), QStringLiteral("levelZeroSeen"), QStringLiteral("close")}));
    }

    void startingLevelZeroMarksOnlyTheTourAndClosesAfterTheTutorial()
    {
        auto fakes = std::make_shared<Fakes>();
        const auto pack = std::make_shared<const ContentPack>();
        const auto tour = tourOn(fakes, pack);
        QCoro::Task<> started = tour->startLevelZero();
        // Marks only the tour flag, then opens the workspace.
        QTRY_COMPARE(fakes->calls, (QStringList{QStringLiteral("tourSeen"), QStringLiteral("workspace")}));
        QTest::qWait(10);
        // The task is still waiting for the tutorial to close, so it has not finished, and no
        // close has been logged.
        QVERIFY(!started.isReady());

        // The tutorial opening has no challenge, carries the tour's pack through and grants no
        // key.
        const ChallengeOpening &opening = *fakes->opening;
        QVERIFY(!opening.challenge);
        QCOMPARE(opening.pack, pack);
        QCOMPARE(opening.title, QStringLiteral("Nivel 0 · Aprende a jugar"));
        QVERIFY(opening.isLevelZero);
        QVERIFY(!opening.grantsKey);
        QVERIFY(!opening.isSecretZone);
        QCOMPARE(opening.palette.size(), std::size_t(1));

        // Finishing the completion lets the task run on to close the tour.
        fakes->workspaceClosed.finish();
        settle(std::move(started));
        QCOMPARE(fakes->calls.last(), QStringLiteral("close"));
    }

    void aTourClosedMeanwhileOpensNoTutorial()
    {
        auto fakes = std::make_shared<Fakes>();
        // isShown answers false, as if the tour was closed meanwhile. After the tour flag,
        // startLevelZero neither opens the workspace nor closes.
        fakes->shown = false;
        settle(tourOn(fakes)->startLevelZero());
        QCOMPARE(fakes->calls, QStringList{QStringLiteral("tourSeen")});
    }

    void theTutorialOffersOnePrintWithTwoSuggestedTexts()
    {
        // A single print block: its one slot is not a dropdown and carries two suggested texts.
        const std::vector<BlockDefPtr> palette = tutorialPalette();
        QCOMPARE(palette.size(), std::size_t(1));
        const BlockDef &print = *palette.front();
        QCOMPARE(print.templateText, QStringLiteral("print({0})"));
        QCOMPARE(print.category, QStringLiteral("salida"));
        QVERIFY(!print.isContainer);
        QVERIFY(!print.isReporter);
        QCOMPARE(print.slotDefs.size(), std::size_t(1));
        QVERIFY(!print.slotDefs.front()->dropdown);
        QCOMPARE(print.slotDefs.front()->options,
                 (QStringList{QStringLiteral("\"¡Hola, Ondrelia!\""), QStringLiteral("\"Ya sé jugar\"")}));
    }

    void thePagesKeepTheirTexts()
    {
        // Six pages in all. The last page, vorPage, is checked on its own for its text and colour.
        QCOMPARE(onboardingPageCount, 6);
        QCOMPARE(onboardingPages[2].title, QStringLiteral("Puntos y racha"));
        QVERIFY(onboardingPages[2].text.contains(QStringLiteral("(aparecen en el ranking)")));
        QVERIFY(onboardingPages[1].text.startsWith(QStringLiteral("En la primera tarjeta de tu camino")));
        QVERIFY(vorPage.text.contains(QStringLiteral("para ayudarte.\n\nAhora vamos a practicar")));
        QCOMPARE(vorPage.color, QRgb(0xFF1E4A6E));
    }
};

QTEST_GUILESS_MAIN(TestOnboardingScreenState)
#include "test_onboarding_screen_state.moc"
