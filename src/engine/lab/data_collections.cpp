/*
 * Stores what a running program's data statements send to the panel, under per-name and per-map
 * limits. recordPlot and recordPlotXY append one point through seriesForAppend. recordHistogram
 * replaces a whole list, recordMonitor replaces one value, and readSlider registers a slider or
 * returns the value the panel holds for it. Each function runs all its checks before its single
 * store, so a refused statement leaves the maps as they were.
 */
#include "engine/lab/data_collections.h"

#include "engine/base/messages.h"
#include "engine/base/py_runtime_error.h"
#include "engine/values/value_messages.h"
#include "engine/values/value_ops.h"

#include <algorithm>
#include <cmath>

namespace zemarill {

namespace {

[[noreturn]] void fail(const QString &message)
{
    throw PyRuntimeError(message);
}

// The series of that name, created when absent; the creation and the point limit are checked
// before anything is stored.
template <class Point>
std::vector<Point> &seriesForAppend(OrderedMap<std::vector<Point>> &series, const QString &name,
                                    qsizetype maxPoints, const QString &statement)
{
    // A new name must first pass the series count, then the point limit, so a series that could
    // hold nothing is never created. An existing series is only checked for being full: with
    // maxPoints 2000, a series of 2000 points refuses the next one.
    std::vector<Point> *existing = series.find(name);
    if (!existing) {
        if (series.size() >= maxPlotSeriesCount)
            throw limitReachedError(maxPlotSeriesCount, QStringLiteral("series de ") + statement,
                                    u"evita nombres generados dentro de un ciclo");
        if (maxPoints <= 0)
            throw seriesFullError(name, maxPoints, statement);
        return series.insertOrAssign(name, {});
    }
    if (qsizetype(existing->size()) >= maxPoints)
        throw seriesFullError(name, maxPoints, statement);
    return *existing;
}

} // namespace

void DataCollections::clear()
{
    plotSeries.clear();
    plotXY.clear();
    histograms.clear();
    monitors.clear();
    sliderRanges.clear();
    sliderValues.clear();
}

void recordPlot(DataCollections &data, const DataLimits &limits, const QString &name, const Value &value)
{
    if (!value.isNumber())
        throw needsKindError(u"plot(nombre, valor)", u"un número", value);
    seriesForAppend(data.plotSeries, name, limits.maxPlotPoints, QStringLiteral("plot(...)")).push_back(value.numberAsDouble());
}

void recordPlotXY(DataCollections &data, const DataLimits &limits, const QString &name, const Value &x,
                  const Value &y)
{
    if (!x.isNumber() || !y.isNumber())
        fail(messages::plotXYNumbers.toString());
    seriesForAppend(data.plotXY, name, limits.maxPlotPoints, QStringLiteral("plot_xy(...)"))
        .push_back({x.numberAsDouble(), y.numberAsDouble()});
}

void recordHistogram(DataCollections &data, const DataLimits &limits, const QString &name, const Value &list)
{
    if (!list.isList())
        throw needsKindError(u"histogram(nombre, lista)", u"una lista", list);
    const ValueList &items = list.asList().items;
    if (qsizetype(items.size()) > limits.maxHistogramValues)
        throw histogramTooLongError(std::int64_t(items.size()), limits.maxHistogramValues);
    // Every item is checked and converted before the histogram count is looked at, so a list with
    // a non-number fails with the numbers message even when the count is also reached.
    std::vector<double> values;
    values.reserve(items.size());
    for (const Value &item : items) {
        if (!item.isNumber())
            fail(messages::histogramNumbers.toString());
        values.push_back(item.numberAsDouble());
    }
    // Replacing a name already present is allowed at the limit; only a new twenty-first name is
    // refused.
    if (!data.histograms.contains(name) && data.histograms.size() >= maxHistogramCount)
        throw limitReachedError(maxHistogramCount, u"histogramas");
    data.histograms.insertOrAssign(name, std::move(values));
}

void recordMonitor(DataCollections &data, const QString &name, const Value &value)
{
    if (!data.monitors.contains(name) && data.monitors.size() >= maxMonitorCount)
        throw limitReachedError(maxMonitorCount, u"monitores");
    data.monitors.insertOrAssign(name, value);
}

SliderReading readSlider(DataCollections &data, const ValueList &args)
{
    if (args.size() != 4)
        fail(messages::sliderArguments.toString());
    if (!args[0].isText())
        fail(messages::sliderNameText.toString());
    if (!args[1].isNumber() || !args[2].isNumber() || !args[3].isNumber())
        fail(messages::sliderNumbers.toString());
    const QString &name = args[0].asText();
    const SliderRange range{args[1].numberAsDouble(), args[2].numberAsDouble()};
    if (!(range.min < range.max)) // also refuses a NaN bound
        fail(messages::sliderRange.toString());

    // A slider whose stored range equals this call's range and whose value is a number is read
    // back unchanged. When the range changed, the current value, perhaps one the panel wrote, is
    // kept and clamped again. Only a name new to sliderValues adds an entry there, so only such a
    // name faces maxSliderCount. Example: slider("v", 0, 10, 15) stores 10 and reports a change.
    // The same call again returns 10 unchanged, and with range 0 to 5 the stored 10 becomes 5.
    const SliderRange *known = data.sliderRanges.find(name);
    const double *current = data.sliderValues.find(name);
    double candidate = args[3].numberAsDouble();
    if (known && current) {
        if (*known == range && !std::isnan(*current))
            return {*current, false};
        candidate = *current;
    } else if (!current && data.sliderValues.size() >= maxSliderCount) {
        throw limitReachedError(maxSliderCount, u"sliders");
    }
    // clamp would pass a NaN through; a slider always shows a position on its track.
    const double value = std::isnan(candidate) ? range.min : std::clamp(candidate, range.min, range.max);
    data.sliderRanges.insertOrAssign(name, range);
    data.sliderValues.insertOrAssign(name, value);
    return {value, true};
}

} // namespace zemarill
