/*
 * Tests how a challenge screen's run stays in step with its widgets: input fields, terminal
 * trimming and scrolling, pausing and stepping, the turtle world and data views, the edge sheet,
 * copying and bar focus. Each test builds a Window, which opens the screen over a home page and
 * loads a program from block lines. It then drives the screen through the bottom bar's buttons or
 * the run controller. It waits for the run to end and compares the terminal's line texts, ending
 * in the `finished` or `stopped` line. Waits poll, because runs and widget changes finish after
 * the click that starts them.
 */
#include "challenge_fixture.h"
#include "support/fake_clipboard.h"
#include "support/program_from_lines.h"
#include "ui/canvases/blocks/blocks_canvas.h"
#include "ui/canvases/world/data_panel.h"
#include "ui/canvases/world/turtle_canvas.h"
#include "ui/kit/animations.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/window_root.h"
#include "ui/screens/challenge/challenge_screen.h"
#include "ui/screens/challenge/console/console_pane.h"
#include "ui/screens/challenge/console/paused_badge.h"
#include "ui/screens/challenge/run/terminal_lines.h"
#include "ui/screens/challenge/console/terminal_view.h"
#include "ui/screens/challenge/console/turtle_world_sheet.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace zemarill;
using zemarill::testing::FakeClipboard;
using zemarill::testing::program;

namespace {

// Milliseconds allowed for any wait on a run, such as an input field showing or a run ending.
constexpr int patience = 10000;

// Builds an opening with an empty content pack. A null challenge opens the screen outside
// challenge mode, while a real one turns challenge mode on, as the last test shows.
ChallengeOpening openingWith(ChallengePtr challenge)
{
    // Only the pack and the challenge are set; every other member keeps its default.
    ChallengeOpening opening;
    opening.pack = std::make_shared<const ContentPack>();
    opening.challenge = std::move(challenge);
    return opening;
}

// The challenge screen in a window, over a home page, holding a program.
struct Window : challenge_test::Window {
    // Activates the window before loading the program, so the document is replaced on a screen
    // that is already up and every view follows the change.
    explicit Window(const QStringList &lines, ChallengePtr challenge = nullptr)
        : challenge_test::Window(openingWith(std::move(challenge)))
    {
        activate();
        state().document().replaceAll(*program(lines));
    }

    // State, run controller and terminal view are fetched anew on each call, so they always
    // reflect the live screen.
    ChallengeScreenState &state() const { return screen->state(); }
    RunController &run() const { return state().run(); }
    TerminalView &terminal() const { return screen->console().terminal(); }

    // Presses a control of the bottom bar, which follows every change of the screen.
    void press(const char *name)
    {
        // The bar may rebuild its buttons when the screen changes, so the button is looked up
        // again after the wait rather than kept from an earlier call.
        QTRY_VERIFY(find<QAbstractButton>(name) && find<QAbstractButton>(name)->isEnabled());
        QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton);
    }

    // Returns the terminal's input field once it is visible and differs from `notThis`, or null
    // after `patience` ms. Passing the previous field makes the caller wait for the field of the
    // next request rather than get the old one back.
    QLineEdit *waitForField(const QLineEdit *notThis = nullptr) const
    {
        QLineEdit *field = nullptr;
        const auto fresh = [&] {
            field = terminal().inputField();
            return field && field != notThis && field->isVisible();
        };
        if (!QTest::qWaitFor(fresh, patience))
            return nullptr;
        return field;
    }

    // Reads the line texts from the run controller's terminal model rather than the view, so
    // trimmed and notice lines appear exactly as stored.
    QStringList lines() const
    {
        QStringList texts;
        for (qsizetype i = 0; i < run().terminal().size(); ++i)
            texts << run().terminal().at(i).text;
        return texts;
    }
};

// End lines the run appends to the terminal, one when it is stopped and one when the program
// finishes.
const QString stopped = QStringLiteral("— ejecución detenida —");
const QString finished = QStringLiteral("— programa terminado —");

} // namespace

// Each slot builds its own window, so no test depends on state left by another.
class TestRunSync : public QObject {
    Q_OBJECT
private slots:
    // With animations off, sheets, badges and views change visibility at once, so the waits only
    // cover the run's own timing.
    void initTestCase() { Animations::setEnabled(false); }

