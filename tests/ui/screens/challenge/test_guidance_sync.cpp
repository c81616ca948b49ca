#include "challenge_fixture.h"

#include "services/first_run_flags.h"
#include "services/gem_keeper.h"
#include "ui/canvases/palette/palette_canvas.h"
#include "ui/kit/animations.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/message_bar.h"
#include "ui/screens/challenge/guidance/goal_card.h"
#include "ui/screens/challenge/guidance_sync.h"
#include "ui/screens/challenge/guidance/tutorial_views.h"
#include "ui/screens/challenge/guidance/guide_dialog.h"
#include "ui/widgets/styled_text.h"

#include "engine/base/data_folder.h"
#include "paint/theme.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <cmath>

using namespace challenge_test;

namespace {

ChallengeOpening levelZero()
{
    ChallengeOpening opening = openingOf(nullptr);
    opening.isLevelZero = true;
    opening.title = QStringLiteral("Nivel 0 · Aprende a jugar");
    return opening;
}

QString tutorialText(const Window &window)
{
    const auto *text = window.find<StyledText>("tutorialText");
    return text ? text->text() : QString();
}

// Counts the paints a widget receives.
struct Paints : QObject {
    int count = 0;
    explicit Paints(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

class TestGuidanceSync : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    // Level zero from its first banner to "Volver al inicio", through the learner's own actions.
    void theTutorialFromStartToEnd()
    {
        Store store;
        Window window(levelZero());
        ChallengeScreen &screen = *window.screen;
        QCOMPARE(tutorialText(window), Tutorial::bannerText(0));
        QVERIFY(!window.find("goalCard"));
        auto *canvas = window.find<PaletteCanvas>("paletteCanvas");
        QVERIFY(canvas);
        QTRY_VERIFY(screen.guidanceSync().hand() && screen.guidanceSync().hand()->isVisible());
        const QRect chip = canvas->chipPlaces().front().rect;
        const QRect hand = screen.guidanceSync().hand()->geometry();
        // Beside the chip, outside its box.
        QCOMPARE(hand.x() + int(PointingHand::width), chip.right() + 1 + 26);
        QVERIFY(!chip.contains(hand));
        DragGhost *ghost = screen.guidanceSync().ghost();
        QVERIFY(ghost->isVisible());
        // The ghost starts from the chip wherever the chip is.
        const QPoint chipInGhost = ghost->mapFrom(&window.root, canvas->mapTo(&window.root, chip.topLeft()));
        QCOMPARE(ghost->position(), QPointF(chipInGhost));

        // "filled" before "placed" does nothing.
        screen.state().tutorialEvent(QStringLiteral("filled"));
        QCOMPARE(screen.state().guidance().tutorial().step(), 0);
        // The instruction stays the same widget, its text changed, so a screen reader keeps its place.
        const QPointer<StyledText> instruction = window.find<StyledText>("tutorialText");
        QTest::mouseClick(canvas, Qt::LeftButton, {}, chip.center());
        QTRY_COMPARE(tutorialText(window), Tutorial::bannerText(1));
        QCOMPARE(window.find<StyledText>("tutorialText"), instruction.data());
        QCOMPARE(QAccessible::queryAccessibleInterface(instruction)->text(QAccessible::Name), Tutorial::bannerText(1));
        QTRY_VERIFY(!ghost->isVisible() && !screen.guidanceSync().hand()->isVisible());

        const PlacedBlockPtr placed = screen.state().document().blocks().front();
        screen.state().editor().storePickedText(placed, 0, QStringLiteral("\"hola\""));
        QTRY_COMPARE(tutorialText(window), Tutorial::bannerText(2));

        window.click("runButton");
        QTRY_COMPARE(tutorialText(window), Tutorial::bannerText(3));
        QCOMPARE(window.find<StyledText>("tutorialText"), instruction.data());

        window.click("referenceButton");
        QTRY_VERIFY(window.overlay<BottomSheet>());
        QTest::keyClick(window.overlay<BottomSheet>(), Qt::Key_Escape);
        QTRY_VERIFY(window.find("finishTutorialButton") && window.find("finishTutorialButton")->isVisible());
        QVERIFY(!instruction->isVisible());
        QCOMPARE(window.find<QLabel>("tutorialDoneTitle")->text(), QStringLiteral("🎉 ¡Ya sabes jugar!"));
        QCOMPARE(screen.state().guidance().heartbeat(), Guidance::Loop::stopped);

        window.click("finishTutorialButton");
        QTRY_VERIFY(!window.screen);
        QCOMPARE(store.stored("zemarill_seen_onboarding_level_zero"), QStringLiteral("true"));
    }

    void theGoalCardFoldsOnATap()
    {
        Store store;
        Window window(openingOf(helloChallenge()));
        auto *card = window.find<GoalCard>("goalCard");
        QVERIFY(card && !card->isCollapsed());
        QCOMPARE(window.find<StyledText>("goalText")->text(), QStringLiteral("Saluda al mundo."));
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(window.find("goalText"));
        QCOMPARE(read->role(), QAccessible::StaticText);
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Saluda al mundo."));
        // The box takes the text's height once laid out.
        QTRY_COMPARE(card->height(), card->sizeHint().height());
        const int openHeight = card->height();
        const int workspaceHeight = window.find("workspaceCard")->height();
        QWidget *text = window.find("goalText");
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 6));
        QTRY_VERIFY(card->isCollapsed());
        QCOMPARE(window.find<QLabel>("goalLabel")->text(), QStringLiteral("Ver objetivo del reto"));
        QTRY_VERIFY(card->height() < openHeight);
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->height() / 2));
        QTRY_VERIFY(!card->isCollapsed());
        // Unfolded, it comes back as it was first shown: the same text, as tall, and the main
        // area below it as tall as before.
        QCOMPARE(window.find("goalText"), text);
        QTRY_COMPARE(card->height(), openHeight);
        QTRY_COMPARE(window.find("workspaceCard")->height(), workspaceHeight);
        // Assistive technology presses it as a button, which tells whether it is open.
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(card);
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Ver objetivo del reto"));
        QVERIFY(button->state().expanded);
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(card->isCollapsed());
        QVERIFY(!QAccessible::queryAccessibleInterface(card)->state().expanded);

        Window free(openingOf(nullptr));
        QCOMPARE(free.find<StyledText>("goalText")->text(), introFullText(nullptr));
    }

    // The text lies in a scrolling box whose own press folds the card, and folding hides that box.
    void aTapOnTheGoalTextFoldsTheCard_data()
    {
        QTest::addColumn<bool>("challenge");
        QTest::addColumn<QSize>("size");
        QTest::newRow("challenge, wide") << true << QSize(1280, 720);
        QTest::newRow("challenge, compact") << true << QSize(700, 720);
        QTest::newRow("free mode, wide") << false << QSize(1280, 720);
    }

    void aTapOnTheGoalTextFoldsTheCard()
    {
        QFETCH(bool, challenge);
        QFETCH(QSize, size);
        Store store;
        Window window(openingOf(challenge ? helloChallenge() : nullptr), size);
        window.screen->state().document().appendAtEnd(printDef);
        auto *card = window.find<GoalCard>("goalCard");
        auto *text = window.find<StyledText>("goalText");
        QVERIFY(card && text && !card->isCollapsed());
        const int onTheText = QFontMetrics(text->style().font()).horizontalAdvance(text->text()) / 2;
        window.clickWhereShown(text, QPoint(onTheText, text->height() / 2));
        QVERIFY(card->isCollapsed());
        QTRY_VERIFY(!text->isVisible() && window.find("goalLabel")->isVisible());
        QCOMPARE(window.screen->state().document().blocks().size(), std::size_t(1));
        // Unfolded again by a tap on its label, and again folded by one on the new text.
        window.clickWhereShown(window.find("goalLabel"), QPoint(10, window.find("goalLabel")->height() / 2));
        QTRY_VERIFY(!card->isCollapsed());
        QCOMPARE(window.find<StyledText>("goalText"), text);
        QTRY_VERIFY(text->isVisible());
        window.clickWhereShown(text, QPoint(4, text->height() / 2));
        QVERIFY(card->isCollapsed());
    }

    // The box holds the prompt's lines at 1.3 times the type's 14 px, in the application's own
    // font, whose line spacing is far wider: four lines fit in 90 px, a fifth scrolls.
    void theGoalTextBoxFollowsTheLineHeight_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("four lines") << QStringLiteral("uno\ndos\ntres\ncuatro") << false;
        QTest::newRow("four lines, accents and descenders")
            << QStringLiteral("Él juega\n¿Qué?\nÑandú\nÁgil y rápido") << false;
        QTest::newRow("five lines") << QStringLiteral("uno\ndos\ntres\ncuatro\ncinco") << true;
    }

    void theGoalTextBoxFollowsTheLineHeight()
    {
        QFETCH(QString, prompt);
        QFETCH(bool, scrolls);
        {
            const DataFolderOverride fonts(QStringLiteral(BUILD_DATA_FOLDER));
            loadApplicationFonts();
        }
        Store store;
        auto challenge = helloChallenge();
        challenge->prompt = prompt;
        Window window(openingOf(challenge));
        auto *box = window.find<QScrollArea>("goalTextBox");
        auto *text = window.find<StyledText>("goalText");
        QVERIFY(box && text);
        QTRY_COMPARE(box->verticalScrollBar()->maximum() > 0, scrolls);
        const int lines = int(prompt.count(u'\n')) + 1;
        const int wanted = text->heightForWidth(box->viewport()->width());
        // The lines' boxes, and at most a couple of pixels for the ink past the first and last.
        QVERIFY2(wanted >= std::ceil(lines * 14 * 1.3) && wanted <= std::ceil(lines * 14 * 1.3) + 2,
                 qPrintable(QString::number(wanted)));
        QCOMPARE(box->height(), std::min(wanted, 90));
    }

    void theHintButtonAsksVorInTheWindow()
    {
        Store store;
        QVERIFY(keeper_test::settled(OnboardingKeeper::markVorHintGuideSeen()));
        GemKeeper::gems.set(15);
        Window window(openingOf(helloChallenge()));
        window.click("hintButton");
        QTRY_VERIFY(window.overlay<GuideDialogOverlay>());
        QVERIFY(window.overlay<GuideDialogOverlay>()->findChild<QWidget *>(QStringLiteral("guideAvatar")));
        QTest::mouseClick(window.find("useHintButton"), Qt::LeftButton);
        QTRY_VERIFY(window.find("hintBlock"));
        QCOMPARE(GemKeeper::gems.value(), qint64(0));
        window.click("understoodButton");
        QTRY_VERIFY(!window.overlay<GuideDialogOverlay>());

        // With every line placed, a message and no question.
        window.screen->state().document().replaceAll({printing(QStringLiteral("1"))});
        window.click("hintButton");
        QTRY_COMPARE(window.root.messages().text(),
                     QStringLiteral("Ya tienes todas las líneas — revisa los valores de los huecos."));
        QVERIFY(!window.overlay<GuideDialogOverlay>());
    }

    // The heartbeat lives on once made, but a beat repaints only the hint button, and only while
    // it pulses: free mode past the idle timer and a challenge after an edit paint nothing.
    void aHeartbeatRepaintsOnlyAPulsingHintButton()
    {
        Store store;
        QVERIFY(keeper_test::settled(OnboardingKeeper::markVorHintGuideSeen()));
        GemKeeper::gems.set(500);
        Animations::setEnabled(true);
        {
            Window free(openingOf(nullptr));
            Guidance &guidance = free.screen->state().guidance();
            guidance.idleTimeUp();
            QCOMPARE(guidance.heartbeat(), Guidance::Loop::running);
            QTest::qWait(50); // the paints of the opening pass before counting starts
            Paints card(free.find("goalCard"));
            Paints screen(free.screen);
            QTest::qWait(200); // several beats, counted
            QCOMPARE(card.count, 0);
            QCOMPARE(screen.count, 0);
        }
        {
            Window level(openingOf(helloChallenge()));
            Guidance &guidance = level.screen->state().guidance();
            guidance.idleTimeUp();
            QVERIFY(guidance.hintPulses());
            QTest::qWait(50);
            Paints hint(level.find("hintButton"));
            Paints card(level.find("goalCard"));
            QTest::qWait(200);
            QVERIFY(hint.count > 0);
            QCOMPARE(card.count, 0);

            level.screen->state().editor().appendAtEnd(printDef);
            QVERIFY(!guidance.hintPulses());
            QCOMPARE(guidance.heartbeat(), Guidance::Loop::running);
            QTest::qWait(50);
            hint.count = 0;
            QTest::qWait(200);
            QCOMPARE(hint.count, 0);
            QCOMPARE(card.count, 0);
        }
        Animations::setEnabled(false);
    }

    void theGuideShowsOnceAtOpening()
    {
        Store store;
        GemKeeper::gems.set(20);
        {
            Window window(openingOf(helloChallenge()));
            QTRY_VERIFY(window.overlay<GuideDialogOverlay>());
            QVERIFY(window.screen->state().guidance().hintPulses());
            window.click("understoodButton");
            QTRY_VERIFY(!window.overlay<GuideDialogOverlay>());
        }
        Window again(openingOf(helloChallenge()));
        QTest::qWait(50); // time to show, had it shown twice
        QVERIFY(!again.overlay<GuideDialogOverlay>());
    }
};

QTEST_MAIN(TestGuidanceSync)
#include "test_guidance_sync.moc"
