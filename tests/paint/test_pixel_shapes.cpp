/*
 * Checks the pixel-art painters by exact pixels and outline geometry. The areas covered are the
 * shared noise table, single- and two-tone textures, and block outlines with their tab, notch and
 * dark lip. They also include rounded panels, isometric tiles, the shouldRepaint rules, and cached
 * against direct painting. Expected pixels are built from texel and noiseAt using the index
 * formulas the painters follow: a texel's noise index mixes its row and column with factors 13 and
 * 7, modulo 512. Each picture is drawn by render onto a transparent premultiplied image, so a
 * pixel no paint reached compares equal to 0.
 */
#include "paint/theme.h"
#include "support/texels.h"
#include "paint/map/isometric_node_painter.h"
#include "paint/pixel_noise.h"
#include "paint/pixel_panel_painter.h"
#include "paint/pixel_texture.h"
#include "paint/blocks/scratch_block_painter.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>

using namespace zemarill;
using namespace zemarill::testing;

namespace {

QImage render(QSize size, const std::function<void(QPainter &)> &paint)
{
    // Each call starts from a fresh image, so nothing carries over between checks.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    return image;
}

QPainterPath rect(double width, double height)
{
    QPainterPath path;
    // A rectangle at the origin, used as the area the painters fill.
    path.addRect(0, 0, width, height);
    return path;
}

// The outline's corners in order: move and line targets, and the end point of each curve.
QList<QPointF> vertices(const QPainterPath &path)
{
    QList<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isMoveTo() || element.isLineTo()) {
            points.append(element);
        } else if (element.isCurveTo()) {
            // A cubic curve is stored as three elements: two control points, then the end point.
            // Only the end is kept, and both controls are skipped.
            points.append(path.elementAt(i + 2));
            i += 2;
        }
    }
    return points;
}

// The largest difference of any channel of any pixel between two pictures of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // The comparison takes the largest difference over all four channels; both images are
            // assumed to have the same size.
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

} // namespace

class TestPixelShapes : public QObject {
    Q_OBJECT
private slots:
    void noiseTableIsFixedAndUniform()
    {
        const PixelNoiseTable &noise = pixelNoise();
        // The same address twice shows that pixelNoise hands back one shared table rather than a
        // new one on each call.
        QCOMPARE(&noise, &pixelNoise());
        // It also equals a freshly built table, so its values are fixed and do not depend on the
        // run.
        QVERIFY(noise == buildPixelNoise());
        double sum = 0, low = 1, high = 0;
        for (const double n : noise) {
            QVERIFY(n >= 0 && n < 1);
            sum += n;
            low = std::min(low, n);
            high = std::max(high, n);
        }
        // Roughly uniform over [0, 1): values come close to both ends, and the mean lies within
        // 0.05 of 0.5.
        QVERIFY(low < 0.02 && high > 0.98);
        QVERIFY(std::abs(sum / noise.size() - 0.5) < 0.05);
    }

