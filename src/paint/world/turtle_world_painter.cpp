/*
 * Composes one frame of the turtle world into a reused image and lays it on the widget's painter
 * in a single draw. The frame is built back to front: patch grids, fills, dots, the kept trail
 * layer, fading trails, stamps, writings, turtles and legends, and finally the rounded card's
 * corners are erased. Two writers share the frame: a QPainter for shapes and text, and a
 * PixelTarget that writes icons and capsules straight into its pixels. Icon blits gather in
 * m_blits and are flushed before any turtle the painter draws, so the drawing order follows the
 * turtle list.
 */
#include "paint/world/turtle_world_painter.h"

#include "paint/raster/parallel_bands.h"
#include "paint/world/patch_legend.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace zemarill {

void TurtleWorldPainter::paint(QPainter &painter, QSizeF size, const TurtleList &turtles, const PatchGridList &grids)
{
    const double ratio = painter.device()->devicePixelRatioF();
    // Device pixels are rounded up, so 100.3 logical pixels at ratio 1.5 gives 151 and a
    // fractional edge is still covered.
    const QSize pixels(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
    if (pixels.isEmpty())
        return;
    // The image is reallocated only when the size changes; otherwise the same buffer is filled
    // white again each frame.
    if (m_frame.size() != pixels)
        m_frame = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_frame.setDevicePixelRatio(ratio);
    m_frame.fill(Qt::white);
    // Taken before the frame's painter begins: the icons are written beside its strokes.
    const PixelTarget frame = PixelTarget::of(m_frame);
    {
        const WorldView view = WorldView::of(size);
        QPainter composing(&m_frame);
        composing.setRenderHint(QPainter::Antialiasing);
        if (!grids.empty())
            m_grids.paint(composing, grids, view);
        // Sorting the turtles into per-layer lists once lets each later pass skip the turtles with
        // nothing in that layer.
        m_layers.gather(turtles);
        paintFillsDotsAndTrails(composing, frame, turtles, m_layers, view);
        paintStamps(frame, m_layers.stamps, view);
        paintTurtleWritings(composing, m_layers.writings, view);
        paintTurtles(composing, frame, turtles, view);
        paintPatchLegends(composing, grids, size);
        // The card's corners cut out of the frame: a frame laid with a clip path costs several
        // times one laid whole, and only the corners' pixels change.
        QPainterPath outside;
        // The path holds the whole frame and the rounded card; under the default odd-even fill
        // only the area between them, the four corners, is filled, and DestinationOut makes those
        // pixels transparent.
        outside.addRect(QRectF(QPointF(), QSizeF(pixels) / ratio));
        outside.addRoundedRect(QRectF(QPointF(), size), cornerRadius, cornerRadius);
        composing.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        composing.fillPath(outside, Qt::black);
    }
    painter.drawImage(QPointF(), m_frame);
}

void TurtleWorldPainter::LayerTurtles::gather(const TurtleList &turtles)
{
    // The lists are cleared but keep their capacity from one frame to the next.
    for (std::vector<const TurtleState *> *list : {&fills, &dots, &fading, &stamps, &writings})
        list->clear();
    for (const std::shared_ptr<TurtleState> &turtle : turtles) {
        const TurtleState *const state = turtle.get();
        if (!state->fills.empty())
            fills.push_back(state);
        if (!state->dots.empty())
            dots.push_back(state);
        // A set fade limit means the trail is drawn live each frame rather than kept in the trail
        // layer.
        if (state->fadeLimit)
            fading.push_back(state);
        if (!state->stamps.empty())
            stamps.push_back(state);
        if (!state->writings.empty())
            writings.push_back(state);
    }
}

void TurtleWorldPainter::paintFillsDotsAndTrails(QPainter &painter, const PixelTarget &frame,
                                                 const TurtleList &turtles, const LayerTurtles &layers,
                                                 const WorldView &view)
{
    painter.setPen(Qt::NoPen);
    for (const TurtleState *turtle : layers.fills) {
        for (const TurtleFill &fill : turtle->fills) {
            QPolygonF polygon;
            polygon.reserve(qsizetype(fill.points.size()));
            for (const TurtlePoint &point : fill.points)
                polygon.append(view.toCanvas(point));
            painter.setBrush(QColor::fromRgba(fill.colorHex));
            painter.drawPolygon(polygon);
        }
    }
    for (const TurtleState *turtle : layers.dots) {
        for (const TurtleDot &dot : turtle->dots) {
            // The dot's size is a diameter in world units, so half of it times the view's scale
            // gives the canvas radius.
            const double radius = dot.size / 2 * view.scale;
            painter.setBrush(QColor::fromRgba(dot.colorHex));
            painter.drawEllipse(view.toCanvas(dot.position), radius, radius);
        }
    }
    painter.setBrush(Qt::NoBrush);
    const double ratio = painter.device()->devicePixelRatioF();
    m_trails.update(turtles, view, ratio);
    // A blank trail layer is not laid, which saves a whole-frame image draw.
    if (!m_trails.isBlank())
        painter.drawImage(QPointF(), m_trails.image());
    // Written straight into the frame's pixels, in bands side by side: a thousand comets' tails
    // are tens of thousands of strokes, each at its own opacity. They are found side by side too,
    // as each comet's trail lies elsewhere in memory.
    constexpr std::size_t cometsPerChunk = 64;
    // Each chunk of 64 comets fills its own stroke list, so the chunks are gathered apart from one
    // another; m_fading then strokes all of them into the frame.
    m_fading.gather(layers.fading.size(), cometsPerChunk,
                    [&](std::size_t first, std::size_t last, std::vector<Capsule> &strokes) {
                        for (std::size_t i = first; i < last; ++i)
                            addFadingTrail(strokes, *layers.fading[i], view, ratio);
                    });
    m_fading.stroke(frame);
}

void TurtleWorldPainter::paintStamps(const PixelTarget &frame, std::span<const TurtleState *const> turtles,
                                     const WorldView &view)
{
    // Without the stamp image, placed would yield nothing for every stamp, so the loop is skipped.
    if (!m_icons.isLoaded(turtleStampIndex))
        return;
    for (const TurtleState *turtle : turtles) {
        for (const TurtleStamp &stamp : turtle->stamps) {
            if (const auto blit = m_icons.placed(turtleStampIndex, view.toCanvas(stamp.position), stampSize,
                                                 stamp.heading, m_frame.devicePixelRatio()))
                m_blits.push_back(*blit);
        }
    }
    // The stamps are laid before the writings and turtles that the painter draws over them.
    blitGathered(frame);
}

void TurtleWorldPainter::blitGathered(const PixelTarget &frame)
{
    // Clearing keeps the vector's capacity for the next run of blits.
    blitIcons(frame, m_blits);
    m_blits.clear();
}

void paintTurtleWritings(QPainter &painter, std::span<const TurtleState *const> turtles, const WorldView &view)
{
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    for (const TurtleState *turtle : turtles) {
        for (const TurtleWriting &writing : turtle->writings) {
            const QPointF at = view.toCanvas(writing.position);
            painter.setPen(QColor::fromRgba(writing.colorHex));
            // A zero-size rectangle with TextDontClip anchors the text's top-left 4 px right of
            // and 10 px above the point, with no wrapping or clipping.
            painter.drawText(QRectF(at.x() + 4, at.y() - 10, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                             writing.text);
        }
    }
}

void paintArrowTurtle(QPainter &painter, QPointF at, double headingDegrees, const QColor &color)
{
    const double h = headingDegrees * std::numbers::pi / 180;
    // u is the heading's direction on screen, where heading 0 points up because y grows downward
    // and angles turn clockwise; v is perpendicular to it.
    const QPointF u(std::sin(h), -std::cos(h));
    const QPointF v(std::cos(h), std::sin(h));
    const QPointF base = at - 6.4 * u;
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // The tip sits 9.6 px ahead of the point and the 10 px wide base 6.4 px behind it, so heading
    // 90 gives a triangle pointing right.
    painter.drawPolygon(QPolygonF{at + 9.6 * u, base + 5 * v, base - 5 * v});
}

void TurtleWorldPainter::paintTurtles(QPainter &painter, const PixelTarget &frame, const TurtleList &turtles,
                                      const WorldView &view)
{
    const double ratio = m_frame.devicePixelRatio();
    // Found side by side: the turtles lie scattered in memory, and reaching them is most of what
    // finding their icons costs. The cache is only read there; what it lacks is placed after.
    constexpr std::size_t turtlesPerChunk = 1024;
    // The marks are built chunk by chunk while reading the cache with found() only, since placed()
    // changes it; icons not yet rotated keep an empty blit and are placed in the loop below.
    gatherInChunks<TurtleMark>(
        turtles.size(), turtlesPerChunk, m_marks, [&](std::size_t first, std::size_t last, std::vector<TurtleMark> &list) {
            for (std::size_t i = first; i < last; ++i) {
                const TurtleState &turtle = *turtles[i];
                if (!turtle.visible)
                    continue;
                // A turtle with no shape is drawn as the turtle icon.
                const QStringView shape = turtle.shape ? QStringView(*turtle.shape) : QStringView(u"turtle");
                TurtleMark mark;
                mark.turtle = &turtle;
                mark.at = view.toCanvas(turtle.position);
                if (shape == u"point") {
                    mark.kind = TurtleMark::Kind::point;
                } else if (shape == u"flecha") {
                    mark.kind = TurtleMark::Kind::arrow;
                } else {
                    mark.icon = turtleIconIndex(shape, turtle.variant);
                    // Shapes that do not turn use heading 0, so all their turtles share one
                    // upright cached rotation.
                    mark.heading = turtleIconRotates(shape) ? turtle.heading : 0;
                    mark.blit = m_icons.found(mark.icon, mark.at, iconSize, mark.heading, ratio);
                }
                list.push_back(mark);
            }
        });
    // The icons gathered between the shapes the painter draws, so that every turtle keeps its place.
    for (const std::vector<TurtleMark> &chunk : m_marks) {
        for (const TurtleMark &mark : chunk) {
            // The icons' turtles are not reached again here: each would be a miss in memory.
            if (mark.kind == TurtleMark::Kind::point) {
                // The pending blits are flushed before the painter draws, so earlier turtles'
                // icons land beneath this one.
                blitGathered(frame);
                // The square's side is 2.5 times the pen width, the same rule the trail layer uses
                // for its stroke width.
                const double side = mark.turtle->penWidth * 2.5;
                // Antialiasing is off for the square so that its edges snap to pixels, and it is
                // switched back on for what follows.
                painter.setRenderHint(QPainter::Antialiasing, false);
                painter.fillRect(QRectF(mark.at.x() - side / 2, mark.at.y() - side / 2, side, side),
                                 QColor::fromRgba(mark.turtle->colorHex));
                painter.setRenderHint(QPainter::Antialiasing);
            } else if (mark.kind == TurtleMark::Kind::arrow) {
                blitGathered(frame);
                paintArrowTurtle(painter, mark.at, mark.turtle->heading, QColor::fromRgba(mark.turtle->colorHex));
            } else if (const auto blit =
                           mark.blit ? mark.blit : m_icons.placed(mark.icon, mark.at, iconSize, mark.heading, ratio)) {
                // Icons the chunked pass did not find are placed here, one at a time, drawing and
                // caching their rotation; a picture that is not loaded yields nothing and that
                // turtle is skipped.
                m_blits.push_back(*blit);
            }
        }
    }
    // The last run of icons is flushed after the loop.
    blitGathered(frame);
}

} // namespace zemarill
