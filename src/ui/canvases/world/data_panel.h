#pragma once

#include "engine/lab/data_collections.h"
#include "ui/canvases/world/export_sink.h"

#include <QScrollArea>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QSlider;
class QVBoxLayout;

namespace zemarill {

class ChartArea;

// What a program produced through its data statements: a slider row per slider, the monitors as
// chips, the export buttons and the charts. It is built again from the shared collections when
// what they name changes and only brought up to date otherwise; moving a slider goes to
// onSliderChanged, which stores the value.
class DataPanel : public QScrollArea {
    Q_OBJECT
public:
    using SliderChanged = std::function<void(const QString &name, double value)>;

    DataPanel(std::shared_ptr<DataCollections> data, SliderChanged onSliderChanged, ExportSink exports,
              QWidget *parent = nullptr);

    // The collections changed: shows them.
    void refresh();
    void exportChartAsImage();
    void exportDataAsCsv();
    // Null while the panel is empty.
    ChartArea *chartArea() const { return m_chartArea; }

    static QString emptyText();
    // An integral value as a whole number, any other with two decimals.
    static QString sliderValueText(double value);

private:
    struct SliderRow {
        QString name;
        SliderRange range;
        QSlider *slider;
        QLabel *value;
    };
    // What the panel's pieces are made for: rebuilt when it changes.
    struct Shape {
        std::vector<QString> sliders;
        std::vector<SliderRange> ranges;
        std::vector<QString> monitors;
        bool series = false, xy = false, histograms = false;
        bool operator==(const Shape &) const = default;
    };
    Shape shapeOfData() const;
    void rebuild();
    void addSliderRow(QVBoxLayout &column, const QString &name, SliderRange range, std::size_t position);
    void showValues();

    std::shared_ptr<DataCollections> m_data;
    SliderChanged m_onSliderChanged;
    ExportSink m_exports;
    Shape m_shape;
    std::vector<SliderRow> m_sliders;
    std::vector<QLabel *> m_chips;
    ChartArea *m_chartArea = nullptr;
};

} // namespace zemarill
