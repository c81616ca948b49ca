#include "paint/raster/capsule_raster.h"
#include "paint/raster/opaque_strokes.h"

#include <QImage>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

using namespace zemarill;

namespace {

constexpr QRgb teal = 0xFF17A398;

QImage blank()
{
    QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFF272822);
    return image;
}

} // namespace

class TestOpaqueStrokes : public QObject {
    Q_OBJECT

private slots:
    // A pixel that one stroke alone reaches comes out as that stroke laid by itself.
    void aLoneStrokeIsTheStrokeLaidByItself_data()
    {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<double>("radius");
        QTest::newRow("a chart's step") << QPointF(40.5, 20.2) << QPointF(40.54, 21.9) << 1.0;
        QTest::newRow("a dot") << QPointF(60.3, 30.7) << QPointF(60.3, 30.7) << 3.0;
        QTest::newRow("wider than gathered strokes go") << QPointF(-10, 5.5) << QPointF(130, 50.2) << 1.0;
        QTest::newRow("from far off") << QPointF(-4e7, 30) << QPointF(50, 30) << 1.5;
        QTest::newRow("past the image's edge") << QPointF(118.6, 58.7) << QPointF(121, 61) << 1.0;
    }
    void aLoneStrokeIsTheStrokeLaidByItself()
    {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(double, radius);
        QImage expected = blank();
        strokeCapsule(expected, from, to, radius, teal);
        QImage drawn = blank();
        OpaqueStrokes strokes(PixelTarget::of(drawn));
        const std::vector<QPointF> line{from, to};
        strokes.addPolyline(from == to ? std::span(line).first(1) : std::span(line), radius);
        strokes.lay(teal);
        QCOMPARE(drawn, expected);
    }

    // A point that is not finite breaks the line; a finite one between two such is a dot, and
    // each clip of the target takes the same pixels, so clips side by side give the whole.
    void aBrokenLineInClipsSideBySide()
    {
        constexpr double none = std::numeric_limits<double>::quiet_NaN();
        std::vector<QPointF> points;
        for (int k = 0; k < 240; ++k)
            points.emplace_back(k * 0.5, 30 + 20 * std::sin(k * 0.1));
        for (int k = 96; k <= 100; ++k)
            points[std::size_t(k)] = QPointF(none, none);
        for (int k = 102; k <= 106; ++k)
            points[std::size_t(k)] = QPointF(std::numeric_limits<double>::infinity(), 0);
        QImage whole = blank();
        {
            OpaqueStrokes strokes(PixelTarget::of(whole));
            strokes.addPolyline(points, 1);
            strokes.lay(teal);
        }
        QImage clips = blank();
        for (int band = 0; band < 3; ++band) {
            OpaqueStrokes strokes(PixelTarget::of(clips).columns(band, 3));
            strokes.addPolyline(points, 1);
            strokes.lay(teal);
        }
        QCOMPARE(clips, whole);
        // The lone point is a dot of radius 1 at (50.5, 19.1), and nothing joins it to the line.
        const QPointF lone = points[101];
        QCOMPARE(whole.pixel(50, int(lone.y())), teal);
        for (const int y : {int(lone.y()) - 3, int(lone.y()) + 3})
            QCOMPARE(whole.pixel(50, y), blank().pixel(0, 0));
    }

    // Strokes laid at once over what is there: a second colour's strokes cover the first's.
    void aColourLaidOverAnother()
    {
        QImage drawn = blank();
        OpaqueStrokes strokes(PixelTarget::of(drawn));
        const std::vector<QPointF> across{QPointF(10, 30.5), QPointF(110, 30.5)};
        strokes.addPolyline(across, 2);
        strokes.lay(teal);
        strokes.addPolyline(std::vector<QPointF>{QPointF(60.5, 5), QPointF(60.5, 55)}, 2);
        strokes.lay(0xFFE8B900);
        QCOMPARE(drawn.pixel(60, 30), QRgb(0xFFE8B900));
        QCOMPARE(drawn.pixel(30, 30), teal);
        QCOMPARE(drawn.pixel(60, 10), QRgb(0xFFE8B900));
    }
};

QTEST_MAIN(TestOpaqueStrokes)
#include "test_opaque_strokes.moc"
