#pragma once

#include "engine/world/turtle_world.h"

#include <QPointF>
#include <QSizeF>

class QPainter;

namespace zemarill {

// The size of one grid's legend box: its label, the blue-white-red bar, the minimum and maximum.
QSizeF patchLegendSize(const PatchLegend &legend);
void paintPatchLegend(QPainter &painter, QPointF topLeft, const PatchLegend &legend);
// The legends of the grids that have one, in list order, stacked 4 px apart in a column 8 px
// from the canvas's left and bottom edges.
void paintPatchLegends(QPainter &painter, const PatchGridList &grids, QSizeF canvas);

} // namespace zemarill
