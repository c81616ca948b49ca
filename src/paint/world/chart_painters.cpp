#include "paint/world/chart_painters.h"

#include "paint/world/number_labels.h"
#include "paint/raster/opaque_strokes.h"
#include "paint/raster/parallel_bands.h"
#include "paint/theme.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zemarill {
namespace {

constexpr double axisMargin = 18;
constexpr double smallestRange = 1e-9;

QColor whiteAt(double opacity)
{
    return QColor(255, 255, 255, int(std::lround(opacity * 255)));
}

double rangeOf(double min, double max)
{
    const double range = max - min;
    return range < smallestRange ? 1 : range;
}

struct Extent {
    double min = 0;
    double max = 0;
    bool any = false;
    void add(double v)
    {
        if (!std::isfinite(v))
            return;
        min = any ? std::min(min, v) : v;
        max = any ? std::max(max, v) : v;
        any = true;
    }
};

// A long polyline in pieces that share their end points: stroking one outline of thousands of
// points costs far more than many short ones, and the round caps join the pieces seamlessly.
void drawPolylineInPieces(QPainter &painter, const QPointF *points, std::size_t count)
{
    constexpr std::size_t piece = 16;
    for (std::size_t start = 0; start + 1 < count; start += piece)
        painter.drawPolyline(points + start, int(std::min(piece + 1, count - start)));
}

// The points in runs between values that are not finite, each run one polyline.
void drawRuns(QPainter &painter, const std::vector<QPointF> &points, const std::vector<bool> &finite)
{
    std::size_t start = 0;
    while (start < points.size()) {
        while (start < points.size() && !finite[start])
            ++start;
        std::size_t end = start;
        while (end < points.size() && finite[end])
            ++end;
        if (end - start >= 2)
            drawPolylineInPieces(painter, points.data() + start, end - start);
        else if (end - start == 1)
            painter.drawPoint(points[start]);
        start = end;
    }
}

// A dot whole inside the plot's rectangle, even on a point at its edge.
void drawDot(QPainter &painter, QPointF at, double radius, const QColor &color, const QRectF &plot)
{
    const QPointF inside(std::clamp(at.x(), plot.left() + radius, std::max(plot.left() + radius, plot.right() - radius)),
                         std::clamp(at.y(), plot.top() + radius, std::max(plot.top() + radius, plot.bottom() - radius)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(inside, radius, radius);
    painter.setBrush(Qt::NoBrush);
}

} // namespace

void paintAxisLabel(QPainter &painter, QPointF topLeft, const QString &text, double chartWidth)
{
    QFont font = monoStyle().font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setPen(whiteAt(0.38));
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    const double left = topLeft.x() + width > chartWidth ? std::max(0.0, chartWidth - width) : topLeft.x();
    painter.drawText(QRectF(QPointF(left, topLeft.y()), QSizeF(0, 0)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                     text);
}

namespace {

struct LineScale {
    double min = 0;
    double range = 1;
    double height = 0;
    double ratio = 1;
    QPointF at(double x, double v) const { return QPointF(x, height - (v - min) / range * height) * ratio; }
};

// The series in their order, each stroke written only where it meets the target's clip. Every
// band lays out the points it needs, one series at a time, the same for each; a series' strokes,
// of one colour, are gathered and laid together: a dense one's overlap by the dozen.
void strokeLineChart(const PixelTarget &target, QSizeF size, const LineScale &scale,
                     const std::vector<const std::vector<double> *> &series)
{
    const double ratio = scale.ratio;
    OpaqueStrokes strokes(target);
    std::vector<QPointF> points;
    for (std::size_t i = 0; i < series.size(); ++i) {
        const std::vector<double> &values = *series[i];
        const std::size_t n = values.size();
        points.clear();
        if (n == 1 && std::isfinite(values.front())) {
            // Whole inside the chart, even at its top or bottom edge.
            constexpr double radius = 3;
            const QPointF centre = scale.at(size.width() / 2, values.front()) / ratio;
            points.emplace_back(std::clamp(centre.x(), radius, std::max(radius, size.width() - radius)) * ratio,
                                std::clamp(centre.y(), radius, std::max(radius, size.height() - radius)) * ratio);
            strokes.addPolyline(points, radius * ratio);
        } else if (n > 1) {
            const double last = double(n) - 1;
            // Only the points whose strokes may reach the clip's columns (a stroke reaches its
            // radius and half a pixel past its points; one more pixel to spare), and one more
            // point either side; every point of a chart without width. A point this leaves at
            // the window's edge looking alone reaches no pixel of the clip.
            const double reach = ratio + 1.5;
            const double indicesPerPixel = size.width() > 0 ? last / (size.width() * ratio) : 0;
            const auto index = [&](double x) { return std::clamp(x * indicesPerPixel, 0.0, last); };
            const auto first = std::size_t(std::max(0.0, std::floor(index(target.clip.left() - reach)) - 1));
            const auto end = indicesPerPixel > 0 ? std::min(n, std::size_t(std::ceil(index(target.clip.right() + 1 + reach))) + 2) : n;
            // A value that is not finite breaks the line: a lone point between two is a dot.
            constexpr double none = std::numeric_limits<double>::quiet_NaN();
            for (std::size_t k = first; k < end; ++k)
                points.push_back(std::isfinite(values[k]) ? scale.at(double(k) / last * size.width(), values[k])
                                                          : QPointF(none, none));
            strokes.addPolyline(points, ratio);
        }
        strokes.lay(seriesColor(i).rgba());
    }
}

} // namespace

void paintLineChart(QImage &image, QSizeF size, const std::vector<const std::vector<double> *> &series)
{
    Extent extent;
    std::size_t strokes = 0;
    for (const std::vector<double> *values : series) {
        for (const double v : *values)
            extent.add(v);
        strokes += values->size();
    }
    if (!extent.any || image.isNull())
        return;
    const LineScale scale{extent.min, rangeOf(extent.min, extent.max), size.height(), image.devicePixelRatio()};
    // Written straight into the image's pixels, which costs a fraction of the painter's strokes.
    // Each pixel sees the same strokes in the same order whichever band of columns draws it, so
    // bands drawn side by side give the very picture one pass gives.
    const PixelTarget whole = PixelTarget::of(image);
    constexpr std::size_t strokesPerBand = 10'000;
    const int bands = bandCount(strokes, strokesPerBand);
    runBands(bands, [&](int band) { strokeLineChart(whole.columns(band, bands), size, scale, series); });
}

void paintXYChart(QPainter &painter, QSizeF size, const std::vector<PlotPoint> &points)
{
    Extent xs;
    Extent ys;
    std::vector<bool> finite(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        finite[i] = std::isfinite(points[i].x) && std::isfinite(points[i].y);
        if (finite[i]) {
            xs.add(points[i].x);
            ys.add(points[i].y);
        }
    }
    if (!xs.any)
        return;
    const double w = size.width();
    const double h = size.height();
    const double bottom = h - axisMargin;
    const double xRange = rangeOf(xs.min, xs.max);
    const double yRange = rangeOf(ys.min, ys.max);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(whiteAt(0.24), 1));
    painter.drawLine(QPointF(axisMargin, 0), QPointF(axisMargin, bottom));
    painter.drawLine(QPointF(axisMargin, bottom), QPointF(w, bottom));

    std::vector<QPointF> mapped(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (finite[i])
            mapped[i] = QPointF(axisMargin + (points[i].x - xs.min) / xRange * (w - axisMargin),
                                bottom - (points[i].y - ys.min) / yRange * bottom);
    }
    const QColor color = QColor::fromRgba(xyChartColor);
    const QRectF plot(axisMargin, 0, w - axisMargin, bottom);
    const auto lastFinite = std::find(finite.rbegin(), finite.rend(), true);
    const std::size_t last = std::size_t(finite.rend() - lastFinite) - 1;
    if (std::count(finite.begin(), finite.end(), true) == 1) {
        drawDot(painter, mapped[last], 3, color, plot);
    } else {
        QColor line = color;
        line.setAlphaF(0.7f);
        painter.setPen(roundPen(line, 1.5));
        drawRuns(painter, mapped, finite);
        drawDot(painter, mapped[last], 4, color, plot);
    }
    // Over the line, which may pass through the margins' corners.
    paintAxisLabel(painter, QPointF(0, 0), roundedText(ys.max, 0), w);
    paintAxisLabel(painter, QPointF(0, bottom - 6), roundedText(ys.min, 0), w);
    paintAxisLabel(painter, QPointF(axisMargin, bottom + 2), roundedText(xs.min, 0), w);
    paintAxisLabel(painter, QPointF(w - 14, bottom + 2), roundedText(xs.max, 0), w);
    painter.restore();
}

std::optional<HistogramBins> histogramBins(const std::vector<double> &values)
{
    Extent extent;
    for (const double v : values)
        extent.add(v);
    if (!extent.any)
        return std::nullopt;
    HistogramBins bins;
    bins.min = extent.min;
    bins.max = extent.max;
    const double range = rangeOf(extent.min, extent.max);
    for (const double v : values) {
        if (!std::isfinite(v))
            continue;
        const int bin = std::clamp(int(std::floor((v - extent.min) / range * HistogramBins::count)), 0,
                                   HistogramBins::count - 1);
        bins.maxCount = std::max(bins.maxCount, ++bins.counts[std::size_t(bin)]);
    }
    return bins;
}

void paintHistogram(QPainter &painter, QSizeF size, const std::vector<double> &values)
{
    const std::optional<HistogramBins> bins = histogramBins(values);
    if (!bins)
        return;
    const double w = size.width();
    const double bottom = size.height() - axisMargin;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(whiteAt(0.24), 1));
    painter.drawLine(QPointF(axisMargin, bottom), QPointF(w, bottom));
    const double binWidth = (w - axisMargin) / HistogramBins::count;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(histogramColor));
    for (int i = 0; i < HistogramBins::count; ++i) {
        const int count = bins->counts[std::size_t(i)];
        if (count == 0)
            continue;
        const double left = axisMargin + i * binWidth + 1;
        const double height = double(count) / bins->maxCount * bottom;
        painter.drawRect(QRectF(left, bottom - height, binWidth - 2, height));
    }
    // Over the bars: a count wider than the margin reaches into the first one.
    paintAxisLabel(painter, QPointF(0, 0), QString::number(bins->maxCount), w);
    paintAxisLabel(painter, QPointF(axisMargin, bottom + 2), roundedText(bins->min, 1), w);
    paintAxisLabel(painter, QPointF(w - 24, bottom + 2), roundedText(bins->max, 1), w);
    painter.restore();
}

} // namespace zemarill
