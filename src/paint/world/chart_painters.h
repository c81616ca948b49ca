#pragma once

#include "engine/lab/data_collections.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <array>
#include <optional>
#include <vector>

class QPainter;

namespace zemarill {

// The colours of the line series and the sliders, by position modulo 8.
inline constexpr std::array<QRgb, 8> seriesPalette{0xFF306998, 0xFFE0529C, 0xFF17A398, 0xFFE8B900,
                                                   0xFF8B5FBF, 0xFF5B5FEF, 0xFF8E1B3D, 0xFF7CB342};
inline QColor seriesColor(std::size_t position)
{
    return QColor::fromRgba(seriesPalette[position % seriesPalette.size()]);
}
inline constexpr QRgb xyChartColor = 0xFF17A398;
inline constexpr QRgb histogramColor = 0xFFE8B900;

// Values that are not finite are left out of every chart's scale, bins and drawing.

// Every line series stretched over the full width on one common scale, min at the bottom edge;
// no axes. Series i in seriesColor(i); an empty series keeps its colour slot. Drawn into a
// premultiplied image whose logical size is `size`.
void paintLineChart(QImage &image, QSizeF size, const std::vector<const std::vector<double> *> &series);
// One XY series with its axes and labels, in the order the points were added.
void paintXYChart(QPainter &painter, QSizeF size, const std::vector<PlotPoint> &points);

struct HistogramBins {
    static constexpr int count = 12;
    double min = 0;
    double max = 0;
    std::array<int, count> counts{};
    int maxCount = 0;
};
// Twelve bins over [min, max] of the finite values, the maximum in the last; none without any.
std::optional<HistogramBins> histogramBins(const std::vector<double> &values);
void paintHistogram(QPainter &painter, QSizeF size, const std::vector<double> &values);

// The charts' small grey numbers, anchored at their top-left corner; one that would pass the
// chart's right edge ends at it instead.
void paintAxisLabel(QPainter &painter, QPointF topLeft, const QString &text, double chartWidth);

} // namespace zemarill
