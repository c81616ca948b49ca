/*
 * Fills a path with a grid of square texels whose lightness is shifted by values from the shared
 * noise table. forEachTexel clips to the path, finds the rows and columns of the grid that the
 * path's bounds cover, and hands each square to a lambda. The plain painter shades one colour per
 * texel; the two-tone painter picks between two colours with one noise index and shades with
 * another.
 */
#include "paint/pixel_texture.h"

#include "paint/hsl_color.h"
#include "paint/pixel_noise.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zemarill {
namespace {

// Lightness moves by up to half the spread either way: noise 0.75 with 0.16 adds 0.04.
constexpr double plainSpread = 0.16;
constexpr double twoToneSpread = 0.12;

// The texels of a grid of count squares that lie within [from, to]: the others are clipped away.
std::pair<int, int> visibleRange(double from, double to, double texelSize, int count)
{
    // With texel 7 and bounds from 3 to 20 over a grid of 5, floor 0 and ceil 3 give texels 0 to
    // 2; last is held to at least first so the range is empty, not reversed.
    const double first = std::clamp(std::floor(from / texelSize), 0.0, double(count));
    const double last = std::clamp(std::ceil(to / texelSize), first, double(count));
    return {static_cast<int>(first), static_cast<int>(last)};
}

int gridCount(double length, double texelSize)
{
    // Far beyond any screen; keeps a nonsensical size from looping for ever.
    constexpr double limit = 1 << 16;
    // A length of 30 with texel 7 needs 5 texels; zero, negative or NaN lengths give none.
    return length > 0 ? static_cast<int>(std::min(std::ceil(length / texelSize), limit)) : 0;
}

// Calls paintTexel(row, column, square) for every texel of a size × texelSize grid inside path.
template <typename PaintTexel>
void forEachTexel(QPainter &painter, const QPainterPath &path, QSizeF size, double texelSize,
                  PaintTexel paintTexel)
{
    // Written as a negated comparison so that a NaN texel size also returns before anything is
    // drawn.
    if (!(texelSize > 0) || !std::isfinite(texelSize))
        return;
    painter.save();
    painter.setClipPath(path, Qt::IntersectClip);
    // The raster engine softens a clip's edge only for antialiased fills.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    const QRectF bounds = path.boundingRect();
    const auto [firstRow, lastRow] = visibleRange(bounds.top(), bounds.bottom(), texelSize,
                                                  gridCount(size.height(), texelSize));
    const auto [firstColumn, lastColumn] = visibleRange(bounds.left(), bounds.right(), texelSize,
                                                        gridCount(size.width(), texelSize));
    // Both ranges are half-open: the last index is one past the final texel drawn.
    for (int i = firstRow; i < lastRow; ++i) {
        for (int j = firstColumn; j < lastColumn; ++j)
            paintTexel(i, j, QRectF(j * texelSize, i * texelSize, texelSize, texelSize));
    }
    painter.restore();
}

} // namespace

int textureNoiseIndex(int row, int column)
{
    // Indices wrap at the table's size: row 1, column 2 reads entry 27.
    return (row * 13 + column * 7) % pixelNoiseSize;
}

int twoToneLightnessNoiseIndex(int row, int column)
{
    return (row * 7 + column * 13 + 3) % pixelNoiseSize;
}

void paintPixelTexture(QPainter &painter, const QPainterPath &path, QSizeF size, const QColor &color,
                       double texelSize)
{
    const PixelNoiseTable &noise = pixelNoise();
    const HslColor base = HslColor::fromColor(color);
    forEachTexel(painter, path, size, texelSize, [&](int i, int j, const QRectF &square) {
        const double n = noise[textureNoiseIndex(i, j)];
        painter.fillRect(square, base.withLightness(base.lightness + (n - 0.5) * plainSpread).toColor());
    });
}

void paintTwoTonePixelTexture(QPainter &painter, const QPainterPath &path, QSizeF size, const QColor &a,
                              const QColor &b, double texelSize)
{
    const PixelNoiseTable &noise = pixelNoise();
    const HslColor baseA = HslColor::fromColor(a);
    const HslColor baseB = HslColor::fromColor(b);
    forEachTexel(painter, path, size, texelSize, [&](int i, int j, const QRectF &square) {
        // The colour is chosen from one noise value and shaded by another, so which colour a texel
        // gets does not decide how light it is.
        const HslColor &base = noise[textureNoiseIndex(i, j)] >= 0.5 ? baseB : baseA;
        const double n = noise[twoToneLightnessNoiseIndex(i, j)];
        painter.fillRect(square, base.withLightness(base.lightness + (n - 0.5) * twoToneSpread).toColor());
    });
}

} // namespace zemarill
