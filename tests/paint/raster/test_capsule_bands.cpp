/*
 * Tests the capsule rasterizer, which strokes a segment with round ends into premultiplied pixels.
 * It is checked first against coverage worked out per pixel in doubles, then with NaN and infinite
 * input. Every other way of laying many strokes must give the same image as strokeCapsule called
 * once per stroke in order. Those ways are strokeCapsules over bands, GatheredCapsules filled in
 * chunks and reused across frames, column-clipped targets, each lane set this machine has, and
 * TrailBatch, which mixes this rasterizer for opaque segments with QPainter for see-through ones.
 */
#include "paint/raster/capsule_raster.h"
#include "paint/world/trail_layer.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <span>
#include <vector>

using namespace zemarill;

namespace {

// Short and long strokes across the edges of an image of 300 x 200 and of its bands, dots,
// see-through colours, all overlapping.
std::vector<Capsule> overlappingCapsules()
{
    // A fixed seed gives the same strokes on every run, so a mismatch can be reproduced.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> x(-10, 310);
    std::uniform_real_distribution<double> y(-10, 210);
    std::uniform_real_distribution<double> step(-4, 4);
    std::uniform_real_distribution<double> radius(0.3, 4);
    std::vector<Capsule> capsules;
    // Every 50th stroke runs between two random points and crosses much of the image. Of the rest,
    // every 7th is a dot with equal ends, and the others move at most 4 px in x and in y. Every
    // third stroke gets a random alpha; the others are opaque.
    for (int i = 0; i < 6000; ++i) {
        const QPointF from(x(random), y(random));
        const QPointF to = i % 50 == 0 ? QPointF(x(random), y(random))
                         : i % 7 == 0  ? from
                                       : from + QPointF(step(random), step(random));
        const QRgb color = qRgba(int(random() % 256), int(random() % 256), int(random() % 256),
                                 i % 3 == 0 ? int(random() % 256) : 255);
        capsules.push_back({from, to, radius(random), color});
    }
    return capsules;
}

QImage transparentImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The strokes laid one after the other over the whole image, which every other way must match.
QImage strokedInTurn(std::span<const Capsule> capsules, QSize size)
{
    // strokeCapsule, stroke by stroke on a transparent image, is the reference every other path is
    // compared with.
    QImage image = transparentImage(size);
    for (const Capsule &c : capsules)
        strokeCapsule(image, c.from, c.to, c.radius, c.argb);
    return image;
}

} // namespace

class TestCapsuleBands : public QObject {
    Q_OBJECT

private slots:
    void aStrokeCoversThePixelsWithinItsReach_data()
    {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<double>("radius");
        QTest::newRow("a dot") << QPointF(40.3, 30.7) << QPointF(40.3, 30.7) << 3.0;
        QTest::newRow("a chart's step") << QPointF(80.5, 60.2) << QPointF(80.54, 61.9) << 1.0;
        QTest::newRow("a comet's segment") << QPointF(20.2, 70.9) << QPointF(23.1, 68.4) << 1.25;
        QTest::newRow("flat and long") << QPointF(-30, 12.3) << QPointF(230, 40.8) << 2.5;
        QTest::newRow("upright and long, leftwards") << QPointF(150.7, 130) << QPointF(120.2, -20) << 1.5;
        QTest::newRow("a turtle far off, towards the image") << QPointF(-4e7, -3e7) << QPointF(170, 50) << 2.0;
        QTest::newRow("across, both ends far off") << QPointF(-1e9, 20) << QPointF(1e9, 80) << 1.0;
        QTest::newRow("upright, both ends farther off than whole pixels reach")
            << QPointF(100.3, -1e12) << QPointF(100.3, 1e12) << 1.5;
    }

