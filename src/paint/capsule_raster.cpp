#include "paint/capsule_raster.h"

#include "paint/parallel_bands.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace zemarill {
namespace {

using Span = std::optional<std::pair<double, double>>;

Span unite(Span a, Span b)
{
    if (!a)
        return b;
    if (!b)
        return a;
    return std::pair(std::min(a->first, b->first), std::max(a->second, b->second));
}

// Where the row at height y meets a disc.
Span discSpan(QPointF centre, double radius, double y)
{
    const double dy = y - centre.y();
    if (std::abs(dy) > radius)
        return std::nullopt;
    const double half = std::sqrt(radius * radius - dy * dy);
    return std::pair(centre.x() - half, centre.x() + half);
}

// The band of the given half width around a segment, between its ends.
struct Band {
    QPointF a;
    QPointF u; // along the segment, unit
    QPointF n; // across it
    double length = 0;
    double radius = 0;
};

Band bandOf(QPointF a, QPointF b, double radius)
{
    const QPointF d = b - a;
    const double length = std::sqrt(d.x() * d.x() + d.y() * d.y());
    const QPointF u = length > 0 ? d / length : QPointF();
    return {a, u, QPointF(-u.y(), u.x()), length, radius};
}

// Where the row at height y meets the band.
Span bandSpan(const Band &band, double y)
{
    if (band.length == 0)
        return std::nullopt;
    const QPointF a = band.a;
    const QPointF u = band.u;
    const QPointF n = band.n;
    const double radius = band.radius;
    const double length = band.length;
    double low = -1e300;
    double high = 1e300;
    // |n · (q − a)| <= radius and 0 <= u · (q − a) <= length, for q = (x, y): linear in x.
    const auto limit = [&](double slope, double offset, double from, double to) {
        if (slope == 0) {
            if (offset < from || offset > to)
                high = low - 1;
            return;
        }
        double x0 = (from - offset) / slope;
        double x1 = (to - offset) / slope;
        if (x0 > x1)
            std::swap(x0, x1);
        low = std::max(low, x0);
        high = std::min(high, x1);
    };
    const double dy = y - a.y();
    limit(n.x(), n.y() * dy - n.x() * a.x(), -radius, radius);
    limit(u.x(), u.y() * dy - u.x() * a.x(), 0, length);
    if (low > high)
        return std::nullopt;
    return std::pair(low, high);
}

double squaredDistanceToSegment(double px, double py, QPointF a, QPointF d, double inverseLengthSquared)
{
    const double t = std::clamp(((px - a.x()) * d.x() + (py - a.y()) * d.y()) * inverseLengthSquared, 0.0, 1.0);
    const double dx = px - (a.x() + t * d.x());
    const double dy = py - (a.y() + t * d.y());
    return dx * dx + dy * dy;
}

// Every channel times factor / 256, two channels at a time.
QRgb multiplyChannels(QRgb pixel, int factor)
{
    const quint32 f = quint32(factor);
    const quint32 redBlue = ((pixel & 0x00FF00FFu) * f >> 8) & 0x00FF00FFu;
    const quint32 alphaGreen = ((pixel >> 8 & 0x00FF00FFu) * f) & 0xFF00FF00u;
    return redBlue | alphaGreen;
}

} // namespace

void strokeCapsule(QImage &image, QPointF from, QPointF to, double radius, QRgb argb)
{
    strokeCapsule(PixelTarget::of(image), from, to, radius, argb);
}

