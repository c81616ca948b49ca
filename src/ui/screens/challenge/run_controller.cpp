/*
 * Drives a free run of the workspace program and turns what the run does into signals for the
 * screen. runFree checks that every block is complete, empties the terminal, any question and the
 * collections, marks the state as running and starts a MiniPython whose callbacks write the
 * terminal, ask for input and mark the world or data as changed. Changes gather in a bitmask that
 * a single-shot timer sends once per display frame. Pausing and stepping go through the same
 * interpreter, and interpreters that end or finish a step are released on a later turn of the
 * event loop.
 */
#include "ui/screens/challenge/run_controller.h"

#include "engine/base/messages.h"
#include "engine/program/code_engine.h"
#include "engine/run/mini_python.h"
#include "engine/run/run_failure.h"
#include "engine/run/workspace_limits.h"
#include "ui/kit/desktop_seams.h"
#include "ui/screens/challenge/challenge_screen_state.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>

namespace zemarill {
namespace {

// One clipboard object for every controller, made on the first call.
SystemClipboard &systemClipboard()
{
    static SystemClipboard clipboard;
    return clipboard;
}

// The error is checked before the cancellation, so a run that failed and was also cancelled ends
// with its error line; "Error inesperado: " prefixes only failures marked unexpected.
TermLine endLineOf(const MiniPython &interpreter)
{
    if (const std::optional<RunFailure> failure = describeRunError(interpreter.error()))
        return {failure->unexpected ? QStringLiteral("Error inesperado: ") + failure->message : failure->message,
                TermLineKind::error};
    if (interpreter.wasCancelled())
        return {QStringLiteral("— ejecución detenida —"), TermLineKind::info};
    return {QStringLiteral("— programa terminado —"), TermLineKind::info};
}

} // namespace

// An empty list is refused on its own, since all_of holds on no blocks at all; flattenAll lets
// nested blocks count, so a hole deep inside a loop also blocks the run.
bool isRunnable(const BlockList &blocks)
{
    const BlockList all = CodeEngine::flattenAll(blocks);
    return !blocks.empty()
        && std::all_of(all.begin(), all.end(), [](const PlacedBlockPtr &block) { return block->isComplete(); });
}

// The timer is single-shot and started only when idle, so many marks within one displayFrame give
// one flushChanges; closing the screen ends any run.
RunController::RunController(ChallengeScreenState &state, NotePlayer playNote)
    : m_state(state), m_playNote(std::move(playNote)), m_clipboard(&systemClipboard())
{
    m_frame.setSingleShot(true);
    m_frame.setInterval(displayFrame);
    connect(&m_frame, &QTimer::timeout, this, &RunController::flushChanges);
    connect(&state, &ChallengeScreenState::closing, this, &RunController::endRun);
}

RunController::~RunController() = default;

bool RunController::isShown() const
{
    return !m_state.isClosed();
}

// Ignored while a run goes on or once the screen is closed.
void RunController::runFree()
{
    if (m_state.runFlags().isRunning || !isShown())
        return;
    const WorkspaceDocument &document = m_state.document();
    if (!isRunnable(document.blocks())) {
        emit message(messages::fillEveryHole.toString());
        return;
    }
    m_state.resetActivity();
    m_lastRunCode = document.pythonText();

    // The terminal is emptied and m_runWritesTerminal set before the interpreter exists, so its
    // first output lands in a fresh terminal that this run owns.
    m_terminal.clear();
    m_runWritesTerminal = true;
    dropPendingInput();
    setStepBlock(nullptr);
    emptyCollections();
    ChallengeScreenState::ConsoleFlags console = m_state.consoleFlags();
    console.showConsole = true;
    console.terminalView = true;
    console.terminalHasLines = false;
    m_state.setConsoleFlags(console);
    ChallengeScreenState::RunFlags flags = m_state.runFlags();
    flags.isRunning = true;
    flags.isPaused = false;
    flags.isStepping = false;
    m_state.setRunFlags(flags);
    // All three views are marked so the next frame shows the emptied terminal, world and data.
    markChanged(Change(terminalChange | worldChange | dataChange));

    // runEnded is connected before run() is called, so an end that comes during run() still
    // reaches finishRun.
    m_interpreter = std::make_shared<MiniPython>(runOptions());
    connect(m_interpreter.get(), &MiniPython::runEnded, this, &RunController::finishRun);
    m_interpreter->run(document.liveBlocks());
}

RunOptions RunController::runOptions()
{
    RunOptions options;
    // Output is dropped on a closed screen and after clearTerminal has turned writing off, so a
    // terminal cleared mid-run stays empty.
    options.onOutput = [this](const QString &text) {
        if (!isShown() || !m_runWritesTerminal)
            return;
        m_terminal.appendOutput(text);
        terminalEdited();
    };
    options.onInput = [this](const QString &prompt) { return requestInput(prompt); };
    // Whole milliseconds, halves away from zero, taken once for the whole run.
    options.stepDelay = std::chrono::milliseconds(std::lround(m_turtleDelayMs));
    options.onTurtleChanged = [this] {
        if (isShown())
            markChanged(worldChange);
    };
    options.onDataChanged = [this] {
        if (isShown())
            markChanged(dataChange);
    };
    options.turtles = m_turtles;
    options.patchGrids = m_patchGrids;
    options.data = m_data;
    options.input = m_input;
    options.worldEdgeModeX = m_edgeModeX;
    options.worldEdgeModeY = m_edgeModeY;
    options.onPlayNote = m_playNote;
    return withWorkspaceLimits(std::move(options));
}

void RunController::emptyCollections()
{
    m_turtles->clear();
    m_patchGrids->clear();
    m_data->clear();
}

// The returned answer is fresh on every call; m_inputCounter grows with each question, so the
// terminal can tell a new prompt from one that repeats the same text.
std::shared_ptr<PendingInput> RunController::requestInput(const QString &prompt)
{
    auto answer = std::make_shared<PendingInput>();
    if (!isShown())
        return answer; // never shown, never answered: the run was cancelled with the screen
    m_inputPrompt = prompt;
    m_pendingAnswer = answer;
    ++m_inputCounter;
    // First, so that the fresh field is in sight when it takes the keyboard.
    showTerminalForInput();
    emit inputChanged();
    return answer;
}

// Nothing is saved when the terminal is already the only view; otherwise the current view goes
// into m_coveredView so giveBackCoveredView can restore it after the answer.
void RunController::showTerminalForInput()
{
    ChallengeScreenState::ConsoleFlags console = m_state.consoleFlags();
    if (console.showConsole && console.terminalView && !console.showTurtle && !console.showData)
        return;
    m_coveredView = CoveredView{console.showConsole, console.showTurtle, console.showData, console.terminalView};
    console.showConsole = true;
    console.showTurtle = false;
    console.showData = false;
    console.terminalView = true;
    m_state.setConsoleFlags(console);
}

void RunController::giveBackCoveredView()
{
    // std::exchange empties the saved view whichever way the method ends, so a later call cannot
    // restore a stale one.
    const std::optional<CoveredView> covered = std::exchange(m_coveredView, std::nullopt);
    ChallengeScreenState::ConsoleFlags console = m_state.consoleFlags();
    // Unless the learner chose another view meanwhile.
    if (!covered || !console.showConsole || !console.terminalView || console.showTurtle || console.showData)
        return;
    console.showConsole = covered->showConsole;
    console.showTurtle = covered->showTurtle;
    console.showData = covered->showData;
    console.terminalView = covered->terminalView;
    m_state.setConsoleFlags(console);
}

// A second submit without a new question does nothing. The answer is taken out and the view given
// back before resolve, so that a question asked as the run goes on is not wiped afterwards.
void RunController::submitInput(const QString &text)
{
    if (!m_pendingAnswer)
        return;
    const std::shared_ptr<PendingInput> answer = std::exchange(m_pendingAnswer, nullptr);
    m_inputPrompt.reset();
    m_terminal.add({QStringLiteral("> ") + text, TermLineKind::echoInput});
    terminalEdited();
    emit inputChanged();
    giveBackCoveredView();
    answer->resolve(text);
}

// inputChanged goes out only when there was something to drop, so the terminal hides its field
// once.
void RunController::dropPendingInput()
{
    if (!m_pendingAnswer && !m_inputPrompt)
        return;
    m_pendingAnswer.reset();
    m_inputPrompt.reset();
    m_coveredView.reset();
    emit inputChanged();
}

// m_interpreter stays set here; it is cleared only in finishRun.
void RunController::endRun()
{
    dropPendingInput();
    if (m_interpreter)
        m_interpreter->cancel();
}

void RunController::finishRun()
{
    // This slot runs from the interpreter's own runEnded, so the interpreter is moved out and kept
    // alive by releaseLater until the signal has returned.
    std::shared_ptr<MiniPython> ended = std::move(m_interpreter);
    releaseLater(ended);
    if (!isShown())
        return;
    // The end line is added only if this run still writes the terminal, and std::exchange makes
    // sure it is added at most once.
    if (std::exchange(m_runWritesTerminal, false)) {
        m_terminal.add(endLineOf(*ended));
        terminalEdited();
    }
    dropPendingInput();
    setStepBlock(nullptr);
    ChallengeScreenState::RunFlags flags = m_state.runFlags();
    flags.isRunning = false;
    flags.isPaused = false;
    flags.isStepping = false;
    m_state.setRunFlags(flags);
    m_state.tutorialEvent(QStringLiteral("ran"));
    emit runEnded();
}

// Only free runs pause, never during a step. Pausing highlights the block the interpreter stands
// on and asks for a scroll to it; resuming removes the highlight.
void RunController::togglePause()
{
    ChallengeScreenState::RunFlags flags = m_state.runFlags();
    if (m_state.hasChallenge() || !m_interpreter || !flags.isRunning || flags.isStepping)
        return;
    flags.isPaused = !flags.isPaused;
    if (flags.isPaused) {
        m_interpreter->pause();
        setStepBlock(m_interpreter->currentBlock());
    } else {
        m_interpreter->resume();
        setStepBlock(nullptr);
    }
    m_state.setRunFlags(flags);
    if (flags.isPaused)
        emit stepBlockScrollRequested();
}

void RunController::stepLine()
{
    step([](MiniPython &interpreter) { interpreter.stepOnce(); });
}

void RunController::stepToNextChange()
{
    step([](MiniPython &interpreter) { interpreter.stepUntilVisibleChange(); });
}

// isStepping is set before the step starts, so a second click before stepCompleted is refused; the
// Step holds the interpreter and the connection until stepFinished.
void RunController::step(void (*how)(MiniPython &))
{
    ChallengeScreenState::RunFlags flags = m_state.runFlags();
    if (m_state.hasChallenge() || !m_interpreter || !flags.isRunning || !flags.isPaused || flags.isStepping)
        return;
    flags.isStepping = true;
    m_state.setRunFlags(flags);
    MiniPython &interpreter = *m_interpreter;
    m_step = Step{m_interpreter, connect(&interpreter, &MiniPython::stepCompleted, this, &RunController::stepFinished)};
    how(interpreter);
}

void RunController::stepFinished()
{
    if (!m_step)
        return;
    // The connection is cut first, so any later stepCompleted finds no Step and is ignored.
    Step done = std::move(*m_step);
    m_step.reset();
    disconnect(done.done);
    releaseLater(done.interpreter);
    if (!isShown())
        return;
    ChallengeScreenState::RunFlags flags = m_state.runFlags();
    flags.isStepping = false;
    m_state.setRunFlags(flags);
    // None when the run ended during the step.
    setStepBlock(done.interpreter->currentBlock());
    emit stepBlockScrollRequested();
}

// Ends the run if one goes on, then empties turtles and grids but keeps the data.
void RunController::stopOrResetTurtles()
{
    if (m_state.runFlags().isRunning)
        endRun();
    m_turtles->clear();
    m_patchGrids->clear();
    ChallengeScreenState::RunFlags flags = m_state.runFlags();
    flags.isPaused = false;
    m_state.setRunFlags(flags);
    markChanged(worldChange);
}

void RunController::clearTerminal()
{
    m_terminal.clear();
    // A run still going writes neither output nor its end line after this.
    m_runWritesTerminal = false;
    terminalEdited();
    dropPendingInput();
    ChallengeScreenState::ConsoleFlags console = m_state.consoleFlags();
    console.terminalView = false;
    console.terminalHasLines = false;
    m_state.setConsoleFlags(console);
}

void RunController::copyCode(const QString &text)
{
    m_clipboard->setText(text);
    emit message(QStringLiteral("Código copiado."));
}

int RunController::speedPosition() const
{
    // The slider runs opposite to the delay: position = speedSliderMaximum − delay, so a delay of
    // 0 is the right end. setSpeedPosition clamps to 0..speedSliderMaximum, keeping the delay in
    // that range.
    return int(std::lround(speedSliderMaximum - m_turtleDelayMs));
}

void RunController::setSpeedPosition(int position)
{
    m_turtleDelayMs = speedSliderMaximum - std::clamp(position, 0, speedSliderMaximum);
    emit settingsChanged();
}

void RunController::setEdgeModes(TurtleWorldEdgeMode x, TurtleWorldEdgeMode y)
{
    m_edgeModeX = x;
    m_edgeModeY = y;
    emit settingsChanged();
}

void RunController::setStepBlock(PlacedBlockPtr block)
{
    if (block == m_stepBlock)
        return;
    m_stepBlock = std::move(block);
    emit stepBlockChanged();
}

void RunController::terminalEdited()
{
    // The header's link follows whether there are lines: told once when that flips, not per line.
    if (ChallengeScreenState::ConsoleFlags console = m_state.consoleFlags();
        console.terminalHasLines == m_terminal.isEmpty()) {
        console.terminalHasLines = !m_terminal.isEmpty();
        m_state.setConsoleFlags(console);
    }
    markChanged(terminalChange);
}

void RunController::markChanged(Change change)
{
    m_changes |= change;
    if (!m_frame.isActive())
        m_frame.start();
}

void RunController::flushChanges()
{
    // The mask is emptied before emitting, so changes marked by the receiving slots wait for a new
    // frame instead of being lost.
    const unsigned changes = std::exchange(m_changes, 0);
    if (changes & terminalChange)
        emit terminalChanged();
    if (changes & worldChange)
        emit worldChanged();
    if (changes & dataChange)
        emit dataChanged();
}

void RunController::releaseLater(std::shared_ptr<MiniPython> interpreter)
{
    // The lambda owns the last reference it was given; it is destroyed after the queued call has
    // run, which may free the interpreter outside the current call chain.
    QMetaObject::invokeMethod(this, [interpreter = std::move(interpreter)] {}, Qt::QueuedConnection);
}

} // namespace zemarill
