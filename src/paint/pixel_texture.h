#pragma once

#include <QColor>
#include <QPainterPath>
#include <QSizeF>

class QPainter;

namespace zemarill {

// Fills the inside of path with square texels of colour whose lightness varies by the noise
// table; size decides how many texels there are (the last row and column are cut by the path).
void paintPixelTexture(QPainter &painter, const QPainterPath &path, QSizeF size, const QColor &color,
                       double texelSize = 5);

// The same with each texel's base colour picked between a and b by noise.
void paintTwoTonePixelTexture(QPainter &painter, const QPainterPath &path, QSizeF size, const QColor &a,
                              const QColor &b, double texelSize);

// Which noise values a texel uses; exposed so that tests and other painters agree on them.
int textureNoiseIndex(int row, int column);
int twoToneLightnessNoiseIndex(int row, int column);

} // namespace zemarill
