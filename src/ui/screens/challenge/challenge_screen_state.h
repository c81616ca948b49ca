#pragma once

#include "services/audio_manager.h"
#include "editor/block_editor.h"
#include "ui/screens/challenge/boss_countdown.h"
#include "ui/screens/challenge/challenge_opening.h"
#include "ui/screens/challenge/guidance.h"
#include "ui/screens/challenge/run_controller.h"
#include "ui/screens/challenge/screen_bars.h"
#include "ui/screens/challenge/screen_dialogs.h"
#include "editor/workspace_document.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace zemarill {

// The challenge screen's state and modes, without widgets: what the screen shows and what its
// opening and closing do. Every other part of the workspace reads and writes it.
class ChallengeScreenState : public QObject {
    Q_OBJECT
public:
    // Where the state's sounds and music go; the screen wires them to the audio service.
    struct Sound {
        std::function<void(MusicTrack)> playMusic = [](MusicTrack) {};
        std::function<void(Sfx)> playSfx = [](Sfx) {};
        // The success track once, then the focus track: a correct verification.
        std::function<void()> playSuccessMusic = [] {};
        // The program's notes; without one they pass at once.
        RunController::NotePlayer playNote = {};
    };

    static constexpr QStringView emptyCodeText = u"# Arrastra bloques al lienzo…";

    ChallengeScreenState(ChallengeOpening opening, Sound sound, QObject *parent = nullptr);

    const ChallengeOpening &opening() const { return m_opening; }
    bool hasChallenge() const { return m_opening.challenge != nullptr; }
    bool isFreeMode() const { return !hasChallenge() && !m_opening.isLevelZero; }
    bool isLevelZero() const { return !hasChallenge() && m_opening.isLevelZero; }
    bool isSecretZone() const { return m_opening.isSecretZone; }
    std::optional<BossInfo> effectiveBoss() const { return zemarill::effectiveBoss(m_opening); }

    WorkspaceDocument &document() { return m_document; }
    const WorkspaceDocument &document() const { return m_document; }
    BlockEditor &editor() { return m_editor; }
    RunController &run() { return m_runController; }
    const RunController &run() const { return m_runController; }
    const Sound &sound() const { return m_sound; }
    // The boss's countdown, for a screen with an effective boss.
    BossCountdown *boss() const { return m_boss.get(); }
    Guidance &guidance() { return m_guidance; }
    const Guidance &guidance() const { return m_guidance; }
    const ScreenDialogs &dialogs() const { return m_dialogs; }
    void setDialogs(ScreenDialogs dialogs) { m_dialogs = std::move(dialogs); }

    // The program's Python text as the code view shows it and "Copiar código" copies it.
    QString codeText() const;

    // The run's flags, set by the run controller; solved by the verification.
    struct RunFlags {
        bool isRunning = false;
        bool isPaused = false;
        bool isStepping = false;
        bool solved = false;
    };
    const RunFlags &runFlags() const { return m_run; }
    void setRunFlags(const RunFlags &flags);

    // The console pane: shown or not, and which of its views.
    struct ConsoleFlags {
        bool showConsole = false;
        bool showTurtle = false;
        bool showData = false;
        bool terminalView = false;
        bool terminalHasLines = false;
    };
    const ConsoleFlags &consoleFlags() const { return m_console; }
    void setConsoleFlags(const ConsoleFlags &flags);

    BarState barState() const;
    ConsoleState consoleState() const;

    // "Limpiar": the program goes, and with it the terminal and any run under way.
    void clearProgram();
    // "Ejecutar" in challenge mode: runs the program, then shows its verdict (verification.h).
    QCoro::Task<> verify();
    // The hint button (vor_flows.h).
    QCoro::Task<> showHint();

    // The opening sequence, once, when the screen is first shown; then the closing one.
    void open();
    void close();
    bool isClosed() const { return m_closed; }

    // The idle and tutorial hooks that the edits call.
    void resetActivity();
    void tutorialEvent(const QString &event);

signals:
    void changed();
    void activityReset();
    void tutorialEventHappened(const QString &event);
    void closing();

private:
    ChallengeOpening m_opening;
    Sound m_sound;
    WorkspaceDocument m_document;
    BlockEditor m_editor;
    RunFlags m_run;
    ConsoleFlags m_console;
    bool m_opened = false;
    bool m_closed = false;
    std::unique_ptr<BossCountdown> m_boss;
    Guidance m_guidance;
    ScreenDialogs m_dialogs;
    RunController m_runController{*this, m_sound.playNote};
};

} // namespace zemarill
