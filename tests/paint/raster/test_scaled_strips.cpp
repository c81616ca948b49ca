/*
 * Compares drawScaledInStrips with a single clipped drawPixmap of the same smoothly scaled,
 * translucent picture onto identical backgrounds; the two must match pixel for pixel. Each data
 * row gives a fractional target rectangle and the integer area to draw within. It also says
 * whether the painter already carries a clip of its own, which strip drawing must respect.
 */
#include "paint/raster/scaled_strips.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace zemarill;

class TestScaledStrips : public QObject {
    Q_OBJECT
private slots:
    void stripsAreTheOneDraw_data()
    {
        QTest::addColumn<QRectF>("target");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("clipped");
        // The target is larger than the 300 x 110 picture, and the area covers the whole 480 x 200
        // image.
        QTest::newRow("grown, whole") << QRectF(13.4, 7.6, 451.2, 171.3) << QRect(0, 0, 480, 200) << false;
        // The target is smaller than the picture, and the area takes only part of it.
        QTest::newRow("shrunk, part of it") << QRectF(20, 30, 190.5, 61.7) << QRect(40, 35, 101, 53) << false;
        QTest::newRow("within the painter's own clip") << QRectF(0, 0, 480, 200) << QRect(0, 0, 480, 200) << true;
    }

    // A transparent gradient picture, scaled smoothly: the strips' pixels are the single draw's,
    // nothing is drawn outside the area, and a clip the painter had before still holds.
    void stripsAreTheOneDraw()
    {
        QFETCH(QRectF, target);
        QFETCH(QRect, area);
        QFETCH(bool, clipped);
        QImage picture(300, 110, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixelColor(x, y, QColor((x * 7) % 256, (y * 13) % 256, (x * y) % 256, (x + y) % 256));
        const QPixmap pixmap = QPixmap::fromImage(picture);
        const QRectF source(QPointF(), QSizeF(pixmap.size()));
        const QRect ownClip(100, 50, 200, 120);
        const auto draw = [&](bool strips) {
            QImage image(480, 200, QImage::Format_ARGB32_Premultiplied);
            // The background is opaque; a pixel still equal to this value after drawing was left
            // untouched.
            image.fill(0xFF204060);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            if (clipped)
                painter.setClipRect(ownClip);
            if (strips) {
                drawScaledInStrips(painter, target, pixmap, source, area);
            } else {
                // The reference clips to the area. It intersects with the painter's earlier clip
                // when there is one; otherwise it replaces the default clip.
                painter.setClipRect(area, clipped ? Qt::IntersectClip : Qt::ReplaceClip);
                painter.drawPixmap(target, pixmap, source);
            }
            return image;
        };
        const QImage strips = draw(true);
        QCOMPARE(strips, draw(false));
        // This is the region both draws may touch: the area, the pixels covering the target, and
        // any earlier clip. Checking its centre shows that something was drawn, so two equally
        // empty images cannot pass.
        const QRect drawn = area & target.toAlignedRect() & (clipped ? ownClip : area);
        QVERIFY(strips.pixel(drawn.center()) != 0xFF204060);
    }
};

QTEST_MAIN(TestScaledStrips)
#include "test_scaled_strips.moc"
