#pragma once

#include "engine/lab/data_collections.h"

#include <QString>

namespace zemarill {

// A CSV field: quoted, with its quotes doubled, when it holds a comma, a quote or a line feed.
QString csvEscape(const QString &text);

// The plotted numbers as one table, "tipo,serie,indice,x,y", one line per value or point, every
// line ending in a line feed. Numbers are written as the shortest text that reads back.
QString buildDataCsv(const OrderedMap<std::vector<double>> &plotSeries, const OrderedMap<std::vector<PlotPoint>> &plotXY,
                     const OrderedMap<std::vector<double>> &histograms);

} // namespace zemarill
