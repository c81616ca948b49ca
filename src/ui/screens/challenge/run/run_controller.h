#pragma once

#include "engine/lab/data_collections.h"
#include "engine/program/placed_block.h"
#include "engine/run/run_options.h"
#include "engine/run/workspace_limits.h"
#include "engine/world/input_state.h"
#include "engine/world/turtle_world.h"
#include "ui/screens/challenge/run/terminal_lines.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace zemarill {

class Clipboard;
class MiniPython;
class WorkspaceDocument;

// A program runs only when it has blocks and every hole of every block is filled.
bool isRunnable(const BlockList &blocks);

// Where a run stands. Stepping happens while paused: a step reads as paused and stepping.
enum class RunPhase { idle, running, paused, stepping };

// The console pane: shown or not, and which of its views. Runs bring the terminal into sight.
struct ConsoleFlags {
    bool showConsole = false;
    bool showTurtle = false;
    bool showData = false;
    bool terminalView = false;
    bool terminalHasLines = false;
    friend bool operator==(const ConsoleFlags &, const ConsoleFlags &) = default;
};

// What a screen allows its runs.
struct RunRules {
    // Pausing and stepping are free mode's: a challenge runs straight to its verdict.
    bool canStep = true;
    WorkspaceLimits limits = workspaceLimits;
};

// The one place where the interpreter meets the challenge screen, without widgets: it starts a
// free run of the workspace with the workspace's limits, owns the run collections and the
// terminal, answers input requests, pauses, steps and ends the run, and keeps the turtle speed
// and the world's edges for the next run. What a run prints or moves is told to the views at most
// once per display frame.
class RunController : public QObject {
    Q_OBJECT
public:
    using NotePlayer = std::function<std::shared_ptr<CompletionSignal>(double frequencyHz, double seconds)>;

    static constexpr double initialTurtleDelayMs = 60;
    static constexpr int speedSliderMaximum = 600;
    static constexpr std::chrono::milliseconds displayFrame{16};

    RunController(const WorkspaceDocument &document, RunRules rules, NotePlayer playNote = {});
    ~RunController() override;

    RunPhase phase() const { return m_phase; }
    bool isRunning() const { return m_phase != RunPhase::idle; }
    const RunRules &rules() const { return m_rules; }
    const ConsoleFlags &consoleFlags() const { return m_console; }
    void setConsoleFlags(const ConsoleFlags &flags);
    // The screen has closed: the run under way ends, and nothing of it is shown any more.
    void close();

    // Runs the workspace; runEnded() follows once the run has ended and its end line is shown.
    void runFree();
    // Answers the pending input request, if any, with the text exactly as typed.
    void submitInput(const QString &text);
    void togglePause();
    void stepLine();
    void stepToNextChange();
    // "Detener tortuga" during a run, "Reiniciar tortuga" otherwise: the world is emptied.
    void stopOrResetTurtles();
    // Ends the run under way at once: the prompt row goes, the waiting request is never answered,
    // and the run ends as cancelled. Limpiar, the stop button, loading a program and closing the
    // screen all end a run here.
    void endRun();
    // Empties the terminal and shows the code again, as Limpiar and loading a program do. Nothing of
    // a run under way lands in it afterwards, not even its end line.
    void clearTerminal();
    void copyCode(const QString &text);
    void setClipboard(Clipboard &clipboard) { m_clipboard = &clipboard; }

    const TerminalLines &terminal() const { return m_terminal; }
    const std::optional<QString> &inputPrompt() const { return m_inputPrompt; }
    int inputCounter() const { return m_inputCounter; }
    // The block highlighted while paused or after a step; none otherwise.
    const PlacedBlockPtr &stepBlock() const { return m_stepBlock; }
    // The program's text at the start of the last run.
    const std::optional<QString> &lastRunCode() const { return m_lastRunCode; }

    // The run collections, shared with the interpreter and read by the canvas and the data panel.
    const std::shared_ptr<TurtleList> &turtles() const { return m_turtles; }
    const std::shared_ptr<PatchGridList> &patchGrids() const { return m_patchGrids; }
    const std::shared_ptr<DataCollections> &data() const { return m_data; }
    const std::shared_ptr<InputState> &inputState() const { return m_input; }

