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

// Puts the palette into its area and keeps it following the state's mode, views and program:
// taps append, the view buttons toggle the console's views.
PaletteSection &mountPalette(QWidget &area, ChallengeScreenState &state, DragController &drags,
                             ProgramNamesSource names);

} // namespace zemarill
