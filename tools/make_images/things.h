#pragma once

#include "make_images/texel_canvas.h"

// The other icons of the turtle canvas. The vehicles turn with their heading, so they are seen
// from above, front up; the tree, the people and the machines stand upright.
namespace zemarill::art {

TexelCanvas tree();

enum class Person { man, woman };
TexelCanvas person(Person who);

TexelCanvas truck();
TexelCanvas car();

TexelCanvas computer(QColor casing);
TexelCanvas server();

} // namespace zemarill::art
