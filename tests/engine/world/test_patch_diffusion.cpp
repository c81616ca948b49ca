/*
 * Checks how PatchGrid diffuses numeric values and packed ARGB colours. Each pass replaces every
 * unsealed cell with its old value blended, by the given rate, with the mean of its unsealed
 * neighbours, and it reads only the layer from before the pass. The tests cover wall and wrap
 * edges, sealed cells, per-channel rounding of colours, a rate of zero leaving everything
 * unchanged, conservation of the total on a wrap grid, and rejection of rates outside 0 to 1. Each
 * value pass is expected to raise the grid's version by exactly one.
 */
#include "engine/world/patch_grid.h"
#include "engine/base/py_runtime_error.h"

#include <QtTest>

#include <cmath>

using namespace zemarill;

class TestPatchDiffusion : public QObject {
    Q_OBJECT

private slots:
    // At rate 1 a cell becomes the plain mean of its old neighbours. Corner (0, 0) has three wall
    // neighbours, one holding 8, so it gets 8/3. Edge cell (0, 1) has five, so it gets 8/5. The
    // centre drops to 0 because all eight of its neighbours held 0.
    void fullRateOnAWallGridGivesTheNeighbourMean()
    {
        PatchGrid grid(3, 3, PatchEdgeMode::wall);
        grid.setValue(1, 1, 8);
        const std::int64_t version = grid.version;
        grid.diffuseValue(1);
        // One diffusion pass counts as one change to the version, however many cells it alters.
        QCOMPARE(grid.version, version + 1);
        QCOMPARE(grid.value(1, 1), 0.0);
        QCOMPARE(grid.value(0, 0), 8.0 / 3);
        QCOMPARE(grid.value(2, 2), 8.0 / 3);
        QCOMPARE(grid.value(0, 1), 8.0 / 5);
        QCOMPARE(grid.value(1, 2), 8.0 / 5);
    }

    void wrapReachesAcrossTheEdges()
    {
        PatchGrid grid(3, 3, PatchEdgeMode::wrap);
        grid.setValue(1, 1, 8);
        grid.diffuseValue(1);
        // In a 3 x 3 wrap grid every other cell is a neighbour of each cell.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                QCOMPARE(grid.value(r, c), r == 1 && c == 1 ? 0.0 : 1.0);

        // In a 1 x 3 wrap grid every row offset lands back on row 0, so the 8-neighbour list
        // repeats cells and can include the cell itself, and the mean still divides by 8.
        PatchGrid row(1, 3, PatchEdgeMode::wrap);
        row.setValue(0, 0, 3);
        row.diffuseValue(1);
        QCOMPARE(row.value(0, 0), 0.75); // itself twice among its 8 neighbours
        QCOMPARE(row.value(0, 1), 1.125); // 3 seen three times
    }

    // The expected numbers follow new = old * (1 - rate) + mean(old neighbours) * rate, with all
    // neighbours read before any cell is written.
    void newValuesComeFromTheOldLayerOnly()
    {
        PatchGrid grid(1, 4, PatchEdgeMode::wall);
        grid.setValue(0, 0, 4);
        grid.diffuseValue(0.5);
        QCOMPARE(grid.value(0, 0), 2.0);
        QCOMPARE(grid.value(0, 1), 1.0); // 0 * 0.5 + mean(4, 0) * 0.5
        QCOMPARE(grid.value(0, 2), 0.0); // the new 1.0 beside it is not seen in the same pass
        grid.diffuseValue(0.5);
        // Second pass: 0 * 0.5 + mean(1.0, 0) * 0.5 = 0.25, now that (0, 1) holds 1.0 in the old
        // layer.
        QCOMPARE(grid.value(0, 2), 0.25);
    }

    // A sealed cell keeps its value and is left out of its neighbours' means, so (2, 2) stays 0
    // although it touches the 8.
    void sealedCellsNeitherChangeNorGive()
    {
        PatchGrid grid(3, 3, PatchEdgeMode::wall);
        grid.setValue(1, 1, 8);
        grid.setSealed(1, 1, true);
        grid.setValue(0, 0, 2);
        grid.diffuseValue(0.5);
        QCOMPARE(grid.value(1, 1), 8.0);
        QCOMPARE(grid.value(2, 2), 0.0);
        QCOMPARE(grid.value(0, 0), 1.0); // its unsealed neighbours (0, 1) and (1, 0) hold 0
        // (0, 1) has four unsealed neighbours, of which only (0, 0) holds 2: it gets 0 * 0.5 + (2
        // / 4) * 0.5 = 0.25.
        QCOMPARE(grid.value(0, 1), 2.0 / 4 * 0.5);

        // A cell whose neighbours are all sealed keeps its value.
        PatchGrid pair(1, 2, PatchEdgeMode::wall);
        pair.setValue(0, 0, 5);
        pair.setValue(0, 1, 1);
        pair.setSealed(0, 1, true);
        pair.diffuseValue(1);
        // With no unsealed neighbour there is no mean to blend in, so even at rate 1 the cell
        // keeps 5 instead of dropping to 0.
        QCOMPARE(pair.value(0, 0), 5.0);
        pair.setColor(0, 0, 0xFF102030);
        pair.diffuse(1);
        QCOMPARE(pair.color(0, 0), 0xFF102030u);
    }