    void inputIsTypedIntoAFreshFocusedFieldPerRequest()
    {
        // The answer to each `input` is echoed as "> " plus the text, and the last block prints
        // the two answers joined.
        Window window({"{0} = input({1}) | a | 'a? '", "{0} = input({1}) | b | 'b? '", "print({0}) | a + b"});
        window.press("runButton");
        QTRY_VERIFY(window.terminal().isVisible());
        QLineEdit *first = window.waitForField();
        QVERIFY(first);
        QTRY_VERIFY(first->hasFocus());
        QVERIFY(first->text().isEmpty());
        // Pressing Return on an empty field still answers, and the echo is just "> ".
        QTest::keyClick(first, Qt::Key_Return); // an empty answer
        QCOMPARE(window.lines(), QStringList{"> "});

        // The second request must bring a new field widget, focused and empty, not the first one
        // reused.
        QLineEdit *second = window.waitForField(first);
        QVERIFY(second);
        QTRY_VERIFY(second->hasFocus());
        QVERIFY(second->text().isEmpty());
        QTest::keyClicks(second, QStringLiteral("xy"));
        QTest::keyClick(second, Qt::Key_Enter);
        QTRY_VERIFY_WITH_TIMEOUT(!window.state().runFlags().isRunning, patience);
        // The sum of an empty string and "xy" is printed as "xy", followed by the end line.
        QCOMPARE(window.lines(), (QStringList{"> ", "> xy", "xy", finished}));
        // Once the run is over, no input field is left in the terminal.
        QTRY_VERIFY(!window.terminal().inputField());
    }

    void aPastedAnswerIsTakenWhole()
    {
        Window window({"{0} = input({1}) | a | '?'", "print({0}) | len(a)"});
        window.press("runButton");
        QLineEdit *field = window.waitForField();
        QVERIFY(field);
        // 40,000 characters go through the real application clipboard and Ctrl+V, and the echo and
        // `len` show that none were cut.
        const QString answer(40'000, u'a');
        QGuiApplication::clipboard()->setText(answer);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!window.state().runFlags().isRunning, patience);
        QCOMPARE(window.lines(), (QStringList{"> " + answer, "40000", finished}));
    }

    // The four-block program that prints ever longer texts: the terminal keeps only their newest
    // characters, and says how many went.
    void aProgramPrintingEverLongerTextsKeepsTheTerminalBounded()
    {
        // The loop runs 600 times, adding 2000 stars to `s` each time and printing it, so the last
        // line holds 600 × 2000 = 1,200,000 stars.
        Window window({"{0} = {1} | s | ''", "for {0} in range({1}): | i | 600",
                       QStringLiteral("  {0} = {1} | s | s + '%1'").arg(QString(2000, u'*')), "  print({0}) | s"});
        window.press("runButton");
        // Printing over a million characters takes longer, so this wait allows four times
        // `patience`.
        QTRY_VERIFY_WITH_TIMEOUT(!window.state().runFlags().isRunning, 4 * patience);
        const TerminalLines &terminal = window.run().terminal();
        // The stored character count may run over the kept amount only by the trim margin, never
        // more.
        QVERIFY(terminal.charCount() <= TerminalLines::keptChars + TerminalLines::trimMargin);
        // Skipping the notice lines leaves the newest `keptChars` stars of the last print, then
        // the end line.
        QCOMPARE(window.lines().mid(terminal.noticeCount()), (QStringList{QString(TerminalLines::keptChars, u'*'), finished}));
        // The first 599 printed lines are dropped whole, and a notice counts them.
        QCOMPARE(window.lines().front(), QStringLiteral("… 599 líneas anteriores no se muestran"));
        // The expected 200000 and the kept tail together make up the 1,200,000 stars of the last
        // print.
        QCOMPARE(window.lines()[1], QStringLiteral("… 200000 caracteres anteriores de la línea siguiente no se muestran"));
        QVERIFY(window.terminal().isVisible());
        // The trimmed text is still long enough to scroll.
        QVERIFY(window.terminal().verticalScrollBar()->maximum() > 0);
    }