    void textureTexelsFollowTheNoise_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("noiseIndex");
        // The index is (row * 13 + column * 7) % 512. So 1,1 gives 13 + 7 = 20, 0,3 gives 21, and
        // 5,2 gives 65 + 14 = 79.
        QTest::newRow("0,0 uses value 0") << 0 << 0 << 0;
        QTest::newRow("1,1 uses value 20") << 1 << 1 << 20;
        QTest::newRow("0,3") << 0 << 3 << 21;
        QTest::newRow("5,2") << 5 << 2 << 79;
        // 38 * 13 + 3 * 7 = 515, which wraps to 3.
        QTest::newRow("wraps past 512") << 38 << 3 << (38 * 13 + 21) % 512;
    }

    void textureTexelsFollowTheNoise()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, noiseIndex);
        // paintPixelTexture is called without a texel size, and the expected pixels assume texels
        // of 5.
        const double t = 5;
        const QImage image = render(QSize(40, 200), [](QPainter &p) {
            paintPixelTexture(p, rect(40, 200), QSizeF(40, 200), blue);
        });
        // The centre of the texel, at column * 5 + 2 and row * 5 + 2, stays clear of its smoothed
        // edges.
        const QPoint centre(column * t + 2, row * t + 2);
        QCOMPARE(image.pixel(centre), texel(blue, noiseAt(noiseIndex)));
        // One colour across the whole texel.
        QCOMPARE(image.pixel(centre + QPoint(2, 2)), image.pixel(centre - QPoint(2, 2)));
    }

    void twoToneTexelsPickTheirBaseByNoise_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("0,0") << 0 << 0;
        QTest::newRow("1,1 uses values 20 and 23") << 1 << 1;
        QTest::newRow("3,4") << 3 << 4;
        QTest::newRow("6,0") << 6 << 0;
    }

    void twoToneTexelsPickTheirBaseByNoise()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        const double t = 6;
        const QImage image = render(QSize(48, 48), [t](QPainter &p) {
            paintTwoTonePixelTexture(p, rect(48, 48), QSizeF(48, 48), blue, gold, t);
        });
        // The base is gold when the noise at row * 13 + column * 7 is at least 0.5. The shade
        // comes from a second index, row * 7 + column * 13 + 3, applied at strength 0.12. For 1,1
        // these are 20 and 23.
        const QColor base = noiseAt((row * 13 + column * 7) % 512) >= 0.5 ? gold : blue;
        const double n = noiseAt((row * 7 + column * 13 + 3) % 512);
        // With 6-pixel texels, column * 6 + 3 and row * 6 + 3 is the texel's centre.
        QCOMPARE(image.pixel(column * t + 3, row * t + 3), texel(base, n, 0.12));
        if (row == 1 && column == 1)
            QCOMPARE(base, noiseAt(20) >= 0.5 ? gold : blue);
    }

    void textureStopsAtItsLastColumnAndAtThePath()
    {
        // Width 12 with texel 5: three columns, the third cut at x = 12 by the path.
        const QImage cut = render(QSize(20, 5), [](QPainter &p) {
            paintPixelTexture(p, rect(12, 5), QSizeF(12, 5), blue);
        });
        // x = 11 lies in the third column, which spans 10 to 14. Row 0, column 2 gives index 2 * 7
        // = 14.
        QCOMPARE(cut.pixel(11, 2), texel(blue, noiseAt(14)));
        // x = 12 is past the path's right edge, so nothing was painted there.
        QCOMPARE(cut.pixel(12, 2), 0u);
        // A wider path shows that there are no more than three columns.
        const QImage wide = render(QSize(20, 5), [](QPainter &p) {
            // The path is 20 wide, but the texture size stays 12 wide.
            paintPixelTexture(p, rect(20, 5), QSizeF(12, 5), blue);
        });
        // x = 14 is still column 2. x = 15 would start a fourth column, which must stay empty.
        QCOMPARE(wide.pixel(14, 2), texel(blue, noiseAt(14)));
        QCOMPARE(wide.pixel(15, 2), 0u);
    }

    void blockOutline_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("tabX");
        QTest::addColumn<double>("notchX");
        QTest::newRow("chip") << 120.0 << 40.0 << 13.0 << 13.0;
        QTest::newRow("textured face") << 120.0 << 36.4 << 13.0 << 13.0;
        QTest::newRow("closing bar") << 114.0 << 20.0 << 48.0 << 13.0;
        QTest::newRow("notch moved") << 200.0 << 56.0 << 13.0 << 77.0;
    }

    void blockOutline()
    {
        QFETCH(double, width);
        QFETCH(double, bottom);
        QFETCH(double, tabX);
        QFETCH(double, notchX);
        const double w = width, b = bottom;
        const QPainterPath path
            = ScratchBlockPainter(blue, blueDark, BlockShapeStyle::trapezoid, tabX, notchX).buildPath({w, 99}, b);
        // The outline goes clockwise from the top left. The top edge sits at y = 6, with a tab
        // rising to 0 between tabX + 5 and tabX + 13, and the corners are cut 10 pixels deep.
        // Along the bottom, a notch 6 deep runs from notchX to notchX + 18. For the chip row, the
        // tab's top therefore spans 18 to 26.
        const QList<QPointF> expected{
            {10, 6}, {tabX, 6}, {tabX + 5, 0}, {tabX + 13, 0}, {tabX + 18, 6}, {w - 10, 6}, {w, 16},
            {w, b - 10}, {w - 10, b}, {notchX + 18, b}, {notchX + 13, b - 6}, {notchX + 5, b - 6}, {notchX, b},
            {10, b}, {0, b - 10}, {0, 16}, {10, 6},
        };
        const QList<QPointF> actual = vertices(path);
        QCOMPARE(actual.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // qFuzzyCompare fails when a value is exactly zero, so both sides are shifted by 1
            // before the comparison.
            QVERIFY2(qFuzzyCompare(actual[i].x() + 1, expected[i].x() + 1)
                         && qFuzzyCompare(actual[i].y() + 1, expected[i].y() + 1),
                     qPrintable(QStringLiteral("vertex %1").arg(i)));
        }
        // The corners bulge out towards their control points, not in.
        QVERIFY(path.contains(QPointF(w - 3, 9)));
        // (w - 3, 9) lies outside the straight chord from (w - 10, 6) to (w, 16), yet it is
        // filled. (w - 1, 7), next to the square corner, is not reached.
        QVERIFY(!path.contains(QPointF(w - 1, 7)));
    }

    void blockTabFitsTheNotchAbove()
    {
        // A block whose tabX is the notchX of the block above, lowered by its height minus 6.
        const ScratchBlockPainter above(blue, blueDark, BlockShapeStyle::trapezoid, 13, 40);
        const ScratchBlockPainter below(blue, blueDark, BlockShapeStyle::trapezoid, 40, 13);
        const QPainterPath notch = above.buildPath({120, 40}, 40);
        // Moving down by 40 - 6 = 34 brings the lower block's top at y = 6 onto the upper block's
        // bottom at 40. Its tab, spanning 45 to 53, then sits inside the notch that starts at
        // notchX 40.
        const QPainterPath tab = below.buildPath({120, 40}, 40).translated(0, 40 - 6);
        QVERIFY(notch.intersected(tab).boundingRect().height() < 1e-6); // they only touch
        QVERIFY(tab.contains(QPointF(49, 36)));    // the tab fills the notch...
        QVERIFY(!notch.contains(QPointF(49, 36))); // ...that the block above leaves open
    }

    void blockHasItsLipAndNotch()
    {
        const QImage image = render(QSize(120, 40), [](QPainter &p) {
            ScratchBlockPainter(blue, blueDark).paint(p, QSizeF(120, 40));
        });
        // Texture down to y = 36.4, the dark lip from there to 40.
        QCOMPARE(image.pixel(60, 35), texel(blue, noiseAt((7 * 13 + 12 * 7) % 512)));
        // With 5-pixel texels, (60, 35) above is row 7, column 12, so index 7 * 13 + 12 * 7 = 175.
        // Row 37 lies below 36.4 and so shows the plain lip colour.
        QCOMPARE(image.pixel(60, 37), blueDark.rgba());
        // The face's smooth edge at 36.4 blends the pixel row between them.
        QVERIFY(image.pixel(60, 36) != blueDark.rgba() && image.pixel(60, 36) != image.pixel(60, 35));
        QCOMPARE(image.pixel(60, 39), blueDark.rgba());
        // The notch between 13 and 31 along y = 40 is open; the lip follows it up to y = 34.
        QCOMPARE(image.pixel(22, 39), 0u);
        // Above the notch's depth of 6, the lip is solid again at y = 33. x = 11 and x = 33 lie
        // just outside the notch on either side.
        QCOMPARE(image.pixel(22, 33), blueDark.rgba());
        QCOMPARE(image.pixel(11, 39), blueDark.rgba());
        QCOMPARE(image.pixel(33, 39), blueDark.rgba());
        // The tab is textured, the corner beside it empty.
        QCOMPARE(image.pixel(22, 2), texel(blue, noiseAt(4 * 7)));
        // (22, 2) is tab texel row 0, column 4, index 4 * 7 = 28. (5, 2) lies above the top edge
        // at y = 6 and left of the tab at 13.
        QCOMPARE(image.pixel(5, 2), 0u);
    }

    void shortBlockThatOverlapsItselfStaysSolid()
    {
        // Height 15.6 puts the face's bottom corners above its top ones; winding keeps it filled.
        const QImage image = render(QSize(20, 16), [](QPainter &p) {
            ScratchBlockPainter(blue, blueDark).paint(p, QSizeF(20, 15.6));
        });
        // These points lie by the right side, where the face crosses itself; full alpha shows the
        // fill covers them.
        QCOMPARE(qAlpha(image.pixel(19, 7)), 255);
        QCOMPARE(qAlpha(image.pixel(18, 9)), 255);
    }

    void panelHasItsLipAndTexel()
    {
        const PixelPanelPainter panel(blue, blueDark, 20, 9);
        const QImage image = render(QSize(200, 80), [&](QPainter &p) { panel.paint(p, QSizeF(200, 80)); });
        // Here the texel is 9 pixels. (13, 13) is row 1, column 1, index 20. (100, 74) is row 8,
        // column 11, index 104 + 77 = 181. (100, 77) falls in the dark lip.
        QCOMPARE(image.pixel(13, 13), texel(blue, noiseAt(20)));
        QCOMPARE(image.pixel(100, 74), texel(blue, noiseAt((8 * 13 + 11 * 7) % 512)));
        QCOMPARE(image.pixel(100, 77), blueDark.rgba());
        QCOMPARE(image.pixel(1, 1), 0u); // the corner is rounded
    }

    void oversizedRadiusMakesAPill()
    {
        // A radius of 999 exceeds half of either side. The result must still stay within 100 x 20
        // and round its ends fully.
        const QPainterPath pill = PixelPanelPainter(blue, blueDark, 999, 3).roundedRect({100, 20});
        QVERIFY(pill.contains(QPointF(15, 2)));   // outside an ellipse of 100 × 20
        QVERIFY(pill.contains(QPointF(50, 0.5)));
        QVERIFY(!pill.contains(QPointF(1, 1)));
        QCOMPARE(pill.boundingRect(), QRectF(0, 0, 100, 20));
    }

    void tileGeometry_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("home map tile") << 72.0 << 72.0;
        QTest::newRow("wide") << 100.0 << 50.0;
    }

    void tileGeometry()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        const IsometricTileGeometry tile = IsometricTileGeometry::forSize({width, height});
        // The expected shape is derived from the height: a = 0.09 h, t is half of what remains,
        // and c is the height of the side corners. For h = 72 this gives a = 6.48, t = 32.76 and c
        // = 22.86.
        const double a = 0.09 * height, t = 0.5 * (height - a), c = t / 2 + a;
        // m is the middle; s and k are the step's half widths at heights a and 0.
        const double m = width / 2, s = 0.12 * width, k = 0.072 * width;
        // w = a + 2t equals the full height. r lifts the notch under the front edge by 0.22 t:
        // 7.2072 at h = 72, so r = 64.7928.
        const double v = c + t, w = a + 2 * t, r = w - 0.22 * t;
        // Polygons are compared point by point with a small tolerance, since the corners are
        // computed in floating point.
        const auto same = [](const QPolygonF &actual, const QPolygonF &expected) {
            if (actual.size() != expected.size())
                return false;
            for (qsizetype i = 0; i < actual.size(); ++i) {
                if (QLineF(actual[i], expected[i]).length() > 1e-9)
                    return false;
            }
            return true;
        };
        // The top face climbs from the left corner over the step (m - s, a and m - k, 0) to the
        // right corner, then comes down to the front corner at a + t.
        QVERIFY(same(tile.top, {{0, c}, {m - s, a}, {m - k, 0}, {m + k, 0}, {m + s, a}, {width, c}, {m, a + t}}));
        // Each side face runs from its outer corner to the front corner, down the front edge to r,
        // then out by s at the bottom w and back up to v.
        QVERIFY(same(tile.left, {{0, c}, {m, a + t}, {m, r}, {m - s, w}, {0, v}}));
        QVERIFY(same(tile.right, {{width, c}, {m, a + t}, {m, r}, {m + s, w}, {width, v}}));
        QVERIFY(same(tile.silhouette, {{0, c}, {m - s, a}, {m - k, 0}, {m + k, 0}, {m + s, a}, {width, c}, {width, v},
                                       {m + s, w}, {m, r}, {m - s, w}, {0, v}}));
        // The front edge reaches the tile's bottom, the step its top.
        QCOMPARE(tile.silhouette.boundingRect(), QRectF(0, 0, width, height));
        if (width == 72.0) {
            QVERIFY(qFuzzyCompare(c, 22.86));
            QVERIFY(qFuzzyCompare(r, 64.7928));
        }
    }

    void tileShowsThreeShadesOfOneColour()
    {
        const QColor top = QColor::fromRgba(0xFF6FA96F);
        const QImage image = render(QSize(72, 72), [&](QPainter &p) {
            IsometricNodePainter(top, darkenColor(top)).paint(p, QSizeF(72, 72));
        });
        // With 6-pixel texels, (36, 20) is row 3, column 6 on the top face. The left face is the
        // top colour darkened by 0.18, and the right face darkened by 0.07.
        QCOMPARE(image.pixel(36, 20), texel(top, noiseAt((3 * 13 + 6 * 7) % 512)));
        QCOMPARE(image.pixel(12, 45), texel(darkenColor(top, 0.18), noiseAt((7 * 13 + 2 * 7) % 512)));
        QCOMPARE(image.pixel(60, 45), texel(darkenColor(top, 0.07), noiseAt((7 * 13 + 10 * 7) % 512)));
        QCOMPARE(image.pixel(36, 71), 0u); // the notch under the front edge
    }

    void tileWithAccentMixesTwoColours()
    {
        const QColor top = QColor::fromRgba(0xFF6FA96F);
        const QColor accent = QColor::fromRgba(0xFFFFD43B);
        const QImage image = render(QSize(72, 72), [&](QPainter &p) {
            IsometricNodePainter(top, darkenColor(top), accent).paint(p, QSizeF(72, 72));
        });
        // This is the same two-tone rule as in twoToneTexelsPickTheirBaseByNoise, applied to each
        // face's own shade of both colours.
        const auto expected = [](int row, int column, const QColor &a, const QColor &b) {
            const QColor base = noiseAt((row * 13 + column * 7) % 512) >= 0.5 ? b : a;
            return texel(base, noiseAt((row * 7 + column * 13 + 3) % 512), 0.12);
        };
        QCOMPARE(image.pixel(36, 20), expected(3, 6, top, accent));
        QCOMPARE(image.pixel(12, 45), expected(7, 2, darkenColor(top, 0.18), darkenColor(accent, 0.18)));
        QCOMPARE(image.pixel(60, 45), expected(7, 10, darkenColor(top, 0.07), darkenColor(accent, 0.07)));
    }

    void painterRepaintRules()
    {
        const ScratchBlockPainter block(blue, blueDark, BlockShapeStyle::trapezoid, 13, 13);
        // Equal settings need no repaint. Changing any single one (fill, dark colour, tabX or
        // notchX) must trigger one.
        QVERIFY(!block.shouldRepaint(ScratchBlockPainter(blue, blueDark, BlockShapeStyle::trapezoid, 13, 13)));
        QVERIFY(block.shouldRepaint(ScratchBlockPainter(gold, blueDark, BlockShapeStyle::trapezoid, 13, 13)));
        QVERIFY(block.shouldRepaint(ScratchBlockPainter(blue, gold, BlockShapeStyle::trapezoid, 13, 13)));
        QVERIFY(block.shouldRepaint(ScratchBlockPainter(blue, blueDark, BlockShapeStyle::trapezoid, 48, 13)));
        QVERIFY(block.shouldRepaint(ScratchBlockPainter(blue, blueDark, BlockShapeStyle::trapezoid, 13, 20)));

        const PixelPanelPainter panel(blue, blueDark, 20, 7);
        QVERIFY(!panel.shouldRepaint(PixelPanelPainter(blue, blueDark, 20, 7)));
        QVERIFY(panel.shouldRepaint(PixelPanelPainter(gold, blueDark, 20, 7)));
        QVERIFY(panel.shouldRepaint(PixelPanelPainter(blue, gold, 20, 7)));
        // The radius and the texel size each count as a change on their own.
        QVERIFY(panel.shouldRepaint(PixelPanelPainter(blue, blueDark, 999, 7)));
        QVERIFY(panel.shouldRepaint(PixelPanelPainter(blue, blueDark, 20, 9)));

        const IsometricNodePainter tile(blue, blueDark);
        QVERIFY(!tile.shouldRepaint(IsometricNodePainter(blue, blueDark)));
        QVERIFY(tile.shouldRepaint(IsometricNodePainter(gold, blueDark)));
        QVERIFY(tile.shouldRepaint(IsometricNodePainter(blue, gold)));
        // Adding an accent counts as a change as well.
        QVERIFY(tile.shouldRepaint(IsometricNodePainter(blue, blueDark, gold)));
    }

    void cachedPaintMatchesDirectPaint_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
    }

    void cachedPaintMatchesDirectPaint()
    {
        QFETCH(double, scale);
        const ScratchBlockPainter block(blue, blueDark, BlockShapeStyle::trapezoid, 13, 40);
        const IsometricNodePainter tile(blue, blueDark, gold);
        const auto picture = [scale](const std::function<void(QPainter &)> &paint) {
            // The image is sized in device pixels. Setting the ratio to the scale keeps painting
            // in logical units, so the 2x row covers the same layout at twice the detail.
            QImage image((QSizeF(140, 130) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(scale);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            // Painting twice, the second time 50 lower, lays the same content at two places on one
            // image.
            painter.translate(10, 5);
            paint(painter);
            painter.translate(0, 50);
            paint(painter);
            return image;
        };
        const auto direct = [&](QPainter &p) {
            block.paint(p, {120, 40});
            tile.paint(p, {72, 72});
        };
        const auto cached = [&](QPainter &p) {
            block.paintCached(p, {120, 40});
            tile.paintCached(p, {72, 72});
        };
        // Shapes over shapes: only the blending of soft edges may round differently.
        const QImage expected = picture(direct);
        // The first cached paint is compared here; the next line repeats it with an identical
        // call.
        QVERIFY(largestDifference(picture(cached), expected) <= 2);
        QVERIFY(largestDifference(picture(cached), expected) <= 2); // from the cache this time
        // Another colour is another picture.
        const ScratchBlockPainter other(gold, blueDark, BlockShapeStyle::trapezoid, 13, 40);
        // The same size and shape in another fill colour must not produce the first block's
        // picture.
        QVERIFY(picture([&](QPainter &p) { other.paintCached(p, {120, 40}); })
                != picture([&](QPainter &p) { block.paintCached(p, {120, 40}); }));
    }

};

QTEST_MAIN(TestPixelShapes)
#include "test_pixel_shapes.moc"
