/*
 * Converts colours between RGB and hue–saturation–lightness with its own arithmetic and rounding.
 * fromColor reads 8-bit channels as 0..1 and derives hue in degrees. toColor rebuilds the channels
 * from chroma and rounds each through channel, while withLightness adjusts one component between
 * the two.
 */
#include "paint/hsl_color.h"

#include <algorithm>
#include <cmath>

namespace zemarill {
namespace {

int channel(double value)
{
    // Halves round up: 0.5 gives 127.5 + 0.5 = 128; results clamp to 0..255.
    return std::clamp(static_cast<int>(std::floor(value * 255.0 + 0.5)), 0, 255);
}

} // namespace

HslColor HslColor::fromColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    const double red = rgb.red() / 255.0;
    const double green = rgb.green() / 255.0;
    const double blue = rgb.blue() / 255.0;
    const double max = std::max({red, green, blue});
    const double min = std::min({red, green, blue});
    const double delta = max - min;

    HslColor hsl;
    hsl.alpha = rgb.alpha() / 255.0;
    hsl.lightness = (max + min) / 2.0;
    // Grey has no hue; otherwise the largest channel picks the sector. With red largest, adding 6
    // before fmod keeps the hue positive: red 1, green 0, blue 0.5 give (-0.5 + 6) mod 6 = 5.5, so
    // 330°.
    if (max == min)
        hsl.hue = 0;
    else if (max == red)
        hsl.hue = 60.0 * std::fmod((green - blue) / delta + 6.0, 6.0);
    else if (max == green)
        hsl.hue = 60.0 * ((blue - red) / delta + 2.0);
    else
        hsl.hue = 60.0 * ((red - green) / delta + 4.0);

    const double spread = 1.0 - std::abs(2.0 * hsl.lightness - 1.0);
    // White also has spread 0, so it is settled first as saturation 0; the only other zero spread
    // is lightness 0.
    if (hsl.lightness == 1.0)
        hsl.saturation = 0;
    else if (spread == 0.0)
        hsl.saturation = 1; // black: zero by zero
    else
        hsl.saturation = std::clamp(delta / spread, 0.0, 1.0);
    return hsl;
}

QColor HslColor::toColor() const
{
    const double chroma = (1.0 - std::abs(2.0 * lightness - 1.0)) * saturation;
    const double sector = hue / 60.0;
    const double second = chroma * (1.0 - std::abs(std::fmod(sector, 2.0) - 1.0));
    const double match = lightness - chroma / 2.0;

    double red = 0, green = 0, blue = 0;
    // Each 60° sector places chroma and the second component in two channels; any hue of 300 or
    // more takes the last branch.
    if (hue < 60) {
        red = chroma, green = second;
    } else if (hue < 120) {
        red = second, green = chroma;
    } else if (hue < 180) {
        green = chroma, blue = second;
    } else if (hue < 240) {
        green = second, blue = chroma;
    } else if (hue < 300) {
        red = second, blue = chroma;
    } else {
        red = chroma, blue = second;
    }
    return QColor(channel(red + match), channel(green + match), channel(blue + match), channel(alpha));
}

HslColor HslColor::withLightness(double newLightness) const
{
    HslColor copy = *this;
    // Lightness is clamped to 0..1; hue, saturation and alpha carry over unchanged.
    copy.lightness = std::clamp(newLightness, 0.0, 1.0);
    return copy;
}

} // namespace zemarill
