/*
 * Stores one grid's cells in flat row-major vectors and answers neighbourhood questions over them.
 * The per-axis Near tables are built once in the constructor from the edge mode. neighborAt
 * applies the same wrap-or-wall rule one cell at a time, and the neighbour lists, value and colour
 * lists and the gradient all go through it. setValue, setColor and setAttr bump version; setSealed
 * does not. The free functions check the run's total cell limit before a grid is built, and word
 * the out-of-range cell error for a grid.
 */
#include "engine/world/patch_grid.h"

#include "engine/base/messages.h"
#include "engine/world/turtle_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zemarill {

namespace {

int wrapIndex(int i, int n)
{
    // % keeps the sign of i, so -1 % 5 is -1 and adding n turns it into 4; n must be positive.
    const int r = i % n;
    return r < 0 ? r + n : r;
}

int roundHalfAway(double v)
{
    // std::round sends halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return int(std::round(v));
}

} // namespace

// Every cell starts as the opaque colour 0xFFE8E8E8 with value 0, no attribute map and not sealed.
PatchGrid::PatchGrid(int rows, int cols, PatchEdgeMode edgeMode)
    : rows(rows), cols(cols), edgeMode(edgeMode), colors(std::size_t(rows) * std::size_t(cols), 0xFFE8E8E8),
      values(colors.size(), 0.0), attrs(colors.size()), sealed(colors.size(), false),
      m_rowNear(nearPositions(rows, edgeMode)), m_colNear(nearPositions(cols, edgeMode))
{
}

std::vector<PatchGrid::Near> PatchGrid::nearPositions(int n, PatchEdgeMode mode)
{
    // A negative size gives an empty table rather than a huge allocation.
    std::vector<Near> near(std::size_t(std::max(n, 0)));
    // Slot 0 holds the position at -1, slot 1 the position itself and slot 2 the one at +1; for
    // example n = 4 and i = 0 give [3, 0, 1] with wrap and [-1, 0, 1] with wall.
    for (int i = 0; i < n; ++i)
        for (int d = -1; d <= 1; ++d)
            near[std::size_t(i)][std::size_t(d + 1)] = mode == PatchEdgeMode::wrap ? wrapIndex(i + d, n)
                                                       : i + d >= 0 && i + d < n ? i + d
                                                                                 : -1;
    return near;
}

void checkPatchCellLimit(std::int64_t existingCells, std::int64_t rows, std::int64_t cols, std::int64_t maxCells)
{
    // room is clamped at 0, so once the existing cells exceed the limit every grid but 0 x 0 is
    // refused. Example: maxCells 1000 and existing 400 leave room 600. Then 30 x 20 passes because
    // 30 <= 600 / 20 = 30, while 31 x 20 fails.
    const std::int64_t room = std::max<std::int64_t>(maxCells - existingCells, 0);
    // Each side first, then the exact product as a division: nothing here can overflow.
    const bool fits = rows <= room && cols <= room && rows <= std::numeric_limits<int>::max()
        && cols <= std::numeric_limits<int>::max() && (rows == 0 || cols == 0 || rows <= room / cols);
    if (!fits)
        throw patchCellLimitError(rows, cols, maxCells);
}

PyRuntimeError cellOutOfRangeError(std::int64_t row, std::int64_t column, QStringView call, const PatchGrid &grid)
{
    return cellOutOfRangeError(row, column, call, grid.rows, grid.cols);
}

void PatchGrid::setValue(int r, int c, double value)
{
    // cellIndex does no bounds check, so callers must have checked inBounds first.
    values[cellIndex(r, c)] = value;
    ++version;
}

void PatchGrid::setColor(int r, int c, std::uint32_t argb)
{
    colors[cellIndex(r, c)] = argb;
    ++version;
}

void PatchGrid::setAttr(int r, int c, const QString &key, Value value)
{
    auto &cell = attrs[cellIndex(r, c)];
    // The map is made on first use, so a cell that never gets an attribute costs only a null
    // pointer.
    if (!cell)
        cell = std::make_unique<PatchAttrs>();
    cell->insert(key, std::move(value));
    ++version;
}

void PatchGrid::setSealed(int r, int c, bool isSealed)
{
    // Takes effect at the next diffusion, which rebuilds its mask from this vector.
    sealed[cellIndex(r, c)] = isSealed;
}

bool PatchGrid::hasAttr(int r, int c, const QString &key) const
{
    const auto &cell = attrs[cellIndex(r, c)];
    return cell && cell->contains(key);
}

std::optional<Value> PatchGrid::getAttr(int r, int c, const QString &key) const
{
    const auto &cell = attrs[cellIndex(r, c)];
    // A missing map and a missing key both give nullopt.
    if (!cell)
        return std::nullopt;
    const auto it = cell->constFind(key);
    if (it == cell->cend())
        return std::nullopt;
    return *it;
}

