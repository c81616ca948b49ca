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

QString seriesFullMessage(const QString &name, qsizetype limit, const QString &statement)
{
    return QStringLiteral("RuntimeError: la serie \"") + name + QStringLiteral("\" ya tiene ")
        + QString::number(limit) + QStringLiteral(" puntos (el máximo) — evita llamar ") + statement
        + QStringLiteral(" sin límite en un ciclo infinito.");
}

// The series of that name, created when absent; the creation and the point limit are checked
// before anything is stored.
template <class Point>
std::vector<Point> &seriesForAppend(OrderedMap<std::vector<Point>> &series, const QString &name,
                                    qsizetype maxPoints, const QString &statement)
{
    std::vector<Point> *existing = series.find(name);
    if (!existing) {
        if (series.size() >= maxPlotSeriesCount)
            throw limitReachedError(maxPlotSeriesCount, QStringLiteral("series de ") + statement,
                                    u"evita nombres generados dentro de un ciclo");
        if (maxPoints <= 0)
            fail(seriesFullMessage(name, maxPoints, statement));
        return series.insertOrAssign(name, {});
    }
    if (qsizetype(existing->size()) >= maxPoints)
        fail(seriesFullMessage(name, maxPoints, statement));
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
        fail(QStringLiteral("TypeError: plot_xy(nombre, x, y) necesita que x e y sean números."));
    seriesForAppend(data.plotXY, name, limits.maxPlotPoints, QStringLiteral("plot_xy(...)"))
        .push_back({x.numberAsDouble(), y.numberAsDouble()});
}

void recordHistogram(DataCollections &data, const DataLimits &limits, const QString &name, const Value &list)
{
    if (!list.isList())
        throw needsKindError(u"histogram(nombre, lista)", u"una lista", list);
    const ValueList &items = list.asList().items;
    if (qsizetype(items.size()) > limits.maxHistogramValues)
        fail(QStringLiteral("RuntimeError: histogram(...) recibió una lista de ") + QString::number(items.size())
             + QStringLiteral(" valores — más que el máximo de ") + QString::number(limits.maxHistogramValues)
             + QStringLiteral("."));
    std::vector<double> values;
    values.reserve(items.size());
    for (const Value &item : items) {
        if (!item.isNumber())
            fail(QStringLiteral(
                "TypeError: histogram(nombre, lista) necesita que todos los valores de la lista sean números."));
        values.push_back(item.numberAsDouble());
    }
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
        fail(QStringLiteral("TypeError: slider(nombre, min, max, inicial) necesita exactamente 4 argumentos."));
    if (!args[0].isText())
        fail(QStringLiteral("TypeError: slider(nombre, ...) necesita que \"nombre\" sea un texto."));
    if (!args[1].isNumber() || !args[2].isNumber() || !args[3].isNumber())
        fail(QStringLiteral("TypeError: slider(...) necesita que min/max/inicial sean números."));
    const QString &name = args[0].asText();
    const SliderRange range{args[1].numberAsDouble(), args[2].numberAsDouble()};
    if (!(range.min < range.max)) // also refuses a NaN bound
        fail(QStringLiteral("ValueError: slider(...) necesita que max sea mayor que min."));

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
