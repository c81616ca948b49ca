#pragma once

#include <functional>

class QScrollArea;
class QWidget;

namespace zemarill {

class BlocksCanvas;
class ChallengeScreenState;
class ConsolePane;
class Page;

// The parts of the challenge screen that its views keep in step with the state and the run,
// handed to them by the screen.
struct ScreenParts {
    Page &page;
    ChallengeScreenState &state;
    ConsolePane &console;
    QWidget &workspaceCard;
    QScrollArea &workspaceScroll;
    QWidget &paletteArea;
    // The workspace's canvas, once the screen is shown in a window.
    std::function<BlocksCanvas *()> canvas;
};

} // namespace zemarill
