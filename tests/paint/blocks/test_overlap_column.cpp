/*
 * Tests a column layout in which each child's top is the previous child's bottom plus that child's
 * offset. Negative offsets pull a child up over the ones before it, and positive offsets leave
 * gaps. layout checks the tops, the clamped size, and that every child sits at x 0 no wider than
 * the maximum. hitOrder checks which children a point falls in and in what order. The last tests
 * check how the wrap row places pieces on lines and keeps a minimum width.
 */
#include "paint/blocks/overlap_column.h"
#include "paint/blocks/wrap_row.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace zemarill;

namespace {

// Used as the maximum height, so the column's height is unlimited.
constexpr double unbounded = std::numeric_limits<double>::infinity();

QList<double> tops(const std::vector<QPointF> &positions)
{
    QList<double> result;
    for (const QPointF &position : positions)
        result.append(position.y());
    return result;
}

} // namespace

class TestOverlapColumn : public QObject {
    Q_OBJECT
private slots:
    void layout_data()
    {
        QTest::addColumn<QList<QSizeF>>("children");
        QTest::addColumn<QList<double>>("offsets");
        QTest::addColumn<QRectF>("limits"); // min width, min height, max width, max height
        QTest::addColumn<QList<double>>("expectedTops");
        QTest::addColumn<QSizeF>("expectedSize");

        const QRectF loose(0, 0, 300, unbounded);
        // With nothing to lay out, the size is just the minimums: width 0 is raised to 50, and
        // height is raised to the minimum height (0 here, 20 in the next row).
        QTest::newRow("no children: the minimum width by 0") << QList<QSizeF>{} << QList<double>{}
                                                             << QRectF(50, 0, 300, unbounded) << QList<double>{}
                                                             << QSizeF(50, 0);
        QTest::newRow("no children, a minimum height") << QList<QSizeF>{} << QList<double>{}
                                                       << QRectF(50, 20, 300, unbounded) << QList<double>{}
                                                       << QSizeF(50, 20);
        QTest::newRow("offsets 0: a plain column") << QList<QSizeF>{{100, 40}, {80, 30}, {120, 10}}
                                                   << QList<double>{0, 0, 0} << loose << QList<double>{0, 40, 70}
                                                   << QSizeF(120, 80);
        // The second top is 40 - 14 = 26, and the height is that child's bottom, 26 + 30 = 56.
        QTest::newRow("40 and 30 with 0 and -14") << QList<QSizeF>{{100, 40}, {100, 30}} << QList<double>{0, -14}
                                                  << loose << QList<double>{0, 26} << QSizeF(100, 56);
        // Offsets past the third count as 0. The tops are 0, 20 - 5 = 15, 15 + 20 + 10 = 45, then
        // 65 and 85, and the height is 85 + 20 = 105.
        QTest::newRow("three offsets for five children")
            << QList<QSizeF>(5, QSizeF(10, 20)) << QList<double>{0, -5, 10} << loose
            << QList<double>{0, 15, 45, 65, 85} << QSizeF(10, 105);
        // The second top is 20 + 12 = 32, so the height of 52 includes the 12 px gap.
        QTest::newRow("a positive offset leaves a gap") << QList<QSizeF>{{10, 20}, {10, 20}} << QList<double>{0, 12}
                                                        << loose << QList<double>{0, 32} << QSizeF(10, 52);
        // The height is measured from 0, not from the child's top, so it is the bottom, -6 + 20 =
        // 14, rather than 20.
        QTest::newRow("a first child pulled above the top") << QList<QSizeF>{{10, 20}} << QList<double>{-6} << loose
                                                            << QList<double>{-6} << QSizeF(10, 14);
        // Tops of -30 and -10 - 30 = -40 leave both bottoms (-10 and -20) above 0, and the height
        // is held at 0 rather than going negative.
        QTest::newRow("offsets past the heights: height 0") << QList<QSizeF>{{10, 20}, {10, 20}}
                                                            << QList<double>{-30, -30} << loose
                                                            << QList<double>{-30, -40} << QSizeF(10, 0);
        // The top comes out NaN, which QCOMPARE cannot match, so layout skips it and checks only
        // that the height is 0.
        QTest::newRow("a NaN offset: height 0") << QList<QSizeF>{{10, 20}} << QList<double>{std::nan("")} << loose
                                                << QList<double>{std::nan("")} << QSizeF(10, 0);
        // With no offsets, a lone child sits at 0. Its 500 px width is cut to 300 in both the
        // column size and its own entry in sizes.
        QTest::newRow("a child wider than the maximum is held to it")
            << QList<QSizeF>{{500, 20}} << QList<double>{} << loose << QList<double>{0} << QSizeF(300, 20);
        // Width 10 is raised to the minimum 40, and height 20 is raised to the minimum 30, which
        // exceeds the maximum 25. The expected 30 shows the minimum winning that conflict.
        QTest::newRow("the size within the constraints") << QList<QSizeF>{{10, 20}} << QList<double>{}
                                                         << QRectF(40, 30, 300, 25) << QList<double>{0}
                                                         << QSizeF(40, 30);
    }

