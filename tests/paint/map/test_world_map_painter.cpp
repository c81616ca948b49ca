/*
 * Tests how WorldMapPainter draws a map scene into a transparent image. It covers the dashed
 * connector between section centres, the lift a node gets from the wave phase, and a node growing
 * and fading in as it appears. Each test paints through painted and reads pixel alpha or the first
 * drawn row.
 */
#include "paint/raster/path_geometry.h"
#include "paint/map/world_map_painter.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace zemarill;

namespace {

// Paints the backdrop before the nodes, so nodes land over connectors.
QImage painted(const WorldMapPainter &painter, QSize size, double phase)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter on(&image);
    painter.paintBackdrop(on, QRectF(QPointF(), size));
    painter.paintNodes(on, QRectF(QPointF(), size), phase);
    return image;
}

// The first row from the top with anything drawn in the column range.
int topmostRow(const QImage &image, int left, int right)
{
    // Returns -1 when no pixel in the range has any alpha, which the appearance test uses to
    // detect a node not drawn at all.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = left; x < right; ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return y;
        }
    }
    return -1;
}

} // namespace

class TestWorldMapPainter : public QObject {
    Q_OBJECT
private slots:
    void connectorsAreDashedInTheWorldsColourAt35Percent()
    {
        MapScene scene;
        MapSection section;
        section.pathArea = QRectF(0, 0, 200, 272);
        section.worldColor = QColor::fromRgba(0xFF306998);
        section.centres = {100, 100}; // a straight vertical link from y 36 to 172
        scene.sections.push_back(section);
        const QImage image = painted(WorldMapPainter(scene), {200, 272}, 0);
        // The samples sit 5 px into the link (on a dash), 14 px in (in a gap) and 23 px in (on the
        // next dash).
        const QColor onDash = QColor::fromRgba(image.pixel(100, 36 + 5));
        QCOMPARE(onDash.alpha(), 89); // 35 % of 255
        QCOMPARE(qAlpha(image.pixel(100, 36 + 14)), 0); // the gap between the first two dashes
        QVERIFY(qAlpha(image.pixel(100, 36 + 18 + 5)) > 0);
    }

    void theWaveLiftsANodeWithoutRedrawingIt()
    {
        MapScene scene;
        MapNode node;
        node.slot = QRectF(50, 20, 100, 136);
        node.tile = MapTileLook{Qt::white, QColor::fromRgba(0xFF306998), std::nullopt, LineIcon::play,
                                QColor::fromRgba(0xFF306998), std::nullopt};
        scene.nodes.push_back(node);
        const WorldMapPainter painter(scene);
        // At phase 0.5 the tile's top stays on the slot's top. At phase 0 it rises by the full
        // wave height, and nodeReach reaches one pixel above that.
        const int resting = topmostRow(painted(painter, {200, 200}, 0.5), 50, 150);
        const int lifted = topmostRow(painted(painter, {200, 200}, 0), 50, 150);
        QCOMPARE(resting, 20);
        QCOMPARE(lifted, 20 - int(pathGeometry::waveHeight));
        QCOMPARE(painter.nodeReach(0).top(), 20 - pathGeometry::waveHeight - 1);
    }

    void aNodeComingInGrowsFromItsCentre()
    {
        MapScene scene;
        MapNode node;
        node.slot = QRectF(50, 20, 100, 136);
        node.tile = MapTileLook{QColor::fromRgba(0xFF6FA96F), QColor::fromRgba(0xFF3F6F3F), std::nullopt,
                                LineIcon::tick, Qt::white, std::nullopt};
        scene.nodes.push_back(node);
        WorldMapPainter painter(scene);
        // Node 0 with an appearance of 0 draws nothing at all.
        painter.setAppearance(0, 0);
        QCOMPARE(topmostRow(painted(painter, {200, 200}, 0.5), 0, 200), -1);
        // At 0.5, the tile that spans y 20 to 92 at full size is 36 px tall around its centre at y
        // 56. Its top is therefore 56 - 18 = 38, and the centre pixel's alpha is about half of
        // 255.
        painter.setAppearance(0, 0.5);
        const QImage half = painted(painter, {200, 200}, 0.5);
        QCOMPARE(topmostRow(half, 0, 200), 20 + 18); // the 72 px tile at half size around its centre
        QVERIFY(std::abs(qAlpha(half.pixel(100, 56)) - 128) <= 1); // half faded
        painter.setAppearance(7, 0.5); // no such node: nothing happens
    }
};

QTEST_MAIN(TestWorldMapPainter)
#include "test_world_map_painter.moc"
