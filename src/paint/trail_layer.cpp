/*
 * Keeps the trails of turtles without a fade limit in one image and adds only their new segments
 * each frame, while fading trails are painted directly every time. update asks mustRebuild whether
 * the per-position records in m_drawn still match the turtles, clears the image and records if
 * not, then draws each cached turtle from the segment count it recorded last.
 */
#include "paint/trail_layer.h"

#include <QPainter>

#include <cmath>

namespace zemarill {
namespace {

// Cached and fading trails share this pen, so they match; a width of 2 strokes 5 pixels wide.
QPen trailPen(const TurtleSegment &segment)
{
    // The width is in logical pixels, whatever the world's scale.
    QPen pen(QColor::fromRgba(segment.colorHex), segment.width * 2.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A turtle with no fade limit keeps its trail in the image; one with a limit is redrawn each
// frame.
bool cached(const TurtleState &turtle)
{
    return !turtle.fadeLimit.has_value();
}

} // namespace

void TrailLayer::drawSegments(QPainter &painter, const std::vector<TurtleSegment> &trail, std::size_t from,
                              const WorldView &view)
{
    std::vector<QLineF> lines;
    std::size_t start = from;
    while (start < trail.size()) {
        // Extends the run while colour and width match: colours A, A, B give one drawLines call
        // for two lines, then one for one line.
        std::size_t end = start + 1;
        while (end < trail.size() && trail[end].colorHex == trail[start].colorHex && trail[end].width == trail[start].width)
            ++end;
        lines.clear();
        lines.reserve(end - start);
        for (std::size_t i = start; i < end; ++i)
            lines.emplace_back(view.toCanvas(trail[i].from), view.toCanvas(trail[i].to));
        painter.setPen(trailPen(trail[start]));
        painter.drawLines(lines.data(), int(lines.size()));
        start = end;
    }
}

bool TrailLayer::mustRebuild(const TurtleList &turtles, QSize pixels) const
{
    if (m_image.size() != pixels || turtles.size() < m_drawn.size())
        return true;
    for (std::size_t i = 0; i < m_drawn.size(); ++i) {
        const Drawn &drawn = m_drawn[i];
        const TurtleState &turtle = *turtles[i];
        // The expired check stops a new turtle that reuses a freed address from passing as the old
        // one.
        if (&turtle != drawn.address || drawn.turtle.expired() || drawn.fading != !cached(turtle))
            return true;
        // A trail that shrank or was trimmed at its front shifts the indices the recorded count
        // refers to.
        if (cached(turtle) && (turtle.trail.size() < drawn.segments || turtle.trimmedSegments != drawn.trimmed))
            return true;
    }
    return false;
}

void TrailLayer::update(const TurtleList &turtles, const WorldView &view, double pixelRatio)
{
    // Rounded up so the image covers the view: 301 logical pixels at ratio 1.25 give 377.
    const QSize pixels(int(std::ceil(view.size.width() * pixelRatio)), int(std::ceil(view.size.height() * pixelRatio)));
    if (pixels.isEmpty()) {
        m_image = QImage();
        m_drawn.clear();
        return;
    }
    if (mustRebuild(turtles, pixels)) {
        if (m_image.size() != pixels)
            m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_image.fill(Qt::transparent);
        m_drawn.clear();
        ++m_rebuilds;
    }
    m_image.setDevicePixelRatio(pixelRatio);
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < turtles.size(); ++i) {
        const std::shared_ptr<TurtleState> &turtle = turtles[i];
        if (i == m_drawn.size())
            m_drawn.push_back({turtle, turtle.get(), 0, turtle->trimmedSegments, !cached(*turtle)});
        Drawn &drawn = m_drawn[i];
        if (!cached(*turtle))
            continue;
        drawSegments(painter, turtle->trail, drawn.segments, view);
        drawn.segments = turtle->trail.size();
    }
}

void drawFadingTrail(QPainter &painter, const TurtleState &turtle, const WorldView &view)
{
    const std::size_t n = turtle.trail.size();
    painter.save();
    for (std::size_t i = 0; i < n; ++i) {
        const TurtleSegment &segment = turtle.trail[i];
        // The newest segment is fully opaque and older ones fade linearly: four segments get 0.25,
        // 0.5, 0.75 and 1.
        painter.setOpacity(double(i + 1) / double(n));
        painter.setPen(trailPen(segment));
        painter.drawLine(view.toCanvas(segment.from), view.toCanvas(segment.to));
    }
    painter.restore();
}

} // namespace zemarill