    void layout()
    {
        QFETCH(QList<QSizeF>, children);
        QFETCH(QList<double>, offsets);
        QFETCH(QRectF, limits);
        QFETCH(QList<double>, expectedTops);
        QFETCH(QSizeF, expectedSize);
        // Unpacks the rectangle in the order min width, max width, min height, max height,
        // matching the column comment above.
        const BoxConstraints constraints{limits.x(), limits.width(), limits.y(), limits.height()};
        const std::vector<QSizeF> sizes(children.begin(), children.end());
        const std::vector<double> moves(offsets.begin(), offsets.end());
        const OverlapColumnLayout column = layOutOverlapColumn(sizes, moves, constraints);

        QCOMPARE(column.size, expectedSize);
        const QList<double> actual = tops(column.positions);
        QCOMPARE(actual.size(), expectedTops.size());
        for (qsizetype i = 0; i < actual.size(); ++i) {
            QCOMPARE(column.positions[std::size_t(i)].x(), 0.0);
            // NaN never compares equal, so an expected NaN top is checked only for count and x.
            if (!std::isnan(expectedTops[i]))
                QCOMPARE(actual[i], expectedTops[i]);
            QVERIFY(column.sizes[std::size_t(i)].width() <= limits.width());
        }
    }

    // Two children of 100 x 40 and 50 x 30, the second pulled up 14 px over the first.
    void hitOrder_data()
    {
        QTest::addColumn<QList<double>>("offsets");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QList<int>>("expected");
        const QList<double> overlap{0, -14};
        // With offsets 0 and -14, the first child spans y 0 to 40 and the 50 px wide second child
        // spans y 26 to 56. At y 30 both hold the point, and the later child comes first.
        QTest::newRow("where they overlap: the later first") << overlap << QPointF(10, 30) << QList<int>{1, 0};
        // x 70 is past the second child's 50 px width, so only the first child is hit.
        QTest::newRow("beside the narrower later child") << overlap << QPointF(70, 30) << QList<int>{0};
        QTest::newRow("below the first child") << overlap << QPointF(10, 50) << QList<int>{1};
        QTest::newRow("in the column, in no child") << overlap << QPointF(70, 50) << QList<int>{};
        // Bottom and right edges are exclusive: y 56 is the second child's bottom. The top-left
        // corner at (0, 0) does count.
        QTest::newRow("on the bottom edge") << overlap << QPointF(10, 56) << QList<int>{};
        QTest::newRow("on the top-left corner") << overlap << QPointF(0, 0) << QList<int>{0};
        QTest::newRow("right of the column") << overlap << QPointF(100, 10) << QList<int>{};
        // With offsets -6 and 0, the first child spans y -6 to 34. A point at y -3 lies inside it
        // but above the column's top, and nothing is reported there.
        QTest::newRow("a child drawn above the top takes nothing there")
            << QList<double>{-6, 0} << QPointF(10, -3) << QList<int>{};
        QTest::newRow("the same child below the top") << QList<double>{-6, 0} << QPointF(10, 3) << QList<int>{0};
        // Offset 10 puts the second child's top at 50, leaving y 40 to 50 empty.
        QTest::newRow("in a gap") << QList<double>{0, 10} << QPointF(10, 45) << QList<int>{};
    }

