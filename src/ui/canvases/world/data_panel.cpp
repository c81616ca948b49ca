/*
 * Shows the program's data collections in a dark scroll area: a row for each slider, a wrapping
 * row of monitor chips, export buttons and a ChartArea. refresh is the entry point. It compares a
 * Shape, made of slider names and ranges, monitor names and which kinds of chart exist, with the
 * last one, and rebuilds the widgets only when the two differ. It then writes the current values
 * into the widgets that exist. Slider moves go out through the SliderChanged callback; exports
 * hand bytes and a timestamped file name to the ExportSink. The DataCollections object is shared
 * with the ChartArea, which reads it when it paints.
 */
#include "ui/canvases/world/data_panel.h"

#include "engine/lab/data_csv.h"
#include "engine/values/value_ops.h"
#include "paint/world/chart_painters.h"
#include "paint/world/number_labels.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "services/file_saving.h"
#include "ui/canvases/world/chart_area.h"
#include "ui/widgets/dark_scroll.h"
#include "ui/kit/labels.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/line_icon.h"
#include "ui/widgets/styled_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QFontMetrics>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zemarill {
namespace {

// The slider moves in this many steps, fine enough to pass for continuous.
constexpr int sliderSteps = 10000;

// A plain-text label in the mono font, light ink on a transparent ground.
QLabel *monoLabel(const QString &text, int pixelSize, QWidget *parent)
{
    QLabel *label = plainTextLabel(text, parent);
    label->setFont(monoStyle().withPixelSize(pixelSize).font());
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cssColor(themeColor::whiteReadout)));
    return label;
}

// An 8 px filled circle in a series colour that marks a slider row.
class Dot final : public QWidget {
public:
    Dot(QColor color, QWidget *parent) : QWidget(parent), m_color(color) { setFixedSize(8, 8); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    QColor m_color;
};

// Uses the stored value, or range.min when none is stored, then clamps. The upper bound is
// max(min, max) because std::clamp needs lo ≤ hi, so an inverted range of 5 to 2 clamps to 5.
// Range 0 to 10 with 12 stored shows 10.
double shownSliderValue(const DataCollections &data, const QString &name, SliderRange range)
{
    const double *stored = data.sliderValues.find(name);
    const double value = stored ? *stored : range.min;
    return std::clamp(value, range.min, std::max(range.min, range.max));
}

// Maps a value to the slider's 0 to 10000 steps: range 0 to 10 with value 2.5 gives 2500. A zero
// or negative span gives 0.
int sliderPosition(double value, SliderRange range)
{
    const double span = range.max - range.min;
    return span > 0 ? int(std::lround((value - range.min) / span * sliderSteps)) : 0;
}

// Borderless button with its text beside a 16 px line icon, in the panel's light ink.
QToolButton *exportButton(const QString &text, LineIcon icon, const QString &objectName, QWidget *parent)
{
    const QColor ink = QColor::fromRgba(themeColor::whiteIcon);
    QToolButton *button = iconButton(lineIcon(icon, ink), text, objectName, parent);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(16, 16));
    button->setFont(monoStyle().withPixelSize(12).font());
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; background: transparent;"
                                         " padding: 4px 6px; }").arg(cssColor(themeColor::whiteIcon)));
    return button;
}

} // namespace

