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
// A header button that the screen itself answers (saving, opening); false for the others.
using PaletteButtonAction = std::function<bool(PaletteButton)>;

// Puts the palette into its area and keeps it following the state's mode, views and program:
// taps append, the view buttons toggle the console's views, the rest go to screenAction.
PaletteSection &mountPalette(QWidget &area, ChallengeScreenState &state, DragController &drags,
                             ProgramNamesSource names, PaletteButtonAction screenAction = {});

} // namespace zemarill
