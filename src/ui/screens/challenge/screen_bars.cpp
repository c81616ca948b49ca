/*
 * Turns the screen's state into the bottom bar's controls and the console header's texts, as plain
 * values that the views draw. With a challenge, bottomBar gives only the run button, whose look
 * follows whether the challenge is solved or running. Without one, it lists share, copy and
 * experiment, then the pause and step controls while a run goes on, and always ends with the run
 * button. consoleHeader and compactConsoleHeight read the same ConsoleState, and in both the
 * turtle view comes before data, which comes before the terminal.
 */
#include "ui/screens/challenge/screen_bars.h"

namespace zemarill {

std::vector<BarControl> bottomBar(const BarState &state)
{
    using Icon = BarControl::Icon;
    if (state.hasChallenge) {
        // Solved is checked before running, so a solved challenge shows the enabled forward button
        // even if isRunning is still set.
        if (state.solved)
            return {{QStringLiteral("runButton"), Icon::forward, QStringLiteral("Continuar"), {}, true}};
        if (state.isRunning)
            return {{QStringLiteral("runButton"), Icon::hourglass, QStringLiteral("Ejecutando…"), {}, false}};
        return {{QStringLiteral("runButton"), Icon::play, QStringLiteral("Ejecutar"), {}, true}};
    }
    // Share, copy and experiment are always listed in free mode; only their enabled flags follow
    // the state, and experiment is off during a run.
    std::vector<BarControl> controls{
        {QStringLiteral("shareButton"), Icon::share, {}, QStringLiteral("Compartir con la comunidad"), state.canShare},
        {QStringLiteral("copyButton"), Icon::copy, {}, QStringLiteral("Copiar código"), state.hasBlocks},
        {QStringLiteral("experimentButton"), Icon::flask, {}, QStringLiteral("Experimento"),
         state.hasBlocks && !state.isRunning},
    };
    if (state.isRunning) {
        // While paused, the same button shows play and resumes; the pause and step buttons are all
        // disabled while a step is under way.
        controls.push_back({QStringLiteral("pauseButton"), state.isPaused ? Icon::play : Icon::pause, {},
                            state.isPaused ? QStringLiteral("Reanudar") : QStringLiteral("Pausar"), !state.isStepping});
        // The step buttons exist only while paused, so a running bar has four controls before the
        // run button, and a paused one has six.
        if (state.isPaused) {
            controls.push_back({QStringLiteral("stepLineButton"), Icon::stepLine, {}, QStringLiteral("Avanzar una línea"),
                                !state.isStepping});
            controls.push_back({QStringLiteral("stepChangeButton"), Icon::stepChange, {},
                                QStringLiteral("Avanzar al próximo cambio"), !state.isStepping});
        }
    }
    // The run button is pushed last. While running it is the disabled hourglass; otherwise it is
    // enabled only when there are blocks.
    controls.push_back(state.isRunning
                           ? BarControl{QStringLiteral("runButton"), Icon::hourglass, QStringLiteral("Ejecutando…"), {}, false}
                           : BarControl{QStringLiteral("runButton"), Icon::play, QStringLiteral("Ejecutar"), {}, state.hasBlocks});
    return controls;
}

ConsoleHeader consoleHeader(const ConsoleState &state)
{
    ConsoleHeader header;
    if (state.showTurtle) {
        header.title = QStringLiteral("tortuga");
        header.stopOrReset = true;
        header.stopsRun = state.isRunning;
        header.stopOrResetText = state.isRunning ? QStringLiteral("Detener tortuga") : QStringLiteral("Reiniciar tortuga");
        // The counter appears only from two turtles on. For example, 3 turtles with a limit of 5
        // give "🐢×3" and a tooltip ending in "(máximo 5)".
        if (state.turtleCount > 1) {
            header.turtleCount = QStringLiteral("🐢×") + QString::number(state.turtleCount);
            header.turtleCountTooltip =
                QStringLiteral("Tortugas activas (máximo ") + QString::number(state.turtleLimit) + u')';
        }
        return header;
    }
    // Data is checked before the terminal view, and the code title applies only when neither is
    // set.
    header.title = state.showData ? QStringLiteral("datos")
        : state.terminalView      ? QStringLiteral("terminal")
                                  : QStringLiteral("main.py");
    // The toggle link is offered only once the terminal has lines, and it names the view that is
    // not showing.
    if (state.terminalHasLines)
        header.toggleLink = state.terminalView ? QStringLiteral("ver código") : QStringLiteral("ver salida");
    return header;
}

int compactConsoleHeight(const ConsoleState &state)
{
    if (state.showTurtle)
        return 130;
    if (state.showData)
        return 260;
    return state.terminalView ? 180 : 120;
}

} // namespace zemarill