    void theTurtleViewsButtonStopsARunThatWaitsForInput()
    {
        Window window({"{0} = Turtle() | t", "{0} = input({1}) | a | '?'", "print({0}) | 'respondido'"});
        window.press("runButton");
        QVERIFY(window.waitForField());
        // Showing the turtle view goes through the console flags, not a button, while the run
        // waits for input.
        ChallengeScreenState::ConsoleFlags flags = window.state().consoleFlags();
        flags.showTurtle = true;
        window.state().setConsoleFlags(flags);
        QTRY_VERIFY(window.find("stopOrResetButton") && window.find("stopOrResetButton")->isVisible());
        auto *stop = window.find<QToolButton>("stopOrResetButton");
        // While a run goes on, the turtle view's control reads "Detener tortuga" and the speed row
        // is shown.
        QCOMPARE(stop->text(), QStringLiteral("Detener tortuga"));
        QVERIFY(window.find("speedRow")->isVisible());
        // Stopping from the turtle view must also close the pending input request and end the run
        // with only the stopped line.
        QTest::mouseClick(stop, Qt::LeftButton);
        QTRY_VERIFY(!window.terminal().inputField());
        QTRY_VERIFY_WITH_TIMEOUT(!window.state().runFlags().isRunning, patience);
        QCOMPARE(window.lines(), QStringList{stopped});
        // Stopping clears the run's turtles, and the control then turns into a reset.
        QVERIFY(window.run().turtles()->empty());
        QTRY_COMPARE(window.find<QToolButton>("stopOrResetButton")->text(), QStringLiteral("Reiniciar tortuga"));
    }

