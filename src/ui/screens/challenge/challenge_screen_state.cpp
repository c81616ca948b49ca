#include "ui/screens/challenge/challenge_screen_state.h"

#include "engine/run/workspace_limits.h"
#include "models/challenge_check.h"
#include "ui/canvases/blocks/edit_sound_effect.h"
#include "ui/screens/challenge/verification.h"
#include "ui/screens/challenge/vor_flows.h"
#include "ui/screens/challenge/program_files.h"

#include <QDebug>

#include <exception>

namespace zemarill {

ChallengeScreenState::ChallengeScreenState(ChallengeOpening opening, Sound sound, QObject *parent)
    : QObject(parent), m_opening(std::move(opening)), m_sound(std::move(sound)),
      m_editor(m_document,
               EditorHooks{
                   [this](EditSound sound) {
                       if (!m_closed && m_sound.playSfx)
                           m_sound.playSfx(soundEffect(sound));
                   },
                   [this] { resetActivity(); },
                   [this](const QString &event) { tutorialEvent(event); },
               }),
      m_guidance(isLevelZero(), m_sound.playMusic)
{
    if (m_opening.pack)
        m_document.setIndentSize(m_opening.pack->indentSize);
    connect(&m_document, &WorkspaceDocument::changed, this, &ChallengeScreenState::changed);
    connect(&m_editor, &BlockEditor::draggedBlockChanged, this, &ChallengeScreenState::changed);
    connect(&m_guidance, &Guidance::changed, this, &ChallengeScreenState::changed);
    if (const std::optional<BossInfo> boss = effectiveBoss()) {
        m_boss = std::make_unique<BossCountdown>(*boss, !(m_opening.challenge && m_opening.challenge->boss));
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
    return m_document.isEmpty() ? emptyCodeText.toString() : m_document.pythonText();
}

void ChallengeScreenState::setRunFlags(const RunFlags &flags)
{
    m_run = flags;
    emit changed();
}

void ChallengeScreenState::setConsoleFlags(const ConsoleFlags &flags)
{
    m_console = flags;
    emit changed();
}

BarState ChallengeScreenState::barState() const
{
    return {.hasChallenge = hasChallenge(),
            .hasBlocks = !m_document.isEmpty(),
            .isRunning = m_run.isRunning,
            .isPaused = m_run.isPaused,
            .isStepping = m_run.isStepping,
            .solved = m_run.solved,
            .canShare = canShare(*this)};
}

ConsoleState ChallengeScreenState::consoleState() const
{
    return {.showTurtle = m_console.showTurtle,
            .showData = m_console.showData,
            .terminalView = m_console.terminalView,
            .terminalHasLines = m_console.terminalHasLines,
            .isRunning = m_run.isRunning,
            .turtleCount = int(m_runController.turtles()->size()),
            .turtleLimit = int(workspaceLimits.maxTurtles)};
}

void ChallengeScreenState::clearProgram()
{
    m_runController.endRun();
    m_editor.clearAll();
    m_runController.clearTerminal();
}

QCoro::Task<> ChallengeScreenState::verify()
{
    return verifyProgram(this);
}

QCoro::Task<> ChallengeScreenState::showHint()
{
    return zemarill::showHint(this);
}

void ChallengeScreenState::open()
{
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
            m_document.replaceAll(CodeEngine::buildTree(*m_opening.challenge->buggyStart, m_opening.palette));
        } catch (const std::exception &error) {
            qWarning().noquote() << "El programa inicial de" << m_opening.challenge->id
                                 << "no se pudo armar:" << error.what();
        }
    }
    if (m_boss)
        m_boss->start();
    m_guidance.open();
    if (hasChallenge())
        maybeShowVorGuide(this);
}

void ChallengeScreenState::close()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_boss)
        m_boss->stop();
    m_guidance.close();
    emit closing();
}

void ChallengeScreenState::resetActivity()
{
    if (m_closed)
        return;
    m_guidance.resetActivity();
    emit activityReset();
}

void ChallengeScreenState::tutorialEvent(const QString &event)
{
    if (m_closed)
        return;
    m_guidance.tutorialEvent(event);
    emit tutorialEventHappened(event);
}

} // namespace zemarill
