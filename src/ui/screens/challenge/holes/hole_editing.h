#pragma once

// What a tap on a hole of the workspace opens, and where its answer goes.

#include "editor/program_positions.h"
#include "ui/screens/challenge/holes/value_picker.h"

#include <QRect>

namespace zemarill {

class BlockEditor;
class Page;

// A drop-down's menu at anchor (in the window's coordinates), or else the value picker. The block
// tapped is held until the answer comes, so that the answer lands in it even if it left the program.
void editTappedHole(BlockEditor &editor, const Page &page, const HoleRef &hole, bool dropdown, const QRect &anchor,
                    const FunctionReferenceSeam &reference);

} // namespace zemarill
