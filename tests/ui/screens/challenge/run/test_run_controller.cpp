/*
 * Tests the controller that runs a free-mode workspace program: its terminal, input prompts,
 * pausing and stepping, stopping and resetting, closing, speed and edge settings, and clipboard
 * copying. Each test builds a Workspace around a ChallengeScreenState that has an empty content
 * pack. The program is loaded from text lines, where each line is a block template followed by its
 * hole values after bars, and an indented line goes into the body of the block above it. Runs end
 * asynchronously, so the tests wait on signals or poll within the patience timeout. The
 * controller's messages, the state's tutorial events and its activity resets are counted so that
 * side effects can be checked as well as the terminal.
 */
#include "support/fake_clipboard.h"
#include "support/program_from_lines.h"
#include "ui/screens/challenge/challenge_screen_state.h"

#include <QSignalSpy>
#include <QTest>

using namespace zemarill;
using zemarill::testing::FakeClipboard;
using zemarill::testing::program;

namespace {

// Timeout in milliseconds for waits on a run's progress.
constexpr int patience = 10000;

// An opening with only an empty content pack is enough for the state to run the workspace in free
// mode.
ChallengeOpening freeMode()
{
    ChallengeOpening opening;
    opening.pack = std::make_shared<const ContentPack>();
    return opening;
}

// A free-mode workspace holding a program, with what it told the learner.
struct Workspace {
    // Declared before run, because run is a reference taken from the state and members are
    // initialised in declaration order.
    ChallengeScreenState state{freeMode(), {}};
    RunController &run = state.run();
    QStringList messages;
    QStringList events;
    int activityResets = 0;

    // The signals are connected after the first load, so loading the program is never counted as a
    // message, event or reset.
    explicit Workspace(const QStringList &lines = {})
    {
        load(lines);
        QObject::connect(&run, &RunController::message, [this](const QString &text) { messages << text; });
        QObject::connect(&state, &ChallengeScreenState::tutorialEventHappened,
                         [this](const QString &event) { events << event; });
        QObject::connect(&state, &ChallengeScreenState::activityReset, [this] { ++activityResets; });
    }

    void load(const QStringList &lines) { state.document().replaceAll(*program(lines)); }

    // The terminal, with the kind of each line that is not printed output.
    QStringList terminal() const
    {
        QStringList shown;
        const TerminalLines &lines = run.terminal();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const TermLine line = lines.at(i);
            // Error and info lines get a tag, so a check can tell them apart from printed text
            // that looks the same.
            shown << (line.kind == TermLineKind::error ? QStringLiteral("[error] ")
                      : line.kind == TermLineKind::info ? QStringLiteral("[info] ")
                                                        : QString())
                    + line.text;
        }
        return shown;
    }

    void runToEnd()
    {
        // The spy is made before runFree, so that an end that comes quickly is still caught.
        QSignalSpy ended(&run, &RunController::runEnded);
        run.runFree();
        QVERIFY(ended.wait(patience));
    }

    // Starts the run and waits for its first input request.
    void runUntilInput()
    {
        run.runFree();
        QTRY_VERIFY_WITH_TIMEOUT(run.inputPrompt().has_value(), patience);
    }

    void pauseWhenSettled()
    {
        run.togglePause();
        // The pause is set at once, even though the program only stops at its next step.
        QVERIFY(state.runFlags().isPaused);
    }

    void stepAndWait(void (RunController::*step)())
    {
        (run.*step)();
        // Stepping is set when the call returns and cleared once the step is done, so the wait
        // covers the whole step.
        QVERIFY(state.runFlags().isStepping);
        QTRY_VERIFY_WITH_TIMEOUT(!state.runFlags().isStepping, patience);
    }

    bool isIdle() const
    {
        const ChallengeScreenState::RunFlags &flags = state.runFlags();
        // Idle means no flag is set, no block is highlighted and no input is awaited.
        return !flags.isRunning && !flags.isPaused && !flags.isStepping && !run.stepBlock() && !run.inputPrompt();
    }
};

const QString stopped = QStringLiteral("[info] — ejecución detenida —");
const QString finished = QStringLiteral("[info] — programa terminado —");
// i = 0 followed by an endless loop that only adds 1 to i: it runs forever and never prints.
const QStringList endlessLoop{"{0} = {1} | i | 0", "while {0}: | True", "  {0} += {1} | i | 1"};

} // namespace

