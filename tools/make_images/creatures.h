#pragma once

#include "make_images/texel_canvas.h"

// The animals of the turtle canvas. Those the canvas turns with their heading (turtle, bee, ant,
// bird and the stamp's paw) are seen from above, head up; the others stand, seen from the side.
namespace zemarill::art {

struct TurtleColors {
    QColor skin, rim, plates;
};
TexelCanvas turtle(const TurtleColors &colors);

struct FurColors {
    QColor coat, belly, ears;
};
TexelCanvas wolf(const FurColors &colors);

struct WoolColors {
    QColor wool, face;
};
TexelCanvas sheep(const WoolColors &colors);

TexelCanvas bee();
TexelCanvas ant();
TexelCanvas bird();
TexelCanvas pawPrint();

} // namespace zemarill::art
