#pragma once

#include "ui/canvases/palette/palette_contents.h"

#include <functional>

class QWidget;

namespace zemarill {

class ChallengeScreenState;
class DragController;
class PaletteSection;

// The names the program defines, for the variable and function strips.
using ProgramNamesSource = std::function<ProgramNames()>;

// The header's tools whose flows come with screens of their own; until then they do nothing.
struct PaletteTools {
    std::function<void()> saveProgram = [] {};
    std::function<void()> openProgram = [] {};
    std::function<void()> exportTurtleAsImage = [] {};
};

// Puts the palette into its area and keeps it following the state's mode, views, edge modes and
// program: taps append, the view buttons toggle the console's views, the globe opens the world's
// settings and the other tools go to their seams.
PaletteSection &mountPalette(QWidget &area, ChallengeScreenState &state, DragController &drags,
                             ProgramNamesSource names, PaletteTools tools = {});

} // namespace zemarill
