#pragma once

#include "services/audio_manager.h"
#include "editor/block_editor.h"
#include "ui/screens/challenge/boss/boss_countdown.h"
#include "ui/screens/challenge/challenge_opening.h"
#include "ui/screens/challenge/bottom_bar.h"
#include "ui/screens/challenge/console/console_header.h"
#include "ui/screens/challenge/guidance/guidance.h"
#include "ui/screens/challenge/run/run_controller.h"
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

    // The run's flags as the bar and the views read them: the first three follow the run
    // controller's phase; solved is this screen's own, set by a correct verification.
    struct RunFlags {
        bool isRunning = false;
        bool isPaused = false;
        bool isStepping = false;
        bool solved = false;
    };
    RunFlags runFlags() const;
    bool isSolved() const { return m_solved; }
    void markSolved();

    // The console pane's views, kept by the run controller, which brings the terminal into sight.
    using ConsoleFlags = zemarill::ConsoleFlags;
    const ConsoleFlags &consoleFlags() const { return m_runController.consoleFlags(); }
    void setConsoleFlags(const ConsoleFlags &flags) { m_runController.setConsoleFlags(flags); }

    BarState barState() const;
    ConsoleState consoleState() const;

    // "Limpiar": the program goes, and with it the terminal and any run under way.
    void clearProgram();

    // The opening sequence, once, when the screen is first shown; then the closing one.
    void open();
    void close();
    bool isClosed() const { return m_closed; }

    // The idle and tutorial hooks that the edits call.
    void resetActivity();
    void tutorialEvent(const QString &event);

signals:
    // What changed, each told once all the fields of its change are set; changed follows each.
    void programChanged();
    void runChanged();
    void consoleChanged();
    void guidanceChanged();
    void changed();
    void activityReset();
    void tutorialEventHappened(const QString &event);
    void closing();

private:
    ChallengeOpening m_opening;
    Sound m_sound;
    WorkspaceDocument m_document;
    BlockEditor m_editor;
    bool m_solved = false;
    bool m_opened = false;
    bool m_closed = false;
    std::unique_ptr<BossCountdown> m_boss;
    Guidance m_guidance;
    ScreenDialogs m_dialogs;
    RunController m_runController{m_document, RunRules{.canStep = !hasChallenge()}, m_sound.playNote};
};

} // namespace zemarill
