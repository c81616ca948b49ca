/*
 * Tests how plot series, xy points, histograms, monitors and sliders are recorded into a
 * DataCollections, and how the data reporters answer from a ReporterContext. Each test builds a
 * fresh DataCollections, fills it through the record and read functions, and then checks the
 * stored contents. Refused calls are checked by the exact PyRuntimeError message that the failure
 * helper returns. Refusal tests also confirm that the collections are unchanged afterwards, so
 * later calls still see the earlier state. Limits are either a default DataLimits or an explicit
 * one whose small numbers make a cap reachable within a few calls.
 */
#include "engine/lab/data_collections.h"
#include "engine/lab/data_reporters.h"
#include "engine/base/py_runtime_error.h"

#include <QTest>

#include <functional>
#include <limits>
#include <map>

Q_DECLARE_METATYPE(zemarill::ValueList)

using namespace zemarill;

namespace {

// Wraps a double as a float Value, so tests can mix it with Value::fromInt and show that both
// numeric kinds are accepted.
Value num(double v)
{
    return Value::fromFloat(v);
}

// Builds a list Value of int items; ints({}) gives an empty list, which is a cheap way to occupy a
// histogram name.
Value ints(std::initializer_list<std::int64_t> values)
{
    ValueList items;
    for (std::int64_t v : values)
        items.push_back(Value::fromInt(v));
    return Value::newList(std::move(items));
}

// Returns the message of the PyRuntimeError the statement throws, or an empty string if it returns
// normally; any other exception type propagates and fails the test.
QString failure(const std::function<void()> &statement)
{
    try {
        statement();
    } catch (const PyRuntimeError &error) {
        return error.message();
    }
    return {};
}

// Keys come back in the order entries() yields them, so comparing against a QStringList checks
// insertion order and not only membership.
QStringList keysOf(const auto &map)
{
    QStringList keys;
    for (const auto &entry : map.entries())
        keys << entry.key;
    return keys;
}

} // namespace

class TestDataCollections : public QObject {
    Q_OBJECT
private slots:
    void plotAppendsRealsInOrder()
    {
        DataCollections data;
        // An int is accepted and stored as 3.0 in the series' vector of doubles.
        recordPlot(data, {}, "b", Value::fromInt(3));
        recordPlot(data, {}, "a", num(0.5));
        recordPlot(data, {}, "b", num(-1));
        // "b" stays ahead of "a" although it was appended to after "a" was created: order follows
        // the first insertion of each name.
        QCOMPARE(keysOf(data.plotSeries), QStringList({"b", "a"}));
        QCOMPARE(*data.plotSeries.find("b"), std::vector<double>({3, -1}));
        recordPlotXY(data, {}, "xy", Value::fromInt(1), num(2.5));
        QCOMPARE(*data.plotXY.find("xy"), std::vector<PlotPoint>({{1, 2.5}}));
        // The names "2" to "19" are 18 more series, which with "b" and "a" makes 20 line series;
        // "xy" lives in plotXY and does not count here.
        for (int i = 2; i < 20; ++i)
            recordPlot(data, {}, QString::number(i), num(i));
        // A 21st new name is refused.
        QVERIFY(!failure([&] { recordPlot(data, {}, "nueva", num(0)); }).isEmpty());
        recordPlot(data, {}, "a", num(9)); // the 20 existing series still take points
        // "a" held 0.5 and now also 9, so it has 2 points.
        QCOMPARE(data.plotSeries.find("a")->size(), 2u);
    }

