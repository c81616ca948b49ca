#pragma once

#include "make_images/texel_canvas.h"

#include <QImage>
#include <QSize>

// The splash's logo and the application's icon.
namespace zemarill::art {

// "Zemarill" in big block letters over the course's promise, on a transparent picture of size.
QImage splashTitle(QSize size);

// A block of the palette carrying a Z, drawn on 16 texels so that it stays sharp at 16 px.
TexelCanvas appIcon();

} // namespace zemarill::art
