/*
 * Checks PatchGrid's storage and queries: defaults of a new grid, version counting, neighbour
 * lists under wall and wrap edges, gradient angles, the mapping from world coordinates to cells,
 * the heat colour scale and the shared limit on patch cells. Data-driven slots pair a `_data`
 * method, which fills named rows, with a slot of the same name that fetches each row through
 * QFETCH. The neighbour checks first fill the grid through numberCells, so that each value
 * identifies its cell.
 */
#include "engine/world/patch_grid.h"
#include "engine/base/py_runtime_error.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace zemarill;

namespace {

using Cells = std::vector<std::pair<int, int>>;
using Rgb = std::array<int, 3>;

// Values that name their cell: 10 * row + column.
void numberCells(PatchGrid &grid)
{
    // For the grids here, which have at most 4 columns, 10 * row + column is unique per cell. A
    // neighbour value therefore tells which cell it was read from.
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.cols; ++c)
            grid.setValue(r, c, 10 * r + c);
}

} // namespace

// QTest columns can carry only types registered with the meta-type system, so the edge mode, cell
// lists and RGB triples need these declarations to be used with addColumn and QFETCH.
Q_DECLARE_METATYPE(PatchEdgeMode)
Q_DECLARE_METATYPE(Cells)
Q_DECLARE_METATYPE(Rgb)

class TestPatchGrid : public QObject {
    Q_OBJECT

private slots:
    void newGridStartsGreyAndEmpty()
    {
        const PatchGrid grid(3, 4, PatchEdgeMode::wrap);
        QCOMPARE(grid.colors.size(), std::size_t(12));
        QVERIFY(std::all_of(grid.colors.begin(), grid.colors.end(), [](auto c) { return c == 0xFFE8E8E8u; }));
        QVERIFY(std::all_of(grid.values.begin(), grid.values.end(), [](auto v) { return v == 0.0; }));
        QCOMPARE(grid.version, std::int64_t(0));
        QVERIFY(!grid.legend);
        // For a 3 x 4 grid the valid rows are 0 to 2 and the valid columns are 0 to 3, so (3, 0)
        // and (0, -1) fall just outside.
        QVERIFY(grid.inBounds(2, 3) && !grid.inBounds(3, 0) && !grid.inBounds(0, -1));
    }

    // setValue, setColor and setAttr each raise the version by one, giving 3. Sealing leaves the
    // version unchanged but is still recorded. Attributes are per cell, so "comida" set on (1, 1)
    // is absent on (0, 1).
    void changesRaiseTheVersionExceptSealing()
    {
        PatchGrid grid(2, 2, PatchEdgeMode::wall);
        grid.setValue(0, 1, 2.5);
        grid.setColor(1, 0, 0xFF000000);
        grid.setAttr(1, 1, QStringLiteral("comida"), Value::fromInt(3));
        QCOMPARE(grid.version, std::int64_t(3));
        grid.setSealed(0, 0, true);
        QCOMPARE(grid.version, std::int64_t(3));
        QVERIFY(grid.isSealed(0, 0));
        QCOMPARE(grid.value(0, 1), 2.5);
        QVERIFY(grid.hasAttr(1, 1, QStringLiteral("comida")) && !grid.hasAttr(0, 1, QStringLiteral("comida")));
        QCOMPARE(grid.getAttr(1, 1, QStringLiteral("comida"))->asInt(), std::int64_t(3));
        // Asking for an attribute a cell never got yields an empty result rather than a default
        // value.
        QVERIFY(!grid.getAttr(1, 1, QStringLiteral("agua")));
    }

