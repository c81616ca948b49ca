/*
 * Places the nodes of a world's path and draws the links between them. pattern and amplitude give
 * each row's horizontal centre, which slot and mirroredSlot turn into rectangles on either side of
 * the middle. waveLift gives the animated vertical lift of a row, and paintConnectors joins
 * neighbouring rows' centres with the dashes from dashes.
 */
#include "paint/raster/path_geometry.h"

#include <QColor>
#include <QPainter>
#include <QPen>

#include <array>
#include <cmath>
#include <numbers>

namespace zemarill::pathGeometry {

double pattern(int row)
{
    constexpr std::array<double, 4> shares{0.0, 0.62, 0.0, -0.62};
    // The double modulo keeps negative rows in range: row -1 gives ((-1 % 4) + 4) % 4 = 3, so a
    // share of -0.62.
    return shares[std::size_t(((row % 4) + 4) % 4)];
}

double amplitude(double width)
{
    // Half the room beside a slot, so the slot stays within width: width 300 gives 100, so at
    // share 0.62 the centre is 212 and the slot spans 162 to 262.
    return (width - slotWidth) / 2;
}

double centreX(int row, double width)
{
    return pattern(row) * amplitude(width) + width / 2;
}

QRectF slot(int row, double width)
{
    return {centreX(row, width) - slotWidth / 2, row * rowHeight, slotWidth, rowHeight};
}

QRectF mirroredSlot(int row, double width)
{
    // centreX reflected about the middle: a row at share 0 gets the same slot as slot() gives it.
    return {width / 2 - pattern(row) * amplitude(width) - slotWidth / 2, row * rowHeight, slotWidth, rowHeight};
}

int masterChestRow(int itemCount)
{
    if (itemCount <= 0)
        return 0;
    const int start = (2 * itemCount) / 3;
    // row % 4 % 2 == 1 holds for rows 1 and 3 of each four, the ones the pattern puts off centre.
    const auto fits = [itemCount](int row) { return row >= 0 && row < itemCount && row % 4 % 2 == 1; };
    // Looks outward from start, the later row first: 7 items give start 4, which fails, then 5
    // fits.
    for (int k = 0; k < itemCount; ++k) {
        if (fits(start + k))
            return start + k;
        if (fits(start - k))
            return start - k;
    }
    // When no odd row lies in range, as for a single item, start itself.
    return start;
}

double waveLift(double phase, int row)
{
    // Each row's wave lags 0.55 radians behind the one above, so the lift travels down the path;
    // the clamp keeps the trough flat at 0 and the cube sharpens the crest.
    const double wave = std::max(0.0, std::cos(2 * std::numbers::pi * phase - row * 0.55));
    return waveHeight * wave * wave * wave;
}

std::vector<QLineF> dashes(QPointF start, QPointF end)
{
    const QLineF line(start, end);
    const double length = line.length();
    std::vector<QLineF> pieces;
    if (length <= 0)
        return pieces;
    const QPointF unit = (end - start) / length;
    // A length of 30 gives the dashes 0 to 10 and 18 to 28; min cuts the last one at the end.
    for (double at = 0; at < length; at += 18)
        pieces.emplace_back(start + unit * at, start + unit * std::min(at + 10, length));
    return pieces;
}

void paintConnectors(QPainter &painter, const QColor &worldColor, const std::vector<double> &centres)
{
    if (centres.size() < 2)
        return;
    QColor faint = worldColor;
    faint.setAlphaF(0.35f);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(faint, 4, Qt::SolidLine, Qt::RoundCap));
    for (std::size_t row = 0; row + 1 < centres.size(); ++row) {
        const QPointF from(centres[row], double(row) * rowHeight + nodeCentreY);
        const QPointF to(centres[row + 1], double(row + 1) * rowHeight + nodeCentreY);
        const std::vector<QLineF> pieces = dashes(from, to);
        painter.drawLines(pieces.data(), int(pieces.size()));
    }
    painter.restore();
}

} // namespace zemarill::pathGeometry
