#pragma once

#include <QColor>

namespace zemarill {

// A colour as hue (degrees), saturation, lightness and alpha, each but the hue in 0..1.
// Our own conversion rather than QColor's HSL: QColor keeps its channels in 16 bits and rounds
// differently, so the darkened and textured shades would drift by one step here and there.
struct HslColor {
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
    double alpha = 1;

    static HslColor fromColor(const QColor &color);
    // Channels rounded to the nearest 0..255 step, halves up.
    QColor toColor() const;
    HslColor withLightness(double lightness) const;
};

} // namespace zemarill
