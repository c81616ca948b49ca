#pragma once

// The console pane's header as a model: its title, the turtle count and the links it shows for
// every view of the pane. The pane only draws it.

#include <QString>

namespace zemarill {

// What the console pane shows.
struct ConsoleState {
    bool showTurtle = false;
    bool showData = false;
    bool terminalView = false;
    bool terminalHasLines = false;
    bool isRunning = false;
    int turtleCount = 0;
    int turtleLimit = 0;
};

struct ConsoleHeader {
    QString title;
    QString turtleCount;        // "🐢×3"; empty unless more than one turtle is shown
    QString turtleCountTooltip;
    bool stopOrReset = false;   // the turtle view's stop-or-reset button
    bool stopsRun = false;      // while a run is under way: stop rather than reset
    QString stopOrResetText;
    QString toggleLink;         // "ver código" or "ver salida"; empty when there is none
};

ConsoleHeader consoleHeader(const ConsoleState &state);

// The main area is wide from this width on: the console pane stands at the right.
inline constexpr int wideFrom = 760;
inline bool isWideArea(int width)
{
    return width >= wideFrom;
}

// The console body's height in the compact form, below the workspace; the code view and the
// terminal take at most theirs.
int compactConsoleHeight(const ConsoleState &state);

} // namespace zemarill