    void aStrokeCoversThePixelsWithinItsReach()
    {
        // Each pixel takes the part of it within the stroke's reach, half a pixel past its edge,
        // from its centre's distance to the segment, worked out here in doubles for every pixel.
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(double, radius);
        QImage drawn(200, 100, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::black);
        strokeCapsule(drawn, from, to, radius, 0xFFFFFFFF);
        const QPointF d = to - from;
        const double lengthSquared = d.x() * d.x() + d.y() * d.y();
        int covered = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QPointF centre(x + 0.5, y + 0.5);
                // t is the pixel centre's projection onto the segment, clamped so that past either
                // end the nearest point is that end. A zero-length segment keeps t at 0 and
                // measures from its single point.
                const double t = lengthSquared > 0 ? std::clamp(QPointF::dotProduct(centre - from, d) / lengthSquared, 0.0, 1.0) : 0;
                const QPointF nearest = from + t * d;
                const double distance = std::hypot(centre.x() - nearest.x(), centre.y() - nearest.y());
                // Coverage is in 1/256ths. For radius 1, a centre 1.25 away gets (1.5 - 1.25) ×
                // 256 = 64, giving an expected red of 64 × 255 / 256 = 63. The drawn value may
                // differ by 1.
                const int cover = std::clamp(int((radius + 0.5 - distance) * 256), 0, 256);
                const int expected = cover * 255 / 256;
                const int got = qRed(drawn.pixel(x, y));
                QVERIFY2(std::abs(got - expected) <= 1,
                         qPrintable(QStringLiteral("(%1, %2): %3 for %4").arg(x).arg(y).arg(got).arg(expected)));
                covered += cover > 0;
            }
        }
        // Ensures the stroke reaches the image at all, so the far-off rows cannot pass on an
        // untouched picture.
        QVERIFY(covered > 0);
    }

    void aStrokeOfNoFiniteSizeOrPlaceDrawsWhatItReaches_data()
    {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<double>("radius");
        QTest::addColumn<int>("covered"); // of the image's pixels
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double infinity = std::numeric_limits<double>::infinity();
        // The other end is fixed at (60, 50). A NaN radius, a NaN end or an infinitely far end
        // lays nothing, while an infinite radius reaches all 200 × 100 pixels.
        QTest::newRow("a radius that is not a number") << QPointF(50, 50) << nan << 0;
        QTest::newRow("an end that is not a number") << QPointF(nan, 50) << 2.0 << 0;
        QTest::newRow("an end infinitely far") << QPointF(-infinity, 50) << 2.0 << 0;
        QTest::newRow("an infinite radius") << QPointF(50, 50) << infinity << 200 * 100;
    }

    void aStrokeOfNoFiniteSizeOrPlaceDrawsWhatItReaches()
    {
        QFETCH(QPointF, from);
        QFETCH(double, radius);
        QFETCH(int, covered);
        QImage drawn = transparentImage(QSize(200, 100));
        strokeCapsule(drawn, from, QPointF(60, 50), radius, 0xFFFFFFFF);
        int count = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                count += drawn.pixel(x, y) != 0;
        QCOMPARE(count, covered);
    }

    void manyStrokesInBandsAreTheStrokesInOrder()
    {
        const std::vector<Capsule> capsules = overlappingCapsules();
        const QImage expected = strokedInTurn(capsules, QSize(300, 200));
        QImage banded = transparentImage(QSize(300, 200));
        // strokeCapsules takes the whole list at once and must match the one-by-one result
        // exactly.
        strokeCapsules(banded, capsules);
        QCOMPARE(banded, expected);
        // Gathered in chunks side by side, and stroked twice with the lists of the first.
        GatheredCapsules gathered;
        // The same GatheredCapsules object serves two frames, so the second gather refills lists
        // kept from the first and must still give the same image.
        for (int frame = 0; frame < 2; ++frame) {
            QImage chunked = transparentImage(QSize(300, 200));
            // The callback is handed the range first to last of the strokes and appends exactly
            // those strokes, in order, to the list it is given.
            gathered.gather(capsules.size(), 500, [&](std::size_t first, std::size_t last, std::vector<Capsule> &list) {
                list.insert(list.end(), capsules.begin() + std::ptrdiff_t(first), capsules.begin() + std::ptrdiff_t(last));
            });
            // The gathered total must equal the input count, with no stroke lost or repeated.
            QCOMPARE(gathered.size(), capsules.size());
            gathered.stroke(PixelTarget::of(chunked));
            QCOMPARE(chunked, expected);
        }
    }

    void aPixelComesOutTheSameInEveryColumnOfAnImage()
    {
        // Charts stroke side by side in columns: runs of pixels begin at each column's edge, which
        // falls between any two pixels of a stroke. A width no run of four fills.
        const std::vector<Capsule> capsules = overlappingCapsules();
        const QImage expected = strokedInTurn(capsules, QSize(301, 200));
        QImage columns = transparentImage(QSize(301, 200));
        const PixelTarget whole = PixelTarget::of(columns);
        // Columns run in the outer loop and strokes in the inner one, so each column receives
        // every stroke in order. Each column's part must equal the whole-image result.
        for (int column = 0; column < 7; ++column) {
            for (const Capsule &c : capsules)
                strokeCapsule(whole.columns(column, 7), c.from, c.to, c.radius, c.argb);
        }
        QCOMPARE(columns, expected);
    }

    void everyInstructionSetDrawsTheSamePixels()
    {
        // Plain arithmetic, four lanes and eight, as far as this machine has them; a clip whose
        // right edge cuts into the wider lanes too.
        std::vector<Capsule> capsules = overlappingCapsules();
        // Two far-off strokes from the coverage rows are added, one of them see-through, so each
        // lane set also meets huge coordinates and blending.
        capsules.push_back({QPointF(-4e7, -3e7), QPointF(170, 50), 2.0, 0xFF102030});
        capsules.push_back({QPointF(100.3, -1e12), QPointF(100.3, 1e12), 1.5, 0x80FF8000});
        const auto strokedWith = [&](LaneSet lanes, const QRect &clip) {
            QImage image = transparentImage(QSize(301, 200));
            const PixelTarget target = PixelTarget::of(image).clipped(clip);
            for (const Capsule &c : capsules)
                strokeCapsuleWith(lanes, target, c.from, c.to, c.radius, c.argb);
            return image;
        };
        // In the second clip, neither its left edge at 3 nor its right edge at 3 + 158 = 161 is a
        // multiple of four or eight.
        for (const QRect &clip : {QRect(0, 0, 301, 200), QRect(3, 5, 158, 190)}) {
            const QImage portable = strokedWith(LaneSet::portable, clip);
            for (const LaneSet lanes : laneSetsOfThisMachine())
                QCOMPARE(strokedWith(lanes, clip), portable);
        }
        // Ties the portable lanes back to strokeCapsule itself, so every lane set is held to the
        // reference.
        QCOMPARE(strokedWith(LaneSet::portable, QRect(0, 0, 301, 200)), strokedInTurn(capsules, QSize(301, 200)));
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
        QImage expected = transparentImage(QSize(320, 320));
        // Both images start as the same transparent picture.
        QImage batched = expected.copy();
        for (const TurtleSegment &segment : segments) {
            const QPointF from = view.toCanvas(segment.from);
            const QPointF to = view.toCanvas(segment.to);
            // Opaque segments go through strokeCapsule at radius width × 2.5 / 2, so width 4 gives
            // radius 5. See-through ones go through an antialiased, round-capped QPainter pen
            // width × 2.5 wide. Both follow the list's order, and the batch must interleave the
            // two the same way.
            if (qAlpha(segment.colorHex) == 255) {
                strokeCapsule(expected, from, to, segment.width * 2.5 / 2, segment.colorHex);
                continue;
            }
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            QPen pen(QColor::fromRgba(segment.colorHex), segment.width * 2.5);
            pen.setCapStyle(Qt::RoundCap);
            painter.setPen(pen);
            painter.drawLine(from, to);
        }
        {
            // The braces end the batch before the comparison, so anything it holds back until it
            // is destroyed has been drawn by then.
            TrailBatch batch(batched, view);
            for (const TurtleSegment &segment : segments)
                batch.add(segment);
        }
        QCOMPARE(batched, expected);
    }
};

QTEST_MAIN(TestCapsuleBands)
#include "test_capsule_bands.moc"