class TestRunController : public QObject {
    Q_OBJECT
private slots:
    void eachWayARunEndsHasItsLine_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("terminal");
        // A run that ends normally adds the finished line after its output.
        QTest::newRow("normal end") << QStringList{"print({0}) | 'hola'"} << QStringList{"hola", finished};
        // A program error shows only its translated message, with no finished line.
        QTest::newRow("program error: its message alone")
            << QStringList{"print({0}) | 'a'", "print({0}) | x"}
            << QStringList{"a", "[error] NameError: la variable \"x\" no existe todavía — revisa si le falta un bloque "
                                "de asignación antes."};
        // An infinite wait is not a program error, so it is reported as unexpected.
        QTest::newRow("any other failure is unexpected")
            << QStringList{"wait({0}) | float('Infinity')"}
            << QStringList{"[error] Error inesperado: La duración de una espera está fuera de rango."};
    }

    void eachWayARunEndsHasItsLine()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, terminal);
        Workspace workspace(lines);
        workspace.runToEnd();
        QCOMPARE(workspace.terminal(), terminal);
        // Every kind of ending leaves the controller idle, sends "ran" once and resets the
        // activity once. The code text that ran is kept as the last run's code.
        QVERIFY(workspace.isIdle());
        QCOMPARE(workspace.events, QStringList{"ran"});
        QCOMPARE(workspace.activityResets, 1);
        QCOMPARE(workspace.run.lastRunCode(), workspace.state.codeText());
    }

    // A run's start and end each set the phase and the console together: every announcement
    // of the run and the console shows both as they stand after it, never one without the other.
    void aRunsStartAndEndReachTheViewsWhole()
    {
        Workspace workspace({"print({0}) | 'hola'"});
        QStringList seen;
        // Records the phase and the console view together each time either signal fires. A mixed
        // pair such as "running code" would mean a view saw half of an update.
        const auto look = [&workspace, &seen] {
            const ChallengeScreenState::RunFlags run = workspace.state.runFlags();
            const ChallengeScreenState::ConsoleFlags &console = workspace.state.consoleFlags();
            seen << QStringLiteral("%1 %2").arg(run.isRunning ? "running" : "idle", console.terminalView ? "terminal" : "code");
        };
        QObject::connect(&workspace.state, &ChallengeScreenState::runChanged, look);
        QObject::connect(&workspace.state, &ChallengeScreenState::consoleChanged, look);
        QSignalSpy phases(&workspace.run, &RunController::phaseChanged);
        workspace.runToEnd();
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.first(), QStringLiteral("running terminal"));
        QCOMPARE(seen.last(), QStringLiteral("idle terminal"));
        QVERIFY(!seen.contains(QStringLiteral("idle code")) && !seen.contains(QStringLiteral("running code")));
        // Exactly two phase changes: running at the start and idle at the end.
        QCOMPARE(phases.count(), 2);
        QCOMPARE(phases.first().first().value<RunPhase>(), RunPhase::running);
        QCOMPARE(phases.last().first().value<RunPhase>(), RunPhase::idle);
    }

    void aRunStartsFromAnEmptyWorldWithTheTerminalShown()
    {
        // The first run leaves a turtle, a plot series and a printed line behind, so that the
        // second run can show they were cleared.
        Workspace workspace({"{0} = Turtle() | t", "plot({0}, {1}) | 'p' | 1", "print({0}) | 'primera'"});
        workspace.runToEnd();
        QCOMPARE(workspace.run.turtles()->size(), std::size_t(1));
        QVERIFY(!workspace.run.data()->plotSeries.isEmpty());
        // The console is hidden again, to show that starting a run brings the terminal back.
        workspace.state.setConsoleFlags({});

        workspace.load({"{0} = input({1}) | a | '?'"});
        // The program stops at its input, so the world is seen while the new run is still going.
        workspace.runUntilInput();
        // Observed at the first statement: everything of the last run is gone.
        QVERIFY(workspace.terminal().isEmpty());
        QVERIFY(workspace.run.turtles()->empty());
        QVERIFY(workspace.run.data()->plotSeries.isEmpty());
        QVERIFY(workspace.state.consoleFlags().showConsole && workspace.state.consoleFlags().terminalView);
        QVERIFY(workspace.state.runFlags().isRunning);
        // The prompt stands in the input row only.
        QCOMPARE(*workspace.run.inputPrompt(), QStringLiteral("?"));
        // Ends the waiting run so that the test does not leave it behind.
        workspace.run.endRun();
    }

    void anIncompleteWorkspaceIsRefusedAndNothingRuns_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QStringList{};
        QTest::newRow("an empty hole") << QStringList{"print({0}) | 'a'", "print({0})"};
        QTest::newRow("an empty hole in a body") << QStringList{"while {0}: | True", "  print({0})"};
    }

    void anIncompleteWorkspaceIsRefusedAndNothingRuns()
    {
        QFETCH(QStringList, lines);
        // A first complete run fills the terminal and uses up the one activity reset. A refused
        // run must change neither.
        Workspace workspace({"print({0}) | 'antes'"});
        workspace.runToEnd();
        const QStringList before = workspace.terminal();
        workspace.load(lines);
        workspace.run.runFree();
        QCOMPARE(workspace.messages, QStringList{"Completa todos los huecos antes de ejecutar."});
        QVERIFY(workspace.isIdle());
        QCOMPARE(workspace.activityResets, 1); // the first run's only
        QTest::qWait(50); // time to print, had it run
        QCOMPARE(workspace.terminal(), before);
    }

    void inputIsAnsweredAsTypedAndEchoed()
    {
        Workspace workspace({"{0} = input({1}) | a | '¿Nombre? '", "print({0}) | '[' + a + ']'",
                             "{0} = input({1}) | b | ''", "print({0}) | '[' + b + ']'"});
        // Sent before the program asks for anything, it is ignored: the counter below is 1, not 2.
        workspace.run.submitInput(QStringLiteral("nadie pregunta")); // no request: nothing
        workspace.runUntilInput();
        QCOMPARE(workspace.run.inputCounter(), 1);
        workspace.run.submitInput(QStringLiteral(" Ana "));
        // The prompt clears as soon as an answer is given, before the program goes on.
        QVERIFY(!workspace.run.inputPrompt());
        QTRY_COMPARE(workspace.run.inputCounter(), 2);
        workspace.run.submitInput(QString());
        QTRY_VERIFY(workspace.isIdle());
        // Each answer is echoed as "> " followed by the text exactly as typed, spaces included. An
        // empty answer is echoed as "> " alone.
        QCOMPARE(workspace.terminal(), (QStringList{">  Ana ", "[ Ana ]", "> ", "[]", finished}));
    }

    void pausingTwiceAndResumingRunsOnToTheEnd()
    {
        Workspace workspace({"for {0} in range({1}): | i | 100000", "  print({0}) | i"});
        QSignalSpy ended(&workspace.run, &RunController::runEnded);
        workspace.run.runFree();
        // Counted with the lines the terminal's bound has left out (a full terminal keeps its size).
        const auto printed = [&] {
            const TerminalLines &lines = workspace.run.terminal();
            // The number of lines printed so far, counting those dropped by the terminal's bound.
            return lines.leftOut() + lines.keptCount();
        };
        // Pauses and resumes twice while the run is printing. Each round first waits for printing
        // to go forward.
        for (int round = 0; round < 2; ++round) {
            const qint64 atStart = printed();
            QTRY_VERIFY(printed() > atStart);
            workspace.run.togglePause();
            QVERIFY(workspace.state.runFlags().isPaused);
            const qint64 atPress = printed();
            QTest::qWait(40); // time to print on, had the pause not held
            // The statement under way ends first, however late its turn comes; then it waits at its next step.
            QVERIFY(printed() - atPress <= 1);
            workspace.run.togglePause();
            QVERIFY(!workspace.state.runFlags().isPaused);
            QVERIFY(!workspace.run.stepBlock()); // an unpaused run highlights nothing
        }
        QVERIFY(ended.wait(patience));
        // After both resumes the run still prints its last value, 99999, and then the finished
        // line.
        QCOMPARE(workspace.terminal().mid(workspace.terminal().size() - 2), (QStringList{"99999", finished}));
    }

    void pausingHighlightsTheBlockRunningAtThePress()
    {
        Workspace workspace(endlessLoop);
        QSignalSpy scrolls(&workspace.run, &RunController::stepBlockScrollRequested);
        workspace.run.runFree();
        // After 20 ms the run is inside the loop, so the pause lands on the loop's body.
        QTest::qWait(20); // into the loop, which shows nothing outside
        workspace.pauseWhenSettled();
        // Every yield of the loop falls on its body's step or its turn, both of which show the body.
        const PlacedBlockPtr body = workspace.state.document().blocks()[1]->children[0];
        QCOMPARE(workspace.run.stepBlock(), body);
        // A pause asks once for the highlighted block to be scrolled into view.
        QCOMPARE(scrolls.count(), 1);
        workspace.run.endRun();
        QTRY_VERIFY(workspace.isIdle());
    }

    void steppingMovesTheHighlightUntilTheRunEnds()
    {
        Workspace workspace({"{0} = {1} | a | 1", "{0} = {1} | b | 2", "{0} = {1} | c | 3"});
        const BlockList &blocks = workspace.state.document().blocks();
        workspace.run.runFree();
        // Paused before any statement, so nothing is highlighted yet.
        workspace.pauseWhenSettled(); // before the first statement
        QVERIFY(!workspace.run.stepBlock());
        // Each stepLine runs one statement and highlights the block it reached, in program order,
        // and the run stays paused.
        for (const PlacedBlockPtr &next : blocks) {
            workspace.stepAndWait(&RunController::stepLine);
            QCOMPARE(workspace.run.stepBlock(), next);
            QVERIFY(workspace.state.runFlags().isPaused);
        }
        // The last step ends the run: the step held its own interpreter, the highlight is empty.
        workspace.stepAndWait(&RunController::stepLine);
        QTRY_VERIFY(workspace.isIdle());
        // The finished line is the only terminal line, since the three assignments print nothing.
        QCOMPARE(workspace.terminal(), QStringList{finished});
    }

    void steppingToTheNextChange_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("moved");
        // With nothing visible changing, the step gives up after its step limit, and the run is
        // left paused and highlighted.
        QTest::newRow("nothing visible changes: 2000 steps, still paused") << endlessLoop << false;
        QTest::newRow("a turtle moves")
            << QStringList{"{0} = Turtle() | t", "while {0}: | True", "  {0}.forward({1}) | t | 1"} << true;
    }

    void steppingToTheNextChange()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, moved);
        Workspace workspace(lines);
        // The fastest speed, so that the loop is well under way within the 20 ms wait.
        workspace.run.setSpeedPosition(RunController::speedSliderMaximum);
        workspace.run.runFree();
        QTest::qWait(20); // into the loop, which shows nothing outside
        workspace.pauseWhenSettled();
        const double before = moved ? workspace.run.turtles()->front()->position.y : 0;
        workspace.stepAndWait(&RunController::stepToNextChange);
        QVERIFY(workspace.state.runFlags().isRunning && workspace.state.runFlags().isPaused);
        QVERIFY(workspace.run.stepBlock());
        if (moved)
            QCOMPARE(workspace.run.turtles()->front()->position.y, before + 1);
        workspace.run.endRun();
        QTRY_VERIFY(workspace.isIdle());
    }

    void stoppingEndsTheRunAndEmptiesTheWorld_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("running") << "running";
        QTest::newRow("paused") << "paused";
        QTest::newRow("waiting for input") << "input";
    }

    void stoppingEndsTheRunAndEmptiesTheWorld()
    {
        QFETCH(QString, when);
        // A turtle, then an input, a print of "respondido" and the endless loop. Stopping can then
        // come while waiting for input, while looping, or while paused in the loop.
        Workspace workspace(QStringList{"{0} = Turtle() | t", "{0} = input({1}) | a | '?'", "print({0}) | 'respondido'"}
                            + endlessLoop);
        QSignalSpy ended(&workspace.run, &RunController::runEnded);
        workspace.runUntilInput();
        if (when != u"input") {
            // In the running and paused cases the input is answered, so the run goes on into the
            // endless loop.
            workspace.run.submitInput(QStringLiteral("x"));
            QTRY_VERIFY(workspace.terminal().contains("respondido"));
        }
        if (when == u"paused")
            workspace.pauseWhenSettled();
        workspace.run.stopOrResetTurtles();
        // At once: no answer is waited for, and none is given.
        QVERIFY(!workspace.run.inputPrompt());
        QVERIFY(workspace.run.turtles()->empty());
        QVERIFY(!workspace.state.runFlags().isPaused);
        QVERIFY(ended.wait(patience));
        QVERIFY(workspace.isIdle());
        QCOMPARE(workspace.terminal().last(), stopped);
        // "respondido" is printed only when the input was answered before the stop.
        QCOMPARE(workspace.terminal().contains("respondido"), when != u"input");
    }

    void resettingWithoutARunOnlyEmptiesTheWorld()
    {
        Workspace workspace({"{0} = Turtle() | t", "{0} = Patches({1}, {2}) | g | 2 | 2"});
        // The run has already finished here, so the next call has no run to stop.
        workspace.runToEnd();
        QSignalSpy ended(&workspace.run, &RunController::runEnded);
        // Without a run, this clears the turtles and patch grids but leaves the terminal as it was
        // and sends no runEnded.
        workspace.run.stopOrResetTurtles();
        QVERIFY(workspace.run.turtles()->empty() && workspace.run.patchGrids()->empty());
        QCOMPARE(workspace.terminal(), QStringList{finished});
        QTest::qWait(20); // time for an end, had one been posted
        QCOMPARE(ended.count(), 0);
    }

    void clearingDuringARunEndsItAndShowsTheCode()
    {
        Workspace workspace({"print({0}) | 'antes'", "{0} = input({1}) | a | '?'", "print({0}) | 'después'"});
        QSignalSpy ended(&workspace.run, &RunController::runEnded);
        workspace.runUntilInput();
        // Clearing while the program waits for input ends the run, drops the prompt and switches
        // the console back to the code view.
        workspace.state.clearProgram();
        QVERIFY(workspace.state.document().isEmpty());
        QVERIFY(!workspace.run.inputPrompt());
        QVERIFY(!workspace.state.consoleFlags().terminalView);
        QVERIFY(ended.wait(patience));
        QVERIFY(workspace.isIdle());
        // Nothing of the ended run lands in the emptied terminal, not even its end line.
        QCOMPARE(workspace.terminal(), QStringList{});
        QVERIFY(!workspace.state.consoleFlags().terminalHasLines);
    }

    void nothingReachesAClosedScreen_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("running") << "running";
        QTest::newRow("waiting for input") << "input";
        QTest::newRow("waiting") << "wait";
        QTest::newRow("stepping") << "step";
    }

    void nothingReachesAClosedScreen()
    {
        QFETCH(QString, when);
        // Every case prints "antes", then may stop at an input or a long wait, then prints
        // "después" and enters the endless loop.
        QStringList lines{"print({0}) | 'antes'"};
        if (when == u"input")
            lines << "{0} = input({1}) | a | '?'";
        else if (when == u"wait")
            lines << "wait({0}) | 60";
        lines << "print({0}) | 'después'" << endlessLoop;
        Workspace workspace(lines);
        QSignalSpy ended(&workspace.run, &RunController::runEnded);
        QSignalSpy terminalChanged(&workspace.run, &RunController::terminalChanged);
        workspace.run.runFree();
        QTRY_VERIFY(workspace.terminal().contains("antes"));
        if (when == u"input")
            QTRY_VERIFY(workspace.run.inputPrompt());
        // In the stepping case a step is started but not waited for, so the close comes while the
        // step is still going.
        if (when == u"step") {
            QTRY_VERIFY(workspace.terminal().contains("después"));
            workspace.pauseWhenSettled();
            workspace.run.stepLine();
        }
        const QStringList before = workspace.terminal();
        const ChallengeScreenState::RunFlags flags = workspace.state.runFlags();
        workspace.state.close();
        // The spy is cleared after the first wait, so that only changes in the 50 ms after it
        // count.
        QTest::qWait(100); // time for the run to go on, had the close not ended it
        terminalChanged.clear();
        QTest::qWait(50);
        QCOMPARE(workspace.terminal(), before);
        QCOMPARE(ended.count(), 0);
        QCOMPARE(terminalChanged.count(), 0);
        // Closing leaves the stepping flag as it was, and sends no tutorial event.
        QCOMPARE(workspace.state.runFlags().isStepping, flags.isStepping);
        QVERIFY(workspace.events.isEmpty());
        // After the close, starting a run changes neither the running flag nor the terminal.
        workspace.run.runFree(); // a closed screen runs nothing
        QVERIFY(workspace.state.runFlags().isRunning == flags.isRunning);
        QCOMPARE(workspace.terminal(), before);
    }

    void theSpeedAndTheEdgesApplyFromTheNextRun()
    {
        Workspace workspace({"{0} = input({1}) | a | '?'", "{0} = Turtle() | t", "{0}.backward({1}) | t | 500",
                             "print({0}) | turtle_speed()"});
        // The slider starts at 540.
        QCOMPARE(workspace.run.speedPosition(), 540);
        workspace.runUntilInput();
        // Both settings are changed while the first run waits for input. Its printed speed and the
        // turtle's stop at -500 show the run kept the settings it started with.
        workspace.run.setSpeedPosition(RunController::speedSliderMaximum);
        workspace.run.setEdgeModes(TurtleWorldEdgeMode::free, TurtleWorldEdgeMode::wall);
        workspace.run.submitInput({});
        QTRY_VERIFY_WITH_TIMEOUT(workspace.isIdle(), patience);
        QCOMPARE(workspace.terminal().at(1), QStringLiteral("0.06"));
        QCOMPARE(workspace.run.turtles()->front()->position.y, -500.0);

        workspace.runUntilInput();
        workspace.run.setSpeedPosition(0);
        workspace.run.submitInput({});
        QTRY_VERIFY_WITH_TIMEOUT(workspace.isIdle(), patience);
        // The second run uses the settings made during the first: fastest speed, and edges that
        // stop the turtle at -160 instead of -500.
        QCOMPARE(workspace.terminal().at(1), QStringLiteral("0.0")); // far right: no pause
        QCOMPARE(workspace.run.turtles()->front()->position.y, -160.0);
        // The delay now reflects slider position 0, and only the next run will use it.
        QCOMPARE(workspace.run.turtleDelayMs(), 600.0); // far left, for the next run
    }

    void printingIsToldAtTheDisplayRateAndRebuildsNothing()
    {
        Workspace workspace({"for {0} in range({1}): | i | 5000", "  print({0}) | i"});
        QSignalSpy terminalChanged(&workspace.run, &RunController::terminalChanged);
        QSignalSpy stateChanged(&workspace.state, &ChallengeScreenState::changed);
        workspace.runToEnd();
        QTRY_VERIFY(!terminalChanged.isEmpty());
        // 5000 printed lines plus the finished line.
        QCOMPARE(workspace.terminal().size(), 5001);
        // Printing is reported at the display rate: far fewer terminal changes than there are
        // prints.
        QVERIFY2(terminalChanged.count() < 200, qPrintable(QString::number(terminalChanged.count())));
        // The run's start, the terminal's first line and the end: never once per print.
        QVERIFY2(stateChanged.count() <= 5, qPrintable(QString::number(stateChanged.count())));
    }

    void aWorkspaceRunHasTheWorkspacesLimits()
    {
        // Past the interpreter's own limits of 150 turtles and 2500 patch cells.
        Workspace workspace({"for {0} in range({1}): | i | 151", "  {0} = Turtle() | t", "{0} = Patches({1}, {2}) | g | 100 | 100"});
        workspace.runToEnd();
        // 151 turtles and a 100 by 100 grid run without error.
        QCOMPARE(workspace.terminal(), QStringList{finished});
        QCOMPARE(workspace.run.turtles()->size(), std::size_t(151));
    }

    void copyingPutsTheTextOnTheClipboard()
    {
        Workspace workspace;
        FakeClipboard clipboard;
        // A fake clipboard stands in for the system one, so the copied text can be read back.
        workspace.run.setClipboard(clipboard);
        workspace.run.copyCode(QStringLiteral("print(\"hola\")"));
        QCOMPARE(clipboard.copied, QStringLiteral("print(\"hola\")"));
        // Copying also tells the learner that the code was copied.
        QCOMPARE(workspace.messages, QStringList{"Código copiado."});
    }
};

QTEST_MAIN(TestRunController)
#include "test_run_controller.moc"
