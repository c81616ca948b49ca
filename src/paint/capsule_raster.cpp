#include "paint/capsule_raster.h"

#include "paint/parallel_bands.h"

#include <algorithm>
#include <array>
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

// The first pixel from `low` whose centre lies past `edge`, or high + 1; a pixel whose centre is
// at a stroke's reach takes no cover.
int firstCentreAfter(double edge, int low, int high)
{
    return int(std::clamp(std::floor(edge - 0.5) + 1, double(low), high + 1.0));
}

// The last pixel up to `high` whose centre lies before `edge`, or low - 1.
int lastCentreBefore(double edge, int low, int high)
{
    return int(std::clamp(std::ceil(edge - 0.5) - 1, low - 1.0, double(high)));
}

// Where each row meets a stroke, a little wider at its caps.
class RowSpans {
public:
    RowSpans(QPointF from, QPointF to, double reach)
        : m_from(from), m_to(to), m_d(to - from), m_reach(reach), m_band(bandOf(from, to, reach))
    {
        // A stroke nearer upright than flat meets each row in one span around the point of its
        // axis at that row, as wide as the reach measured along the row: the caps' discs lie
        // within it too.
        const double lengthSquared = m_d.x() * m_d.x() + m_d.y() * m_d.y();
        m_upright = std::abs(m_d.y()) >= std::abs(m_d.x()) && lengthSquared > 0;
        if (m_upright) {
            m_rowsToAxis = 1 / m_d.y();
            m_halfSpan = reach * std::sqrt(lengthSquared) / std::abs(m_d.y());
        }
    }

    Span operator()(double y) const
    {
        if (m_upright) {
            const double x = m_from.x() + std::clamp((y - m_from.y()) * m_rowsToAxis, 0.0, 1.0) * m_d.x();
            return std::pair(x - m_halfSpan, x + m_halfSpan);
        }
        return unite(unite(discSpan(m_from, m_reach, y), discSpan(m_to, m_reach, y)), bandSpan(m_band, y));
    }

private:
    QPointF m_from;
    QPointF m_to;
    QPointF m_d;
    double m_reach;
    Band m_band;
    bool m_upright = false;
    double m_rowsToAxis = 0;
    double m_halfSpan = 0;
};

// max(v, 0) without a branch, which keeps the covers' loop in vector registers: compilers keep
// one for std::max, for its rules on NaN and signed zeros.
float positivePart(float v)
{
    return (v + std::abs(v)) * 0.5f;
}

// A stroke's axis in floats, from an origin at the whole pixel at or before its start: a row's
// covers are worked out several pixels side by side. Each pixel's cover depends on the pixel and
// the stroke alone, never on where the run it is worked out in begins, so every clip of an
// image gives its pixels the same covers.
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
};

constexpr int coversAtOnce = 8;
using Covers = std::array<int, coversAtOnce>;

// The covers, from 0 to 256, of the pixels `first` to first + lanes - 1 of a row.
template <std::size_t lanes>
void rowCovers(const StrokeAxis &axis, int row, int first, Covers &covers)
{
    static_assert(lanes <= coversAtOnce);
    static constexpr std::array<float, coversAtOnce> offsets{0, 1, 2, 3, 4, 5, 6, 7};
    const float py = float(row - axis.originY) + 0.5f - axis.fromY;
    const float along = py * axis.dy;
    const float column = float(first - axis.originX); // whole, as is each pixel's below
    for (std::size_t i = 0; i < lanes; ++i) {
        const float px = column + offsets[i] + 0.5f - axis.fromX;
        // The centre's place along the stroke, held to its ends.
        float t = positivePart((px * axis.dx + along) * axis.inverseLengthSquared);
        t -= positivePart(t - 1);
        const float ex = px - t * axis.dx;
        const float ey = py - t * axis.dy;
        const float cover = positivePart((axis.reach - std::sqrt(ex * ex + ey * ey)) * 256);
        covers[i] = int(cover - positivePart(cover - 256));
    }
}

// The axis is worked out in floats: a stroke reaching farther out than any image's pixels is cut
// there first, so that no coordinate loses the precision of its covers. What it loses lies more
// than its reach from every pixel, so no pixel's cover changes. False when nothing is left.
constexpr double farthestPixel = 1 << 14;
bool cutToReachable(QPointF &from, QPointF &to, double reach)
{
    const double limit = farthestPixel + reach + 1;
    const QPointF d = to - from;
    double first = 0;
    double last = 1;
    // Each side of the square as p t <= q along the stroke.
    for (const auto &[p, q] : {std::pair(-d.x(), from.x() + limit), std::pair(d.x(), limit - from.x()),
                              std::pair(-d.y(), from.y() + limit), std::pair(d.y(), limit - from.y())}) {
        if (p == 0) {
            if (q < 0)
                return false;
            continue;
        }
        if (p < 0)
            first = std::max(first, q / p);
        else
            last = std::min(last, q / p);
    }
    if (first > last)
        return false;
    const QPointF start = from;
    from = start + first * d;
    to = start + last * d;
    return true;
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
    if (std::max({std::abs(from.x()), std::abs(from.y()), std::abs(to.x()), std::abs(to.y())}) > farthestPixel
        && !cutToReachable(from, to, reach))
        return;
    const QRect &clip = target.clip;
    const std::pair<double, double> box(std::min(from.x(), to.x()) - reach, std::max(from.x(), to.x()) + reach);
    const int top = firstCentreAfter(std::min(from.y(), to.y()) - reach, clip.top(), clip.bottom());
    const int bottom = lastCentreBefore(std::max(from.y(), to.y()) + reach, clip.top(), clip.bottom());
    const int boxLeft = firstCentreAfter(box.first, clip.left(), clip.right());
    const int boxRight = lastCentreBefore(box.second, clip.left(), clip.right());
    if (top > bottom || boxLeft > boxRight)
        return;
    const QRgb premultiplied = qPremultiply(argb);
    // A narrow stroke's box holds few pixels more than its rows' spans, and costs less than
    // finding them: most of a chart's or a comet's strokes are a pixel or two long.
    const bool narrow = boxRight - boxLeft < coversAtOnce;
    std::optional<RowSpans> spans;
    if (!narrow)
        spans.emplace(from, to, reach);
    const StrokeAxis axis(from, to, reach);
    // A chart's dense strokes are at most four pixels wide: their runs are worked out four at a time.
    const int lanes = boxRight - boxLeft < 4 ? 4 : coversAtOnce;
    Covers covers;
    for (int row = top; row <= bottom; ++row) {
        int left = boxLeft;
        int right = boxRight;
        if (!narrow) {
            const Span across = (*spans)(row + 0.5);
            if (!across)
                continue;
            left = std::max(left, firstCentreAfter(across->first, clip.left(), clip.right()));
            right = std::min(right, lastCentreBefore(across->second, clip.left(), clip.right()));
        }
        auto *line = reinterpret_cast<QRgb *>(target.bits + row * target.stride);
        for (int first = left; first <= right; first += lanes) {
            if (lanes == 4)
                rowCovers<4>(axis, row, first, covers);
            else
                rowCovers<coversAtOnce>(axis, row, first, covers);
            // No pixel branches on its cover, which decides nothing but its blend: that leaves it
            // as it was at no cover, and lays the colour alone at full cover when opaque.
            const int count = std::min(lanes, right - first + 1);
            for (int i = 0; i < count; ++i) {
                const QRgb source = multiplyChannels(premultiplied, covers[std::size_t(i)]);
                QRgb &pixel = line[first + i];
                pixel = source + multiplyChannels(pixel, 256 - qAlpha(source) - (qAlpha(source) >> 7));
            }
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