DataPanel::DataPanel(std::shared_ptr<DataCollections> data, SliderChanged onSliderChanged, ExportSink exports,
                     QWidget *parent)
    : QScrollArea(parent), m_data(std::move(data)), m_onSliderChanged(std::move(onSliderChanged)),
      m_exports(std::move(exports))
{
    setObjectName(QStringLiteral("dataPanel"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(darkScrollAreaStyle());
    // widget() is still null here, so this first refresh always builds the content.
    refresh();
}

QString DataPanel::emptyText()
{
    return QStringLiteral("Todavía no hay datos.\nUsá plot(\"nombre\", valor), plot_xy(\"nombre\", x, y), "
                          "histogram(\"nombre\", lista), monitor(\"nombre\", valor) o slider(\"nombre\", min, max, "
                          "inicial) en tu programa — y correlo — para verlos acá.");
}

// Used by both the slider's handler and showValues, so a dragged value and a stored one read the
// same.
QString DataPanel::sliderValueText(double value)
{
    return wholeOrRounded(value, 2);
}

// Only the structure, not the values, so new values alone never cause a rebuild; sliders and
// ranges are parallel vectors in the entries' order.
DataPanel::Shape DataPanel::shapeOfData() const
{
    Shape shape;
    for (const auto &entry : m_data->sliderRanges.entries()) {
        shape.sliders.push_back(entry.key);
        shape.ranges.push_back(entry.value);
    }
    for (const auto &entry : m_data->monitors.entries())
        shape.monitors.push_back(entry.key);
    shape.series = !m_data->plotSeries.isEmpty();
    shape.xy = !m_data->plotXY.isEmpty();
    shape.histograms = !m_data->histograms.isEmpty();
    return shape;
}

void DataPanel::refresh()
{
    // Keeping the widgets while the shape is unchanged means a slider being dragged is not
    // destroyed by each refresh.
    if (Shape shape = shapeOfData(); !widget() || shape != m_shape) {
        m_shape = std::move(shape);
        rebuild();
    }
    showValues();
}

void DataPanel::rebuild()
{
    // These point into the old content, which setWidget deletes when it replaces it, so they are
    // dropped first.
    m_sliders.clear();
    m_chips.clear();
    m_chartArea = nullptr;
    // Owned here until setWidget takes it over at one of the two exits below.
    auto content = std::make_unique<QWidget>();
    content->setObjectName(QStringLiteral("dataPanelContent"));
    auto *column = new QVBoxLayout(content.get());
    column->setContentsMargins(0, 0, 8, 0); // room for the scroll bar
    column->setSpacing(0);
    const Shape &shape = m_shape;
    const bool charts = shape.series || shape.xy || shape.histograms;
    // With nothing at all, only the centred hint is shown; m_chartArea stays null, so
    // exportChartAsImage does nothing.
    if (shape.sliders.empty() && shape.monitors.empty() && !charts) {
        auto *empty = new StyledText(emptyText(), monoStyle().withPixelSize(12).withColor(QColor::fromRgba(themeColor::whiteIcon)),
                                     content.get());
        empty->setObjectName(QStringLiteral("dataPanelEmpty"));
        empty->setLineHeight(1.4);
        empty->setAlignment(Qt::AlignHCenter);
        column->addStretch(1);
        column->addWidget(empty);
        column->addStretch(1);
        setWidget(content.release());
        return;
    }
    // The slider's index picks its dot's series colour.
    for (std::size_t i = 0; i < shape.sliders.size(); ++i)
        addSliderRow(*column, shape.sliders[i], shape.ranges[i], i);
    if (!shape.monitors.empty()) {
        if (!shape.sliders.empty())
            column->addSpacing(8);
        auto *chips = new QWidget(content.get());
        auto *flow = new FlowLayout(8, chips);
        flow->setContentsMargins(0, 0, 0, 0);
        // Chips are made empty, one per monitor; showValues fills them by index in the entries'
        // order.
        for (std::size_t i = 0; i < shape.monitors.size(); ++i) {
            QLabel *chip = monoLabel({}, 12, chips);
            chip->setObjectName(QStringLiteral("monitorChip"));
            chip->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 4px 8px;")
                                    .arg(cssColor(themeColor::whiteReadout), cssColor(themeColor::whiteChipFill)));
            flow->addWidget(chip);
            m_chips.push_back(chip);
        }
        column->addWidget(chips);
    }
    if (charts) {
        // The 12 px gap only follows an earlier block, as in ChartArea.
        if (!shape.sliders.empty() || !shape.monitors.empty())
            column->addSpacing(12);
        auto *row = new QHBoxLayout;
        row->setSpacing(4);
        QToolButton *image = exportButton(QStringLiteral("Guardar imagen"), LineIcon::image,
                                          QStringLiteral("exportChartButton"), content.get());
        connect(image, &QToolButton::clicked, this, &DataPanel::exportChartAsImage);
        QToolButton *table = exportButton(QStringLiteral("Guardar datos (CSV)"), LineIcon::table,
                                          QStringLiteral("exportCsvButton"), content.get());
        connect(table, &QToolButton::clicked, this, &DataPanel::exportDataAsCsv);
        row->addWidget(image);
        row->addWidget(table);
        row->addStretch(1);
        column->addLayout(row);
        column->addSpacing(6);
    }
    // The chart area is added even with only sliders or monitors; with no charts it measures 16
    // px, its two margins.
    m_chartArea = new ChartArea(m_data, content.get());
    column->addWidget(m_chartArea);
    column->addStretch(1);
    setWidget(content.release());
}

void DataPanel::addSliderRow(QVBoxLayout &column, const QString &name, SliderRange range, std::size_t position)
{
    QWidget *content = column.parentWidget();
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new Dot(seriesColor(position), content));
    QLabel *label = monoLabel({}, 12, content);
    // Fixed 90 px for the name, cut with an ellipsis; the tooltip keeps the full name.
    label->setFixedWidth(90);
    label->setText(QFontMetrics(label->font()).elidedText(name, Qt::ElideRight, 90));
    label->setToolTip(name);
    row->addWidget(label);
    auto *slider = new QSlider(Qt::Horizontal, content);
    slider->setObjectName(QStringLiteral("slider_") + name);
    slider->setAccessibleName(name);
    slider->setRange(0, sliderSteps);
    slider->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal { height: 2px; background: %2; }"
        "QSlider::sub-page:horizontal { height: 2px; background: %1; }"
        "QSlider::add-page:horizontal { height: 2px; background: %2; }"
        "QSlider::handle:horizontal { background: %1; width: 12px; height: 12px; margin: -5px 0;"
        " border-radius: 6px; }").arg(cssColor(themeColor::turtleGreen), cssColor(themeColor::whiteTrack)));
    row->addWidget(slider, 1);
    QLabel *value = monoLabel({}, 12, content);
    value->setObjectName(QStringLiteral("sliderValue_") + name);
    value->setFixedWidth(44);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value);
    column.addLayout(row);
    m_sliders.push_back({name, range, slider, value});
    // Maps a position back to a value: range 0 to 10 at 2500 gives 2.5. showValues blocks signals
    // when it sets a position, so only user moves reach m_onSliderChanged.
    connect(slider, &QSlider::valueChanged, this, [this, name, range, value](int position) {
        const double moved = range.min + double(position) / sliderSteps * (range.max - range.min);
        value->setText(sliderValueText(moved));
        if (m_onSliderChanged)
            m_onSliderChanged(name, moved);
    });
}