    // The 8-neighbour lists follow row offsets -1, 0, +1 and, within each, column offsets -1, 0,
    // +1, skipping the cell itself. The 4-neighbour lists run down (r + 1), up (r - 1), left,
    // right. Wrap mode maps offsets around the edges, so a 3 x 4 corner reaches row 2 and column
    // 3. Wall mode drops cells outside the grid and leaves no placeholder, so a 1 x 1 wall grid
    // has none.
    void neighbours_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<PatchEdgeMode>("mode");
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("c");
        QTest::addColumn<Cells>("eight");
        QTest::addColumn<Cells>("four");
        QTest::newRow("wrap corner reaches the last row and column")
            << 3 << 4 << PatchEdgeMode::wrap << 0 << 0
            << Cells{{2, 3}, {2, 0}, {2, 1}, {0, 3}, {0, 1}, {1, 3}, {1, 0}, {1, 1}}
            << Cells{{1, 0}, {2, 0}, {0, 3}, {0, 1}};
        QTest::newRow("wall corner") << 3 << 4 << PatchEdgeMode::wall << 0 << 0
                                     << Cells{{0, 1}, {1, 0}, {1, 1}} << Cells{{1, 0}, {0, 1}};
        QTest::newRow("wall inner cell") << 3 << 3 << PatchEdgeMode::wall << 1 << 1
                                         << Cells{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}
                                         << Cells{{2, 1}, {0, 1}, {1, 0}, {1, 2}};
        QTest::newRow("wrap one row: its own neighbour, cells repeated")
            << 1 << 3 << PatchEdgeMode::wrap << 0 << 0
            << Cells{{0, 2}, {0, 0}, {0, 1}, {0, 2}, {0, 1}, {0, 2}, {0, 0}, {0, 1}}
            << Cells{{0, 0}, {0, 0}, {0, 2}, {0, 1}};
        QTest::newRow("wall single cell") << 1 << 1 << PatchEdgeMode::wall << 0 << 0 << Cells{} << Cells{};
    }

    void neighbours()
    {
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(PatchEdgeMode, mode);
        QFETCH(int, r);
        QFETCH(int, c);
        QFETCH(Cells, eight);
        QFETCH(Cells, four);
        PatchGrid grid(rows, cols, mode);
        numberCells(grid);
        QCOMPARE(grid.neighbors8(r, c), eight);
        QCOMPARE(grid.neighbors4(r, c), four);
        std::vector<double> values;
        for (const auto &[nr, nc] : eight)
            values.push_back(10 * nr + nc);
        // neighborValues must return values in the same order as neighbors8, including repeated
        // cells, which the numbered values reveal.
        QCOMPARE(grid.neighborValues(r, c), values);
        QCOMPARE(grid.neighborValues4(r, c).size(), four.size());
        QCOMPARE(grid.neighborsColorHex(r, c).size(), eight.size());
        QCOMPARE(grid.neighborsColorHex4(r, c).size(), four.size());
    }

    void gradient_data()
    {
        QTest::addColumn<PatchEdgeMode>("mode");
        QTest::addColumn<double>("perRow");
        QTest::addColumn<double>("perColumn");
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("c");
        QTest::addColumn<double>("expected");
        // Angles read like headings: 0 points towards increasing row, 90 towards increasing
        // column. So the result is atan2 of the column change over the row change, in degrees,
        // normalised into 0 to 360. For example, diagonal -1, -1 gives atan2(-1, -1) = -135,
        // reported as 225.
        QTest::newRow("growing with the column") << PatchEdgeMode::wall << 0.0 << 1.0 << 1 << 1 << 90.0;
        QTest::newRow("growing with the row") << PatchEdgeMode::wall << 1.0 << 0.0 << 1 << 1 << 0.0;
        QTest::newRow("falling with the column") << PatchEdgeMode::wall << 0.0 << -1.0 << 1 << 1 << 270.0;
        QTest::newRow("diagonal") << PatchEdgeMode::wall << -1.0 << -1.0 << 1 << 1 << 225.0;
        QTest::newRow("flat") << PatchEdgeMode::wall << 0.0 << 0.0 << 1 << 1 << 0.0;
        // At a wall edge the missing neighbour is replaced by the cell's own value. From (0, 0)
        // the column change is value(0, 1) - value(0, 0) = 1 - 0, still pointing at 90.
        QTest::newRow("wall edge uses the cell itself") << PatchEdgeMode::wall << 0.0 << 1.0 << 0 << 0 << 90.0;
        // Across the wrap, the column -1 is the last one, with the greatest value: downhill to the left.
        QTest::newRow("wrap edge") << PatchEdgeMode::wrap << 0.0 << 1.0 << 0 << 0 << 270.0;
    }

    void gradient()
    {
        QFETCH(PatchEdgeMode, mode);
        QFETCH(double, perRow);
        QFETCH(double, perColumn);
        QFETCH(int, r);
        QFETCH(int, c);
        QFETCH(double, expected);
        PatchGrid grid(3, 3, mode);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                grid.setValue(row, col, perRow * row + perColumn * col);
        QCOMPARE(grid.gradientAngle(r, c), expected);
    }

    // Here the row change is 1 and the column change is -0.0, and atan2(-0.0, 1) is -0.0. The
    // angle must come back as +0.0.
    void gradientNeverGivesNegativeZero()
    {
        PatchGrid grid(3, 3, PatchEdgeMode::wall);
        grid.setValue(1, 0, 0.0);
        grid.setValue(1, 2, -0.0); // gx = -0.0 - 0.0
        grid.setValue(2, 1, 1.0);
        QCOMPARE(grid.gradientAngle(1, 1), 0.0);
        QVERIFY(!std::signbit(grid.gradientAngle(1, 1)));
    }

    void rowColAt_data()
    {
        constexpr double inf = std::numeric_limits<double>::infinity();
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        // On a 5 x 8 grid over the world from -160 to 160, each column is 320 / 8 = 40 wide and
        // each row is 320 / 5 = 64 high, with row 0 at the bottom. The result is (row, col), the
        // reverse of the (x, y) input. The centre maps to floor(160 / 64) = 2 and floor(160 / 40)
        // = 4, and 160 on either axis lands one past the last cell, which is held to 4 and 7.
        QTest::newRow("bottom left corner") << -160.0 << -160.0 << 0 << 0;
        QTest::newRow("top right corner") << 160.0 << 160.0 << 4 << 7;
        QTest::newRow("centre") << 0.0 << 0.0 << 2 << 4;
        QTest::newRow("just below a cell edge") << -120.000001 << -96.000001 << 0 << 0;
        // Points outside the world, including infinities and values as large as 1e300, are held to
        // the nearest edge cell instead of overflowing an integer. NaN on both axes maps to (0,
        // 0).
        QTest::newRow("outside the world") << 1000.0 << -1000.0 << 0 << 7;
        QTest::newRow("infinities") << -inf << inf << 4 << 0;
        QTest::newRow("NaN") << std::nan("") << std::nan("") << 0 << 0;
        QTest::newRow("huge but finite") << 1e300 << -1e300 << 0 << 7;
    }

    void rowColAt()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, row);
        QFETCH(int, col);
        const PatchGrid grid(5, 8, PatchEdgeMode::wrap); // cells 40 wide and 64 high
        QCOMPARE(grid.rowColAt(x, y), std::pair(row, col));
    }

    void heatColor_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<Rgb>("rgb");
        // The scale runs from (20, 60, 220) at low, through white at the midpoint, to (220, 30,
        // 20) at high, with each half a straight blend. Quarter: t = 0.5 of the first half gives
        // (20 + 255) / 2 = 137.5, rounded to 138, and likewise 157.5 to 158 and 237.5 to 238.
        QTest::newRow("middle is white") << 5.0 << 0.0 << 10.0 << Rgb{255, 255, 255};
        QTest::newRow("bottom") << 0.0 << 0.0 << 10.0 << Rgb{20, 60, 220};
        QTest::newRow("top") << 10.0 << 0.0 << 10.0 << Rgb{220, 30, 20};
        QTest::newRow("quarter") << 2.5 << 0.0 << 10.0 << Rgb{138, 158, 238}; // 137.5, 157.5, 237.5 away from zero
        QTest::newRow("three quarters") << 7.5 << 0.0 << 10.0 << Rgb{238, 143, 138};
        // Values beyond the bounds are held at the end colours.
        QTest::newRow("limited below") << -50.0 << 0.0 << 10.0 << Rgb{20, 60, 220};
        QTest::newRow("limited above") << 50.0 << 0.0 << 10.0 << Rgb{220, 30, 20};
        // A range that is empty, reversed, NaN or infinite gives the low colour, whatever the
        // value.
        QTest::newRow("low equal to high") << 7.0 << 3.0 << 3.0 << Rgb{20, 60, 220};
        QTest::newRow("low above high") << 7.0 << 9.0 << 3.0 << Rgb{20, 60, 220};
        QTest::newRow("NaN value") << std::nan("") << 0.0 << 10.0 << Rgb{20, 60, 220};
        QTest::newRow("NaN bound") << 5.0 << std::nan("") << 10.0 << Rgb{20, 60, 220};
        QTest::newRow("infinite bounds") << 5.0 << -std::numeric_limits<double>::infinity()
                                         << std::numeric_limits<double>::infinity() << Rgb{20, 60, 220};
    }

    void heatColor()
    {
        QFETCH(double, value);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(Rgb, rgb);
        QCOMPARE(PatchGrid::heatColor(value, low, high), rgb);
    }

    void cellLimit_data()
    {
        constexpr std::int64_t big = std::int64_t(1) << 32;
        QTest::addColumn<std::int64_t>("existing");
        QTest::addColumn<std::int64_t>("rows");
        QTest::addColumn<std::int64_t>("cols");
        QTest::addColumn<bool>("fits");
        // The check is existing + rows * cols > 2500. So 50 * 50 = 2500 fits exactly, 100 + 48 *
        // 50 = 2500 fits, and 1 + 2500 does not.
        QTest::newRow("exactly the maximum") << std::int64_t(0) << std::int64_t(50) << std::int64_t(50) << true;
        QTest::newRow("the maximum with earlier grids") << std::int64_t(100) << std::int64_t(48) << std::int64_t(50) << true;
        QTest::newRow("one row too many") << std::int64_t(0) << std::int64_t(51) << std::int64_t(50) << false;
        QTest::newRow("one cell over with earlier grids") << std::int64_t(1) << std::int64_t(50) << std::int64_t(50) << false;
        QTest::newRow("long thin grid") << std::int64_t(0) << std::int64_t(2500) << std::int64_t(1) << true;
        // A plain 64-bit product would pass both rows: 2^32 * 2^32 wraps to 0, and (2^62 + 1) * 4
        // = 2^64 + 4 wraps to 4. The check must refuse them without relying on that
        // multiplication.
        QTest::newRow("product that wraps to 0 in 64 bits") << std::int64_t(0) << big << big << false;
        QTest::newRow("product that wraps to a small number") << std::int64_t(0) << ((std::int64_t(1) << 62) + 1) << std::int64_t(4) << false;
        QTest::newRow("one side at the 64-bit maximum") << std::int64_t(0) << std::numeric_limits<std::int64_t>::max()
                                                        << std::int64_t(1) << false;
        QTest::newRow("no room left") << std::int64_t(2500) << std::int64_t(1) << std::int64_t(1) << false;
    }

    void cellLimit()
    {
        QFETCH(std::int64_t, existing);
        QFETCH(std::int64_t, rows);
        QFETCH(std::int64_t, cols);
        QFETCH(bool, fits);
        // A fitting grid must not throw, and a refused one must throw PyRuntimeError. Any other
        // exception type escapes the catch and fails the test.
        try {
            checkPatchCellLimit(existing, rows, cols, 2500);
            QVERIFY(fits);
        } catch (const PyRuntimeError &e) {
            QVERIFY(!fits);
            // The message echoes the requested rows and columns, in that order, as given.
            QCOMPARE(e.message(), QStringLiteral("RuntimeError: esta cuadrícula (%1 x %2) pasaría el máximo de 2500 "
                                                 "celdas de parches en total — usa una cuadrícula más chica.")
                                      .arg(rows)
                                      .arg(cols));
        }
    }
};

QTEST_GUILESS_MAIN(TestPatchGrid)
#include "test_patch_grid.moc"
