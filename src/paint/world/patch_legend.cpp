/*
 * Measures and paints the legend boxes of patch grids, each a translucent black rounded card with
 * a bold label, a blue-white-red gradient bar and the minimum and maximum beneath the bar.
 * patchLegendSize and paintSizedLegend use the same font sizes, padding and gaps, so the box that
 * is measured is the box that is drawn, and a layout change must be made in both.
 * paintPatchLegends measures each legend once, sums the heights to anchor the column at the
 * bottom, then paints from the top down with the sizes it measured.
 */
#include "paint/world/patch_legend.h"

#include "paint/world/number_labels.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <utility>
#include <vector>

namespace zemarill {
namespace {

// The bar's fixed width is the box's smallest inner width; a longer label widens the box but not
// the bar.
constexpr double barWidth = 120;
constexpr double barHeight = 10;
constexpr double padX = 8;
constexpr double padY = 6;

QFont legendFont(double pixelSize, bool bold)
{
    QFont font;
    font.setPixelSize(int(pixelSize));
    font.setBold(bold);
    return font;
}

} // namespace

QSizeF patchLegendSize(const PatchLegend &legend)
{
    const QFontMetricsF label(legendFont(11, true));
    const QFontMetricsF numbers(legendFont(9, false));
    const double width = std::max(barWidth, label.horizontalAdvance(legend.label));
    // The height stacks padding, label, a 4 px gap, the bar, a 2 px gap, the number row and
    // padding, and paintSizedLegend advances y by the same steps. A label narrower than 120 px
    // gives a width of 120 + 2 * 8 = 136.
    return {width + 2 * padX, padY + label.height() + 4 + barHeight + 2 + numbers.height() + padY};
}

namespace {

void paintSizedLegend(QPainter &painter, QPointF topLeft, const PatchLegend &legend, QSizeF size)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // 0.55 * 255 + 0.5 is 140.75, so the card's alpha is 140.
    painter.setBrush(QColor(0, 0, 0, int(0.55 * 255 + 0.5)));
    painter.drawRoundedRect(QRectF(topLeft, size), 8, 8);

    const QFont labelFont = legendFont(11, true);
    const QFont numberFont = legendFont(9, false);
    const double labelHeight = QFontMetricsF(labelFont).height();
    double y = topLeft.y() + padY;
    const double x = topLeft.x() + padX;
    painter.setFont(labelFont);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(x, y, size.width() - 2 * padX, labelHeight), Qt::AlignLeft | Qt::AlignTop, legend.label);
    y += labelHeight + 4;

    QLinearGradient gradient(x, 0, x + barWidth, 0);
    gradient.setColorAt(0, QColor::fromRgba(0xFF143CDC));
    gradient.setColorAt(0.5, Qt::white);
    gradient.setColorAt(1, QColor::fromRgba(0xFFDC1E14));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF(x, y, barWidth, barHeight), 4, 4);
    y += barHeight + 2;

    painter.setFont(numberFont);
    painter.setPen(QColor(255, 255, 255, int(0.7 * 255 + 0.5)));
    const QRectF row(x, y, barWidth, QFontMetricsF(numberFont).height());
    // Both numbers share one row rectangle as wide as the bar, aligned left and right, so they sit
    // under the bar's two ends.
    painter.drawText(row, Qt::AlignLeft | Qt::AlignTop, wholeOrRounded(legend.min, 1));
    painter.drawText(row, Qt::AlignRight | Qt::AlignTop, wholeOrRounded(legend.max, 1));
    painter.restore();
}

} // namespace

void paintPatchLegend(QPainter &painter, QPointF topLeft, const PatchLegend &legend)
{
    paintSizedLegend(painter, topLeft, legend, patchLegendSize(legend));
}

void paintPatchLegends(QPainter &painter, const PatchGridList &grids, QSizeF canvas)
{
    // Each measured once a frame: measuring builds fonts and their metrics.
    std::vector<std::pair<const PatchLegend *, QSizeF>> legends;
    double height = 0;
    for (const std::shared_ptr<PatchGrid> &grid : grids) {
        if (grid->legend) {
            const QSizeF size = patchLegendSize(*grid->legend);
            // A 4 px gap comes before every legend but the first, the same step the painting loop
            // below takes.
            height += (legends.empty() ? 0 : 4) + size.height();
            legends.emplace_back(&*grid->legend, size);
        }
    }
    // The column's top is set so its bottom lands 8 px above the canvas's bottom; a column taller
    // than the canvas starts above its top.
    double y = canvas.height() - 8 - height;
    for (const auto &[legend, size] : legends) {
        paintSizedLegend(painter, QPointF(8, y), *legend, size);
        y += size.height() + 4;
    }
}

} // namespace zemarill
