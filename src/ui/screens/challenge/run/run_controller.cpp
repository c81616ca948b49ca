/*
 * Drives a free run of the workspace and the console around it. runFree checks the blocks, resets
 * the terminal, collections and console in one held batch, then builds a MiniPython whose
 * callbacks point back here and starts it; finishRun, on the interpreter's runEnded, writes the
 * end line and returns to idle. Phase and console changes go through setPhase and setConsoleFlags,
 * whose signals wait while an Announcing guard is held; terminal, world and data changes gather in
 * m_changes and are emitted together when the single-shot frame timer fires. Ended interpreters
 * are released through a queued call, so none is destroyed inside its own signal.
 */
#include "ui/screens/challenge/run/run_controller.h"

#include "engine/base/messages.h"
#include "engine/program/code_engine.h"
#include "engine/run/mini_python.h"
#include "engine/run/run_failure.h"
#include "editor/workspace_document.h"
#include "ui/kit/desktop_seams.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>

namespace zemarill {
namespace {

SystemClipboard &systemClipboard()
{
    // The default clipboard until setClipboard replaces it.
    static SystemClipboard clipboard;
    return clipboard;
}

TermLine endLineOf(const MiniPython &interpreter)
{
    // A failure wins over cancellation; an unexpected failure gets the "Error inesperado" prefix.
    if (const std::optional<RunFailure> failure = describeRunError(interpreter.error()))
        return {failure->unexpected ? QStringLiteral("Error inesperado: ") + failure->message : failure->message,
                TermLineKind::error};
    if (interpreter.wasCancelled())
        return {QStringLiteral("— ejecución detenida —"), TermLineKind::info};
    return {QStringLiteral("— programa terminado —"), TermLineKind::info};
}

} // namespace

bool isRunnable(const BlockList &blocks)
{
    const BlockList all = CodeEngine::flattenAll(blocks);
    // The empty check is needed because all_of is true on an empty list.
    return !blocks.empty()
        && std::all_of(all.begin(), all.end(), [](const PlacedBlockPtr &block) { return block->isComplete(); });
}

RunController::RunController(const WorkspaceDocument &document, RunRules rules, NotePlayer playNote)
    : m_document(document), m_rules(rules), m_playNote(std::move(playNote)), m_clipboard(&systemClipboard())
{
    // Single shot: markChanged starts it only when idle, so changes within 16 ms share one flush.
    m_frame.setSingleShot(true);
    m_frame.setInterval(displayFrame);
    connect(&m_frame, &QTimer::timeout, this, &RunController::flushChanges);
}

RunController::~RunController() = default;

bool RunController::isShown() const
{
    return !m_closed;
}

void RunController::close()
{
    // Set before endRun, so the callbacks of the cancelled run already find the controller hidden
    // and show nothing.
    m_closed = true;
    endRun();
}

RunController::Announcing::~Announcing()
{
    // Only the outermost guard announces; nested guards just count down.
    if (--m_run.m_holds == 0)
        m_run.announce();
}

void RunController::announce()
{
    // Each flag is cleared before its signal, so a slot that changes the phase or console again
    // sets it anew; the phase is told before the console.
    if (std::exchange(m_phaseToTell, false))
        emit phaseChanged(m_phase);
    if (std::exchange(m_consoleToTell, false))
        emit consoleChanged();
}

void RunController::setPhase(RunPhase phase)
{
    if (phase == m_phase)
        return;
    m_phase = phase;
    m_phaseToTell = true;
    if (m_holds == 0)
        announce();
}

void RunController::setConsoleFlags(const ConsoleFlags &flags)
{
    if (flags == m_console)
        return;
    m_console = flags;
    m_consoleToTell = true;
    if (m_holds == 0)
        announce();
}

void RunController::runFree()
{
    // One run at a time, and none after close.
    if (isRunning() || !isShown())
        return;
    if (!isRunnable(m_document.blocks())) {
        emit message(messages::fillEveryHole.toString());
        return;
    }
    emit runStarting();
    m_lastRunCode = m_document.pythonText();
    {
        // Views get phaseChanged and consoleChanged once at the end of this block, seeing the
        // terminal shown and the phase running together.
        const Announcing starting(*this);

        m_terminal.clear();
        m_runWritesTerminal = true;
        dropPendingInput();
        setStepBlock(nullptr);
        emptyCollections();
        ConsoleFlags console = m_console;
        console.showConsole = true;
        console.terminalView = true;
        console.terminalHasLines = false;
        setConsoleFlags(console);
        setPhase(RunPhase::running);
        // Only starts the frame timer; the three signals come on the next flush.
        markChanged(Change(terminalChange | worldChange | dataChange));
    }

    m_interpreter = std::make_shared<MiniPython>(runOptions());
    connect(m_interpreter.get(), &MiniPython::runEnded, this, &RunController::finishRun);
    m_interpreter->run(m_document.liveBlocks());
}

RunOptions RunController::runOptions()
{
    RunOptions options;
    options.onOutput = [this](const QString &text) {
        // Output is dropped after close, and after clearTerminal has turned m_runWritesTerminal
        // off.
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
    // The collections are shared pointers, so the interpreter fills the very objects the views
    // read.
    options.turtles = m_turtles;
    options.patchGrids = m_patchGrids;
    options.data = m_data;
    options.input = m_input;
    options.worldEdgeModeX = m_edgeModeX;
    options.worldEdgeModeY = m_edgeModeY;
    options.onPlayNote = m_playNote;
    options.maxSteps = m_rules.limits.maxSteps;
    options.maxTurtles = m_rules.limits.maxTurtles;
    options.maxPatchCells = m_rules.limits.maxPatchCells;
    options.dataLimits = {.maxPlotPoints = m_rules.limits.maxPlotPoints,
                          .maxHistogramValues = m_rules.limits.maxHistogramValues};
    return options;
}

void RunController::emptyCollections()
{
    m_turtles->clear();
    m_patchGrids->clear();
    m_data->clear();
}

std::shared_ptr<PendingInput> RunController::requestInput(const QString &prompt)
{
    auto answer = std::make_shared<PendingInput>();
    if (!isShown())
        return answer; // never shown, never answered: the run was cancelled with the screen
    m_inputPrompt = prompt;
    m_pendingAnswer = answer;
    // A fresh count per request lets views tell a new request apart even when its prompt repeats
    // the last one.
    ++m_inputCounter;
    // First, so that the fresh field is in sight when it takes the keyboard.
    showTerminalForInput();
    emit inputChanged();
    return answer;
}

void RunController::showTerminalForInput()
{
    ConsoleFlags console = m_console;
    // Already showing only the terminal: nothing is covered, and m_coveredView stays as it was.
    if (console.showConsole && console.terminalView && !console.showTurtle && !console.showData)
        return;
    // E.g. turtle only shown: remembered, then switched to the terminal alone; the answer switches
    // back.
    m_coveredView = CoveredView{console.showConsole, console.showTurtle, console.showData, console.terminalView};
    console.showConsole = true;
    console.showTurtle = false;
    console.showData = false;
    console.terminalView = true;
    setConsoleFlags(console);
}

void RunController::giveBackCoveredView()
{
    const std::optional<CoveredView> covered = std::exchange(m_coveredView, std::nullopt);
    ConsoleFlags console = m_console;
    // Unless the learner chose another view meanwhile.
    if (!covered || !console.showConsole || !console.terminalView || console.showTurtle || console.showData)
        return;
    console.showConsole = covered->showConsole;
    console.showTurtle = covered->showTurtle;
    console.showData = covered->showData;
    console.terminalView = covered->terminalView;
    setConsoleFlags(console);
}

void RunController::submitInput(const QString &text)
{
    if (!m_pendingAnswer)
        return;
    // The pending answer is cleared first, so a second submit returns at the check above.
    const std::shared_ptr<PendingInput> answer = std::exchange(m_pendingAnswer, nullptr);
    m_inputPrompt.reset();
    m_terminal.add({QStringLiteral("> ") + text, TermLineKind::echoInput});
    terminalEdited();
    emit inputChanged();
    giveBackCoveredView();
    answer->resolve(text);
}

void RunController::dropPendingInput()
{
    // inputChanged is emitted only when something was pending.
    if (!m_pendingAnswer && !m_inputPrompt)
        return;
    m_pendingAnswer.reset();
    m_inputPrompt.reset();
    // The covered view is forgotten, not restored: the console stays on the terminal.
    m_coveredView.reset();
    emit inputChanged();
}

void RunController::endRun()
{
    dropPendingInput();
    // The cancelled run still ends through runEnded and finishRun.
    if (m_interpreter)
        m_interpreter->cancel();
}

void RunController::finishRun()
{
    // This runs inside the interpreter's runEnded, so it is moved out here but only released on a
    // later event loop pass.
    std::shared_ptr<MiniPython> ended = std::move(m_interpreter);
    releaseLater(ended);
    if (!isShown())
        return;
    {
        const Announcing ending(*this);
        // The end line is written only when the terminal was not cleared during the run.
        if (std::exchange(m_runWritesTerminal, false)) {
            m_terminal.add(endLineOf(*ended));
            terminalEdited();
        }
        dropPendingInput();
        setStepBlock(nullptr);
        setPhase(RunPhase::idle);
    }
    // After the guard, so listeners find the phase idle and the end line in place.
    emit runEnded();
}

void RunController::togglePause()
{
    // Only with stepping allowed, an interpreter, and the phase running or paused.
    if (!m_rules.canStep || !m_interpreter || (m_phase != RunPhase::running && m_phase != RunPhase::paused))
        return;
    const bool pausing = m_phase == RunPhase::running;
    if (pausing) {
        m_interpreter->pause();
        // Pausing highlights the block the interpreter stands on; resuming removes the highlight.
        setStepBlock(m_interpreter->currentBlock());
    } else {
        m_interpreter->resume();
        setStepBlock(nullptr);
    }
    setPhase(pausing ? RunPhase::paused : RunPhase::running);
    if (pausing)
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

void RunController::step(void (*how)(MiniPython &))
{
    // Steps start only from paused; stepping then blocks another step until stepFinished.
    if (!m_rules.canStep || !m_interpreter || m_phase != RunPhase::paused)
        return;
    setPhase(RunPhase::stepping);
    MiniPython &interpreter = *m_interpreter;
    // The step keeps its own pointer to the interpreter and the connection it will disconnect.
    m_step = Step{m_interpreter, connect(&interpreter, &MiniPython::stepCompleted, this, &RunController::stepFinished)};
    how(interpreter);
}

void RunController::stepFinished()
{
    if (!m_step)
        return;
    Step done = std::move(*m_step);
    m_step.reset();
    disconnect(done.done);
    // Released later because this runs inside the interpreter's stepCompleted signal.
    releaseLater(done.interpreter);
    if (!isShown())
        return;
    // Back to paused, unless the run ended during the step.
    if (m_phase == RunPhase::stepping)
        setPhase(RunPhase::paused);
    // None when the run ended during the step.
    setStepBlock(done.interpreter->currentBlock());
    emit stepBlockScrollRequested();
}

void RunController::stopOrResetTurtles()
{
    // isRunning covers paused too, so a paused run is also ended.
    if (isRunning())
        endRun();
    m_turtles->clear();
    m_patchGrids->clear();
    // A paused run that is ending no longer reads as paused.
    if (m_phase == RunPhase::paused)
        setPhase(RunPhase::running);
    markChanged(worldChange);
}

void RunController::clearTerminal()
{
    m_terminal.clear();
    m_runWritesTerminal = false;
    terminalEdited();
    dropPendingInput();
    ConsoleFlags console = m_console;
    // With terminalView off the console shows the code again.
    console.terminalView = false;
    console.terminalHasLines = false;
    setConsoleFlags(console);
}

void RunController::copyCode(const QString &text)
{
    m_clipboard->setText(text);
    emit message(QStringLiteral("Código copiado."));
}

int RunController::speedPosition() const
{
    // The reverse of setSpeedPosition: a delay of 60 ms gives position 540, and 0 ms gives 600.
    return int(std::lround(speedSliderMaximum - m_turtleDelayMs));
}

void RunController::setSpeedPosition(int position)
{
    // Positions are clamped to 0..600: -5 gives a 600 ms delay, 700 gives 0 ms.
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
    if (ConsoleFlags console = m_console; console.terminalHasLines == m_terminal.isEmpty()) {
        console.terminalHasLines = !m_terminal.isEmpty();
        setConsoleFlags(console);
    }
    markChanged(terminalChange);
}

void RunController::markChanged(Change change)
{
    // Flags from several calls merge by OR until the next flush.
    m_changes |= change;
    if (!m_frame.isActive())
        m_frame.start();
}

void RunController::flushChanges()
{
    // Reset before emitting, so changes marked from the slots start a new frame.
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
    // The pointer lives in the queued lambda and is let go once the event loop has run it, after
    // the current signal has returned.
    QMetaObject::invokeMethod(this, [interpreter = std::move(interpreter)] {}, Qt::QueuedConnection);
}

} // namespace zemarill
