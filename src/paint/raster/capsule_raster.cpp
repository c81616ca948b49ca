#include "paint/raster/capsule_raster.h"

#include "paint/raster/parallel_bands.h"
#include "paint/raster/pixel_lanes.h"
#include "paint/raster/stroke_cover.h"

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

// A stroke's rows blended several pixels at a time. Inlined into the stroke, as is the stroke
// into the function built for its lanes' instruction set: the wider lanes' values are never
// passed between functions built for different sets, which GCC warns of for any that might be.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
template <typename Lanes>
class LaneStroke {
public:
    [[gnu::always_inline]] LaneStroke(const StrokeAxis &axis, QRgb premultiplied)
        : m_axis(axis), m_colour(Lanes::colour(premultiplied)), m_dx(Lanes::floats(axis.dx)), m_dy(Lanes::floats(axis.dy)),
          m_inverseLengthSquared(Lanes::floats(axis.inverseLengthSquared)),
          m_reach(Lanes::floats(axis.reach)), m_fromX(Lanes::floats(axis.fromX))
    {
    }

    // Blends the pixels `left` to `right` of a row, all within the target's clip, which ends at
    // `clipRight`.
    [[gnu::always_inline]] void blendRow(QRgb *line, int row, int left, int right, int clipRight) const
    {
        const float rowY = float(row - m_axis.originY) + 0.5f - m_axis.fromY;
        const Floats py = Lanes::floats(rowY);
        const Floats along = Lanes::floats(rowY * m_axis.dy);
        const Floats zero = Lanes::floats(0);
        const Floats one = Lanes::floats(1);
        const Floats full = Lanes::floats(256);
        constexpr int lanes = Lanes::width;
        for (int first = left; first <= right; first += lanes) {
            // Each centre from whole numbers, as every run that holds it has it.
            const Floats px = Lanes::sub(
                Lanes::add(Lanes::toFloats(Lanes::add(Lanes::ints(first - m_axis.originX), Lanes::laneIndex())),
                           Lanes::floats(0.5f)),
                m_fromX);
            // The centre's place along the stroke, held to its ends, and its distance from there.
            Floats t = Lanes::mul(Lanes::add(Lanes::mul(px, m_dx), along), m_inverseLengthSquared);
            t = Lanes::min(Lanes::max(t, zero), one);
            const Floats ex = Lanes::sub(px, Lanes::mul(t, m_dx));
            const Floats ey = Lanes::sub(py, Lanes::mul(t, m_dy));
            const Floats distance = Lanes::sqrt(Lanes::add(Lanes::mul(ex, ex), Lanes::mul(ey, ey)));
            const Floats cover = Lanes::min(Lanes::max(Lanes::mul(Lanes::sub(m_reach, distance), full), zero), full);
            // A pixel past the run takes no cover and keeps its value, so the lanes are blended at
            // once wherever all of them lie in the clip; at its edge, through a copy.
            const auto covers = Lanes::firstLanes(Lanes::truncated(cover), right - first + 1);
            // A box's corners lie beyond a short stroke's reach: their pixels keep their values.
            if (!Lanes::anyCover(covers))
                continue;
            if (first + lanes - 1 <= clipRight) {
                Lanes::blend(line + first, m_colour, covers);
            } else {
                const int count = std::min(right - first + 1, lanes);
                std::array<QRgb, lanes> pixels{};
                std::copy_n(line + first, count, pixels.begin());
                Lanes::blend(pixels.data(), m_colour, covers);
                std::copy_n(pixels.begin(), count, line + first);
            }
        }
    }

private:
    using Floats = typename Lanes::Floats;
    const StrokeAxis &m_axis;
    typename Lanes::Colour m_colour;
    Floats m_dx;
    Floats m_dy;
    Floats m_inverseLengthSquared;
    Floats m_reach;
    Floats m_fromX;
};
#pragma GCC diagnostic pop

// Cuts a stroke to what lies within farthestPixel and its reach. What it loses lies more than
// its reach from every pixel, so no pixel's cover changes. False when nothing is left.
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