std::optional<std::pair<int, int>> PatchGrid::neighborAt(int r, int c, int dr, int dc) const
{
    // With wrap every offset lands on a cell; for example row 0 with dr = -1 in a 10-row grid
    // gives row 9.
    if (edgeMode == PatchEdgeMode::wrap)
        return std::pair{wrapIndex(r + dr, rows), wrapIndex(c + dc, cols)};
    if (!inBounds(r + dr, c + dc))
        return std::nullopt;
    return std::pair{r + dr, c + dc};
}

std::vector<std::pair<int, int>> PatchGrid::neighbors8(int r, int c) const
{
    std::vector<std::pair<int, int>> cells;
    // The order is row offsets -1, 0 and +1, each with column offsets -1, 0 and +1, skipping the
    // centre; with wall a corner cell gets 3 neighbours.
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if (dr != 0 || dc != 0)
                if (const auto cell = neighborAt(r, c, dr, dc))
                    cells.push_back(*cell);
    return cells;
}

std::vector<std::pair<int, int>> PatchGrid::neighbors4(int r, int c) const
{
    std::vector<std::pair<int, int>> cells;
    // The order is the row above, the row below, then left and right.
    for (const auto &[dr, dc] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, -1}, std::pair{0, 1}})
        if (const auto cell = neighborAt(r, c, dr, dc))
            cells.push_back(*cell);
    return cells;
}

std::vector<double> PatchGrid::neighborValues(int r, int c) const
{
    std::vector<double> out;
    // Index k matches the k-th cell that neighbors8 returns.
    for (const auto &[nr, nc] : neighbors8(r, c))
        out.push_back(value(nr, nc));
    return out;
}

std::vector<double> PatchGrid::neighborValues4(int r, int c) const
{
    std::vector<double> out;
    for (const auto &[nr, nc] : neighbors4(r, c))
        out.push_back(value(nr, nc));
    return out;
}

std::vector<std::uint32_t> PatchGrid::neighborsColorHex(int r, int c) const
{
    std::vector<std::uint32_t> out;
    for (const auto &[nr, nc] : neighbors8(r, c))
        out.push_back(color(nr, nc));
    return out;
}

std::vector<std::uint32_t> PatchGrid::neighborsColorHex4(int r, int c) const
{
    std::vector<std::uint32_t> out;
    for (const auto &[nr, nc] : neighbors4(r, c))
        out.push_back(color(nr, nc));
    return out;
}

double PatchGrid::gradientAngle(int r, int c) const
{
    // An offset off a walled grid reads the cell's own value, so the difference at an edge is
    // one-sided.
    const auto n = [&](int dr, int dc) {
        const auto cell = neighborAt(r, c, dr, dc);
        return cell ? value(cell->first, cell->second) : value(r, c);
    };
    // These are central differences: gy runs up the rows and gx along the columns. Values that
    // rise only to the right give gx > 0, gy = 0 and a heading of 90.
    const double gy = n(1, 0) - n(-1, 0);
    const double gx = n(0, 1) - n(0, -1);
    if (gx == 0 && gy == 0)
        return 0;
    return headingOfVector(gx, gy);
}

std::pair<int, int> PatchGrid::rowColAt(double x, double y) const
{
    // The offset from the bottom or left edge is divided by the cell size 320 / n. With 10 columns
    // a cell is 32 units wide, so x = 0 has offset 160 and falls in column 5.
    const auto cellOf = [](double offset, int n) {
        const double i = std::floor(offset / (320.0 / n));
        // NaN and far-away points land on an edge cell instead of an undefined conversion.
        if (!(i >= 0))
            return 0;
        // A point exactly on the top or right edge, at offset 320, would give index n, so it is
        // clamped into the last cell.
        return i >= n - 1 ? n - 1 : int(i);
    };
    return {cellOf(y + 160.0, rows), cellOf(x + 160.0, cols)};
}

std::array<int, 3> PatchGrid::heatColor(double value, double low, double high)
{
    // An empty or inverted range (low >= high) puts every value at the blue end.
    double t = 0;
    if (low < high)
        t = std::clamp((value - low) / (high - low), 0.0, 1.0);
    // A NaN value reads as the bottom of the scale rather than an undefined rounding.
    if (std::isnan(t))
        t = 0;
    // The upper half runs from white (255, 255, 255) at t = 0.5 to (220, 30, 20) at t = 1.
    if (t >= 0.5) {
        const double d = (t - 0.5) * 2;
        return {roundHalfAway(255 - 35 * d), roundHalfAway(255 - 225 * d), roundHalfAway(255 - 235 * d)};
    }
    const double s = 2 * t;
    // The lower half runs from (20, 60, 220) at t = 0 to white at t = 0.5; for example t = 0.25
    // gives s = 0.5 and the colour (138, 158, 238).
    return {roundHalfAway(20 + 235 * s), roundHalfAway(60 + 195 * s), roundHalfAway(220 + 35 * s)};
}

} // namespace zemarill
