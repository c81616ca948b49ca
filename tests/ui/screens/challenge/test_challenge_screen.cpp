/*
 * Drives a shown ChallengeScreen through the challenge_test::Window fixture, finding widgets by
 * object name and acting with simulated mouse clicks, keys and accessibility actions. Edits go
 * through the screen's state, editor or document, and the checks then read the bottom bar, the
 * console pane, the code view or the overlays. Widgets follow the state only after events are
 * processed, so most checks wait with QTRY. initTestCase runs before every slot: it turns
 * animations off and the long-press delay down to 40 ms, so layouts settle at once and a held
 * press starts a drag quickly.
 */
#include "challenge_fixture.h"
#include "support/block_builders.h"
#include "ui/canvases/blocks/blocks_canvas.h"
#include "ui/canvases/palette/palette_canvas.h"
#include "ui/canvases/world/data_panel.h"
#include "ui/canvases/world/turtle_canvas.h"
#include "ui/kit/animations.h"
#include "ui/kit/drag_controller.h"
#include "ui/kit/overlay.h"
#include "ui/kit/press_gesture.h"
#include "ui/kit/window_root.h"
#include "ui/screens/challenge/challenge_screen.h"
#include "ui/screens/challenge/console/console_pane.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <cmath>

using namespace zemarill;
using namespace zemarill::testing;
using challenge_test::Window;

namespace {

// An opening with an empty content pack and no challenge, which the screen shows in free mode with
// the full bottom bar.
ChallengeOpening freeMode()
{
    ChallengeOpening opening;
    opening.pack = std::make_shared<const ContentPack>();
    opening.title = QStringLiteral("Modo libre");
    return opening;
}


} // namespace

class TestChallengeScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Animations::setEnabled(false);
        PressGesture::setLongPressDelay(std::chrono::milliseconds(40));
    }

    void theBottomBarFollowsTheProgram()
    {
        Window window(freeMode());
        // With an empty program, run and copy are disabled.
        auto *run = window.find<QPushButton>("runButton");
        QVERIFY(run && !run->isEnabled());
        QVERIFY(!window.find<QToolButton>("copyButton")->isEnabled());
        QCOMPARE(window.find<QToolButton>("shareButton")->accessibleName(), QStringLiteral("Compartir con la comunidad"));

        // Adding a block must enable run and copy and fill the code view with the program's text.
        window.screen->state().editor().appendAtEnd(statement(QStringLiteral("print(\"hola\")"), 0));
        QTRY_VERIFY(window.find<QPushButton>("runButton")->isEnabled());
        QVERIFY(window.find<QToolButton>("copyButton")->isEnabled());
        QCOMPARE(window.screen->console().codeView().toPlainText(), QStringLiteral("print(\"hola\")"));

        // "Limpiar" is always enabled and empties the program at once.
        QWidget *clear = window.find("clearButton");
        QVERIFY(clear->isEnabled());
        QTest::mouseClick(clear, Qt::LeftButton, {}, clear->rect().center());
        QVERIFY(window.screen->state().document().isEmpty());
        QTRY_VERIFY(!window.find<QPushButton>("runButton")->isEnabled());
        // The empty program's code view shows the placeholder comment.
        QCOMPARE(window.screen->console().codeView().toPlainText(), QStringLiteral("# Arrastra bloques al lienzo…"));
    }

    // An edit changes the bar's buttons in place: the focused one keeps the keyboard focus, and
    // assistive technology finds the same control still focused.
    void aFocusedBarButtonKeepsItsFocusThroughAnEdit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Copiar código") << QStringLiteral("copyButton");
        QTest::newRow("Experimento") << QStringLiteral("experimentButton");
        QTest::newRow("Ejecutar") << QStringLiteral("runButton");
    }

    void aFocusedBarButtonKeepsItsFocusThroughAnEdit()
    {
        QFETCH(QString, name);
        Window window(freeMode());
        window.activate();
        BlockEditor &editor = window.screen->state().editor();
        editor.appendAtEnd(statement(QStringLiteral("print(\"hola\")"), 0));
        // A QPointer turns null if the widget is destroyed, so the later checks can tell a button
        // updated in place from a rebuilt one.
        QPointer<QWidget> button = window.root.findChild<QWidget *>(name);
        QTRY_VERIFY(button->isEnabled());
        // Tab walks the bar from "Limpiar" to the button.
        window.find("clearButton")->setFocus(Qt::TabFocusReason);
        // The loop also stops at the back button, so it ends even if the button is never reached,
        // instead of tabbing forever.
        while (QApplication::focusWidget() != button && QApplication::focusWidget() != window.find("backButton"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button.data());

        editor.appendAtEnd(statement(QStringLiteral("print(\"adiós\")"), 0));
        // Once the second line shows in the code view, the edit has gone through.
        QTRY_COMPARE(window.screen->console().codeView().toPlainText(), QStringLiteral("print(\"hola\")\nprint(\"adiós\")"));
        QVERIFY(button);
        // The same object is still found under the name, so it was changed in place.
        QCOMPARE(window.root.findChild<QWidget *>(name), button.data());
        QCOMPARE(QApplication::focusWidget(), button.data());
        QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(button);
        QVERIFY(shown->state().focused);
        // The root's accessible focus child is that same interface, so assistive technology sees
        // the focus unchanged.
        QCOMPARE(QAccessible::queryAccessibleInterface(&window.root)->focusChild(), shown);
    }

    // "Limpiar" is a button to assistive technology, named, and its press empties the program.
    void limpiarIsPressedByAssistiveTechnology()
    {
        Window window(freeMode());
        window.screen->state().editor().appendAtEnd(statement(QStringLiteral("print(\"hola\")"), 0));
        QAccessibleInterface *clear = QAccessible::queryAccessibleInterface(window.find("clearButton"));
        QCOMPARE(clear->role(), QAccessible::Button);
        QCOMPARE(clear->text(QAccessible::Name), QStringLiteral("Limpiar"));
        QVERIFY(clear->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // A press through the action interface, with no mouse event, must still empty the program.
        clear->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(window.screen->state().document().isEmpty());
    }

    // On the secret zone's dark screen a scroll bar is dark too: no light track stands out.
    void theSecretZonesScrollBarsAreDark()
    {
        ChallengeOpening opening = freeMode();
        opening.challenge = std::make_shared<const Challenge>();
        opening.isSecretZone = true;
        Window window(std::move(opening));
        // Forty statements overflow the workspace, so its vertical scroll bar shows.
        for (int i = 0; i < 40; ++i)
            window.screen->state().editor().appendAtEnd(statement(QStringLiteral("print(%1)").arg(i), 0));
        const QScrollBar *bar = window.find<QScrollArea>("workspaceScroll")->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible());
        // The grab may have more pixels than the widget, so each widget point is scaled into the
        // image.
        const QImage shot = window.root.grab().toImage();
        const QRect area(bar->mapTo(&window.root, QPoint(0, 0)), bar->size());
        int light = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                light += QColor(shot.pixel(x * shot.width() / window.root.width(), y * shot.height() / window.root.height())).lightness() > 200;
        }
        // Fewer than one pixel in twenty may have lightness above 200: a 10 × 400 bar of 4000
        // pixels allows at most 199.
        QVERIFY2(light * 20 < area.width() * area.height(), qPrintable(QString::number(light)));
    }

    void challengeModeHasOnlyTheRunButtonAndTheHint()
    {
        ChallengeOpening opening = freeMode();
        opening.challenge = std::make_shared<const Challenge>();
        Window window(std::move(opening));
        // Unlike free mode, run is enabled with no blocks, and copy, pause and share are not
        // created at all.
        QVERIFY(window.find<QPushButton>("runButton")->isEnabled()); // also on an empty workspace
        QVERIFY(!window.find("copyButton") && !window.find("pauseButton") && !window.find("shareButton"));
        QCOMPARE(window.find<QToolButton>("hintButton")->toolTip(), QStringLiteral("Pedir una pista (15 💎)"));
    }

    void theConsolePaneStandsBesideFrom760AndBetweenBelow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("beside");
        // The pane stands beside the workspace card at a width of 760 and below it at 759.
        QTest::newRow("759") << 759 << false;
        QTest::newRow("760") << 760 << true;
    }

    void theConsolePaneStandsBesideFrom760AndBetweenBelow()
    {
        QFETCH(int, width);
        QFETCH(bool, beside);
        Window window(freeMode(), {width, 720});
        // Only showConsole is set; the pane appears after layout, hence the wait.
        ChallengeScreenState::ConsoleFlags flags;
        flags.showConsole = true;
        window.screen->state().setConsoleFlags(flags);
        QTRY_VERIFY(window.screen->console().isVisible());
        QCOMPARE(window.screen->isWide(), beside);
        const QRect card = window.find("workspaceCard")->geometry();
        const QRect pane = window.screen->console().geometry();
        if (beside) {
            // Beside, the pane starts right of the card and is taller than it; below, it lies
            // under the card and above the palette.
            QVERIFY(pane.left() >= card.right());
            QVERIFY(pane.height() > card.height());
        } else {
            QVERIFY(pane.top() >= card.bottom());
            QVERIFY(window.screen->paletteArea().geometry().top() >= pane.bottom());
        }
    }

    // The compact pane's body is as tall as the table gives it, the turtle view's speed row and
    // its gap coming on top, in a narrow window tall enough that the palette keeps its row.
    void theCompactPaneGivesItsBodyItsHeight_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("height");
        QTest::newRow("turtle world") << "turtleButton" << "turtleCanvas" << 130;
        QTest::newRow("data panel") << "dataButton" << "dataPanel" << 260;
        QTest::newRow("code") << "terminalButton" << "codeView" << 120;
    }

    void theCompactPaneGivesItsBodyItsHeight()
    {
        QFETCH(QString, button);
        QFETCH(QString, body);
        QFETCH(int, height);
        // A width of 700 is under 760, so the pane is compact; a height of 900 leaves the palette
        // its row.
        Window window(challenge_test::openingOf(nullptr), {700, 900});
        auto *toggle = window.root.findChild<QAbstractButton *>(button);
        QVERIFY(toggle);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QTRY_VERIFY(window.screen->console().isVisible());
        QVERIFY(!window.screen->isWide());
        QWidget *shown = nullptr;
        // Each toggle shows a different body widget, reached here through the screen's accessors.
        if (body == u"turtleCanvas")
            shown = &window.screen->worldSync().turtleCanvas();
        else if (body == u"dataPanel")
            shown = &window.screen->worldSync().dataPanel();
        else
            shown = &window.screen->console().codeView();
        QTRY_VERIFY(shown->isVisible());
        // The body's height must settle at the row's value.
        QTRY_COMPARE(shown->height(), height);
        // Nothing of the pane is pushed out of it.
        QVERIFY(window.screen->console().rect().contains(shown->geometry()));
    }

    // An edit changes only its lines of the code view, which keeps its place.
    void theCodeViewKeepsItsScrollAndChangesOnlyTheEditedLines()
    {
        Window window(challenge_test::openingOf(nullptr), {700, 720});
        WorkspaceDocument &document = window.screen->state().document();
        // Forty print blocks are set at once, one code line each.
        BlockList program;
        for (int i = 0; i < 40; ++i)
            program.push_back(challenge_test::printing(QString::number(i)));
        document.replaceAll(program);
        QTest::mouseClick(window.root.findChild<QAbstractButton *>(QStringLiteral("terminalButton")), Qt::LeftButton);
        QPlainTextEdit &code = window.screen->console().codeView();
        QTRY_VERIFY(code.isVisible());
        QTRY_COMPARE(code.document()->blockCount(), 40);
        QScrollBar *bar = code.verticalScrollBar();
        QVERIFY(bar->maximum() > 10);
        // The scroll place is taken in the middle; the edits below must not move it.
        bar->setValue(bar->maximum() / 2);
        const int place = bar->value();
        // contentsChange carries the position and the removed and added counts, so the spy sees
        // what each edit rewrote.
        QSignalSpy changes(code.document(), &QTextDocument::contentsChange);

        // A tap on the palette's print chip appends a block: one line more at the end.
        auto *palette = window.root.findChild<PaletteCanvas *>();
        // The first chip with a block-definition payload is taken as the print chip.
        const std::vector<PaletteCanvas::ChipPlace> chips = palette->chipPlaces();
        const auto print = std::find_if(chips.begin(), chips.end(), [](const PaletteCanvas::ChipPlace &chip) {
            return std::holds_alternative<BlockDefPtr>(chip.payload);
        });
        QVERIFY(print != chips.end());
        QTest::mouseClick(palette, Qt::LeftButton, {}, print->rect.center());
        QTRY_COMPARE(code.document()->blockCount(), 41);
        QCOMPARE(code.toPlainText(), window.screen->state().codeText());
        QCOMPARE(bar->value(), place);
        QCOMPARE(changes.size(), 1);
        const int lastLine = code.document()->findBlockByNumber(39).position();
        QVERIFY(changes.front().at(0).toInt() >= lastLine);

        // Filling a hole in the middle rewrites that line alone.
        changes.clear();
        // Block 20's first hole gets a string literal, so its line turns from "print(20)" into
        // "print(\"veinte\")".
        document.setHoleValue(program[20], 0, QStringLiteral("\"veinte\""));
        QTRY_COMPARE(changes.size(), 1);
        const QTextBlock line = code.document()->findBlockByNumber(20);
        QCOMPARE(line.text(), QStringLiteral("print(\"veinte\")"));
        QCOMPARE(changes.front().at(0).toInt(), line.position());
        // The change removes just the old line's 9 characters, "print(20)", at that line's
        // position.
        QCOMPARE(changes.front().at(1).toInt(), int(QStringLiteral("print(20)").size()));
        QCOMPARE(bar->value(), place);
    }

    void closingTheScreenDuringADragEndsItQuietly()
    {
        // The sound callbacks ignore music and record each effect, so the test can tell whether
        // anything played.
        std::vector<Sfx> sounds;
        ChallengeOpening opening = freeMode();
        WindowRoot root;
        root.resize(1280, 720);
        // A page under the screen keeps the stack non-empty once the screen is closed.
        root.pages().push(std::make_unique<Page>());
        auto pushed = std::make_unique<ChallengeScreen>(
            std::move(opening), ChallengeScreenState::Sound{[](MusicTrack) {}, [&sounds](Sfx effect) { sounds.push_back(effect); }});
        QPointer<ChallengeScreen> screen = pushed.get();
        root.pages().push(std::move(pushed));
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        const PlacedBlockPtr block = screen->state().document().appendAtEnd(statement(QStringLiteral("pass"), 0));
        BlocksCanvas *canvas = screen->canvas();
        QVERIFY(canvas);
        // The press point lies a little inside the block's top-left corner, so the press lands on
        // the block.
        const QPoint press = canvas->rectOfBlock(*block)->topLeft().toPoint() + QPoint(6, 14);
        QTest::mousePress(canvas, Qt::LeftButton, {}, press);
        // The held press starts a drag after the 40 ms long-press delay.
        QTRY_VERIFY(root.drags().isDragging());
        // Sounds from the drag start are dropped, so only sounds after the close are checked.
        sounds.clear();

        root.pages().close(screen);
        QVERIFY(!root.drags().isDragging()); // the source went away with its page
        // Releasing afterwards must neither drop the block nor play a sound.
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, press);
        // The screen object goes away only once events run, so the pointer is awaited.
        QTRY_VERIFY(!screen);
        QVERIFY(sounds.empty());
    }

    void continuarClosesASolvedScreen()
    {
        ChallengeOpening opening = freeMode();
        opening.challenge = std::make_shared<const Challenge>();
        Window window(std::move(opening));
        QPointer<ChallengeScreen> screen = window.screen;
        // Marking the challenge solved turns run into "Continuar" once the bar updates.
        screen->state().markSolved();
        QTRY_COMPARE(window.find<QPushButton>("runButton")->text(), QStringLiteral("Continuar"));
        QTest::mouseClick(window.find<QPushButton>("runButton"), Qt::LeftButton);
        // The click pops the page at once, leaving the base page; the widget itself goes later.
        QCOMPARE(window.root.pages().depth(), 1);
        QTRY_VERIFY(!screen);
    }

    void backClosesTheScreenAtAnyTime()
    {
        Window window(freeMode());
        QPointer<ChallengeScreen> screen = window.screen;
        ChallengeScreenState &state = screen->state();
        QSignalSpy closing(&state, &ChallengeScreenState::closing);
        QTest::mouseClick(window.find<QToolButton>("backButton"), Qt::LeftButton);
        // Back emits closing exactly once and pops the page at once.
        QCOMPARE(closing.count(), 1);
        QCOMPARE(window.root.pages().depth(), 1);
        QTRY_VERIFY(!screen);
    }

    void aTappedHoleIsTypedWithTheFunctionReferenceAtHand()
    {
        Window window(freeMode());
        // The function reference given here closes at once with "len({0})", as if the learner had
        // chosen it.
        window.screen->setFunctionReference([](const std::function<void(std::optional<QString>)> &closed) {
            closed(QStringLiteral("len({0})"));
        });
        window.screen->state().editor().appendAtEnd(statement(QStringLiteral("print({0})"), 1));
        const PlacedBlockPtr say = window.screen->state().document().blocks().front();
        // The hole has a rect only after layout, hence the wait before tapping it.
        QTRY_VERIFY(window.screen->canvas()->holeRect(*say, 0));
        QTest::mouseClick(window.screen->canvas(), Qt::LeftButton, {},
                          window.screen->canvas()->holeRect(*say, 0)->center().toPoint());
        // The tap opens the hole's picker; its type option opens the typing dialog, whose
        // showFunctions opens the reference and whose doneTyping stores the value.
        auto *typeIt = window.root.findChild<QPushButton *>(QStringLiteral("pickerType"));
        QVERIFY(typeIt);
        QTest::mouseClick(typeIt, Qt::LeftButton);
        QTRY_VERIFY(window.root.findChild<QPushButton *>(QStringLiteral("showFunctions")));
        QTest::mouseClick(window.root.findChild<QPushButton *>(QStringLiteral("showFunctions")), Qt::LeftButton);
        QTest::mouseClick(window.root.findChild<QPushButton *>(QStringLiteral("doneTyping")), Qt::LeftButton);
        QTRY_COMPARE(say->renderedValue(0), RenderedText(QStringLiteral("len({0})")));
    }

    // Closed by Escape, the function reference gives the keys back to the typing dialog's field:
    // what the learner types next, and Return, reach it.
    void theTypingDialogTakesTheKeysBackAfterTheFunctionReference()
    {
        Window window(freeMode());
        window.activate();
        window.screen->state().editor().appendAtEnd(statement(QStringLiteral("print({0})"), 1));
        const PlacedBlockPtr say = window.screen->state().document().blocks().front();
        QTRY_VERIFY(window.screen->canvas()->holeRect(*say, 0));
        QTest::mouseClick(window.screen->canvas(), Qt::LeftButton, {},
                          window.screen->canvas()->holeRect(*say, 0)->center().toPoint());
        QTRY_VERIFY(window.root.findChild<QPushButton *>(QStringLiteral("pickerType")));
        QTest::mouseClick(window.root.findChild<QPushButton *>(QStringLiteral("pickerType")), Qt::LeftButton);
        QTRY_VERIFY(window.root.findChild<QPushButton *>(QStringLiteral("showFunctions")));
        auto *field = window.root.findChild<QLineEdit *>(QStringLiteral("typedValue"));
        // The typing dialog's field holds the focus before the reference opens.
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QTest::mouseClick(window.root.findChild<QPushButton *>(QStringLiteral("showFunctions")), Qt::LeftButton);
        // Another overlay now lies on top of the typing dialog.
        QTRY_VERIFY(window.root.topOverlay() && window.root.topOverlay()->objectName() != u"typeValue");
        // Escape goes to whatever holds the focus, or to the root when nothing does.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window.root, Qt::Key_Escape);
        QTRY_COMPARE(window.root.topOverlay()->objectName(), QStringLiteral("typeValue"));
        QTRY_COMPARE(QApplication::focusWidget(), field);
        // The typed keys and Return go to the focused field, and its text becomes the hole's
        // value.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("edad"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(say->renderedValue(0), RenderedText(QStringLiteral("edad")));
    }

    // An empty drop-down shows its first option, framed in red as a hole still to fill; the menu
    // ticks that option, and choosing it stores it and takes the red away.
    void aDropDownHoleIsChosenFromItsMenu()
    {
        Window window(freeMode());
        // A copy of a two-hole statement, whose second hole becomes a drop-down of two options.
        BlockDef colour = *statement(QStringLiteral("{0}.color({1})"), 2, QStringLiteral("tortuga"));
        colour.slotDefs[1] = dropdownSlot({QStringLiteral("\"red\""), QStringLiteral("\"blue\"")});
        window.screen->state().editor().appendAtEnd(std::make_shared<const BlockDef>(std::move(colour)));
        const PlacedBlockPtr block = window.screen->state().document().blocks().front();
        // Empty, as a challenge's faulty start may leave it.
        window.screen->state().document().setHoleValue(block, 1, std::monostate());
        // The hole needs a rect, which comes after layout, before it can be tapped or its border
        // read.
        QTRY_VERIFY(window.screen->canvas()->holeRect(*block, 1));
        const auto tap = [&] {
            QTest::mouseClick(window.screen->canvas(), Qt::LeftButton, {},
                              window.screen->canvas()->holeRect(*block, 1)->center().toPoint());
        };
        // The hole's border, just inside its left edge halfway down.
        const auto border = [&] {
            const QRectF hole = *window.screen->canvas()->holeRect(*block, 1);
            const QImage image = window.screen->canvas()->grab().toImage();
            // ceil keeps the sample on the hole's first whole pixel column, where the border is
            // drawn.
            return image.pixelColor(int(std::ceil(hole.left())), int(hole.center().y()));
        };
        // The alert colour, which the empty hole's border must match exactly.
        const QColor alert = QColor::fromRgba(0xFFFF4B4B);
        QCOMPARE(border(), alert);
        tap();
        QTRY_VERIFY(window.root.findChild<QPushButton *>(QStringLiteral("menuOption0")));
        // The menu opens with the focus on its first option.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("menuOption0"));
        QTest::mouseClick(window.root.findChild<QPushButton *>(QStringLiteral("menuOption0")), Qt::LeftButton);
        QTRY_COMPARE(block->values()[1], SlotValue(QStringLiteral("\"red\"")));
        QTRY_VERIFY(!window.root.topOverlay());
        // Once filled, the hole's border turns white.
        QTRY_COMPARE(border(), QColor(Qt::white));
        tap();
        QTRY_VERIFY(window.root.topOverlay());
        // The second option is looked up inside the top overlay, the reopened menu.
        QTest::mouseClick(window.root.topOverlay()->findChild<QPushButton *>(QStringLiteral("menuOption1")), Qt::LeftButton);
        QTRY_COMPARE(block->values()[1], SlotValue(QStringLiteral("\"blue\"")));
    }
};

QTEST_MAIN(TestChallengeScreen)
#include "test_challenge_screen.moc"