template <typename Lanes>
[[gnu::always_inline]] inline void strokeWith(const PixelTarget &target, QPointF from, QPointF to, double radius,
                                              QRgb argb)
{
    if (qAlpha(argb) == 0 || !(radius > 0))
        return;
    // Pixels whose centre lies within half a pixel of the stroke's edge take part.
    const double reach = radius + 0.5;
    const auto near = [](double v) { return std::abs(v) <= farthestPixel; }; // false for NaN too
    if (!(near(from.x()) & near(from.y()) & near(to.x()) & near(to.y()))
        && (!std::isfinite(from.x() + from.y() + to.x() + to.y()) || !cutToReachable(from, to, reach)))
        return;
    const QRect &clip = target.clip;
    const int top = firstCentreAfter(std::min(from.y(), to.y()) - reach, clip.top(), clip.bottom());
    const int bottom = lastCentreBefore(std::max(from.y(), to.y()) + reach, clip.top(), clip.bottom());
    if (top > bottom)
        return;
    const int boxLeft = firstCentreAfter(std::min(from.x(), to.x()) - reach, clip.left(), clip.right());
    const int boxRight = lastCentreBefore(std::max(from.x(), to.x()) + reach, clip.left(), clip.right());
    if (boxLeft > boxRight)
        return;
    const StrokeAxis axis(from, to, reach);
    const LaneStroke<Lanes> stroke(axis, qPremultiply(argb));
    const auto line = [&](int row) { return reinterpret_cast<QRgb *>(target.bits + row * target.stride); };
    // A narrow stroke's box holds few pixels more than its rows' spans, and costs less than
    // finding them: most of a chart's or a comet's strokes are a pixel or two long.
    constexpr int narrowest = 8;
    if (boxRight - boxLeft < narrowest) {
        for (int row = top; row <= bottom; ++row)
            stroke.blendRow(line(row), row, boxLeft, boxRight, clip.right());
        return;
    }
    const RowSpans spans(from, to, reach);
    for (int row = top; row <= bottom; ++row) {
        const Span across = spans(row + 0.5);
        if (!across)
            continue;
        const int left = std::max(boxLeft, firstCentreAfter(across->first, clip.left(), clip.right()));
        const int right = std::min(boxRight, lastCentreBefore(across->second, clip.left(), clip.right()));
        stroke.blendRow(line(row), row, left, right, clip.right());
    }
}

void strokePortably(const PixelTarget &target, QPointF from, QPointF to, double radius, QRgb argb)
{
    strokeWith<PortableLanes>(target, from, to, radius, argb);
}

#ifdef ZEMARILL_SSE2_LANES
void strokeWithSse2(const PixelTarget &target, QPointF from, QPointF to, double radius, QRgb argb)
{
    strokeWith<Sse2Lanes>(target, from, to, radius, argb);
}
#endif

#ifdef ZEMARILL_AVX2_LANES
[[gnu::target("avx2")]] void strokeWithAvx2(const PixelTarget &target, QPointF from, QPointF to, double radius,
                                            QRgb argb)
{
    strokeWith<Avx2Lanes>(target, from, to, radius, argb);
}
#endif

using StrokeFunction = void (*)(const PixelTarget &, QPointF, QPointF, double, QRgb);

StrokeFunction strokeFunction(LaneSet lanes)
{
    switch (lanes) {
#ifdef ZEMARILL_SSE2_LANES
    case LaneSet::sse2:
        return strokeWithSse2;
#endif
#ifdef ZEMARILL_AVX2_LANES
    case LaneSet::avx2:
        return strokeWithAvx2;
#endif
    default:
        return strokePortably;
    }
}

// The widest lanes of this machine, asked once, at the first stroke.
StrokeFunction machineStroke()
{
    static const StrokeFunction widest = strokeFunction(laneSetsOfThisMachine().back());
    return widest;
}

} // namespace

std::span<const LaneSet> laneSetsOfThisMachine()
{
    static const std::vector<LaneSet> sets = [] {
        std::vector<LaneSet> found{LaneSet::portable};
#ifdef ZEMARILL_SSE2_LANES
        found.push_back(LaneSet::sse2);
#endif
#ifdef ZEMARILL_AVX2_LANES
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx2"))
            found.push_back(LaneSet::avx2);
#endif
        return found;
    }();
    return sets;
}

void strokeCapsule(QImage &image, QPointF from, QPointF to, double radius, QRgb argb)
{
    strokeCapsule(PixelTarget::of(image), from, to, radius, argb);
}

void strokeCapsule(const PixelTarget &target, QPointF from, QPointF to, double radius, QRgb argb)
{
    machineStroke()(target, from, to, radius, argb);
}

void strokeCapsuleWith(LaneSet lanes, const PixelTarget &target, QPointF from, QPointF to, double radius, QRgb argb)
{
    strokeFunction(lanes)(target, from, to, radius, argb);
}

namespace {

// Enough strokes for a band that its hand-off to another thread pays.
constexpr std::size_t capsulesPerBand = 1024;

// The rows of the clip a stroke may reach, with half a row to spare; none (first > last) when
// it reaches none.
std::pair<int, int> rowsReached(const Capsule &capsule, const QRect &clip)
{
    const double first = std::min(capsule.from.y(), capsule.to.y()) - capsule.radius - 0.5;
    const double last = std::max(capsule.from.y(), capsule.to.y()) + capsule.radius + 0.5;
    if (!(first <= clip.bottom() + 1.0 && last >= clip.top())) // NaN reaches none
        return {1, 0};
    return {wholeBelow(std::max(first, double(clip.top()))), wholeBelow(std::min(last, double(clip.bottom())))};
}

void strokeAll(const PixelTarget &target, std::span<const Capsule> capsules)
{
    for (const Capsule &capsule : capsules)
        strokeCapsule(target, capsule.from, capsule.to, capsule.radius, capsule.argb);
}

} // namespace

