#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include <vector>

class QPainter;

namespace zemarill {

// One small square of the splash's background.
struct SplashSquare {
    QRectF rect;
    QColor color;

    friend bool operator==(const SplashSquare &, const SplashSquare &) = default;
};

// The splash's background on white: 70 clusters of one to three 10 × 10 grey squares, placed by
// a generator seeded with 1337, so that the pattern is the same on every start; the clusters'
// centres follow the size, their squares' offsets do not.
std::vector<SplashSquare> splashBackgroundSquares(QSizeF size);

void paintSplashBackground(QPainter &painter, QSizeF size);

} // namespace zemarill
