/*
 * Turns a ConsoleState into the console header's texts and flags, and gives the compact console
 * body's height. The turtle view gets a stop-or-reset control and a count of active turtles. The
 * other views get a title and, once the terminal has lines, a link to switch between code and
 * output.
 */
#include "ui/screens/challenge/console/console_header.h"

namespace zemarill {

ConsoleHeader consoleHeader(const ConsoleState &state)
{
    ConsoleHeader header;
    if (state.showTurtle) {
        header.title = QStringLiteral("tortuga");
        header.stopOrReset = true;
        header.stopsRun = state.isRunning;
        header.stopOrResetText = state.isRunning ? QStringLiteral("Detener tortuga") : QStringLiteral("Reiniciar tortuga");
        // A single turtle shows no count, so turtleCount stays empty and the pane hides it.
        if (state.turtleCount > 1) {
            header.turtleCount = QStringLiteral("🐢×") + QString::number(state.turtleCount);
            header.turtleCountTooltip =
                QStringLiteral("Tortugas activas (máximo ") + QString::number(state.turtleLimit) + u')';
        }
        return header;
    }
    header.title = state.showData ? QStringLiteral("datos")
        : state.terminalView      ? QStringLiteral("terminal")
                                  : QStringLiteral("main.py");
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
    // Fixed body heights in pixels per view: turtle 130, data 260, terminal 180, code 120.
    return state.terminalView ? 180 : 120;
}

} // namespace zemarill