void CapsuleBands::stroke(const PixelTarget &target, std::span<const std::span<const Capsule>> chunks)
{
    std::size_t total = 0;
    for (const std::span<const Capsule> chunk : chunks)
        total += chunk.size();
    const QRect &clip = target.clip;
    const int mostBands = clip.isEmpty() ? 0 : std::min(bandCount(total, capsulesPerBand), clip.height());
    const int bands = mostBands > 1 ? cut(clip, chunks, mostBands) : mostBands;
    if (bands <= 1) {
        for (const std::span<const Capsule> chunk : chunks)
            strokeAll(target, chunk);
        return;
    }
    // Each band strokes only the capsules that reach its rows, in their order: passing every
    // band over every capsule would cost more than the strokes of many short ones.
    m_reaching.resize(chunks.size());
    runBands(int(chunks.size()), [&](int chunk) {
        std::vector<std::vector<std::uint32_t>> &reaching = m_reaching[std::size_t(chunk)];
        reaching.resize(std::size_t(bands));
        for (std::vector<std::uint32_t> &some : reaching)
            some.clear();
        const std::span<const Capsule> capsules = chunks[std::size_t(chunk)];
        for (std::size_t i = 0; i < capsules.size(); ++i) {
            const auto [first, last] = rowsReached(capsules[i], clip);
            if (first > last)
                continue;
            const int lastBand = m_bandOfRow[std::size_t(last - clip.top())];
            for (int band = m_bandOfRow[std::size_t(first - clip.top())]; band <= lastBand; ++band)
                reaching[std::size_t(band)].push_back(std::uint32_t(i));
        }
    });
    runBands(bands, [&](int band) {
        const int top = m_bandTops[std::size_t(band)];
        const PixelTarget rows = target.clipped(QRect(clip.left(), top, clip.width(), m_bandTops[std::size_t(band) + 1] - top));
        for (std::size_t chunk = 0; chunk < chunks.size(); ++chunk) {
            const std::span<const Capsule> capsules = chunks[chunk];
            for (const std::uint32_t i : m_reaching[chunk][std::size_t(band)]) {
                const Capsule &capsule = capsules[i];
                strokeCapsule(rows, capsule.from, capsule.to, capsule.radius, capsule.argb);
            }
        }
    });
}

int CapsuleBands::cut(const QRect &clip, std::span<const std::span<const Capsule>> chunks, int mostBands)
{
    // The rows' work from a sample of the strokes, each a row's worth for every row it reaches:
    // strokes crowd where the turtles are, and bands of equal height would leave most threads
    // idle while a few draw them.
    constexpr std::size_t sampled = 16;
    const auto height = std::size_t(clip.height());
    m_rowWork.assign(height, 0);
    m_reachedFrom.assign(height + 1, 0);
    std::uint64_t work = 0;
    for (const std::span<const Capsule> chunk : chunks) {
        for (std::size_t i = 0; i < chunk.size(); i += sampled) {
            const auto [first, last] = rowsReached(chunk[i], clip);
            if (first > last)
                continue;
            m_rowWork[std::size_t(first - clip.top())] += std::uint32_t(last - first + 1);
            ++m_reachedFrom[std::size_t(first - clip.top())];
            --m_reachedFrom[std::size_t(last - clip.top()) + 1];
            work += std::uint64_t(last - first + 1);
        }
    }
    // A stroke reaching two bands is set up in each: a band of fewer rows than a few strokes'
    // height costs more in those than it gains side by side.
    constexpr int fewestRows = 12;
    int reached = 0;
    int rowsAtWork = 0;
    for (std::size_t row = 0; row < height; ++row) {
        reached += m_reachedFrom[row];
        rowsAtWork += reached > 0;
    }
    const int bands = std::min(mostBands, rowsAtWork / fewestRows);
    if (bands <= 1)
        return bands;
    // Every band has a row at least; the others go where their share of the work is.
    m_bandOfRow.resize(height);
    m_bandTops.assign(std::size_t(bands) + 1, clip.top() + clip.height());
    m_bandTops[0] = clip.top();
    std::uint64_t done = 0;
    int band = 0;
    for (std::size_t row = 0; row < height; ++row) {
        const auto rowsLeft = height - row;
        const auto bandsLeft = std::size_t(bands - band);
        const bool due = band + 1 < bands && row > std::size_t(m_bandTops[std::size_t(band)] - clip.top())
                      && (done * std::uint64_t(bands) >= work * std::uint64_t(band + 1) || rowsLeft < bandsLeft);
        if (due)
            m_bandTops[std::size_t(++band)] = clip.top() + int(row);
        m_bandOfRow[row] = band;
        done += m_rowWork[row];
    }
    return bands;
}

void strokeCapsules(QImage &image, std::span<const Capsule> capsules)
{
    strokeCapsules(PixelTarget::of(image), capsules);
}

void strokeCapsules(const PixelTarget &target, std::span<const Capsule> capsules)
{
    CapsuleBands bands;
    const std::span<const Capsule> one[] = {capsules};
    bands.stroke(target, one);
}

std::size_t GatheredCapsules::size() const
{
    std::size_t total = 0;
    for (const std::vector<Capsule> &chunk : m_chunks)
        total += chunk.size();
    return total;
}

void GatheredCapsules::stroke(const PixelTarget &target)
{
    m_spans.assign(m_chunks.begin(), m_chunks.end());
    m_bands.stroke(target, m_spans);
}

} // namespace zemarill