    // Typing answers a question the learner sees: a request made while the turtle world or the
    // data panel shows brings up the terminal, and the answer gives that view back.
    void anInputRequestBringsUpTheTerminal_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("turtle world") << "turtleButton";
        QTest::newRow("data panel") << "dataButton";
    }

    void anInputRequestBringsUpTheTerminal()
    {
        QFETCH(QString, button);
        Window window({"{0} = Turtle() | t", "{0} = input({1}) | a | '¿lados? '", "print({0}) | a"});
        window.press(button.toLatin1().constData());
        // The cast gives both arms of the conditional the common type `QWidget &`.
        QWidget &world = button == u"turtleButton" ? static_cast<QWidget &>(window.screen->worldSync().turtleCanvas())
                                                    : window.screen->worldSync().dataPanel();
        QTRY_VERIFY(world.isVisible());
        window.press("runButton");
        QLineEdit *field = window.waitForField();
        QVERIFY(field);
        // As soon as the field shows, the world view it replaced is hidden.
        QVERIFY(!world.isVisible());
        QTRY_VERIFY(field->hasFocus());
        // Keys go to whatever has focus, which checks that focus really moved to the field.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!window.state().runFlags().isRunning, patience);
        QCOMPARE(window.lines(), (QStringList{"> 5", "5", finished}));
        // After the answer and the end of the run, the view shown before comes back.
        QTRY_VERIFY(world.isVisible());
    }

    void limpiarDuringARunEndsItAndShowsTheCode_data()
    {
        QTest::addColumn<QStringList>("lines");
        // One row clears while the run waits for input, the other while an endless loop keeps
        // printing.
        QTest::newRow("waiting for input") << QStringList{"print({0}) | 'antes'", "{0} = input({1}) | a | '?'"};
        QTest::newRow("printing") << QStringList{"while {0}: | True", "  print({0}) | 'otra'"};
    }

    void limpiarDuringARunEndsItAndShowsTheCode()
    {
        QFETCH(QStringList, lines);
        Window window(lines);
        window.press("runButton");
        // Clearing only after some output exists makes sure the run is under way when it is
        // cleared.
        QTRY_VERIFY(!window.lines().isEmpty());
        QWidget *clear = window.find("clearButton");
        // The click lands on the button's centre.
        QTest::mouseClick(clear, Qt::LeftButton, {}, clear->rect().center());
        QTRY_VERIFY(!window.terminal().inputField());
        QTRY_VERIFY_WITH_TIMEOUT(!window.state().runFlags().isRunning, patience);
        QTRY_VERIFY(window.screen->console().codeView().isVisible());
        QVERIFY(!window.terminal().isVisible());
        // The emptied terminal stays empty: no end line, so no link to it.
        QTest::qWait(2 * int(RunController::displayFrame.count())); // two frames, in which a late line would show
        QCOMPARE(window.lines(), QStringList{});
        QVERIFY(!window.find<QPushButton>("consoleToggle")->isVisible());
    }

    void pausingShowsTheBadgeAndSteppingScrollsToTheBlock()
    {
        // A `while True` loop with thirty increment blocks makes the workspace taller than its
        // view, so stepping has to scroll.
        QStringList lines{"{0} = {1} | i | 0", "while {0}: | True"};
        for (int i = 0; i < 30; ++i)
            lines << QStringLiteral("  {0} += {1} | i | 1");
        Window window(lines);
        // Block 1 is the `while`, and its children are the thirty increments that stepping may
        // land on.
        const BlockList body = window.state().document().blocks()[1]->children;
        const BlocksCanvas *canvas = window.screen->canvas();
        QVERIFY(canvas);

        window.press("runButton");
        // Waiting 30 ms lets the run enter the loop before it is paused.
        QTest::qWait(30); // into the loop, which shows nothing outside
        window.press("pauseButton");
        QVERIFY(window.state().runFlags().isPaused);
        auto *badge = window.find<PausedBadge>("pausedBadge");
        QTRY_VERIFY(badge->isVisible());
        const QWidget *card = window.find("workspaceCard");
        // `topRight()` is one pixel left of the right edge, so a badge inset by `inset` from the
        // card's top-right corner sits at x = width − 1 − inset.
        QCOMPARE(badge->geometry().topRight(), QPoint(card->width() - 1 - PausedBadge::inset, PausedBadge::inset));
        // The badge lets mouse clicks through to the blocks beneath it.
        QVERIFY(badge->testAttribute(Qt::WA_TransparentForMouseEvents));

        const QScrollBar *bar = window.screen->workspaceScroll().verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        const int viewport = window.screen->workspaceScroll().viewport()->height();
        for (int step = 0; step < 3; ++step) {
            // Each step must settle, with `isStepping` back to false, before the shown block and
            // the scroll are checked.
            window.press("stepLineButton");
            QTRY_VERIFY(!window.state().runFlags().isStepping);
            const PlacedBlockPtr shown = window.run().stepBlock();
            QVERIFY(std::find(body.begin(), body.end(), shown) != body.end());
            const int middle = int(canvas->rectOfBlock(*shown)->center().y());
            // The expected scroll puts the block's middle at the middle of the view, clamped to
            // the bar's range, with one pixel of rounding allowed.
            const int centred = std::clamp(middle - viewport / 2, bar->minimum(), bar->maximum());
            QTRY_VERIFY2(std::abs(bar->value() - centred) <= 1, qPrintable(QString::number(bar->value())));
        }

        // The same button resumes the run, which hides the badge and clears the step block.
        window.press("pauseButton"); // "Reanudar"
        QTRY_VERIFY(!badge->isVisible());
        QVERIFY(!window.run().stepBlock());
        // The endless loop is ended directly, and the wait ensures the run is over before the
        // window is destroyed.
        window.run().endRun();
        QTRY_VERIFY_WITH_TIMEOUT(!window.state().runFlags().isRunning, patience);
    }

    void theCentredScrollStaysWithinTheRange_data()
    {
        QTest::addColumn<QRect>("box");
        QTest::addColumn<int>("value");
        // Values assume a viewport 200 high and a range of 0 to 1000. The box's middle is 500 +
        // 40/2 = 520, and 520 − 100 gives 420.
        QTest::newRow("middle") << QRect(0, 500, 10, 40) << 420;
        // 10 + 20 − 100 = −70, which is clamped to 0.
        QTest::newRow("near the top") << QRect(0, 10, 10, 40) << 0;
        // 1990 + 20 − 100 = 1910, which is clamped to the maximum 1000.
        QTest::newRow("near the end") << QRect(0, 1990, 10, 40) << 1000;
    }

    void theCentredScrollStaysWithinTheRange()
    {
        QFETCH(QRect, box);
        QFETCH(int, value);
        QCOMPARE(centredScrollValue(box, 200, 0, 1000), value);
    }

    void theTerminalStaysAtItsEndUntilScrolledUp()
    {
        // A bare view with its own lines model tests anchoring without any run or screen.
        TerminalView view;
        view.resize(300, 120);
        view.show();
        TerminalLines lines;
        view.setLines(&lines);
        for (int i = 0; i < 200; ++i)
            lines.appendOutput(QString::number(i) + u'\n');
        view.linesChanged();
        QScrollBar *bar = view.verticalScrollBar();
        // After new lines arrive, an anchored view sits at the bottom of its range.
        QVERIFY(view.isAnchored());
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(bar->maximum() > 150);

        // Scrolling up drops the anchor, so later output leaves the position where the reader put
        // it.
        bar->setValue(10);
        QVERIFY(!view.isAnchored());
        lines.appendOutput(u"nueva\n");
        view.linesChanged();
        QCOMPARE(bar->value(), 10);

        // Scrolling back to the end anchors the view again.
        bar->setValue(bar->maximum());
        lines.appendOutput(u"otra\n");
        view.linesChanged();
        QVERIFY(view.isAnchored());
        QCOMPARE(bar->value(), bar->maximum());
        // `lines` is declared after `view` and so is destroyed first, and detaching it here keeps
        // the view from holding a pointer to a dead model.
        view.setLines(nullptr);
    }

    void theWorldSheetSetsTheEdgesForTheNextRun()
    {
        Window window({});
        // The sheet writes edge modes straight into the run controller, to be used by the next
        // run.
        BottomSheet &sheet = showTurtleWorldSheet(window.root, window.run());
        QTRY_VERIFY(sheet.isVisible());
        QCOMPARE(sheet.findChild<QLabel *>("worldSheetTitle")->text(), QStringLiteral("Configurar el lienzo"));
        QCOMPARE(sheet.findChild<QLabel *>("edgeDescriptionX")->text(),
                 QStringLiteral("la tortuga puede salirse del lienzo (comportamiento de siempre)"));
        // Free is the starting edge mode for x.
        QVERIFY(sheet.findChild<QPushButton *>("edgeX_free")->isChecked());
        QTest::mouseClick(sheet.findChild<QPushButton *>("edgeX_wrap"), Qt::LeftButton);
        QCOMPARE(window.run().edgeModeX(), TurtleWorldEdgeMode::wrap);
        // The description may be rebuilt after the click, hence the polling compare.
        QTRY_COMPARE(sheet.findChild<QLabel *>("edgeDescriptionX")->text(),
                     QStringLiteral("reaparece por el borde opuesto, como Pac-Man"));
        QVERIFY(sheet.findChild<QPushButton *>("edgeX_wrap")->isChecked());
        // Choosing a y mode leaves the x mode as it was.
        QTest::mouseClick(sheet.findChild<QPushButton *>("edgeY_wall"), Qt::LeftButton);
        QCOMPARE(window.run().edgeModeY(), TurtleWorldEdgeMode::wall);
        QCOMPARE(window.run().edgeModeX(), TurtleWorldEdgeMode::wrap);
    }

    // An accessible toggle or press turns a chip on as a click does; the chosen chip stays on.
    void theWorldSheetsChipsFollowEveryWayOfPressing_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("expected");
        QTest::newRow("toggle another chip") << "edgeX_bounce" << QAccessibleActionInterface::toggleAction()
                                             << int(TurtleWorldEdgeMode::bounce);
        QTest::newRow("press another chip") << "edgeX_wall" << QAccessibleActionInterface::pressAction()
                                            << int(TurtleWorldEdgeMode::wall);
        QTest::newRow("toggle the chosen chip") << "edgeX_free" << QAccessibleActionInterface::toggleAction()
                                                << int(TurtleWorldEdgeMode::free);
        // An empty action means a mouse click rather than an accessible action.
        QTest::newRow("click the chosen chip") << "edgeX_free" << QString() << int(TurtleWorldEdgeMode::free);
    }
    void theWorldSheetsChipsFollowEveryWayOfPressing()
    {
        QFETCH(QString, chip);
        QFETCH(QString, action);
        QFETCH(int, expected);
        Window window({});
        BottomSheet &sheet = showTurtleWorldSheet(window.root, window.run());
        QTRY_VERIFY(sheet.isVisible());
        auto *pressed = sheet.findChild<QPushButton *>(chip);
        if (action.isEmpty())
            QTest::mouseClick(pressed, Qt::LeftButton);
        else
            QAccessible::queryAccessibleInterface(pressed)->actionInterface()->doAction(action);
        QTRY_COMPARE(int(window.run().edgeModeX()), expected);
        // After this wait, the check sees the chips as the sheet finally leaves them.
        QTest::qWait(150); // past an accessible press's animation and the sheet's rebuild
        // The chip pressed is the one chosen, and the only one.
        int checked = 0;
        // Exactly one of the four x chips may be checked, and it must be the one pressed, even
        // when it was already chosen.
        for (const char *mode : {"free", "wrap", "bounce", "wall"})
            checked += sheet.findChild<QPushButton *>(QStringLiteral("edgeX_") + QLatin1String(mode))->isChecked() ? 1 : 0;
        QCOMPARE(checked, 1);
        QVERIFY(sheet.findChild<QPushButton *>(chip)->isChecked());
    }

    void copyingTheCodeSaysSo()
    {
        Window window({"print({0}) | 'hola'"});
        FakeClipboard clipboard;
        // A fake clipboard records what the copy writes, without touching the system clipboard.
        window.run().setClipboard(clipboard);
        window.press("copyButton");
        // The copy holds the program's text with the placeholder filled in, and a message confirms
        // it.
        QCOMPARE(clipboard.copied, QStringLiteral("print('hola')"));
        QCOMPARE(window.root.messages().text(), QStringLiteral("Código copiado."));
    }

    // A run brings "Pausar" between the buttons that stay: the focus stays where it was, and Tab
    // reaches the new button in the bar's order.
    void aRunKeepsTheBarsFocusAndItsTabOrder()
    {
        Window window({"{0} = {1} | i | 0", "while {0}: | True", "  {0} += {1} | i | 1"});
        // QPointer turns null if the button is deleted, so the last check shows the copy button
        // survived the bar's changes.
        QPointer<QWidget> copy = window.find("copyButton");
        QTRY_VERIFY(copy->isEnabled());
        // Tab focus reason mimics arriving at the button by keyboard.
        copy->setFocus(Qt::TabFocusReason);
        // Starts the run directly on the controller, so the copy button keeps focus and no other
        // button is clicked.
        window.run().runFree();
        QTRY_VERIFY(window.find("pauseButton") && window.find("pauseButton")->isVisible());
        QCOMPARE(QApplication::focusWidget(), copy.data());
        QTest::keyClick(copy, Qt::Key_Tab);
        // The pause button that appears sits right after copy in the tab order.
        QCOMPARE(QApplication::focusWidget(), window.find("pauseButton"));
        window.run().endRun();
        QTRY_VERIFY(!window.state().runFlags().isRunning);
        // After the run, the pause button is removed from the bar again.
        QTRY_VERIFY(!window.find("pauseButton"));
        QVERIFY(copy);
    }

    void challengeModeRunsWithoutPauseOrStop()
    {
        // A real challenge puts the screen in challenge mode.
        Window window({"{0} = input({1}) | a | '?'", "print({0}) | a"}, std::make_shared<const Challenge>());
        window.press("runButton");
        QVERIFY(window.waitForField());
        // In challenge mode pausing does nothing, and there is no pause button to press.
        window.run().togglePause();
        QVERIFY(!window.state().runFlags().isPaused);
        QVERIFY(!window.find("pauseButton"));
        QTest::keyClicks(window.terminal().inputField(), QStringLiteral("bien"));
        QTest::keyClick(window.terminal().inputField(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!window.state().runFlags().isRunning, patience);
        QCOMPARE(window.lines(), (QStringList{"> bien", "bien", finished}));
    }
};

// Creates the application and runs every private slot above as a test, with a data slot's rows fed
// to its test one by one.
QTEST_MAIN(TestRunSync)
#include "test_run_sync.moc"
