#pragma once

#include "engine/lab/data_collections.h"
#include "paint/world/chart_cache.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace zemarill {

// The data panel's charts on their dark strip: the legend and the one line chart of every line
// series, then an XY chart per XY series and a histogram per histogram, each under its title.
// Each chart is kept drawn: a line or XY chart is drawn again only when its counts change, a
// histogram on every repaint.
class ChartArea : public QWidget {
    Q_OBJECT
public:
    explicit ChartArea(std::shared_ptr<const DataCollections> data, QWidget *parent = nullptr);

    static constexpr int margin = 8;
    static constexpr int chartHeight = 160;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    // The area as shown, one image pixel per logical pixel.
    QImage renderedImage();
    // How many times each kind of chart was drawn, for tests and the benchmark.
    int lineChartDraws() const { return m_line.draws(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Lays the area out for a width: measures only, or paints as well.
    int arrange(int width, QPainter *painter);

    std::shared_ptr<const DataCollections> m_data;
    ChartCache m_line;
    std::vector<ChartCache> m_xy;
    std::vector<ChartCache> m_histograms;
};

} // namespace zemarill
