/*
 * Tests DataPanel, the world's side panel of monitors, sliders and charts. The Panel fixture
 * shares one DataCollections with the panel and records every slider move the panel reports. Each
 * test fills the collections, calls refresh() and then finds the built widgets by object name. The
 * tests cover when the empty message and the chart area appear, how slider values are labelled,
 * that a slider move is reported, and that the chart area is kept and redrawn only after a series
 * grows.
 */
#include "ui/canvases/world/chart_area.h"
#include "ui/canvases/world/data_panel.h"
#include "ui/widgets/styled_text.h"

#include <QLabel>
#include <QSlider>
#include <QTest>

using namespace zemarill;

namespace {

// Members are built in declaration order, so data and moved must stay above panel, whose
// initializer uses both.
struct Panel {
    std::shared_ptr<DataCollections> data = std::make_shared<DataCollections>();
    QStringList moved;
    // The move callback logs each report as "name=value", e.g. "n=15", so a test can compare every
    // move at once.
    DataPanel panel{data, [this](const QString &name, double value) { moved << name + u"="_qs + QString::number(value); },
                    {}};

    Panel()
    {
        panel.resize(400, 600);
        panel.show();
    }
    template <class T>
    T *find(const QString &name) const
    {
        return panel.findChild<T *>(name);
    }
};

} // namespace

class TestDataPanel : public QObject {
    Q_OBJECT

private slots:
    void aStoredSliderValueAloneLeavesThePanelEmpty()
    {
        Panel p;
        p.data->sliderValues.insertOrAssign(u"n"_qs, 3);
        p.panel.refresh();
        QVERIFY(p.find<StyledText>(u"dataPanelEmpty"_qs));
        QCOMPARE(p.find<StyledText>(u"dataPanelEmpty"_qs)->text(), DataPanel::emptyText());
        // Slider values alone make no chart area; the monitor added next brings the chip and the
        // chart area.
        QVERIFY(!p.panel.chartArea());
        p.data->monitors.insertOrAssign(u"m"_qs, Value::fromInt(4));
        p.panel.refresh();
        QVERIFY(!p.find<StyledText>(u"dataPanelEmpty"_qs));
        QCOMPARE(p.find<QLabel>(u"monitorChip"_qs)->text(), u"m: 4"_qs);
        QVERIFY(p.panel.chartArea());
    }

    void sliderLabels_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 7.0 << "7";
        // Whole values show no decimals and other values show two, so 0.125 lies exactly between
        // 0.12 and 0.13 and must show "0.13".
        QTest::newRow("a tie rounds up") << 0.125 << "0.13";
        QTest::newRow("two decimals") << 2.5 << "2.50";
        // The range here is 0 to 10, so -4 is shown as the minimum, "0".
        QTest::newRow("below the range is its minimum") << -4.0 << "0";
    }
    void sliderLabels()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        Panel p;
        p.data->sliderRanges.insertOrAssign(u"n"_qs, {0, 10});
        p.data->sliderValues.insertOrAssign(u"n"_qs, value);
        p.panel.refresh();
        QCOMPARE(p.find<QLabel>(u"sliderValue_n"_qs)->text(), text);
        // Only a user move may reach the callback; filling the label from stored data must not
        // report one.
        QVERIFY(p.moved.isEmpty()); // showing the value is no move
    }

    void movingASliderReportsTheValue()
    {
        Panel p;
        p.data->sliderRanges.insertOrAssign(u"n"_qs, {10, 20});
        p.panel.refresh();
        auto *slider = p.find<QSlider>(u"slider_n"_qs);
        // Half of the slider's integer maximum is the middle of the range 10 to 20, so the
        // reported value and the label are both 15.
        slider->setValue(slider->maximum() / 2);
        QCOMPARE(p.moved, QStringList{u"n=15"_qs});
        QCOMPARE(p.find<QLabel>(u"sliderValue_n"_qs)->text(), u"15"_qs);
    }

    void theLineChartIsDrawnAgainOnlyWhenItsCountsChange()
    {
        Panel p;
        p.data->plotSeries.insertOrAssign(u"v"_qs, {1, 2});
        p.panel.refresh();
        ChartArea *area = p.panel.chartArea();
        QVERIFY(area);
        area->renderedImage();
        // The second render reuses the drawn image, so the draw count stays at 1.
        area->renderedImage();
        QCOMPARE(area->lineChartDraws(), 1);
        // Adding a third point changes the series' count, which is what forces the next render to
        // draw again.
        p.data->plotSeries.find(u"v"_qs)->push_back(3);
        p.panel.refresh();
        QCOMPARE(p.panel.chartArea(), area); // same names: brought up to date, not built again
        area->renderedImage();
        QCOMPARE(area->lineChartDraws(), 2);
    }
};

QTEST_MAIN(TestDataPanel)
#include "test_data_panel.moc"