    void hitOrder()
    {
        QFETCH(QList<double>, offsets);
        QFETCH(QPointF, point);
        QFETCH(QList<int>, expected);
        const std::vector<QSizeF> sizes{{100, 40}, {50, 30}};
        const std::vector<double> moves(offsets.begin(), offsets.end());
        // Only the maximum width is set; the other limits keep their defaults.
        const OverlapColumnLayout column = layOutOverlapColumn(sizes, moves, BoxConstraints{.maxWidth = 300});
        const std::vector<int> order = overlapColumnHitOrder(column, point);
        QCOMPARE(QList<int>(order.begin(), order.end()), expected);
    }

    void wrapRow_data()
    {
        // Both gaps passed to layOutWrapRow are 3. On one line the pieces sit at x 0, 40 + 3 = 43
        // and 43 + 30 + 3 = 76, giving width 126. Each is centred on the tallest (20), at y (20 -
        // 10) / 2 = 5, 0 and (20 - 14) / 2 = 3.
        QTest::addColumn<double>("maxWidth");
        QTest::addColumn<QList<QPointF>>("expectedPositions");
        QTest::addColumn<QSizeF>("expectedSize");
        // Pieces 40 x 10, 30 x 20 and 50 x 14, 3 px apart.
        QTest::newRow("one line, centred vertically")
            << 200.0 << QList<QPointF>{{0, 5}, {43, 0}, {76, 3}} << QSizeF(126, 20);
        // A line exactly as wide as the maximum still fits.
        QTest::newRow("exactly as wide as one line") << 126.0 << QList<QPointF>{{0, 5}, {43, 0}, {76, 3}}
                                                     << QSizeF(126, 20);
        // At 100 the third piece would end at 126, so it starts a new line at y 20 + 3 = 23. The
        // width is the wider line, 73, and the height is 23 + 14 = 37.
        QTest::newRow("the last piece on a new line")
            << 100.0 << QList<QPointF>{{0, 5}, {43, 0}, {0, 23}} << QSizeF(73, 37);
        // Each piece gets its own line even though each is wider than 20: y 0, 10 + 3 = 13 and 13
        // + 20 + 3 = 36. The height is 36 + 14 = 50, and the width is the widest piece, 50.
        QTest::newRow("narrower than every piece: one a line")
            << 20.0 << QList<QPointF>{{0, 0}, {0, 13}, {0, 36}} << QSizeF(50, 50);
    }

    void wrapRow()
    {
        QFETCH(double, maxWidth);
        QFETCH(QList<QPointF>, expectedPositions);
        QFETCH(QSizeF, expectedSize);
        const std::vector<QSizeF> sizes{{40, 10}, {30, 20}, {50, 14}};
        const WrapRowLayout row = layOutWrapRow(sizes, maxWidth, 3, 3);
        QCOMPARE(QList<QPointF>(row.positions.begin(), row.positions.end()), expectedPositions);
        QCOMPARE(row.size, expectedSize);
    }

    void wrapRowKeepsItsMinimumWidth()
    {
        const std::vector<QSizeF> sizes{{40, 10}};
        // The fifth argument acts as a minimum width: the row is 84 wide though its one piece is
        // 40, and it stays 84 with no pieces, at height 0.
        QCOMPARE(layOutWrapRow(sizes, 200, 3, 3, 84).size, QSizeF(84, 10));
        QCOMPARE(layOutWrapRow({}, 200, 3, 3, 84).size, QSizeF(84, 0));
    }
};

QTEST_MAIN(TestOverlapColumn)
#include "test_overlap_column.moc"
