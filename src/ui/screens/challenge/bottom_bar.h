#pragma once

// The bottom bar as a model: what each control shows and whether it can be pressed, for every
// mode and state of the challenge screen. The screen only draws it.

#include <QString>

#include <vector>

namespace zemarill {

// The state of the screen that the bar depends on.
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

} // namespace zemarill
