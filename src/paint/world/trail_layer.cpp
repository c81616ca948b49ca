#include "paint/world/trail_layer.h"

#include "paint/theme.h"

#include <QPainter>

#include <atomic>
#include <cmath>

namespace zemarill {
namespace {

// A trail's stroke for a pen of that width, in logical pixels whatever the world's scale.
double strokeWidth(double penWidth)
{
    return penWidth * 2.5;
}

QPen trailPen(std::uint32_t colorHex, double width)
{
    return roundPen(QColor::fromRgba(colorHex), strokeWidth(width));
}

bool cached(const TurtleState &turtle)
{
    return !turtle.fadeLimit.has_value();
}

// A bound on the strokes gathered at once, and so on their memory, when a whole long trail is
// drawn again.
constexpr std::size_t mostGathered = 1 << 16;

// A segment as the trail pen's stroke of it, in an image of `ratio` pixels per logical pixel.
Capsule capsuleOf(const TurtleSegment &segment, const WorldView &view, double ratio, QRgb argb)
{
    return {view.toCanvas(segment.from) * ratio, view.toCanvas(segment.to) * ratio,
            strokeWidth(segment.width) / 2 * ratio, argb};
}

} // namespace

TrailBatch::TrailBatch(QImage &image, const WorldView &view)
    : m_image(image), m_view(view), m_ratio(image.devicePixelRatio())
{
}

TrailBatch::~TrailBatch()
{
    flushOpaque();
    flushSeeThrough();
}

void TrailBatch::add(const TurtleSegment &segment)
{
    if (qAlpha(segment.colorHex) == 255) {
        flushSeeThrough();
        m_opaque.push_back(capsuleOf(segment, m_view, m_ratio, segment.colorHex));
        if (m_opaque.size() >= mostGathered)
            flushOpaque();
        return;
    }
    flushOpaque();
    // Short batches: the painter strokes a batch as one outline, which grows dear past a few hundred.
    if (!m_lines.empty() && (segment.colorHex != m_colorHex || segment.width != m_width || m_lines.size() >= 128))
        flushSeeThrough();
    m_colorHex = segment.colorHex;
    m_width = segment.width;
    m_lines.emplace_back(m_view.toCanvas(segment.from), m_view.toCanvas(segment.to));
}

void TrailBatch::flushOpaque()
{
    if (m_opaque.empty())
        return;
    m_painter.reset(); // its pixels are written directly from here on
    strokeCapsules(m_image, m_opaque);
    m_opaque.clear();
}

void TrailBatch::flushSeeThrough()
{
    if (m_lines.empty())
        return;
    if (!m_painter) {
        m_painter.emplace(&m_image);
        m_painter->setRenderHint(QPainter::Antialiasing);
    }
    m_painter->setPen(trailPen(m_colorHex, m_width));
    m_painter->drawLines(m_lines.data(), int(m_lines.size()));
    m_lines.clear();
}

bool TrailLayer::mustRebuild(const TurtleList &turtles, QSize pixels) const
{
    if (m_image.size() != pixels || turtles.size() < m_drawn.size())
        return true;
    for (std::size_t i = 0; i < m_drawn.size(); ++i) {
        const Drawn &drawn = m_drawn[i];
        const TurtleState &turtle = *turtles[i];
        if (!drawn.stillHolds(turtle))
            return true;
    }
    return false;
}

bool TrailLayer::Drawn::stillHolds(const TurtleState &state) const
{
    if (&state != address || turtle.expired() || fading != !cached(state))
        return false;
    return !cached(state) || (state.trail.size() >= segments && state.trimmedSegments == trimmed);
}

bool TrailLayer::addOpaqueSegments(const TurtleList &turtles, const WorldView &view, double pixelRatio)
{
    // Past mostGathered, the batches below take the segments.
    constexpr std::size_t turtlesPerChunk = 1024;
    std::atomic<bool> added{true};
    m_counts.resize(m_drawn.size());
    m_added.gather(
        m_drawn.size(), turtlesPerChunk, [&](std::size_t first, std::size_t last, std::vector<Capsule> &strokes) {
            for (std::size_t i = first; i < last && added.load(std::memory_order_relaxed); ++i) {
                const Drawn &drawn = m_drawn[i];
                const TurtleState &turtle = *turtles[i];
                if (!drawn.stillHolds(turtle)) {
                    added = false;
                    return;
                }
                m_counts[i] = cached(turtle) ? turtle.trail.size() : 0;
                for (std::size_t s = drawn.segments; s < m_counts[i]; ++s) {
                    const TurtleSegment &segment = turtle.trail[s];
                    if (qAlpha(segment.colorHex) != 255 || strokes.size() >= mostGathered) {
                        added = false;
                        return;
                    }
                    strokes.push_back(capsuleOf(segment, view, pixelRatio, segment.colorHex));
                }
            }
        });
    if (!added)
        return false;
    if (m_added.size() > 0)
        m_blank = false;
    m_added.stroke(PixelTarget::of(m_image));
    for (std::size_t i = 0; i < m_drawn.size(); ++i)
        if (!m_drawn[i].fading)
            m_drawn[i].segments = m_counts[i];
    return true;
}

void TrailLayer::update(const TurtleList &turtles, const WorldView &view, double pixelRatio)
{
    const QSize pixels(int(std::ceil(view.size.width() * pixelRatio)), int(std::ceil(view.size.height() * pixelRatio)));
    if (pixels.isEmpty()) {
        m_image = QImage();
        m_drawn.clear();
        m_blank = true;
        return;
    }
    m_image.setDevicePixelRatio(pixelRatio);
    // Most frames add one opaque segment or none to each turtle's trail: those are gathered side
    // by side, as reaching the turtles, scattered in memory, is most of what adding them costs.
    // Anything else is checked and drawn in the turtles' order below.
    const bool added = m_image.size() == pixels && turtles.size() >= m_drawn.size()
                    && addOpaqueSegments(turtles, view, pixelRatio);
    if (!added && mustRebuild(turtles, pixels)) {
        if (m_image.size() != pixels)
            m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_image.fill(Qt::transparent);
        m_image.setDevicePixelRatio(pixelRatio);
        m_drawn.clear();
        m_blank = true;
        ++m_rebuilds;
    }
    // Consecutive segments of one pen, within a turtle or across turtles, are one batch.
    TrailBatch batch(m_image, view);
    for (std::size_t i = added ? m_drawn.size() : 0; i < turtles.size(); ++i) {
        const std::shared_ptr<TurtleState> &turtle = turtles[i];
        if (i == m_drawn.size())
            m_drawn.push_back({turtle, turtle.get(), 0, turtle->trimmedSegments, !cached(*turtle)});
        Drawn &drawn = m_drawn[i];
        if (!cached(*turtle))
            continue;
        for (std::size_t s = drawn.segments; s < turtle->trail.size(); ++s)
            batch.add(turtle->trail[s]);
        m_blank = m_blank && turtle->trail.size() <= drawn.segments;
        drawn.segments = turtle->trail.size();
    }
}

void addFadingTrail(std::vector<Capsule> &out, const TurtleState &turtle, const WorldView &view, double ratio)
{
    const std::size_t n = turtle.trail.size();
    const std::size_t start = out.size();
    out.resize(start + n);
    Capsule *const strokes = out.data() + start;
    for (std::size_t i = 0; i < n; ++i) {
        const TurtleSegment &segment = turtle.trail[i];
        // alpha (i + 1) / n rounded half up, in whole numbers.
        const auto alpha = std::uint32_t((2 * std::uint64_t(qAlpha(segment.colorHex)) * (i + 1) + n) / (2 * n));
        strokes[i] = capsuleOf(segment, view, ratio, (segment.colorHex & 0x00FFFFFFu) | alpha << 24);
    }
}

} // namespace zemarill
