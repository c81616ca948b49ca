/*
 * Tests blitIcons, which lays premultiplied icons onto a target, against QPainter::drawImage
 * drawing the same icons at the same points. It covers one random icon cut by each image edge or
 * lying wholly outside, and thousands of overlapping icons in a fixed order. Both cases draw over
 * a background that itself has partly transparent pixels.
 */
#include "paint/raster/icon_blit.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <random>
#include <vector>

using namespace zemarill;

namespace {

// Premultiplied pixels of every kind: runs of transparent, opaque and partly covered ones.
QImage fixtureIcon(QSize size, unsigned seed)
{
    std::mt19937 random(seed);
    QImage icon(size, QImage::Format_ARGB32_Premultiplied);
    int alpha = 0;
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(icon.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // One pixel in four picks a new alpha, so runs of one kind of pixel form along each
            // row and carry on into the next.
            if (random() % 4 == 0) {
                const unsigned kind = random() % 3;
                alpha = kind == 0 ? 0 : kind == 1 ? 255 : int(1 + random() % 254);
            }
            // Each channel is drawn from 0 to alpha, so the pixel stays a valid premultiplied
            // value, and a transparent pixel is all zero.
            const auto channel = [&] { return alpha == 0 ? 0 : int(random() % unsigned(alpha + 1)); };
            line[x] = qRgba(channel(), channel(), channel(), alpha);
        }
    }
    return icon;
}

// An opaque disc with a soft edge: long opaque runs, as a turtle's body gives, here wider than
// 64 pixels when the disc is.
QImage discIcon(int side, QRgb color)
{
    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(color));
    // The rectangle is inset by half a pixel, so the antialiased edge lies within the side × side
    // image.
    painter.drawEllipse(QRectF(0.5, 0.5, side - 1, side - 1));
    return icon;
}

QImage fixtureBackground(QSize size)
{
    // Seed 99 gives the background the same mix of pixels as the icons, so icons also blend onto
    // partly transparent destinations.
    return fixtureIcon(size, 99);
}

} // namespace

class TestIconBlit : public QObject {
    Q_OBJECT

private slots:
    void laidAsThePainterDrawsIt_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::newRow("inside") << QPoint(10, 12);
        // At (50, 40) the 23 × 21 icon runs past 64 and 48. At (-20, 30) only its last 3 columns
        // land. (64, 0) starts at the right edge and (0, -21) ends exactly at the top, so both lay
        // nothing.
        QTest::newRow("cut at the top left") << QPoint(-7, -5);
        QTest::newRow("cut at the bottom right") << QPoint(50, 40);
        QTest::newRow("three columns of it, cut below") << QPoint(-20, 30);
        QTest::newRow("outside") << QPoint(64, 0);
        QTest::newRow("outside above") << QPoint(0, -21);
    }
    void laidAsThePainterDrawsIt()
    {
        QFETCH(QPoint, at);
        const QImage icon = fixtureIcon({23, 21}, 1);
        QImage expected = fixtureBackground({64, 48});
        QImage laid = expected.copy();
        // The temporary QPainter ends with this statement, which completes the drawing before the
        // comparison.
        QPainter(&expected).drawImage(at, icon);
        const IconPixels pixels(icon);
        blitIcons(PixelTarget::of(laid), std::vector{IconBlit(pixels, at)});
        QCOMPARE(laid, expected);
    }

    // Enough pixels for bands of rows side by side; icons across the bands' edges and the image's,
    // overlapping dozens deep so that their order shows and most of them are hidden.
    void manyIconsInBandsAreTheirDrawingsInOrder_data()
    {
        QTest::addColumn<bool>("discs");
        QTest::addColumn<int>("count");
        QTest::newRow("small icons of every kind of pixel") << false << 4000;
        QTest::newRow("discs wider than 64 pixels") << true << 600;
    }
    void manyIconsInBandsAreTheirDrawingsInOrder()
    {
        QFETCH(bool, discs);
        QFETCH(int, count);
        std::vector<QImage> images;
        for (unsigned i = 0; i < 4; ++i)
            images.push_back(discs ? discIcon(40 + int(i) * 37, 0xFF000000u | (0x3F5F7Fu * (i + 1)))
                                   : fixtureIcon(QSize(17 + int(i) * 5, 30 - int(i) * 4), i + 10));
        const std::vector<IconPixels> pixels(images.begin(), images.end());
        std::mt19937 random(5);
        std::vector<IconBlit> blits;
        QImage expected = fixtureBackground({400, 300});
        QImage laid = expected.copy();
        QPainter painter(&expected);
        for (int i = 0; i < count; ++i) {
            const std::size_t which = random() % images.size();
            // The random point acts as the icon's centre, from -20 to 419 across and -20 to 319
            // down, so icons cross all four edges of the 400 × 300 image.
            const QPoint at(int(random() % 440) - 20 - images[which].width() / 2,
                            int(random() % 340) - 20 - images[which].height() / 2);
            blits.emplace_back(pixels[which], at);
            painter.drawImage(at, images[which]);
        }
        // Ends the painter so the reference image is complete before the two are compared.
        painter.end();
        blitIcons(PixelTarget::of(laid), blits);
        QCOMPARE(laid, expected);
    }
};

QTEST_MAIN(TestIconBlit)
#include "test_icon_blit.moc"
