/*
 * Checks that batched capsule stroking leaves the same pixels as stroking capsules one at a time.
 * The first test feeds strokeCapsules thousands of random capsules and compares the result with
 * strokeCapsule called for each capsule in turn. The second adds turtle segments to a TrailBatch.
 * Its reference strokes opaque segments with strokeCapsule and see-through ones with an
 * antialiased, round-capped QPainter pen, all in the segments' order. Both compare whole images
 * exactly.
 */
#include "paint/capsule_raster.h"
#include "paint/trail_layer.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <random>
#include <vector>

using namespace zemarill;

class TestCapsuleBands : public QObject {
    Q_OBJECT

private slots:
    void manyStrokesInBandsAreTheStrokesInOrder()
    {
        // Enough strokes for bands of rows side by side: short and long ones across the bands'
        // edges and the image's, dots, see-through colours, all overlapping.
        std::mt19937 random(3);
        std::uniform_real_distribution<double> x(-10, 310);
        std::uniform_real_distribution<double> y(-10, 210);
        std::uniform_real_distribution<double> step(-4, 4);
        std::uniform_real_distribution<double> radius(0.3, 4);
        std::vector<Capsule> capsules;
        for (int i = 0; i < 6000; ++i) {
            const QPointF from(x(random), y(random));
            // Every 50th capsule may span the whole image. Every 7th capsule that is not also a
            // 50th is a dot with both ends equal. The rest are short steps of at most 4 pixels
            // along each axis.
            const QPointF to = i % 50 == 0 ? QPointF(x(random), y(random))
                             : i % 7 == 0  ? from
                                           : from + QPointF(step(random), step(random));
            const QRgb color = qRgba(int(random() % 256), int(random() % 256), int(random() % 256),
                                     i % 3 == 0 ? int(random() % 256) : 255);
            capsules.push_back({from, to, radius(random), color});
        }
        QImage expected(300, 200, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        QImage banded = expected.copy();
        for (const Capsule &c : capsules)
            strokeCapsule(expected, c.from, c.to, c.radius, c.argb);
        strokeCapsules(banded, capsules);
        QCOMPARE(banded, expected);
    }

    void aTrailBatchKeepsTheOrderOfOpaqueAndSeeThroughSegments()
    {
        // A 320 x 320 view: scale 1, the world's origin at (160, 160).
        const WorldView view = WorldView::of(QSizeF(320, 320));
        const std::vector<TurtleSegment> segments{
            {{-100, 0}, {100, 0}, 0xFFFF0000, 4},
            {{0, -100}, {0, 100}, 0x800000FF, 4},
            {{0, -100}, {0, 100}, 0x800000FF, 2},
            {{-50, -50}, {50, 50}, 0xFF00FF00, 3},
            {{-50, 50}, {50, -50}, 0x80FFFF00, 3},
        };
        QImage expected(320, 320, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        QImage batched = expected.copy();
        // The reference follows the segments' order. The pen is the segment width times 2.5, so
        // width 4 gives a 10-pixel pen, or a capsule radius of 5. Only a fully opaque colour goes
        // through strokeCapsule.
        for (const TurtleSegment &segment : segments) {
            const QPointF from = view.toCanvas(segment.from);
            const QPointF to = view.toCanvas(segment.to);
            if (qAlpha(segment.colorHex) == 255) {
                strokeCapsule(expected, from, to, segment.width * 2.5 / 2, segment.colorHex);
                continue;
            }
            // See-through segments are drawn by QPainter, whose blending is what the batch must
            // reproduce for them.
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            QPen pen(QColor::fromRgba(segment.colorHex), segment.width * 2.5);
            pen.setCapStyle(Qt::RoundCap);
            painter.setPen(pen);
            painter.drawLine(from, to);
        }
        {
            // The inner scope ends the batch before the comparison, so anything it does when
            // destroyed has already reached the image.
            TrailBatch batch(batched, view);
            for (const TurtleSegment &segment : segments)
                batch.add(segment);
        }
        QCOMPARE(batched, expected);
    }
};

QTEST_MAIN(TestCapsuleBands)
#include "test_capsule_bands.moc"
