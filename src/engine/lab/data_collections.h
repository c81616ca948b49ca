#pragma once

#include "engine/base/ordered_map.h"
#include "engine/values/value.h"

#include <QString>

#include <vector>

namespace zemarill {

struct PlotPoint {
    double x = 0;
    double y = 0;
    bool operator==(const PlotPoint &) const = default;
};

struct SliderRange {
    double min = 0;
    double max = 0;
    bool operator==(const SliderRange &) const = default;
};

// What a run shows in the data panel. The workspace and its interpreter share one instance: the
// interpreter only adds, replaces and stores; the workspace empties it before each run.
struct DataCollections {
    OrderedMap<std::vector<double>> plotSeries;
    OrderedMap<std::vector<PlotPoint>> plotXY;
    OrderedMap<std::vector<double>> histograms; // the last list given under each name
    OrderedMap<Value> monitors;                 // the value itself, so later changes show
    OrderedMap<SliderRange> sliderRanges;
    OrderedMap<double> sliderValues; // the panel writes here when the learner drags a slider

    void clear();
};

// Limits the owner chooses; the defaults are those of a run without a screen.
struct DataLimits {
    qsizetype maxPlotPoints = 2000;
    qsizetype maxHistogramValues = 5000;
};

// Fixed limits that keep a program naming things inside a loop from flooding the panel.
inline constexpr qsizetype maxPlotSeriesCount = 20;
inline constexpr qsizetype maxHistogramCount = 20;
inline constexpr qsizetype maxMonitorCount = 40;
inline constexpr qsizetype maxSliderCount = 20;

// The data statements, given their evaluated holes. Each runs its checks in order and changes
// nothing when one fails (PyRuntimeError with the learner's message).
void recordPlot(DataCollections &data, const DataLimits &limits, const QString &name, const Value &value);
void recordPlotXY(DataCollections &data, const DataLimits &limits, const QString &name, const Value &x,
                  const Value &y);
void recordHistogram(DataCollections &data, const DataLimits &limits, const QString &name, const Value &list);
void recordMonitor(DataCollections &data, const QString &name, const Value &value);

struct SliderReading {
    double value = 0;
    bool changed = false; // a range or value was stored: the panel must redraw
};

// slider(nombre, min, max, inicial): registers the slider or reads the learner's current value.
SliderReading readSlider(DataCollections &data, const ValueList &args);

} // namespace zemarill
