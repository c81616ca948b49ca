#pragma once

// The colours and texel arithmetic that the pixel-art shape tests share.

#include "paint/pixel_noise.h"
#include "paint/theme.h"

#include <QColor>

namespace zemarill::testing {

inline const QColor blue = QColor::fromRgba(0xFF306998);
inline const QColor blueDark = QColor::fromRgba(0xFF1A3952);
inline const QColor gold = QColor::fromRgba(0xFFFFD43B);

// The colour of a texel whose lightness noise is n: the base shifted by (n − 0.5) × spread.
inline QRgb texel(const QColor &base, double n, double spread = 0.16)
{
    return darkenColor(base, -(n - 0.5) * spread).rgba();
}

inline double noiseAt(int index)
{
    return pixelNoise()[index];
}

} // namespace zemarill::testing
