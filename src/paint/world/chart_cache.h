#pragma once

#include <QImage>
#include <QSizeF>

#include <cstddef>
#include <functional>
#include <vector>

class QPainter;

namespace zemarill {

// A chart kept drawn in an image: drawn again only when what it shows has changed, as its key
// tells (the counts of its series), when its size or pixel ratio changes, or when asked always to.
class ChartCache {
public:
    // Draws into the transparent image of the chart's logical size.
    using Draw = std::function<void(QImage &, QSizeF)>;

    void paint(QPainter &painter, QPointF topLeft, QSizeF size, std::vector<std::size_t> key, bool always,
               const Draw &draw);
    int draws() const { return m_draws; }

private:
    QImage m_image;
    std::vector<std::size_t> m_key;
    int m_draws = 0;
};

} // namespace zemarill
