#pragma once

#include <QPointF>
#include <QRgb>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace zemarill {

// How much of each pixel a round-capped stroke covers, and the blend of a colour at a cover: what
// the rasters that write strokes straight into premultiplied ARGB32 pixels share. A pixel whose
// centre lies within the stroke's reach (its radius and half a pixel) takes part.

// The first pixel from `low` whose centre lies past `edge`, or high + 1; a pixel whose centre is
// at a stroke's reach takes no cover.
inline int firstCentreAfter(double edge, int low, int high)
{
    return int(std::clamp(std::floor(edge - 0.5) + 1, double(low), high + 1.0));
}

// The last pixel up to `high` whose centre lies before `edge`, or low - 1.
inline int lastCentreBefore(double edge, int low, int high)
{
    return int(std::clamp(std::ceil(edge - 0.5) - 1, low - 1.0, double(high)));
}

// max(v, 0) without a branch, which keeps the covers' loop in vector registers: compilers keep
// one for std::max, for its rules on NaN and signed zeros.
inline float positivePart(float v)
{
    return (v + std::abs(v)) * 0.5f;
}

// A stroke's axis in floats, from an origin at the whole pixel at or before its start: a row's
// covers are worked out several pixels side by side. Each pixel's cover depends on the pixel and
// the stroke alone, never on where the run it is worked out in begins, so every clip of an
// image gives its pixels the same covers. Coordinates are held within a few times 2^14 pixels
// of any image (farther ones are cut first), so that none loses the precision of its covers.
struct StrokeAxis {
    int originX = 0;
    int originY = 0;
    float fromX = 0; // the start, from the origin
    float fromY = 0;
    float dx = 0; // to the end
    float dy = 0;
    float inverseLengthSquared = 0;
    float reach = 0;

    StrokeAxis(QPointF from, QPointF to, double reach)
        : originX(int(std::floor(from.x()))), originY(int(std::floor(from.y()))), fromX(float(from.x() - originX)),
          fromY(float(from.y() - originY)), dx(float(to.x() - from.x())), dy(float(to.y() - from.y())),
          inverseLengthSquared(dx * dx + dy * dy > 0 ? 1 / (dx * dx + dy * dy) : 0), reach(float(reach))
    {
    }

    // The covers, from 0 to 256, of the pixels `first` to first + lanes - 1 of a row.
    template <std::size_t lanes>
    std::array<int, lanes> rowCovers(int row, int first) const
    {
        const float py = float(row - originY) + 0.5f - fromY;
        const float column = float(first - originX); // whole, as is each pixel's below
        return covers<lanes>([&](float i) { return column + i + 0.5f - fromX; }, [&](float) { return py; });
    }

    // The same for the pixels `first` to first + lanes - 1 of a column, which give each pixel
    // the very cover its row's run gives it.
    template <std::size_t lanes>
    std::array<int, lanes> columnCovers(int column, int first) const
    {
        const float px = float(column - originX) + 0.5f - fromX;
        const float row = float(first - originY);
        return covers<lanes>([&](float) { return px; }, [&](float i) { return row + i + 0.5f - fromY; });
    }

private:
    // The covers of the lanes' pixel centres, from the origin: pxOf(i) and pyOf(i) for lane i.
    template <std::size_t lanes, typename X, typename Y>
    std::array<int, lanes> covers(const X &pxOf, const Y &pyOf) const
    {
        static constexpr auto offsets = [] {
            std::array<float, lanes> o{};
            for (std::size_t i = 0; i < lanes; ++i)
                o[i] = float(i);
            return o;
        }();
        std::array<int, lanes> covers;
        for (std::size_t i = 0; i < lanes; ++i) {
            const float px = pxOf(offsets[i]);
            const float py = pyOf(offsets[i]);
            // The centre's place along the stroke, held to its ends.
            float t = positivePart((px * dx + py * dy) * inverseLengthSquared);
            t -= positivePart(t - 1);
            const float ex = px - t * dx;
            const float ey = py - t * dy;
            const float cover = positivePart((reach - std::sqrt(ex * ex + ey * ey)) * 256);
            covers[i] = int(cover - positivePart(cover - 256));
        }
        return covers;
    }
};

// Every channel times factor / 256, two channels at a time.
inline QRgb multiplyChannels(QRgb pixel, int factor)
{
    const quint32 f = quint32(factor);
    const quint32 redBlue = ((pixel & 0x00FF00FFu) * f >> 8) & 0x00FF00FFu;
    const quint32 alphaGreen = ((pixel >> 8 & 0x00FF00FFu) * f) & 0xFF00FF00u;
    return redBlue | alphaGreen;
}

// A premultiplied colour at a cover from 0 to 256 over a pixel. It decides nothing on the cover:
// no cover leaves the pixel as it was, a whole one of an opaque colour lays the colour alone.
inline QRgb blendAtCover(QRgb pixel, QRgb premultiplied, int cover)
{
    const QRgb source = multiplyChannels(premultiplied, cover);
    return source + multiplyChannels(pixel, 256 - qAlpha(source) - (qAlpha(source) >> 7));
}

} // namespace zemarill
