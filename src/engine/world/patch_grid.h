#pragma once

#include "engine/base/py_runtime_error.h"
#include "engine/values/value.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zemarill {

// How neighbourhoods treat the edges: across them, modulo the size, or not at all.
enum class PatchEdgeMode { wrap, wall };

struct PatchLegend {
    QString label;
    double max = 0;
    double min = 0;
};

using PatchAttrs = QHash<QString, Value>;

// rows x cols cells over the turtle world; row 0 is the bottom row, column 0 the left column.
// Cells are stored row by row at index row * cols + column.
class PatchGrid {
public:
    PatchGrid(int rows, int cols, PatchEdgeMode edgeMode);

    const int rows;
    const int cols;
    const PatchEdgeMode edgeMode;
    std::int64_t version = 0;
    std::vector<std::uint32_t> colors;
    std::vector<double> values;
    std::vector<std::unique_ptr<PatchAttrs>> attrs; // a cell's map exists from its first setAttr
    std::vector<bool> sealed;
    std::optional<PatchLegend> legend;

    bool inBounds(std::int64_t r, std::int64_t c) const { return r >= 0 && r < rows && c >= 0 && c < cols; }
    std::size_t cellIndex(int r, int c) const { return std::size_t(r) * std::size_t(cols) + std::size_t(c); }

    std::uint32_t color(int r, int c) const { return colors[cellIndex(r, c)]; }
    double value(int r, int c) const { return values[cellIndex(r, c)]; }
    bool isSealed(int r, int c) const { return sealed[cellIndex(r, c)]; }
    void setValue(int r, int c, double value);
    void setColor(int r, int c, std::uint32_t argb);
    void setAttr(int r, int c, const QString &key, Value value);
    void setSealed(int r, int c, bool isSealed);
    bool hasAttr(int r, int c, const QString &key) const;
    std::optional<Value> getAttr(int r, int c, const QString &key) const;

    // Neighbour cells in the documented orders; with wall, cells outside the grid are left out.
    std::vector<std::pair<int, int>> neighbors8(int r, int c) const;
    std::vector<std::pair<int, int>> neighbors4(int r, int c) const;
    std::vector<double> neighborValues(int r, int c) const;
    std::vector<double> neighborValues4(int r, int c) const;
    std::vector<std::uint32_t> neighborsColorHex(int r, int c) const;
    std::vector<std::uint32_t> neighborsColorHex4(int r, int c) const;

    // Spread values, or colours channel by channel, towards the mean of each cell's unsealed
    // 8 neighbours at a rate in [0, 1], all cells from the old layer at once. Buffers are reused.
    void diffuseValue(double rate);
    void diffuse(double rate);

    // Heading in degrees towards increasing values around the cell; 0 on a flat neighbourhood.
    double gradientAngle(int r, int c) const;
    // The cell under a world point, limited to the grid.
    std::pair<int, int> rowColAt(double x, double y) const;
    // The blue-white-red scale, independent of any grid.
    static std::array<int, 3> heatColor(double value, double low, double high);

private:
    // The positions at offsets -1, 0 and +1 along one axis: wrapped, or -1 outside a wall.
    using Near = std::array<int, 3>;

    std::optional<std::pair<int, int>> neighborAt(int r, int c, int dr, int dc) const;
    static std::vector<Near> nearPositions(int n, PatchEdgeMode mode);
    const std::vector<unsigned char> &sealedMask();
    template <class Gather, class Keep>
    void forEachCell(const std::vector<unsigned char> &mask, Gather &&gather, Keep &&keep) const;

    std::vector<Near> m_rowNear;
    std::vector<Near> m_colNear;
    std::vector<double> m_nextValues;
    std::vector<std::uint32_t> m_nextColors;
    std::vector<unsigned char> m_sealedMask;
};

// Fails with the learner's RuntimeError unless a rows x cols grid fits beside the cells that the
// run's grids already hold; decided without overflow, before anything is allocated.
void checkPatchCellLimit(std::int64_t existingCells, std::int64_t rows, std::int64_t cols, std::int64_t maxCells);

// The cell error of the methods and statements that name a cell outside the grid, with call
// ".setvalue(...)" ... (engine/base/messages.h words it).
PyRuntimeError cellOutOfRangeError(std::int64_t row, std::int64_t column, QStringView call, const PatchGrid &grid);

} // namespace zemarill
