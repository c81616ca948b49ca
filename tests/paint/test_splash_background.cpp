#include "paint/splash_background.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace zemarill;

class TestSplashBackground : public QObject {
    Q_OBJECT
private slots:
    // The draws of the generator seeded 1337, as a Mersenne Twister written apart from this code
    // makes them: a change of generator or of the order of the draws changes the picture.
    void theSeedGivesTheSamePatternOnEveryStart()
    {
        const std::vector<SplashSquare> squares = splashBackgroundSquares(QSizeF(1000, 500));
        QCOMPARE(squares.size(), std::size_t(142));
        const auto near = [](QPointF a, QPointF b) { return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6; };
        QVERIFY(near(squares[0].rect.topLeft(), QPointF(257.5871706008911, 281.1264669895172)));
        QVERIFY(near(squares[1].rect.topLeft(), QPointF(459.68470573425293, 18.82794499397278)));
        QVERIFY(near(squares[2].rect.topLeft(), QPointF(266.59921407699585, 163.6624562740326)));
        QVERIFY(near(squares.back().rect.topLeft(), QPointF(785.6300747394562, 20.857021808624268)));
        QCOMPARE(squares[0].color, QColor(224, 227, 230));
        QVERIFY(squares == splashBackgroundSquares(QSizeF(1000, 500)));
        for (const SplashSquare &square : squares) {
            QCOMPARE(square.rect.size(), QSizeF(10, 10));
            QVERIFY(square.color.red() >= 0xDD && square.color.red() <= 0xEF);
            QVERIFY(square.color.blue() >= 0xE4 && square.color.blue() <= 0xF3);
        }
    }

    // A square lies within 10 px of its cluster's centre, which is placed in proportion to the
    // size: at twice the size, twice its place less the offset from the centre.
    void clustersFollowTheSizeTheirSquaresDoNot()
    {
        const std::vector<SplashSquare> small = splashBackgroundSquares(QSizeF(1000, 500));
        const std::vector<SplashSquare> large = splashBackgroundSquares(QSizeF(2000, 1000));
        QCOMPARE(large.size(), small.size());
        for (std::size_t i = 0; i < small.size(); ++i) {
            const QPointF offset = small[i].rect.topLeft() * 2 - large[i].rect.topLeft();
            QVERIFY(std::abs(offset.x()) <= 10 && std::abs(offset.y()) <= 10);
            QCOMPARE(large[i].color, small[i].color);
        }
    }

    void paintsWhiteUnderTheSquares()
    {
        QImage image(400, 300, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        paintSplashBackground(painter, image.size());
        painter.end();
        const std::vector<SplashSquare> squares = splashBackgroundSquares(image.size());
        const QPoint inside = squares.front().rect.center().toPoint();
        QCOMPARE(image.pixelColor(inside), squares.front().color);
        int white = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                white += image.pixel(x, y) == qRgb(255, 255, 255);
        QVERIFY(white > image.width() * image.height() * 3 / 4);
    }
};

QTEST_MAIN(TestSplashBackground)
#include "test_splash_background.moc"
