/*
 * Keeps everything the challenge screen shows, apart from widgets: the document, the block editor,
 * guidance, the run controller and an optional boss countdown. Their change signals are funnelled
 * into the state's own programChanged, runChanged, consoleChanged and guidanceChanged. Each of
 * these is followed by changed. open must run once before use and close once at the end, and both
 * guard against repeats. After close, sounds, activity resets and tutorial events are dropped.
 */
#include "ui/screens/challenge/challenge_screen_state.h"

#include "models/challenge_check.h"
#include "ui/canvases/blocks/edit_sound_effect.h"
#include "ui/screens/challenge/files/program_files.h"

#include <QDebug>

#include <exception>

namespace zemarill {

ChallengeScreenState::ChallengeScreenState(ChallengeOpening opening, Sound sound, QObject *parent)
    : QObject(parent), m_opening(std::move(opening)), m_sound(std::move(sound)),
      m_editor(m_document,
               EditorHooks{
                   [this](EditSound sound) {
                       // Sound effects are dropped once the state is closed or when no effect
                       // player was given.
                       if (!m_closed && m_sound.playSfx)
                           m_sound.playSfx(soundEffect(sound));
                   },
                   [this] { resetActivity(); },
                   [this](const QString &event) { tutorialEvent(event); },
               }),
      m_guidance(isLevelZero(), m_sound.playMusic)
{
    // The pack's indent size is set on the document before open can build a starting program into
    // it.
    if (m_opening.pack)
        m_document.setIndentSize(m_opening.pack->indentSize);
    // Wraps a member signal so that its specific signal fires first and changed right after. A
    // listener to changed therefore always runs after the specific listeners.
    const auto tell = [this](void (ChallengeScreenState::*what)()) {
        return [this, what] {
            emit (this->*what)();
            emit changed();
        };
    };
    connect(&m_document, &WorkspaceDocument::changed, this, tell(&ChallengeScreenState::programChanged));
    connect(&m_editor, &BlockEditor::draggedBlockChanged, this, tell(&ChallengeScreenState::programChanged));
    connect(&m_guidance, &Guidance::changed, this, tell(&ChallengeScreenState::guidanceChanged));
    connect(&m_runController, &RunController::phaseChanged, this, tell(&ChallengeScreenState::runChanged));
    connect(&m_runController, &RunController::consoleChanged, this, tell(&ChallengeScreenState::consoleChanged));
    connect(&m_runController, &RunController::runStarting, this, &ChallengeScreenState::resetActivity);
    connect(&m_runController, &RunController::runEnded, this, [this] { tutorialEvent(QStringLiteral("ran")); });
    if (const std::optional<BossInfo> boss = effectiveBoss()) {
        // The second argument is true only when the boss is the secret zone's fallback, that is,
        // when the challenge brings no boss of its own.
        m_boss = std::make_unique<BossCountdown>(*boss, !(m_opening.challenge && m_opening.challenge->boss));
        // On timeout only the document is cleared, leaving the terminal and the saved files alone,
        // and the dialogs report the boss's recovery.
        connect(m_boss.get(), &BossCountdown::timedOut, this, [this] {
            // The program goes; the terminal and the saved copies stay.
            m_document.clear();
            m_dialogs.message(QStringLiteral("¡Se acabó el tiempo! ") + m_boss->boss().name
                              + QStringLiteral(" se recupera — inténtalo de nuevo."));
        });
    }
}

QString ChallengeScreenState::codeText() const
{
    // An empty document shows the placeholder comment instead of empty Python text.
    return m_document.isEmpty() ? emptyCodeText.toString() : m_document.pythonText();
}

ChallengeScreenState::RunFlags ChallengeScreenState::runFlags() const
{
    const RunPhase phase = m_runController.phase();
    // Stepping counts as paused as well, so a stepping run reports all three of running, paused
    // and stepping.
    return {.isRunning = phase != RunPhase::idle,
            .isPaused = phase == RunPhase::paused || phase == RunPhase::stepping,
            .isStepping = phase == RunPhase::stepping,
            .solved = m_solved};
}

void ChallengeScreenState::markSolved()
{
    // Only the first call emits; later calls return without any signals.
    if (std::exchange(m_solved, true))
        return;
    emit runChanged();
    emit changed();
}

BarState ChallengeScreenState::barState() const
{
    const RunFlags run = runFlags();
    return {.hasChallenge = hasChallenge(),
            .hasBlocks = !m_document.isEmpty(),
            .isRunning = run.isRunning,
            .isPaused = run.isPaused,
            .isStepping = run.isStepping,
            .solved = run.solved,
            .canShare = canShare(m_document, m_runController, hasChallenge())};
}

ConsoleState ChallengeScreenState::consoleState() const
{
    const ConsoleFlags &console = consoleFlags();
    return {.showTurtle = console.showTurtle,
            .showData = console.showData,
            .terminalView = console.terminalView,
            .terminalHasLines = console.terminalHasLines,
            .isRunning = m_runController.isRunning(),
            .turtleCount = int(m_runController.turtles()->size()),
            .turtleLimit = int(m_runController.rules().limits.maxTurtles)};
}

void ChallengeScreenState::clearProgram()
{
    // The run is ended before the blocks go, so no run keeps executing a program that has been
    // removed. The terminal is cleared last.
    m_runController.endRun();
    m_editor.clearAll();
    m_runController.clearTerminal();
}

void ChallengeScreenState::open()
{
    // open runs once, and never after close, so a screen shown again after closing does not
    // restart music or the boss.
    if (m_opened || m_closed)
        return;
    m_opened = true;
    if (m_sound.playMusic)
        m_sound.playMusic(MusicTrack::focus);
    resetActivity();
    if (m_opening.challenge && m_opening.challenge->buggyStart) {
        // A faulty start that does not fit the palette opens an empty workspace; the rest of the
        // opening goes on, and the fault is the content's, told to whoever runs the program.
        try {
            // buildTree may throw when the faulty start does not fit the palette. The document
            // then stays empty, a warning is logged, and the boss and guidance still start.
            m_document.replaceAll(CodeEngine::buildTree(*m_opening.challenge->buggyStart, m_opening.palette));
        } catch (const std::exception &error) {
            qWarning().noquote() << "El programa inicial de" << m_opening.challenge->id
                                 << "no se pudo armar:" << error.what();
        }
    }
    // The countdown starts after the starting program is in place, so building the tree does not
    // use up boss time.
    if (m_boss)
        m_boss->start();
    m_guidance.open();
}

void ChallengeScreenState::close()
{
    // close is idempotent. The closing signal fires once, after the boss, guidance and run
    // controller have stopped.
    if (m_closed)
        return;
    m_closed = true;
    if (m_boss)
        m_boss->stop();
    m_guidance.close();
    m_runController.close();
    emit closing();
}

void ChallengeScreenState::resetActivity()
{
    // Dropped after closing, so late edit hooks do not reach guidance or listeners.
    if (m_closed)
        return;
    m_guidance.resetActivity();
    emit activityReset();
}

void ChallengeScreenState::tutorialEvent(const QString &event)
{
    // Dropped after closing, like resetActivity.
    if (m_closed)
        return;
    m_guidance.tutorialEvent(event);
    emit tutorialEventHappened(event);
}

} // namespace zemarill