    // Each row carries a key into the statements map rather than the lambda itself, because a data
    // column cannot hold a lambda that captures the test's local state.
    void plotRefusesWithoutChange_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("message");
        QTest::newRow("plot of a text") << "plot-text"
                                        << "TypeError: plot(nombre, valor) necesita un número, no texto.";
        QTest::newRow("plot of a bool") << "plot-bool"
                                        << "TypeError: plot(nombre, valor) necesita un número, no un booleano.";
        QTest::newRow("plot_xy of a text") << "xy-text"
                                           << "TypeError: plot_xy(nombre, x, y) necesita que x e y sean números.";
        QTest::newRow("21st plot series")
            << "plot-21" << "RuntimeError: ya hay 20 series de plot(...) (el máximo) — evita nombres generados dentro de un ciclo.";
        QTest::newRow("21st plot_xy series")
            << "xy-21" << "RuntimeError: ya hay 20 series de plot_xy(...) (el máximo) — evita nombres generados dentro de un ciclo.";
        QTest::newRow("full plot series")
            << "plot-full" << "RuntimeError: la serie \"s0\" ya tiene 3 puntos (el máximo) — evita llamar plot(...) sin límite en un ciclo infinito.";
        QTest::newRow("full plot_xy series")
            << "xy-full" << "RuntimeError: la serie \"s0\" ya tiene 3 puntos (el máximo) — evita llamar plot_xy(...) sin límite en un ciclo infinito.";
    }
    void plotRefusesWithoutChange()
    {
        QFETCH(QString, statement);
        QFETCH(QString, message);
        // The cap of 3 points per series makes "full" reachable in a few calls; the second limit
        // plays no part in plot or plot_xy.
        const DataLimits limits{3, 5000};
        DataCollections data;
        // Fills s0 to s19 with 3 points each in both plotSeries and plotXY, so both the
        // series-count cap and the per-series cap sit exactly at their edge before the refused
        // call.
        for (int i = 0; i < 20; ++i) {
            for (int p = 0; p < 3; ++p) {
                recordPlot(data, limits, QString("s%1").arg(i), Value::fromInt(p));
                recordPlotXY(data, limits, QString("s%1").arg(i), Value::fromInt(p), Value::fromInt(p));
            }
        }
        const std::map<QString, std::function<void()>> statements{
            {"plot-text", [&] { recordPlot(data, limits, "s1", Value::fromText("1")); }},
            {"plot-bool", [&] { recordPlot(data, limits, "s1", Value::fromBool(true)); }},
            {"xy-text", [&] { recordPlotXY(data, limits, "s1", num(1), Value::fromText("y")); }},
            {"plot-21", [&] { recordPlot(data, limits, "nueva", num(1)); }},
            {"xy-21", [&] { recordPlotXY(data, limits, "nueva", num(1), num(1)); }},
            {"plot-full", [&] { recordPlot(data, limits, "s0", num(1)); }},
            {"xy-full", [&] { recordPlotXY(data, limits, "s0", num(1), num(1)); }},
        };
        // statements.at throws std::out_of_range for an unknown key, which fails the test instead
        // of letting a misspelled row pass.
        QCOMPARE(failure(statements.at(statement)), message);
        // Whatever was refused, both collections still hold 20 series, and s0 and s1 (the names
        // the refused statements target) still hold 3 points each.
        QCOMPARE(data.plotSeries.size(), 20);
        QCOMPARE(data.plotXY.size(), 20);
        QCOMPARE(data.plotSeries.find("s0")->size(), 3u);
        QCOMPARE(data.plotXY.find("s1")->size(), 3u);
    }

    void histogramStoresTheLastListWithinItsLimits()
    {
        // The histogram list cap is 3; the 2000 only bounds plot points and is not reached here.
        const DataLimits limits{2000, 3};
        DataCollections data;
        // A list of exactly 3 values is accepted, so the cap is inclusive.
        recordHistogram(data, limits, "h", ints({1, 2, 3})); // exactly the limit
        // A second call replaces the stored list instead of appending: "h" now holds only 0.5.
        recordHistogram(data, limits, "h", Value::newList({num(0.5)}));
        QCOMPARE(*data.histograms.find("h"), std::vector<double>({0.5}));

        // A tuple is refused even though it is a sequence of numbers.
        QCOMPARE(failure([&] { recordHistogram(data, limits, "h", Value::newTuple({num(1)})); }),
                 "TypeError: histogram(nombre, lista) necesita una lista, no una tupla.");
        QCOMPARE(failure([&] { recordHistogram(data, limits, "h", ints({1, 2, 3, 4})); }),
                 "RuntimeError: histogram(...) recibió una lista de 4 valores — más que el máximo de 3.");
        // A bool inside the list is refused; all items must be numbers.
        QCOMPARE(failure([&] { recordHistogram(data, limits, "h", Value::newList({num(1), Value::fromBool(false)})); }),
                 "TypeError: histogram(nombre, lista) necesita que todos los valores de la lista sean números.");
        // None of the three refusals touched the stored list.
        QCOMPARE(*data.histograms.find("h"), std::vector<double>({0.5}));

        // The names "1" to "19" plus "h" make 20 histograms; empty lists are accepted.
        for (int i = 1; i < 20; ++i)
            recordHistogram(data, limits, QString::number(i), ints({}));
        QCOMPARE(failure([&] { recordHistogram(data, limits, "otro", ints({1})); }),
                 "RuntimeError: ya hay 20 histogramas (el máximo).");
        // Replacing an existing name is still allowed at the cap, and the count stays 20.
        recordHistogram(data, limits, "h", ints({7}));
        QCOMPARE(data.histograms.size(), 20);
    }

    void monitorsKeepTheValueItselfUpToForty()
    {
        DataCollections data;
        const Value list = ints({1});
        // The monitor stores the Value that shares the list object, so pushing 2 through `list`
        // afterwards is seen through the monitor as well; sameObject checks identity, not equal
        // contents.
        recordMonitor(data, "lista", list);
        list.asList().items.push_back(Value::fromInt(2));
        QVERIFY(data.monitors.find("lista")->sameObject(list));
        // "lista" plus "1" to "39" makes 40 monitors, so a 41st name is refused.
        for (int i = 1; i < 40; ++i)
            recordMonitor(data, QString::number(i), num(i));
        QCOMPARE(failure([&] { recordMonitor(data, "41", num(0)); }), "RuntimeError: ya hay 40 monitores (el máximo).");
        // Reassigning an existing name works at the cap, replaces the value, and keeps the name in
        // its first position (checked below).
        recordMonitor(data, "lista", num(3));
        QCOMPARE(data.monitors.find("lista")->asFloat(), 3.0);
        QCOMPARE(keysOf(data.monitors).first(), "lista");
    }

    void sliderRegistersReadsAndFollowsItsRange()
    {
        DataCollections data;
        // Passes readSlider its four arguments in order: name, min, max, initial.
        const auto slider = [&](double min, double max, double initial) {
            return readSlider(data, {Value::fromText("v"), num(min), num(max), num(initial)});
        };
        // The first read registers "v" with its initial value 5 and reports a change.
        SliderReading reading = slider(0, 10, 5);
        QCOMPARE(reading.value, 5.0);
        QVERIFY(reading.changed);
        *data.sliderValues.find("v") = 7; // the learner drags it
        // With the same range the stored 7 wins, the initial 5 is ignored, and nothing is reported
        // as changed.
        reading = slider(0, 10, 5);
        QCOMPARE(reading.value, 7.0);
        QVERIFY(!reading.changed);
        // Narrowing the range to 0..5 clamps the stored 7 down to 5, reports a change, and records
        // the new range.
        reading = slider(0, 5, 5);
        QCOMPARE(reading.value, 5.0);
        QVERIFY(reading.changed);
        QCOMPARE(*data.sliderRanges.find("v"), (SliderRange{0, 5}));
        // With the range -3..-1, the stored 5 clamps to the maximum -1.
        QCOMPARE(slider(-3, -1, 0).value, -1.0);
        // A new slider whose initial -9 lies below the int minimum 2 starts at 2.
        QCOMPARE(readSlider(data, {Value::fromText("w"), Value::fromInt(2), num(4), num(-9)}).value, 2.0);
    }

    void sliderNanValueBecomesTheMinimum()
    {
        DataCollections data;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // A NaN initial value is replaced by the minimum 1.
        QCOMPARE(readSlider(data, {Value::fromText("v"), num(1), num(10), num(nan)}).value, 1.0);
        data.sliderValues.insertOrAssign("v", nan);
        // A NaN already stored is also replaced by the minimum, and the replacement is written
        // back into sliderValues.
        QCOMPARE(readSlider(data, {Value::fromText("v"), num(1), num(10), num(5)}).value, 1.0);
        QCOMPARE(*data.sliderValues.find("v"), 1.0);
    }

    void sliderRefusals_data()
    {
        QTest::addColumn<ValueList>("args");
        QTest::addColumn<QString>("message");
        const Value v = Value::fromText("v");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("three arguments")
            << ValueList{v, num(0), num(1)} << "TypeError: slider(nombre, min, max, inicial) necesita exactamente 4 argumentos.";
        QTest::newRow("five arguments") << ValueList{v, num(0), num(1), num(0), num(0)}
                                        << "TypeError: slider(nombre, min, max, inicial) necesita exactamente 4 argumentos.";
        QTest::newRow("name not a text") << ValueList{num(1), num(0), num(1), num(0)}
                                         << "TypeError: slider(nombre, ...) necesita que \"nombre\" sea un texto.";
        QTest::newRow("bool bound") << ValueList{v, Value::fromBool(false), num(1), num(0)}
                                    << "TypeError: slider(...) necesita que min/max/inicial sean números.";
        QTest::newRow("text initial") << ValueList{v, num(0), num(1), Value::fromText("0")}
                                      << "TypeError: slider(...) necesita que min/max/inicial sean números.";
        QTest::newRow("equal bounds") << ValueList{v, num(1), num(1), num(1)}
                                      << "ValueError: slider(...) necesita que max sea mayor que min.";
        QTest::newRow("NaN bound") << ValueList{v, num(nan), num(1), num(1)}
                                   << "ValueError: slider(...) necesita que max sea mayor que min.";
        // "v" is a new name, and the test has already registered 20 sliders. The other rows also
        // run with 20 sliders present yet get their own messages, so argument checks come before
        // the count cap.
        QTest::newRow("21st slider") << ValueList{v, num(0), num(1), num(0)} << "RuntimeError: ya hay 20 sliders (el máximo).";
    }
    void sliderRefusals()
    {
        QFETCH(ValueList, args);
        QFETCH(QString, message);
        DataCollections data;
        // Registers the sliders "0" to "19", each with the range 0..1 and the value 0.
        for (int i = 0; i < 20; ++i)
            readSlider(data, {Value::fromText(QString::number(i)), num(0), num(1), num(0)});
        QCOMPARE(failure([&] { readSlider(data, args); }), message);
        QCOMPARE(data.sliderValues.size(), 20);
        QCOMPARE(data.sliderRanges.size(), 20);
        // Re-reading "3" with the wider range 0..2 keeps the value 0 but still reports a change,
        // because the range itself changed.
        QVERIFY(readSlider(data, {Value::fromText("3"), num(0), num(2), num(0)}).changed); // existing ones still work
    }

    void reportersAnswerFromTheirState()
    {
        // A fixed seed keeps randint and gauss deterministic.
        RandomGenerator rng = seededGenerator(Value::fromInt(1));
        DataCollections data;
        InputState input;
        input.pressedKeys.insert("derecha");
        input.justPressedKeys.insert("espacio");
        input.mouseX = -12.5;
        input.mouseY = 40;
        input.mouseDown = true;
        input.mouseClicked = true;
        // The context holds the generator, the tick count 7, a 60 ms duration, the collections and
        // the input state; turtle_speed answers 0.06 from the 60 ms, that is, in seconds.
        ReporterContext context{rng, 7, std::chrono::milliseconds(60), data, input};
        const auto ask = [&](QStringView name, ValueList args = {}) {
            return answerDataReporter(dataReporterOf(name), args, context);
        };
        QCOMPARE(ask(u"ticks").asInt(), 7);
        QCOMPARE(ask(u"turtle_speed").asFloat(), 0.06);
        // Key names match regardless of case: "Derecha" finds the pressed "derecha".
        QVERIFY(ask(u"key_pressed", {Value::fromText("Derecha")}).asBool());
        QVERIFY(!ask(u"key_pressed", {Value::fromText("izquierda")}).asBool());
        // The first just-pressed read consumes the key, so the second read of the same key is
        // false whatever its case.
        QVERIFY(ask(u"key_just_pressed", {Value::fromText("ESPACIO")}).asBool());
        QVERIFY(!ask(u"key_just_pressed", {Value::fromText("espacio")}).asBool());
        QCOMPARE(ask(u"mouse_x").asFloat(), -12.5);
        QCOMPARE(ask(u"mouse_y").asFloat(), 40.0);
        // mouse_down is not consumed by reading it, while mouse_clicked is true only on the first
        // read.
        QVERIFY(ask(u"mouse_down").asBool());
        QVERIFY(ask(u"mouse_down").asBool());
        QVERIFY(ask(u"mouse_clicked").asBool());
        QVERIFY(!ask(u"mouse_clicked").asBool());
        // With both ends equal to 5, randint can only answer 5.
        QCOMPARE(ask(u"randint", {Value::fromInt(5), Value::fromInt(5)}).asInt(), 5);
        QVERIFY(ask(u"gauss", {Value::fromInt(0), Value::fromInt(1)}).isFloat());
        // None of the reporters above mark the data as changed; registering the slider does.
        QVERIFY(!context.dataChanged);
        QCOMPARE(ask(u"slider", {Value::fromText("v"), num(0), num(10), num(5)}).asFloat(), 5.0);
        QVERIFY(context.dataChanged);
        // The reporter lookup matches "Turtle" to DataReporter::turtle, and an unknown name gives
        // DataReporter::none.
        QCOMPARE(dataReporterOf(u"Turtle"), DataReporter::turtle);
        QCOMPARE(dataReporterOf(u"aleatorio"), DataReporter::none);
    }

    void reporterRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<ValueList>("args");
        QTest::addColumn<QString>("message");
        const Value one = Value::fromInt(1);
        QTest::newRow("random with an argument") << "random" << ValueList{one} << "TypeError: random() no recibe argumentos.";
        QTest::newRow("ticks with an argument") << "ticks" << ValueList{one} << "TypeError: ticks() no recibe argumentos.";
        QTest::newRow("mouse_clicked with an argument")
            << "mouse_clicked" << ValueList{one} << "TypeError: mouse_clicked() no recibe argumentos.";
        QTest::newRow("randint with one") << "randint" << ValueList{one} << "TypeError: randint(a, b) necesita exactamente 2 números.";
        QTest::newRow("gauss with three")
            << "gauss" << ValueList{one, one, one} << "TypeError: gauss(media, desvío) necesita exactamente 2 números.";
        QTest::newRow("key_pressed of a number")
            << "key_pressed" << ValueList{one} << "TypeError: key_pressed(...) necesita un texto, ej. key_pressed(\"derecha\").";
        // No argument at all is refused with the same message as a non-text argument.
        QTest::newRow("key_just_pressed without a key")
            << "key_just_pressed" << ValueList{}
            << "TypeError: key_just_pressed(...) necesita un texto, ej. key_just_pressed(\"espacio\").";
    }
    void reporterRefusals()
    {
        QFETCH(QString, name);
        QFETCH(ValueList, args);
        QFETCH(QString, message);
        RandomGenerator rng = seededGenerator(Value::fromInt(1));
        DataCollections data;
        InputState input;
        // mouseClicked starts true, so the check after the refused call can show that a refusal
        // does not consume the click.
        input.mouseClicked = true;
        ReporterContext context{rng, 0, {}, data, input};
        QCOMPARE(failure([&] { answerDataReporter(dataReporterOf(name), args, context); }), message);
        QVERIFY(input.mouseClicked); // a refused read consumes nothing
    }
};

QTEST_GUILESS_MAIN(TestDataCollections)
#include "test_data_collections.moc"
