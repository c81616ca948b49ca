/*
 * Lays out and paints the data panel's charts in a single routine, arrange, which only measures
 * when given a null painter and paints as well when given one. heightForWidth, sizeHint,
 * paintEvent and renderedImage all go through arrange, so the height the layout asks for matches
 * what gets painted. A running y grows through the legend and the shared line chart, then through
 * a title and chart for each XY entry and each histogram entry. Chart pictures come from
 * ChartCache members: m_line for all series together, and one cache per XY or histogram entry,
 * matched by position.
 */
#include "ui/canvases/world/chart_area.h"

#include "paint/world/chart_painters.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zemarill {
namespace {

const QColor titleInk = QColor::fromRgba(themeColor::whiteReadout);

} // namespace

ChartArea::ChartArea(std::shared_ptr<const DataCollections> data, QWidget *parent)
    : QWidget(parent), m_data(std::move(data))
{
    setObjectName(QStringLiteral("chartArea"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int ChartArea::heightForWidth(int width) const
{
    // arrange is not const because it resizes the cache vectors, so the measuring pass casts
    // constness away; with a null painter it draws nothing.
    return const_cast<ChartArea *>(this)->arrange(width, nullptr);
}

QSize ChartArea::sizeHint() const
{
    // Before the widget has a real width, it measures as if it were at least 200 px wide; a fresh
    // widget of width 0 asks for heightForWidth(200).
    const int w = std::max(width(), 200);
    return {w, heightForWidth(w)};
}

QImage ChartArea::renderedImage()
{
    // One image pixel per logical pixel; arrange first fills the whole rect with the code-ground
    // colour, so the transparent fill only shows if that fill misses.
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    arrange(width(), &painter);
    return image;
}

void ChartArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    arrange(width(), &painter);
}

int ChartArea::arrange(int width, QPainter *painter)
{
    const DataCollections &data = *m_data;
    // The width charts and titles get between the side margins: 300 px wide gives 284.
    const double inner = width - 2 * margin;
    const QSizeF chart(inner, chartHeight);
    const QFont titleFont = monoStyle().withPixelSize(11).font();
    const double titleHeight = QFontMetricsF(titleFont).height();
    if (painter) {
        painter->fillRect(rect(), QColor::fromRgba(themeColor::codeGround));
        painter->setFont(titleFont);
    }
    // A title draws only when painting, but callers still advance y by titleHeight, so both passes
    // agree.
    const auto title = [&](double y, const QString &text) {
        if (!painter)
            return;
        painter->setPen(titleInk);
        painter->drawText(QRectF(margin, y, inner, titleHeight), Qt::AlignLeft | Qt::AlignTop, text);
    };
    double y = margin;
    bool charted = false;

    if (!data.plotSeries.isEmpty()) {
        // The legend: a 10 px square and the name per series, wrapping.
        const QFontMetricsF metrics(titleFont);
        const double lineHeight = std::max(10.0, titleHeight);
        double x = 0;
        std::size_t position = 0;
        for (const auto &entry : data.plotSeries.entries()) {
            const double entryWidth = 10 + 4 + metrics.horizontalAdvance(entry.key);
            // An entry wraps only when it is not first on its line, so an entry wider than the
            // area keeps a line to itself. With inner 284 and entries 100 wide (x advances by 112
            // each), the third starts at 224 and 324 > 284, so it wraps.
            if (x > 0 && x + entryWidth > inner) {
                x = 0;
                y += lineHeight + 4;
            }
            if (painter) {
                painter->fillRect(QRectF(margin + x, y + (lineHeight - 10) / 2, 10, 10), seriesColor(position));
                painter->setPen(titleInk);
                painter->drawText(QRectF(margin + x + 14, y, entryWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                                  entry.key);
            }
            x += entryWidth + 12;
            ++position;
        }
        y += lineHeight + 6;
        if (painter) {
            std::vector<const std::vector<double> *> series;
            // Counts hold the number of series followed by each series' length; adding a series or
            // a point to one changes the vector handed to the cache.
            std::vector<std::size_t> counts{std::size_t(data.plotSeries.size())};
            for (const auto &entry : data.plotSeries.entries()) {
                series.push_back(&entry.value);
                counts.push_back(entry.value.size());
            }
            m_line.paint(*painter, QPointF(margin, y), chart, std::move(counts), false,
                         [&series](QImage &image, QSizeF size) { paintLineChart(image, size, series); });
        }
        // The measuring pass adds the chart's height too, so the height does not depend on whether
        // a painter is given.
        y += chartHeight;
        charted = true;
    }
    if (!data.plotXY.isEmpty()) {
        // A 12 px gap separates kinds of chart, only after an earlier kind.
        y += charted ? 12 : 0;
        // One cache per XY entry, paired by index i with the entries' order.
        m_xy.resize(std::size_t(data.plotXY.size()));
        std::size_t i = 0;
        for (const auto &entry : data.plotXY.entries()) {
            title(y, entry.key + QStringLiteral(" (x, y)"));
            y += titleHeight + 4;
            if (painter) {
                const std::vector<PlotPoint> &points = entry.value;
                m_xy[i].paint(*painter, QPointF(margin, y), chart, {points.size()}, false,
                              [&points](QImage &image, QSizeF size) {
                                  QPainter drawing(&image);
                                  paintXYChart(drawing, size, points);
                              });
            }
            y += chartHeight + 10;
            ++i;
        }
        charted = true;
    }
    if (!data.histograms.isEmpty()) {
        y += charted ? 12 : 0;
        m_histograms.resize(std::size_t(data.histograms.size()));
        std::size_t i = 0;
        for (const auto &entry : data.histograms.entries()) {
            // The title shows the histogram's count of values.
            title(y, entry.key + QStringLiteral(" (") + QString::number(entry.value.size()) + QStringLiteral(" valores)"));
            y += titleHeight + 4;
            if (painter) {
                const std::vector<double> &values = entry.value;
                m_histograms[i].paint(*painter, QPointF(margin, y), chart, {}, true,
                                      [&values](QImage &image, QSizeF size) {
                                          QPainter drawing(&image);
                                          paintHistogram(drawing, size, values);
                                      });
            }
            y += chartHeight + 10;
            ++i;
        }
    }
    // y accumulates fractional heights, so it is rounded up; with no data y is 8 and the height is
    // 16, the two margins.
    return int(std::ceil(y + margin));
}

} // namespace zemarill
