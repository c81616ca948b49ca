/*
 * Paints the small charts: line charts of one or more series written straight into an image's
 * pixels, and an x–y chart and a histogram drawn with a QPainter, all sharing the same axis
 * labels. Each chart first gathers the extent of its finite values through Extent, skipping NaN
 * and infinities. If no value is finite, it returns without drawing. A range narrower than
 * smallestRange counts as 1, so a constant series maps to the bottom instead of dividing by zero.
 * histogramBins does the counting apart from paintHistogram, which only draws the counts.
 */
#include "paint/chart_painters.h"

#include "paint/capsule_raster.h"
#include "paint/number_labels.h"
#include "paint/parallel_bands.h"
#include "paint/theme.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zemarill {
namespace {

// Room in logical pixels left of and below the x–y chart and histogram for the labels; the axes
// run along its edge.
constexpr double axisMargin = 18;
constexpr double smallestRange = 1e-9;

// Opacity 0..1 to an alpha, rounded: 0.24 gives lround(61.2) = 61.
QColor whiteAt(double opacity)
{
    return QColor(255, 255, 255, int(std::lround(opacity * 255)));
}

double rangeOf(double min, double max)
{
    const double range = max - min;
    // All values equal, say all 5: range 0 becomes 1, so (v - min) / range is 0 and every point
    // lands on the bottom edge.
    return range < smallestRange ? 1 : range;
}

// Smallest and largest finite value seen; any stays false until the first finite one, which sets
// both min and max.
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
    // Each piece draws piece + 1 points so its last is the next piece's first: 40 points give
    // pieces of 17, 17 and 8 points starting at 0, 16 and 32. Fewer than two points draw nothing.
    constexpr std::size_t piece = 16;
    for (std::size_t start = 0; start + 1 < count; start += piece)
        painter.drawPolyline(points + start, int(std::min(piece + 1, count - start)));
}

// The points in runs between values that are not finite, each run one polyline.
void drawRuns(QPainter &painter, const std::vector<QPointF> &points, const std::vector<bool> &finite)
{
    std::size_t start = 0;
    while (start < points.size()) {
        // finite holds one flag per point; the non-finite stretch before a run is skipped.
        while (start < points.size() && !finite[start])
            ++start;
        std::size_t end = start;
        while (end < points.size() && finite[end])
            ++end;
        // A run of one point has no segment, so it becomes a point in the current pen.
        if (end - start >= 2)
            drawPolylineInPieces(painter, points.data() + start, end - start);
        else if (end - start == 1)
            painter.drawPoint(points[start]);
        start = end;
    }
}

void drawDot(QPainter &painter, QPointF at, double radius, const QColor &color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(at, radius, radius);
    // Brush reset so later lines and polylines are not filled.
    painter.setBrush(Qt::NoBrush);
}

} // namespace

