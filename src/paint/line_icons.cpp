/*
 * Draws each LineIcon as strokes and fills on a 24 by 24 design grid, scaled evenly into the
 * largest square that fits centred in the given box. paintLineIcon saves the painter, sets up the
 * transform and a default stroke pen, and then switches on the icon to issue its drawing calls in
 * grid coordinates. The helpers build open or closed polylines from point lists. Filled shapes go
 * through a local lambda that swaps to a brush and then puts back the stroke state, so any strokes
 * drawn after it in the same icon stay unfilled. The painter is restored at the end, so the
 * caller's pen, brush, hints and transform are unchanged.
 */
#include "paint/line_icons.h"

#include "paint/theme.h"

#include <QPainter>
#include <QPainterPath>

namespace zemarill {
namespace {

// Every icon is drawn on a 24 × 24 grid and scaled into its box.
QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    // Starts at the first point and joins each later point with a straight segment; the list must
    // hold at least one point, since the first is dereferenced without a check.
    auto it = points.begin();
    path.moveTo(*it);
    for (++it; it != points.end(); ++it)
        path.lineTo(*it);
    return path;
}

// Builds a closed triangle with its base on the left edge from top to bottom and its tip at the
// middle of the right edge; for play, (7, 4.5, 19, 19.5) puts the tip at (19, 12).
QPainterPath triangleRight(double left, double top, double right, double bottom)
{
    QPainterPath path = polyline({{left, top}, {right, (top + bottom) / 2}, {left, bottom}});
    path.closeSubpath();
    return path;
}

} // namespace