    void colourDiffusionRoundsEachChannel()
    {
        PatchGrid grid(1, 2, PatchEdgeMode::wall);
        grid.setColor(0, 0, 0xFF000000);
        grid.setColor(0, 1, 0xFFFF0A01);
        grid.diffuse(0.5);
        // 127.5 and 5 and 0.5: halves away from zero.
        QCOMPARE(grid.color(0, 0), 0xFF800501u);
        // The pair is symmetric, so both cells blend to the same colour at rate 0.5. Alpha stays
        // at 0xFF in both.
        QCOMPARE(grid.color(0, 1), 0xFF800501u);
    }

    void colourDiffusionAveragesTheNeighbours()
    {
        PatchGrid grid(3, 3, PatchEdgeMode::wall);
        grid.setColor(1, 1, 0xFFFFFFFF);
        grid.setColor(0, 0, 0xFF102030);
        grid.setSealed(0, 0, true);
        grid.diffuse(1);
        QCOMPARE(grid.color(0, 0), 0xFF102030u); // sealed
        // (0, 1): unsealed neighbours (0, 2), (1, 0), (1, 1), (1, 2): mean of 0xE8 x 3 and 0xFF.
        const int mean = int(std::round((3 * 0xE8 + 0xFF) / 4.0));
        QCOMPARE(grid.color(0, 1), 0xFF000000u | std::uint32_t(mean) * 0x010101u);
        // The centre's unsealed neighbours all hold the default 0xE8 grey, so at rate 1 its white
        // is replaced entirely.
        QCOMPARE(grid.color(1, 1), 0xFFE8E8E8u);
    }

    void rateZeroLeavesColoursAndValues()
    {
        PatchGrid grid(4, 5, PatchEdgeMode::wrap);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c) {
                // Every cell gets a different colour and value, so any mixing between cells at
                // rate 0 would show up in the comparison.
                grid.setColor(r, c, 0xFF000000u | std::uint32_t(r * 50) << 16 | std::uint32_t(c * 40));
                grid.setValue(r, c, r * 1.5 - c);
            }
        const auto colors = grid.colors;
        const auto values = grid.values;
        grid.diffuse(0);
        grid.diffuseValue(0);
        QCOMPARE(grid.colors, colors);
        QCOMPARE(grid.values, values);
    }

    // On a wrap grid every cell has exactly eight neighbour slots and appears in eight other
    // cells' lists, so what a cell gives away is taken up elsewhere and the sum stays 600 up to
    // rounding.
    void repeatedDiffusionConservesAWrapGridsTotal()
    {
        PatchGrid grid(20, 30, PatchEdgeMode::wrap);
        grid.setValue(7, 11, 600);
        for (int i = 0; i < 50; ++i)
            grid.diffuseValue(0.3);
        double total = 0;
        for (const double v : grid.values)
            total += v;
        QVERIFY(std::abs(total - 600) < 1e-9);
        // The count is 51 because the single setValue adds 1 and each of the 50 passes adds 1.
        QCOMPARE(grid.version, std::int64_t(51));
    }

    void refusesARateOutsideZeroToOne()
    {
        PatchGrid grid(2, 2, PatchEdgeMode::wrap);
        // NaN is listed with the out-of-range numbers because it fails any comparison; each rate
        // must throw from both the colour pass and the value pass.
        for (const double rate : {-0.1, 1.5, std::nan("")}) {
            QVERIFY_THROWS_EXCEPTION(EngineError, grid.diffuse(rate));
            QVERIFY_THROWS_EXCEPTION(EngineError, grid.diffuseValue(rate));
        }
        // The first cell still holds the default grey, so a refused rate leaves the colours
        // untouched.
        QCOMPARE(grid.colors[0], 0xFFE8E8E8u);
    }
};

QTEST_GUILESS_MAIN(TestPatchDiffusion)
#include "test_patch_diffusion.moc"