void strokeCapsule(const PixelTarget &target, QPointF from, QPointF to, double radius, QRgb argb)
{
    const int alpha = qAlpha(argb);
    if (alpha == 0 || radius <= 0 || !std::isfinite(from.x() + from.y() + to.x() + to.y()))
        return;
    // Pixels whose centre lies within half a pixel of the stroke's edge take part.
    const double reach = radius + 0.5;
    const QRect &clip = target.clip;
    if (std::ceil(std::max(from.x(), to.x()) + reach) < clip.left()
        || std::floor(std::min(from.x(), to.x()) - reach) > clip.right())
        return;
    const int top = std::max(clip.top(), int(std::floor(std::min(from.y(), to.y()) - reach)));
    const int bottom = std::min(clip.bottom(), int(std::ceil(std::max(from.y(), to.y()) + reach)));
    if (top > bottom)
        return;
    const QRgb premultiplied = qPremultiply(argb);
    const QPointF d = to - from;
    const double lengthSquared = d.x() * d.x() + d.y() * d.y();
    const double inverseLengthSquared = lengthSquared > 0 ? 1 / lengthSquared : 0;
    // Within this distance a pixel is covered whole, so its distance needs no square root.
    const double solid = std::max(0.0, reach - 1);
    const double solidSquared = solid * solid;
    const double reachSquared = reach * reach;
    const Band band = bandOf(from, to, reach);
    const bool isShort = lengthSquared <= 16;
    const Span box = std::pair(std::min(from.x(), to.x()) - reach, std::max(from.x(), to.x()) + reach);
    // A stroke nearer upright than flat meets each row in one span around the point of its axis
    // at that row, as wide as the reach measured along the row: the caps' discs lie within it too.
    const bool upright = std::abs(d.y()) >= std::abs(d.x()) && lengthSquared > 0;
    const double rowsToAxis = upright ? 1 / d.y() : 0;
    const double halfSpan = upright ? reach * std::sqrt(lengthSquared) / std::abs(d.y()) : 0;
    const auto uprightSpan = [&](double y) -> Span {
        const double x = from.x() + std::clamp((y - from.y()) * rowsToAxis, 0.0, 1.0) * d.x();
        return std::pair(x - halfSpan, x + halfSpan);
    };
    for (int row = top; row <= bottom; ++row) {
        const double y = row + 0.5;
        // A short flat stroke's box holds few pixels more than its rows' spans, and costs less
        // to find; pixels past the reach take no cover either way.
        const Span span = upright   ? uprightSpan(y)
                          : isShort ? box
                                    : unite(unite(discSpan(from, reach, y), discSpan(to, reach, y)), bandSpan(band, y));
        if (!span)
            continue;
        const int left = std::max(clip.left(), int(std::floor(span->first)));
        const int right = std::min(clip.right(), int(std::ceil(span->second)));
        auto *line = reinterpret_cast<QRgb *>(target.bits + row * target.stride);
        for (int x = left; x <= right; ++x) {
            const double squared = squaredDistanceToSegment(x + 0.5, y, from, d, inverseLengthSquared);
            if (squared >= reachSquared)
                continue;
            const int cover = squared <= solidSquared ? 256 : int((reach - std::sqrt(squared)) * 256);
            if (cover >= 256 && alpha == 255) {
                line[x] = premultiplied;
                continue;
            }
            const QRgb source = cover >= 256 ? premultiplied : multiplyChannels(premultiplied, cover);
            line[x] = source + multiplyChannels(line[x], 256 - qAlpha(source) - (qAlpha(source) >> 7));
        }
    }
}

void strokeCapsules(QImage &image, std::span<const Capsule> capsules)
{
    strokeCapsules(PixelTarget::of(image), capsules);
}

void strokeCapsules(const PixelTarget &target, std::span<const Capsule> capsules)
{
    constexpr std::size_t capsulesPerBand = 1024;
    const int bands = target.clip.isEmpty() ? 0 : bandCount(capsules.size(), capsulesPerBand);
    if (bands <= 1) {
        for (const Capsule &capsule : capsules)
            strokeCapsule(target, capsule.from, capsule.to, capsule.radius, capsule.argb);
        return;
    }
    // Each band strokes only the capsules that reach its rows, in their order: passing every
    // band over every capsule would cost more than the strokes of many short ones.
    const auto reaching = itemsByRowBand(capsules.size(), bands, target.clip.top(), target.clip.height(),
                                         [&](std::size_t i) {
                                             const Capsule &capsule = capsules[i];
                                             return std::pair(std::min(capsule.from.y(), capsule.to.y()) - capsule.radius - 1,
                                                              std::max(capsule.from.y(), capsule.to.y()) + capsule.radius + 1);
                                         });
    runBands(bands, [&](int band) {
        const PixelTarget rows = target.rows(band, bands);
        for (const std::uint32_t i : reaching[std::size_t(band)]) {
            const Capsule &capsule = capsules[i];
            strokeCapsule(rows, capsule.from, capsule.to, capsule.radius, capsule.argb);
        }
    });
}

} // namespace zemarill
