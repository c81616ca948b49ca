/*
 * Checks blitIcons against QPainter::drawImage for premultiplied icons laid onto a premultiplied
 * background. One test places a single icon inside the target, cut by its edges, or wholly outside
 * it. The other lays 4000 random, overlapping icons, and the result must equal drawing them in
 * list order. Each icon's pixels are wrapped once in IconPixels. IconBlit entries then point at
 * those pixels together with a position.
 */
#include "paint/icon_blit.h"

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
    // A fixed seed per icon keeps the fixtures the same on every run.
    std::mt19937 random(seed);
    QImage icon(size, QImage::Format_ARGB32_Premultiplied);
    int alpha = 0;
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(icon.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // About one pixel in four starts a new run. A run is fully transparent, fully opaque,
            // or one partial alpha from 1 to 254.
            if (random() % 4 == 0) {
                const unsigned kind = random() % 3;
                alpha = kind == 0 ? 0 : kind == 1 ? 255 : int(1 + random() % 254);
            }
            // Each channel stays at or below alpha, as premultiplied pixels require; transparent
            // pixels get all zeros.
            const auto channel = [&] { return alpha == 0 ? 0 : int(random() % unsigned(alpha + 1)); };
            line[x] = qRgba(channel(), channel(), channel(), alpha);
        }
    }
    return icon;
}

QImage fixtureBackground(QSize size)
{
    // The background uses the same mix of pixels under another seed, so blending onto partly
    // covered pixels is tested as well.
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
        QTest::newRow("cut at the top left") << QPoint(-7, -5);
        QTest::newRow("cut at the bottom right") << QPoint(50, 40);
        // x = -20 leaves only the three rightmost columns of the 23-wide icon. y = 30 plus a
        // height of 21 runs past the 48 rows.
        QTest::newRow("three columns of it, cut below") << QPoint(-20, 30);
        // x = 64 is one past the last column of the 64-wide image.
        QTest::newRow("outside") << QPoint(64, 0);
        // y = -21 with height 21 ends at row -1, just above the image.
        QTest::newRow("outside above") << QPoint(0, -21);
    }
    void laidAsThePainterDrawsIt()
    {
        QFETCH(QPoint, at);
        const QImage icon = fixtureIcon({23, 21}, 1);
        QImage expected = fixtureBackground({64, 48});
        QImage laid = expected.copy();
        QPainter(&expected).drawImage(at, icon);
        const IconPixels pixels(icon);
        blitIcons(PixelTarget::of(laid), std::vector{IconBlit{&pixels, at}});
        QCOMPARE(laid, expected);
    }

    void manyIconsInBandsAreTheirDrawingsInOrder()
    {
        // Enough pixels for bands of rows side by side; icons across the bands' edges and the
        // image's, overlapping so that their order shows.
        std::vector<QImage> images;
        for (unsigned i = 0; i < 4; ++i)
            images.push_back(fixtureIcon(QSize(17 + int(i) * 5, 30 - int(i) * 4), i + 10));
        // IconPixels are built once per image. The blits keep pointers into this vector, which is
        // const and so never reallocates.
        const std::vector<IconPixels> pixels(images.begin(), images.end());
        std::mt19937 random(5);
        std::vector<IconBlit> blits;
        QImage expected = fixtureBackground({400, 300});
        QImage laid = expected.copy();
        QPainter painter(&expected);
        for (int i = 0; i < 4000; ++i) {
            const std::size_t which = random() % images.size();
            // Positions run from -20 to 419 across and from -20 to 319 down, putting icons across
            // every edge of the 400 x 300 image.
            const QPoint at(int(random() % 440) - 20, int(random() % 340) - 20);
            blits.push_back({&pixels[which], at});
            painter.drawImage(at, images[which]);
        }
        painter.end();
        blitIcons(PixelTarget::of(laid), blits);
        QCOMPARE(laid, expected);
    }
};

QTEST_MAIN(TestIconBlit)
#include "test_icon_blit.moc"