// The pen width and every coordinate are in grid units, so strokes thicken with the box: in a
// 48-pixel box the width-2 pen draws 4 pixels wide.
void paintLineIcon(QPainter &painter, LineIcon icon, const QRectF &box, const QColor &color)
{
    // Paired with the restore at the end, which also undoes the per-icon pen changes made by tick
    // and wand.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the scale so the icon stays square: a 100 × 40 box at the origin gives
    // side 40, a grid origin at (30, 0) and a scale of 40/24.
    const double side = std::min(box.width(), box.height());
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / 24, side / 24);
    // Kept in a local so that fill and wand can put back this exact pen after changing it.
    QPen pen = roundPen(color, 2);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Fills the path in the icon colour with no outline, then returns to the stroke pen and empty
    // brush that the other drawing calls rely on.
    const auto fill = [&](const QPainterPath &path) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPath(path);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
    };
    switch (icon) {
    case LineIcon::back:
        painter.drawPath(polyline({{20, 12}, {4, 12}}));
        painter.drawPath(polyline({{11, 5}, {4, 12}, {11, 19}}));
        break;
    case LineIcon::lightBulb:
        painter.drawEllipse(QPointF(12, 9.5), 6, 6);
        painter.drawPath(polyline({{9.5, 15}, {9.5, 18}, {14.5, 18}, {14.5, 15}}));
        painter.drawLine(QPointF(10, 21), QPointF(14, 21));
        break;
    case LineIcon::bin:
        painter.drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
        painter.drawPath(polyline({{9, 6.5}, {9, 3.5}, {15, 3.5}, {15, 6.5}}));
        painter.drawPath(polyline({{6, 6.5}, {7, 20.5}, {17, 20.5}, {18, 6.5}}));
        painter.drawLine(QPointF(10, 10), QPointF(10, 17));
        painter.drawLine(QPointF(14, 10), QPointF(14, 17));
        break;
    case LineIcon::play:
        fill(triangleRight(7, 4.5, 19, 19.5));
        break;
    case LineIcon::pause:
        // The immediately invoked lambda builds the path in place so it can be handed straight to
        // fill.
        fill([] {
            QPainterPath bars;
            bars.addRoundedRect(QRectF(6, 5, 4, 14), 1, 1);
            bars.addRoundedRect(QRectF(14, 5, 4, 14), 1, 1);
            return bars;
        }());
        break;
    case LineIcon::hourglass:
        painter.drawLine(QPointF(6, 3.5), QPointF(18, 3.5));
        painter.drawLine(QPointF(6, 20.5), QPointF(18, 20.5));
        painter.drawPath(polyline({{7.5, 3.5}, {7.5, 7}, {16.5, 17}, {16.5, 20.5}}));
        painter.drawPath(polyline({{16.5, 3.5}, {16.5, 7}, {7.5, 17}, {7.5, 20.5}}));
        break;
    case LineIcon::forward:
        painter.drawPath(polyline({{4, 12}, {20, 12}}));
        painter.drawPath(polyline({{13, 5}, {20, 12}, {13, 19}}));
        break;
    case LineIcon::stepLine:
        painter.drawPath(polyline({{4, 12}, {17, 12}}));
        painter.drawPath(polyline({{11, 6}, {17, 12}, {11, 18}}));
        painter.drawLine(QPointF(20.5, 5), QPointF(20.5, 19));
        break;
    case LineIcon::stepChange:
        fill(triangleRight(5, 5, 15, 19));
        painter.drawLine(QPointF(18.5, 5), QPointF(18.5, 19));
        break;
    case LineIcon::copy:
        painter.drawRoundedRect(QRectF(8.5, 8.5, 11, 12), 2, 2);
        // The back sheet's outline stops at the front rectangle's top and left edges, so no line
        // crosses the front sheet.
        painter.drawPath(polyline({{15.5, 8.5}, {15.5, 4.5}, {4.5, 4.5}, {4.5, 16.5}, {8.5, 16.5}}));
        break;
    case LineIcon::share:
        painter.drawEllipse(QPointF(17.5, 5.5), 2.5, 2.5);
        painter.drawEllipse(QPointF(6.5, 12), 2.5, 2.5);
        painter.drawEllipse(QPointF(17.5, 18.5), 2.5, 2.5);
        painter.drawLine(QPointF(8.7, 10.7), QPointF(15.3, 6.8));
        painter.drawLine(QPointF(8.7, 13.3), QPointF(15.3, 17.2));
        break;
    case LineIcon::community:
        painter.drawEllipse(QPointF(8, 9), 3, 3);
        painter.drawEllipse(QPointF(16.5, 9), 2.5, 2.5);
        // Arc angles are in sixteenths of a degree, counted anticlockwise from three o'clock; 0 to
        // 180 × 16 draws the upper half of the ellipse.
        painter.drawArc(QRectF(2.5, 14, 11, 10), 0, 180 * 16);
        painter.drawArc(QRectF(12.5, 14.5, 9, 9), 0, 180 * 16);
        break;
    case LineIcon::flask:
        painter.drawPath(polyline({{9.5, 3.5}, {9.5, 9}, {4.5, 19}, {5.5, 20.5}, {18.5, 20.5}, {19.5, 19}, {14.5, 9}, {14.5, 3.5}}));
        painter.drawLine(QPointF(8, 3.5), QPointF(16, 3.5));
        painter.drawLine(QPointF(7, 15), QPointF(17, 15));
        break;
    case LineIcon::save:
        painter.drawPath(polyline({{4.5, 4.5}, {16, 4.5}, {19.5, 8}, {19.5, 19.5}, {4.5, 19.5}, {4.5, 4.5}}));
        painter.drawRect(QRectF(8, 13, 8, 6.5));
        painter.drawLine(QPointF(8, 4.5), QPointF(8, 8.5));
        break;
    case LineIcon::open:
        painter.drawPath(polyline({{3.5, 19}, {3.5, 5}, {9.5, 5}, {11.5, 7.5}, {19.5, 7.5}, {19.5, 10}}));
        painter.drawPath(polyline({{3.5, 19}, {6.5, 11}, {21.5, 11}, {18.5, 19}, {3.5, 19}}));
        break;
    case LineIcon::upload:
        painter.drawPath(polyline({{4.5, 14.5}, {4.5, 19.5}, {19.5, 19.5}, {19.5, 14.5}}));
        painter.drawLine(QPointF(12, 15), QPointF(12, 4));
        painter.drawPath(polyline({{7.5, 8.5}, {12, 4}, {16.5, 8.5}}));
        break;
    case LineIcon::book:
        painter.drawPath(polyline({{12, 6}, {12, 20}}));
        painter.drawPath(polyline({{12, 6}, {8, 4.5}, {3.5, 4.5}, {3.5, 18.5}, {8, 18.5}, {12, 20}, {16, 18.5}, {20.5, 18.5}, {20.5, 4.5}, {16, 4.5}, {12, 6}}));
        break;
    case LineIcon::keyboard:
        painter.drawRoundedRect(QRectF(2.5, 6.5, 19, 11), 2, 2);
        // Each key is drawn with drawPoint, so its dot is sized by the pen width.
        for (const double x : {6.0, 9.5, 13.0, 16.5})
            painter.drawPoint(QPointF(x, 10));
        painter.drawLine(QPointF(8, 14), QPointF(16, 14));
        break;
    case LineIcon::variable:
        painter.drawRoundedRect(QRectF(3.5, 7, 17, 10), 5, 5);
        painter.drawLine(QPointF(8, 12), QPointF(16, 12));
        break;
    case LineIcon::chevronDown:
        painter.drawPath(polyline({{6, 9}, {12, 15}, {18, 9}}));
        break;
    case LineIcon::close:
        painter.drawLine(QPointF(6, 6), QPointF(18, 18));
        painter.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case LineIcon::stop:
        fill([] {
            QPainterPath square;
            square.addRoundedRect(QRectF(6, 6, 12, 12), 1.5, 1.5);
            return square;
        }());
        break;
    case LineIcon::replay:
        // The arc starts at 100° and sweeps 290° to 30°, leaving a gap at the upper right; at 100°
        // the circle of radius 7.5 around (12, 12) passes near (10.7, 4.6), which is where the
        // arrowhead's corner sits.
        painter.drawArc(QRectF(4.5, 4.5, 15, 15), 100 * 16, 290 * 16);
        painter.drawPath(polyline({{6, 3}, {10.7, 4.7}, {9, 9.2}}));
        break;
    case LineIcon::speed:
        // The semicircle's ellipse is centred at (12, 14), so the base line and the needle both
        // start on its centre line.
        painter.drawArc(QRectF(3, 5, 18, 18), 0, 180 * 16);
        painter.drawLine(QPointF(3, 14), QPointF(21, 14));
        painter.drawLine(QPointF(12, 14), QPointF(16.5, 8.5));
        break;
    case LineIcon::compass:
        painter.drawEllipse(QPointF(12, 12), 9, 9);
        fill([] {
            QPainterPath needle = polyline({{15.5, 8.5}, {13.5, 13.5}, {8.5, 15.5}, {10.5, 10.5}});
            needle.closeSubpath();
            return needle;
        }());
        break;
    case LineIcon::braces:
        painter.drawPath(polyline({{9, 4}, {7.5, 4}, {6.5, 5}, {6.5, 10}, {4.5, 12}, {6.5, 14}, {6.5, 19}, {7.5, 20}, {9, 20}}));
        painter.drawPath(polyline({{15, 4}, {16.5, 4}, {17.5, 5}, {17.5, 10}, {19.5, 12}, {17.5, 14}, {17.5, 19}, {16.5, 20}, {15, 20}}));
        break;
    case LineIcon::output:
        painter.drawPath(polyline({{11, 4.5}, {4.5, 4.5}, {4.5, 19.5}, {11, 19.5}}));
        painter.drawLine(QPointF(9, 12), QPointF(20, 12));
        painter.drawPath(polyline({{16, 8}, {20, 12}, {16, 16}}));
        break;
    case LineIcon::forkRoute:
        painter.drawPath(polyline({{12, 21}, {12, 13}, {6, 6}}));
        painter.drawLine(QPointF(12, 13), QPointF(18, 6));
        painter.drawPath(polyline({{5.5, 10}, {5.5, 5.5}, {10, 5.5}}));
        painter.drawPath(polyline({{14, 5.5}, {18.5, 5.5}, {18.5, 10}}));
        break;
    case LineIcon::stickyNote:
        painter.drawPath(polyline({{14.5, 19.5}, {4.5, 19.5}, {4.5, 4.5}, {19.5, 4.5}, {19.5, 14.5}, {14.5, 19.5}, {14.5, 14.5}, {19.5, 14.5}}));
        painter.drawLine(QPointF(8, 9), QPointF(16, 9));
        painter.drawLine(QPointF(8, 12.5), QPointF(12, 12.5));
        break;
    case LineIcon::paw:
        fill([] {
            QPainterPath paw;
            paw.addEllipse(QPointF(7.5, 8.5), 2, 2.5);
            paw.addEllipse(QPointF(12, 6), 2, 2.5);
            paw.addEllipse(QPointF(16.5, 8.5), 2, 2.5);
            paw.addEllipse(QPointF(4.5, 13), 1.8, 2.2);
            paw.addEllipse(QPointF(19.5, 13), 1.8, 2.2);
            paw.addEllipse(QPointF(12, 16), 5, 4);
            return paw;
        }());
        break;
    case LineIcon::musicNote:
        fill([] {
            QPainterPath head;
            head.addEllipse(QPointF(9, 17.5), 3.5, 3);
            return head;
        }());
        painter.drawPath(polyline({{12.5, 17.5}, {12.5, 4}, {18, 7}, {18, 10}, {12.5, 8}}));
        break;
    case LineIcon::puzzle: {
        QPainterPath piece;
        piece.addRect(QRectF(4.5, 8.5, 11, 11));
        QPainterPath knobs;
        knobs.addEllipse(QPointF(10, 7), 2.5, 2.5);
        knobs.addEllipse(QPointF(17, 14), 2.5, 2.5);
        // United into one outline so that the stroke is not drawn where the knobs overlap the
        // square.
        painter.drawPath(piece.united(knobs));
        break;
    }
    case LineIcon::terminal:
        painter.drawRoundedRect(QRectF(3, 4.5, 18, 15), 2, 2);
        painter.drawPath(polyline({{7, 9.5}, {10, 12}, {7, 14.5}}));
        painter.drawLine(QPointF(12, 15), QPointF(16.5, 15));
        break;
    case LineIcon::chart:
        painter.drawLine(QPointF(4, 20), QPointF(20, 20));
        painter.drawLine(QPointF(7, 16.5), QPointF(7, 11));
        painter.drawLine(QPointF(12, 16.5), QPointF(12, 5));
        painter.drawLine(QPointF(17, 16.5), QPointF(17, 8.5));
        break;
    case LineIcon::globe:
        painter.drawEllipse(QPointF(12, 12), 8.5, 8.5);
        painter.drawEllipse(QPointF(12, 12), 3.5, 8.5);
        painter.drawLine(QPointF(3.5, 12), QPointF(20.5, 12));
        break;
    case LineIcon::image:
        painter.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
        painter.drawPath(polyline({{3.5, 17}, {9, 11.5}, {13, 15.5}, {15.5, 13}, {20.5, 18}}));
        painter.drawEllipse(QPointF(15.5, 8.5), 1.5, 1.5);
        break;
    case LineIcon::flag:
        painter.drawLine(QPointF(6, 21), QPointF(6, 4));
        fill([] {
            QPainterPath cloth = polyline({{6, 4}, {18, 4}, {15, 8.5}, {18, 13}, {6, 13}});
            cloth.closeSubpath();
            return cloth;
        }());
        break;
    case LineIcon::lock:
        painter.drawPath(polyline({{8, 11}, {8, 7.5}}));
        painter.drawArc(QRectF(8, 3.5, 8, 8), 0, 180 * 16);
        painter.drawPath(polyline({{16, 7.5}, {16, 11}}));
        fill([] {
            QPainterPath body;
            body.addRoundedRect(QRectF(5, 10.5, 14, 10.5), 2, 2);
            return body;
        }());
        break;
    case LineIcon::tick:
        // The thicker pen stays set to the end of the call, where the final restore drops it.
        painter.setPen(roundPen(color, 3));
        painter.drawPath(polyline({{4.5, 12.5}, {9.5, 17.5}, {19.5, 6.5}}));
        break;
    case LineIcon::more:
        fill([] {
            QPainterPath dots;
            for (const double x : {5.0, 12.0, 19.0})
                dots.addEllipse(QPointF(x, 12), 2, 2);
            return dots;
        }());
        break;
    case LineIcon::wand:
        // Only the wand's shaft uses this wider pen; the next lines go back to the default pen for
        // the small crosses.
        painter.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(4, 20), QPointF(15, 9));
        painter.setPen(pen);
        painter.drawLine(QPointF(18, 2.5), QPointF(18, 7.5));
        painter.drawLine(QPointF(15.5, 5), QPointF(20.5, 5));
        painter.drawLine(QPointF(9, 3.5), QPointF(9, 6.5));
        painter.drawLine(QPointF(7.5, 5), QPointF(10.5, 5));
        painter.drawLine(QPointF(19.5, 13), QPointF(19.5, 16));
        painter.drawLine(QPointF(18, 14.5), QPointF(21, 14.5));
        break;
    case LineIcon::table:
        painter.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
        painter.drawLine(QPointF(3.5, 9.5), QPointF(20.5, 9.5));
        painter.drawLine(QPointF(3.5, 14.5), QPointF(20.5, 14.5));
        painter.drawLine(QPointF(10, 4.5), QPointF(10, 19.5));
        break;
    }
    // Undoes the transform, hints, pen and brush set above, whichever case ran.
    painter.restore();
}

} // namespace zemarill
