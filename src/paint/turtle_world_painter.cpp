/*
 * Paints the turtle world onto a rounded white card in layers, from back to front: patch grids,
 * fills, dots, trails, stamps, writings, turtles and patch legends. World positions go through the
 * WorldView made from the card's size, while the legends get the card size itself. The cached
 * trail image comes from the TrailLayer member and grid images from the grid painter member, both
 * of which keep state between calls.
 */
#include "paint/turtle_world_painter.h"

#include "paint/patch_legend.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace zemarill {

void TurtleWorldPainter::paint(QPainter &painter, QSizeF size, const TurtleList &turtles, const PatchGridList &grids)
{
    const WorldView view = WorldView::of(size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(QPointF(), size), cornerRadius, cornerRadius);
    // Clipping to the rounded card keeps every later layer, grid images and trails included, out
    // of its corners.
    painter.setClipPath(card);
    painter.fillRect(QRectF(QPointF(), size), Qt::white);
    if (!grids.empty())
        m_grids.paint(painter, grids, view);
    paintFillsDotsAndTrails(painter, turtles, view);
    paintStamps(painter, turtles, view);
    paintTurtleWritings(painter, turtles, view);
    paintTurtles(painter, turtles, view);
    paintPatchLegends(painter, grids, size);
    painter.restore();
}

void TurtleWorldPainter::paintFillsDotsAndTrails(QPainter &painter, const TurtleList &turtles, const WorldView &view)
{
    // No outline on fills and dots; every turtle's fills are painted before any turtle's dots.
    painter.setPen(Qt::NoPen);
    for (const std::shared_ptr<TurtleState> &turtle : turtles) {
        for (const TurtleFill &fill : turtle->fills) {
            QPolygonF polygon;
            polygon.reserve(qsizetype(fill.points.size()));
            for (const TurtlePoint &point : fill.points)
                polygon.append(view.toCanvas(point));
            painter.setBrush(QColor::fromRgba(fill.colorHex));
            painter.drawPolygon(polygon);
        }
    }
    for (const std::shared_ptr<TurtleState> &turtle : turtles) {
        for (const TurtleDot &dot : turtle->dots) {
            // Dot size is a diameter in world units, so it scales with the view.
            const double radius = dot.size / 2 * view.scale;
            painter.setBrush(QColor::fromRgba(dot.colorHex));
            painter.drawEllipse(view.toCanvas(dot.position), radius, radius);
        }
    }
    painter.setBrush(Qt::NoBrush);
    // The trail image is sized in device pixels so it stays sharp on high-density screens.
    const double ratio = painter.device()->devicePixelRatioF();
    m_trails.update(turtles, view, ratio);
    if (!m_trails.image().isNull())
        painter.drawImage(QPointF(), m_trails.image());
    for (const std::shared_ptr<TurtleState> &turtle : turtles) {
        // Fading trails go over the cached image because they are drawn fresh each frame.
        if (turtle->fadeLimit)
            drawFadingTrail(painter, *turtle, view);
    }
}

void TurtleWorldPainter::paintStamps(QPainter &painter, const TurtleList &turtles, const WorldView &view)
{
    // Without the stamp icon no stamps are drawn at all.
    if (!m_icons.isLoaded(turtleStampIndex))
        return;
    for (const std::shared_ptr<TurtleState> &turtle : turtles) {
        for (const TurtleStamp &stamp : turtle->stamps)
            m_icons.draw(painter, turtleStampIndex, view.toCanvas(stamp.position), stampSize, stamp.heading);
    }
}

void paintTurtleWritings(QPainter &painter, const TurtleList &turtles, const WorldView &view)
{
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    for (const std::shared_ptr<TurtleState> &turtle : turtles) {
        for (const TurtleWriting &writing : turtle->writings) {
            const QPointF at = view.toCanvas(writing.position);
            painter.setPen(QColor::fromRgba(writing.colorHex));
            // A zero-size rectangle with TextDontClip anchors the text 4 pixels right of and 10
            // above the turtle's point.
            painter.drawText(QRectF(at.x() + 4, at.y() - 10, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                             writing.text);
        }
    }
}

void paintArrowTurtle(QPainter &painter, QPointF at, double headingDegrees, const QColor &color)
{
    const double h = headingDegrees * std::numbers::pi / 180;
    // Heading 0 points up the screen and grows clockwise, since canvas y grows downward; v is
    // perpendicular to u. At heading 90, u is (1, 0), so the tip lies 9.6 pixels right of the
    // position.
    const QPointF u(std::sin(h), -std::cos(h));
    const QPointF v(std::cos(h), std::sin(h));
    const QPointF base = at - 6.4 * u;
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(QPolygonF{at + 9.6 * u, base + 5 * v, base - 5 * v});
}

void TurtleWorldPainter::paintTurtles(QPainter &painter, const TurtleList &turtles, const WorldView &view)
{
    // Turtles are drawn unsmoothed for crisp icons and squares; only the arrow turns smoothing on,
    // then back off.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const std::shared_ptr<TurtleState> &turtle : turtles) {
        if (!turtle->visible)
            continue;
        const QStringView shape = turtle->shape ? QStringView(*turtle->shape) : QStringView(u"turtle");
        const QPointF at = view.toCanvas(turtle->position);
        if (shape == u"point") {
            // The same factor as the trail pen, so the square is as wide as the turtle's line.
            const double side = turtle->penWidth * 2.5;
            painter.fillRect(QRectF(at.x() - side / 2, at.y() - side / 2, side, side), QColor::fromRgba(turtle->colorHex));
        } else if (shape == u"flecha") {
            painter.setRenderHint(QPainter::Antialiasing);
            paintArrowTurtle(painter, at, turtle->heading, QColor::fromRgba(turtle->colorHex));
            painter.setRenderHint(QPainter::Antialiasing, false);
        } else {
            // Icons turn with the heading only for shapes turtleIconRotates accepts.
            m_icons.draw(painter, turtleIconIndex(shape, turtle->variant), at, iconSize,
                         turtleIconRotates(shape) ? turtle->heading : 0);
        }
    }
}

} // namespace zemarill
