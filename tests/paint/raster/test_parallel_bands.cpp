/*
 * Checks the two parallel helpers by what they produce. runBands must call its callback exactly
 * once for each band index and never when there are no bands. gatherInChunks hands out half-open
 * item ranges, each filling one list. Joined in list order, those lists must give every index from
 * zero upward, in sequence.
 */
#include "paint/raster/parallel_bands.h"

#include <QTest>

#include <atomic>
#include <numeric>
#include <vector>

using namespace zemarill;

class TestParallelBands : public QObject {
    Q_OBJECT

private slots:
    void everyBandRunsOnce()
    {
        // More bands than the pool has threads, and one band alone.
        for (const int count : {1, 3, 40}) {
            // The counters are atomic because bands may run on several threads at once. The vector
            // is sized at construction because atomics can be neither copied nor moved.
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
            runBands(count, [&](int band) { ++runs[std::size_t(band)]; });
            for (const std::atomic<int> &run : runs)
                QCOMPARE(run.load(), 1);
        }
        // With zero bands the callback must not be called; a QFAIL inside it would end the test.
        runBands(0, [](int) { QFAIL("no band to run"); });
    }

    void chunksGatherEveryItemInOrder_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0;
        QTest::newRow("one chunk") << 700;
        // 8005 items with a chunk size of 1000 cannot split evenly, so the last range is shorter
        // than the rest.
        QTest::newRow("chunks of uneven size") << 8 * 1000 + 5;
        QTest::newRow("more chunks than threads would make") << 100'000;
    }
    void chunksGatherEveryItemInOrder()
    {
        QFETCH(int, count);
        std::vector<std::vector<std::size_t>> lists;
        gatherInChunks<std::size_t>(
            std::size_t(count), 1000, lists, [](std::size_t first, std::size_t last, std::vector<std::size_t> &list) {
                for (std::size_t i = first; i < last; ++i)
                    list.push_back(i);
            });
        std::vector<std::size_t> joined;
        for (const auto &list : lists)
            joined.insert(joined.end(), list.begin(), list.end());
        // Expected is 0, 1, ..., count - 1, and empty for the "none" row.
        std::vector<std::size_t> expected(static_cast<std::size_t>(count));
        std::iota(expected.begin(), expected.end(), 0);
        QCOMPARE(joined, expected);
    }
};

QTEST_MAIN(TestParallelBands)
#include "test_parallel_bands.moc"