void paintAxisLabel(QPainter &painter, QPointF topLeft, const QString &text)
{
    QFont font = monoStyle().font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setPen(whiteAt(0.38));
    // A zero-size rectangle with TextDontClip anchors the text's top-left at topLeft and lets it
    // spread past it.
    painter.drawText(QRectF(topLeft, QSizeF(0, 0)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

namespace {

// The series in their order, each stroke written only where it meets the target's clip.
void strokeLineChart(const PixelTarget &target, QSizeF size, double ratio, const Extent &extent,
                     const std::vector<const std::vector<double> *> &series)
{
    const double range = rangeOf(extent.min, extent.max);
    const double w = size.width();
    const double h = size.height();
    // Value to device pixels: min sits at the bottom (y = h) and max at the top, then both
    // coordinates are scaled by ratio.
    const auto at = [&](double x, double v) { return QPointF(x, h - (v - extent.min) / range * h) * ratio; };
    for (std::size_t i = 0; i < series.size(); ++i) {
        const std::vector<double> &values = *series[i];
        const QRgb color = seriesColor(i).rgba();
        // One value has no neighbour to join, so it is a centred dot three device pixels per
        // logical pixel wide.
        if (values.size() == 1) {
            if (std::isfinite(values.front()))
                strokeCapsule(target, at(w / 2, values.front()), at(w / 2, values.front()), 3 * ratio, color);
            continue;
        }
        const double last = double(values.size()) - 1;
        // Only the points whose strokes may reach the clip's columns, with a pixel to spare.
        const double pointsPerPixel = last / (w * ratio);
        // Points up to ratio + 2 columns beyond the clip still count, as a stroke ratio wide can
        // reach in. Example: 1001 values, w 500, ratio 2 make pointsPerPixel 1; a clip starting at
        // column 100 gives first 95, and the loop starts at 94.
        const double reach = ratio + 2;
        const auto nearest = [&](double column) {
            return std::size_t(std::clamp(column * pointsPerPixel, 0.0, last));
        };
        const std::size_t first = nearest(std::floor(target.clip.left() - reach) - 1);
        // Two past the nearest index beyond the right edge, so the segment leaving the clip is
        // stroked; capped at the series' size.
        const std::size_t end = std::min(values.size(), nearest(std::ceil(target.clip.right() + 1 + reach)) + 2);
        for (std::size_t k = first == 0 ? 0 : first - 1; k < end; ++k) {
            if (!std::isfinite(values[k]))
                continue;
            const QPointF here = at(double(k) / last * w, values[k]);
            // A point between two values that are not finite still shows, as a round dot.
            const bool joined = k + 1 < values.size() && std::isfinite(values[k + 1]);
            // A finite point with a finite predecessor but none after is already ended by the
            // segment from k - 1, so only a point with no finite neighbour gets its own dot.
            const bool alone = !joined && (k == 0 || !std::isfinite(values[k - 1]));
            if (joined)
                strokeCapsule(target, here, at(double(k + 1) / last * w, values[k + 1]), ratio, color);
            else if (alone)
                strokeCapsule(target, here, here, ratio, color);
        }
    }
}

} // namespace

void paintLineChart(QImage &image, QSizeF size, const std::vector<const std::vector<double> *> &series)
{
    Extent extent;
    std::size_t points = 0;
    // points counts every entry, non-finite ones too, and only sets the number of bands.
    for (const std::vector<double> *values : series) {
        points += values->size();
        for (const double v : *values)
            extent.add(v);
    }
    // Nothing finite in any series, or a null image, leaves the image untouched.
    if (!extent.any || image.isNull())
        return;
    // In the image's pixels: a series may hold tens of thousands of points, every one drawn, and
    // strokes written straight into the pixels cost a fraction of the painter's. Each pixel sees
    // the same strokes in the same order whichever band of columns draws it, so bands of columns
    // drawn side by side give the very picture one pass gives.
    const PixelTarget whole = PixelTarget::of(image);
    constexpr std::size_t pointsPerBand = 20'000;
    const int bands = bandCount(points, pointsPerBand);
    const double ratio = image.devicePixelRatio();
    // Each band gets the image's target narrowed to its columns, so strokeLineChart writes only
    // inside that band.
    runBands(bands, [&](int band) { strokeLineChart(whole.columns(band, bands), size, ratio, extent, series); });
}

void paintXYChart(QPainter &painter, QSizeF size, const std::vector<PlotPoint> &points)
{
    Extent xs;
    Extent ys;
    std::vector<bool> finite(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A point counts only when both coordinates are finite, so xs and ys always take the same
        // points.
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
    // Labels sit at the axes' four ends: y max at the top, y min just above the x axis, x min and
    // x max under that axis's two ends.
    paintAxisLabel(painter, QPointF(0, 0), roundedText(ys.max, 0));
    paintAxisLabel(painter, QPointF(0, bottom - 6), roundedText(ys.min, 0));
    paintAxisLabel(painter, QPointF(axisMargin, bottom + 2), roundedText(xs.min, 0));
    paintAxisLabel(painter, QPointF(w - 14, bottom + 2), roundedText(xs.max, 0));

    // Non-finite points keep a default point here; drawRuns passes over them through finite.
    std::vector<QPointF> mapped(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (finite[i])
            mapped[i] = QPointF(axisMargin + (points[i].x - xs.min) / xRange * (w - axisMargin),
                                bottom - (points[i].y - ys.min) / yRange * bottom);
    }
    const QColor color = QColor::fromRgba(xyChartColor);
    const auto lastFinite = std::find(finite.rbegin(), finite.rend(), true);
    // Index of the last finite point, which exists since xs.any is true: finite [T, F, T, F] finds
    // it one step into the reverse, rend - it is 3, giving 2.
    const std::size_t last = std::size_t(finite.rend() - lastFinite) - 1;
    // A single finite point has no line, so it shows as a radius-3 dot; otherwise the runs are
    // drawn at 70% opacity and the last finite point gets a radius-4 dot on top.
    if (std::count(finite.begin(), finite.end(), true) == 1) {
        drawDot(painter, mapped[last], 3, color);
    } else {
        QColor line = color;
        line.setAlphaF(0.7f);
        painter.setPen(roundPen(line, 1.5));
        drawRuns(painter, mapped, finite);
        drawDot(painter, mapped[last], 4, color);
    }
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
        // The maximum itself scales to exactly count, hence the clamp: were count 10, min 0 and
        // max 5, v = 5 gives floor(10) = 10 and lands in bin 9. Equal values all fall in bin 0.
        const int bin = std::clamp(int(std::floor((v - extent.min) / range * HistogramBins::count)), 0,
                                   HistogramBins::count - 1);
        // maxCount follows the fullest bin as counts grow, so no second pass is needed.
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
    paintAxisLabel(painter, QPointF(0, 0), QString::number(bins->maxCount));
    paintAxisLabel(painter, QPointF(axisMargin, bottom + 2), roundedText(bins->min, 1));
    paintAxisLabel(painter, QPointF(w - 24, bottom + 2), roundedText(bins->max, 1));
    // The bins share the width right of the margin equally.
    const double binWidth = (w - axisMargin) / HistogramBins::count;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(histogramColor));
    for (int i = 0; i < HistogramBins::count; ++i) {
        const int count = bins->counts[std::size_t(i)];
        if (count == 0)
            continue;
        const double left = axisMargin + i * binWidth + 1;
        // Heights relative to the fullest bin, which reaches the top; maxCount is at least 1 since
        // some value was finite. Each bar is inset one pixel on both sides.
        const double height = double(count) / bins->maxCount * bottom;
        painter.drawRect(QRectF(left, bottom - height, binWidth - 2, height));
    }
    painter.restore();
}

} // namespace zemarill
