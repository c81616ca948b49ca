#pragma once

// The bottom bar and the console header as models: what each control shows and whether it can be
// pressed, for every mode and state of the challenge screen. The views only draw them.

#include <QString>

#include <vector>

namespace zemarill {

// The state of the screen that the bars depend on.
struct BarState {
    bool hasChallenge = false;
    bool hasBlocks = false;
    bool isRunning = false;
    bool isPaused = false;
    bool isStepping = false;
    bool solved = false;
    bool canShare = false;
};

struct BarControl {
    enum class Icon { share, copy, flask, pause, play, stepLine, stepChange, hourglass, forward };
    QString objectName;
    Icon icon;
    QString text;    // the run button's
    QString tooltip; // the icon buttons'
    bool enabled = true;
};

// The controls after the clear button, left to right; the run button last. Controls that are not
// shown are not in the list.
std::vector<BarControl> bottomBar(const BarState &state);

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
