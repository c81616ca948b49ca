/*
 * Chooses the bar's controls from the screen state: with a challenge only the run button,
 * otherwise share, copy, experiment, the pause and step controls while running, and the run
 * button.
 */
#include "ui/screens/challenge/bottom_bar.h"

namespace zemarill {

std::vector<BarControl> bottomBar(const BarState &state)
{
    using Icon = BarControl::Icon;
    // With a challenge, solved wins over running, and the run button turns into an enabled
    // "Continuar".
    if (state.hasChallenge) {
        if (state.solved)
            return {{QStringLiteral("runButton"), Icon::forward, QStringLiteral("Continuar"), {}, true}};
        if (state.isRunning)
            return {{QStringLiteral("runButton"), Icon::hourglass, QStringLiteral("Ejecutando…"), {}, false}};
        return {{QStringLiteral("runButton"), Icon::play, QStringLiteral("Ejecutar"), {}, true}};
    }
    std::vector<BarControl> controls{
        {QStringLiteral("shareButton"), Icon::share, {}, QStringLiteral("Compartir con la comunidad"), state.canShare},
        {QStringLiteral("copyButton"), Icon::copy, {}, QStringLiteral("Copiar código"), state.hasBlocks},
        {QStringLiteral("experimentButton"), Icon::flask, {}, QStringLiteral("Experimento"),
         state.hasBlocks && !state.isRunning},
    };
    // Pause shows only while running and the step buttons only while paused; all three are
    // disabled while a step is under way. For example, when running and paused but not stepping,
    // the bar is share, copy, a disabled experiment, pause showing play as "Reanudar", both step
    // buttons, and a disabled hourglass run button.
    if (state.isRunning) {
        controls.push_back({QStringLiteral("pauseButton"), state.isPaused ? Icon::play : Icon::pause, {},
                            state.isPaused ? QStringLiteral("Reanudar") : QStringLiteral("Pausar"), !state.isStepping});
        if (state.isPaused) {
            controls.push_back({QStringLiteral("stepLineButton"), Icon::stepLine, {}, QStringLiteral("Avanzar una línea"),
                                !state.isStepping});
            controls.push_back({QStringLiteral("stepChangeButton"), Icon::stepChange, {},
                                QStringLiteral("Avanzar al próximo cambio"), !state.isStepping});
        }
    }
    controls.push_back(state.isRunning
                           ? BarControl{QStringLiteral("runButton"), Icon::hourglass, QStringLiteral("Ejecutando…"), {}, false}
                           : BarControl{QStringLiteral("runButton"), Icon::play, QStringLiteral("Ejecutar"), {}, state.hasBlocks});
    return controls;
}

} // namespace zemarill
