#include "paint/splash_background.h"

#include <QPainter>

#include <random>

namespace zemarill {
namespace {

// The Mersenne Twister's output is fixed by the C++ standard, and the draws below are made from
// it by hand (the library's distributions differ between implementations): the same numbers on
// every platform.
class SplashRandom {
public:
    explicit SplashRandom(std::uint32_t seed) : m_engine(seed) {}

    // Uniform in [0, 1), from the top 24 bits of one output.
    double draw() { return double(m_engine() >> 8) / double(1 << 24); }
    // Uniform in 0 .. bound − 1, for a small bound.
    int drawBelow(int bound) { return int(draw() * bound); }

private:
    std::mt19937 m_engine;
};

QColor mixed(QRgb from, QRgb to, double t)
{
    const auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QColor(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)), channel(qBlue(from), qBlue(to)),
                  channel(qAlpha(from), qAlpha(to)));
}

} // namespace

std::vector<SplashSquare> splashBackgroundSquares(QSizeF size)
{
    constexpr int clusters = 70;
    constexpr double side = 10;
    constexpr double spread = 20;
    SplashRandom random(1337);
    std::vector<SplashSquare> squares;
    squares.reserve(clusters * 3);
    for (int cluster = 0; cluster < clusters; ++cluster) {
        const double cx = random.draw() * size.width();
        const double cy = random.draw() * size.height();
        const QColor color = mixed(0xFFDDE0E4, 0xFFEFF1F3, random.draw());
        const int extra = random.drawBelow(3);
        for (int i = 0; i <= extra; ++i) {
            const double x = (random.draw() - 0.5) * spread + cx;
            const double y = (random.draw() - 0.5) * spread + cy;
            squares.push_back({QRectF(x, y, side, side), color});
        }
    }
    return squares;
}

void paintSplashBackground(QPainter &painter, QSizeF size)
{
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    for (const SplashSquare &square : splashBackgroundSquares(size))
        painter.fillRect(square.rect, square.color);
}

} // namespace zemarill