    // The pause after each turtle movement, read by a run at its start.
    double turtleDelayMs() const { return m_turtleDelayMs; }
    // The speed slider shows the delay reversed: far right, no pause.
    int speedPosition() const;
    void setSpeedPosition(int position);
    TurtleWorldEdgeMode edgeModeX() const { return m_edgeModeX; }
    TurtleWorldEdgeMode edgeModeY() const { return m_edgeModeY; }
    void setEdgeModes(TurtleWorldEdgeMode x, TurtleWorldEdgeMode y);

signals:
    void phaseChanged(RunPhase phase);
    void consoleChanged();
    // A run is about to start: the learner did something.
    void runStarting();
    // Coalesced to the display rate.
    void terminalChanged();
    void worldChanged();
    void dataChanged();
    // The input row appeared (a fresh request) or went away.
    void inputChanged();
    void stepBlockChanged();
    // After a pause or a step: the highlighted block should be brought into view.
    void stepBlockScrollRequested();
    // The turtle speed or an edge mode changed.
    void settingsChanged();
    void message(const QString &text);
    void runEnded();

private:
    enum Change : unsigned { terminalChange = 1, worldChange = 2, dataChange = 4 };

    bool isShown() const;
    RunOptions runOptions();
    void emptyCollections();
    std::shared_ptr<PendingInput> requestInput(const QString &prompt);
    void dropPendingInput();
    // An input request brings the terminal, where its prompt and field are, into sight, and its
    // answer gives back the view it covered.
    void showTerminalForInput();
    void giveBackCoveredView();
    void finishRun();
    void step(void (*how)(MiniPython &));
    void stepFinished();
    void setStepBlock(PlacedBlockPtr block);
    void terminalEdited();
    void markChanged(Change change);
    void flushChanges();
    // Lets go of an interpreter outside its own signal, which may be the one being delivered.
    void releaseLater(std::shared_ptr<MiniPython> interpreter);

    void setPhase(RunPhase phase);
    // Holds the phase's and the console's announcements until every field of one change is set,
    // so that no view reads half of it.
    class Announcing {
    public:
        explicit Announcing(RunController &run) : m_run(run) { ++m_run.m_holds; }
        ~Announcing();
        Announcing(const Announcing &) = delete;
        Announcing &operator=(const Announcing &) = delete;

    private:
        RunController &m_run;
    };
    void announce();

    const WorkspaceDocument &m_document;
    RunRules m_rules;
    NotePlayer m_playNote;
    Clipboard *m_clipboard;
    RunPhase m_phase = RunPhase::idle;
    ConsoleFlags m_console;
    int m_holds = 0;
    bool m_phaseToTell = false;
    bool m_consoleToTell = false;
    bool m_closed = false;

    TerminalLines m_terminal;
    // Until the terminal is emptied under it, the run prints to it and ends with its end line there.
    bool m_runWritesTerminal = false;
    std::optional<QString> m_inputPrompt;
    std::shared_ptr<PendingInput> m_pendingAnswer;
    int m_inputCounter = 0;
    struct CoveredView {
        bool showConsole, showTurtle, showData, terminalView;
    };
    std::optional<CoveredView> m_coveredView;
    PlacedBlockPtr m_stepBlock;
    std::optional<QString> m_lastRunCode;

    std::shared_ptr<TurtleList> m_turtles = std::make_shared<TurtleList>();
    std::shared_ptr<PatchGridList> m_patchGrids = std::make_shared<PatchGridList>();
    std::shared_ptr<DataCollections> m_data = std::make_shared<DataCollections>();
    std::shared_ptr<InputState> m_input = std::make_shared<InputState>();

    double m_turtleDelayMs = initialTurtleDelayMs;
    TurtleWorldEdgeMode m_edgeModeX = TurtleWorldEdgeMode::free;
    TurtleWorldEdgeMode m_edgeModeY = TurtleWorldEdgeMode::free;

    unsigned m_changes = 0;
    QTimer m_frame;

    // A step holds the interpreter itself: the run may end, and drop its own, before it answers.
    struct Step {
        std::shared_ptr<MiniPython> interpreter;
        QMetaObject::Connection done;
    };
    std::optional<Step> m_step;
    std::shared_ptr<MiniPython> m_interpreter; // last: its callbacks refer to everything above
};

} // namespace zemarill
