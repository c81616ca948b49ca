#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>

#include <numbers>
#include <vector>

class QColor;
class QPainter;

namespace zemarill {

// Where the nodes of a world's path stand: one row of 136 px per item, zig-zagging centre, right,
// centre, left, so that the path reads downwards like a trail.
namespace pathGeometry {

inline constexpr double rowHeight = 136;
inline constexpr double slotWidth = 100;
// The node's centre below its row's top: the middle of a 72 px tile.
inline constexpr double nodeCentreY = 36;
inline constexpr double waveHeight = 10;

// The horizontal share of the amplitude for a row: 0, 0.62, 0, -0.62, and again.
double pattern(int row);
double amplitude(double width);
double centreX(int row, double width);
// The row's node slot, 100 × 136 px.
QRectF slot(int row, double width);
// The slot on the other side of the row: where the master chest stands.
QRectF mirroredSlot(int row, double width);
// The odd row nearest two thirds of a path of itemCount items, the later one on a tie.
int masterChestRow(int itemCount);
// How far the wave lifts the nodes of a row at a phase of 0..1; never below 0.
double waveLift(double phase, int row);
// The fastest a node rises or sinks, in pixels per period of the wave: its height times the
// steepest slope of cos³, 2 / √3, over the period's 2π.
inline constexpr double waveFastestPerPeriod = waveHeight * 1.1547005383792515 * 2 * std::numbers::pi;
// 10 px dashes every 18 px from start towards end.
std::vector<QLineF> dashes(QPointF start, QPointF end);
// The dashed links between neighbouring rows' centres, in the world's colour at 35 %.
void paintConnectors(QPainter &painter, const QColor &worldColor, const std::vector<double> &centres);

} // namespace pathGeometry

} // namespace zemarill