void DataPanel::showValues()
{
    for (const SliderRow &row : m_sliders) {
        const double value = shownSliderValue(*m_data, row.name, row.range);
        // While the user holds the handle, the stored value does not move it, though the label
        // below still updates.
        if (!row.slider->isSliderDown()) {
            const QSignalBlocker quiet(row.slider);
            row.slider->setValue(sliderPosition(value, row.range));
        }
        row.value->setText(sliderValueText(value));
    }
    const auto &monitors = m_data->monitors.entries();
    // Chips and monitor entries are paired by index, bounded by the shorter list.
    for (std::size_t i = 0; i < m_chips.size() && i < monitors.size(); ++i)
        m_chips[i]->setText(monitors[i].key + QStringLiteral(": ") + stringify(monitors[i].value));
    if (m_chartArea) {
        // The chart area's height grows with its data, so the layout must ask heightForWidth again
        // before the repaint.
        m_chartArea->updateGeometry();
        m_chartArea->update();
    }
}

void DataPanel::exportChartAsImage()
{
    // Nothing to export without a chart area or at zero size.
    if (!m_chartArea || m_chartArea->size().isEmpty())
        return;
    const QByteArray bytes = pngBytes(m_chartArea->renderedImage());
    if (!bytes.isEmpty() && m_exports)
        m_exports(bytes, QStringLiteral("zemarill_grafico_") + exportTimestamp() + QStringLiteral(".png"));
}

void DataPanel::exportDataAsCsv()
{
    // The CSV carries only the chart data, not slider or monitor values.
    const QString text = buildDataCsv(m_data->plotSeries, m_data->plotXY, m_data->histograms);
    if (m_exports)
        m_exports(text.toUtf8(), QStringLiteral("zemarill_datos_") + exportTimestamp() + QStringLiteral(".csv"));
}

} // namespace zemarill
