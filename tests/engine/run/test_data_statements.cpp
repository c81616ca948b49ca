/*
 * Runs small programs through MiniPython and checks what its data, timing, input and sound
 * built-ins leave behind. Run gives the interpreter shared DataCollections and InputState objects,
 * small limits of three points per series and four values per histogram, and callbacks that count
 * data changes and record notes. After runEnded, takeOutcome copies the failure text and whether
 * it was unexpected, and summaryOf renders the collected data as text to compare. Other tests hold
 * a run on a key, a note or a long wait, then release or cancel it from outside.
 */
#include "engine/run/mini_python.h"
#include "engine/run/run_failure.h"
#include "engine/values/value_ops.h"
#include "support/program_from_lines.h"

#include <QSignalSpy>
#include <QTest>

using namespace zemarill;
using zemarill::testing::program;
using namespace std::chrono_literals;

namespace {

// One line per series, histogram, monitor, slider and note, in the panel's order.
QString summaryOf(const DataCollections &data, const QStringList &notes)
{
    // Series come first, then xy points, histograms, monitors and sliders, each in the order
    // entries() yields them, with the notes last. A run that stored nothing gives an empty string,
    // which is what the rows with only an error expect.
    QStringList lines;
    // Numbers go through formatFloat, so whole reals show as 1.0 rather than 1, as in "plot a:
    // 1.0, -3.0".
    const auto joined = [](const std::vector<double> &values) {
        QStringList texts;
        for (double v : values)
            texts << formatFloat(v);
        return texts.join(", ");
    };
    for (const auto &[name, values] : data.plotSeries.entries())
        lines << "plot " + name + ": " + joined(values);
    for (const auto &[name, points] : data.plotXY.entries()) {
        QStringList texts;
        for (const PlotPoint &p : points)
            texts << "(" + formatFloat(p.x) + ", " + formatFloat(p.y) + ")";
        lines << "xy " + name + ": " + texts.join(", ");
    }
    for (const auto &[name, values] : data.histograms.entries())
        lines << "hist " + name + ": " + joined(values);
    for (const auto &[name, value] : data.monitors.entries())
        lines << "monitor " + name + " = " + stringify(value);
    for (const auto &[name, value] : data.sliderValues.entries()) {
        // Relies on every slider value having a range stored under the same name.
        const SliderRange range = *data.sliderRanges.find(name);
        lines << "slider " + name + " = " + formatFloat(value) + " in [" + formatFloat(range.min) + ", "
                + formatFloat(range.max) + "]";
    }
    return (lines + notes).join("\n");
}

struct Run {
    // Both objects are shared with the interpreter through the options, so the test can set input
    // and read results from outside while a run is going.
    std::shared_ptr<DataCollections> data = std::make_shared<DataCollections>();
    std::shared_ptr<InputState> input = std::make_shared<InputState>();
    QStringList notes;
    int dataChanges = 0;
    QString error;
    bool unexpected = false;
    bool cancelled = false;

    MiniPython::Options options()
    {
        MiniPython::Options options;
        options.data = data;
        options.input = input;
        // These are the limits that the error rows trace: a series stops at 3 points, and a
        // histogram takes at most 4 values.
        options.dataLimits = {3, 4};
        // turtle_speed() reports this delay in seconds, so 60 ms shows as 0.06 in the random row.
        options.stepDelay = 60ms;
        options.onDataChanged = [this] { ++dataChanges; };
        // Records the frequency to two decimals and the duration. It returns an empty completion
        // signal, and the note rows show that the program then goes on without waiting.
        options.onPlayNote = [this](double hz, double seconds) {
            notes << "note " + QString::number(hz, 'f', 2) + " " + formatFloat(seconds);
            return std::shared_ptr<CompletionSignal>();
        };
        return options;
    }

    void takeOutcome(const MiniPython &interpreter)
    {
        cancelled = interpreter.wasCancelled();
        // Only an error that describeRunError can describe sets these fields; a clean run leaves
        // error empty and unexpected false.
        if (const std::optional<RunFailure> failure = describeRunError(interpreter.error())) {
            error = failure->message;
            unexpected = failure->unexpected;
        }
    }

    void runToEnd(const QStringList &lines)
    {
        MiniPython interpreter(options());
        QSignalSpy ended(&interpreter, &MiniPython::runEnded);
        interpreter.run(program(lines));
        // QVERIFY inside this helper only returns from the helper, so the calling test still goes
        // on to compare the fields.
        QVERIFY(ended.wait(20000));
        takeOutcome(interpreter);
    }
};

} // namespace

class TestDataStatements : public QObject {
    Q_OBJECT
private slots:
    void programs_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("error");

        // Each row gives the program lines, the expected summary and the expected error. A row
        // that fails still lists the data stored before the failure. Series are named by the text
        // of their first argument, so 1 + 1 names the series "2".
        QTest::newRow("plot takes numbers as reals, named by their text")
            << QStringList{"plot({0}, {1}) | 'a' | 1", "plot({0}, {1}) | 1 + 1 | 2.5", "plot({0}, {1}) | 'a' | -3"}
            << "plot a: 1.0, -3.0\nplot 2: 2.5" << "";
        QTest::newRow("plot of a bool fails")
            << QStringList{"plot({0}, {1}) | 'a' | 1", "plot({0}, {1}) | 'a' | True"} << "plot a: 1.0"
            << "TypeError: plot(nombre, valor) necesita un número, no un booleano.";
        // With the limit of 3, the loop over range(5) stores 0, 1 and 2, then fails on the fourth
        // point.
        QTest::newRow("a full series rejects the next point")
            << QStringList{"for {0} in range({1}): | i | 5", "  plot({0}, {1}) | 'pasos' | i"} << "plot pasos: 0.0, 1.0, 2.0"
            << "RuntimeError: la serie \"pasos\" ya tiene 3 puntos (el máximo) — evita llamar plot(...) sin límite en un ciclo infinito.";
        QTest::newRow("plot_xy") << QStringList{"plot_xy({0}, {1}, {2}) | 'p' | 1 | 2.5", "plot_xy({0}, {1}, {2}) | 'p' | -1 | 0"}
                                 << "xy p: (1.0, 2.5), (-1.0, 0.0)" << "";
        QTest::newRow("plot_xy of a text") << QStringList{"plot_xy({0}, {1}, {2}) | 'p' | 1 | 'y'"} << ""
                                           << "TypeError: plot_xy(nombre, x, y) necesita que x e y sean números.";
        // A later histogram call replaces the whole list. A call over the limit of 4 leaves the
        // old list in place.
        QTest::newRow("histogram replaces its list")
            << QStringList{"histogram({0}, {1}) | 'h' | [1, 2, 3, 4]", "histogram({0}, {1}) | 'h' | [0.5]"}
            << "hist h: 0.5" << "";
        QTest::newRow("histogram over its limit changes nothing")
            << QStringList{"histogram({0}, {1}) | 'h' | [1]", "histogram({0}, {1}) | 'h' | list(range(5))"} << "hist h: 1.0"
            << "RuntimeError: histogram(...) recibió una lista de 5 valores — más que el máximo de 4.";
        QTest::newRow("histogram of a tuple") << QStringList{"histogram({0}, {1}) | 'h' | (1, 2)"} << ""
                                              << "TypeError: histogram(nombre, lista) necesita una lista, no una tupla.";
        // The monitor keeps the list itself, so an append made after the call shows in the
        // summary. A second call on the same name replaces its value.
        QTest::newRow("a monitor shows the list's later contents")
            << QStringList{"{0} = [{1}] | xs | 1", "monitor({0}, {1}) | 'xs' | xs", "{0}.append({1}) | xs | 2",
                           "monitor({0}, {1}) | 'n' | 1", "monitor({0}, {1}) | 'n' | 'dos'"}
            << "monitor xs = [1, 2]\nmonitor n = dos" << "";
        // Reseeding with the same number gives the same three values, and a[0] != a[1] rules out a
        // sequence that only repeats one value.
        QTest::newRow("random_seed repeats the sequence")
            << QStringList{"random_seed({0}) | 3", "{0} = {1} | a | [random(), random(), random()]",
                           "random_seed({0}) | 3", "{0} = {1} | b | [random(), random(), random()]",
                           "monitor({0}, {1}) | 'igual' | a == b and a[0] != a[1]"}
            << "monitor igual = True" << "";
        QTest::newRow("random_seed of a real")
            << QStringList{"random_seed({0}) | 3.0"} << "" << "TypeError: random_seed(x) necesita un número entero.";
        QTest::newRow("ticks count tick() blocks")
            << QStringList{"monitor({0}, {1}) | 'antes' | ticks()", "tick()", "tick()", "monitor({0}, {1}) | 't' | ticks()"}
            << "monitor antes = 0\nmonitor t = 2" << "";
        QTest::newRow("randint and gauss")
            << QStringList{"monitor({0}, {1}) | 'r' | randint(5, 5)", "monitor({0}, {1}) | 'g' | gauss(2, 0)"}
            << "monitor r = 5\nmonitor g = 2.0" << "";
        QTest::newRow("randint with b below a") << QStringList{"{0} | randint(6, 5)"} << ""
                                                << "ValueError: randint(a, b) necesita que b sea mayor o igual que a.";
        // Even with a user function named random defined, random() returns a value below 1 rather
        // than 99, so the built-in is found first.
        QTest::newRow("a user function named random is never reached")
            << QStringList{"def {0}({1}): | random", "  return {0} | 99", "monitor({0}, {1}) | 'r' | random() < 1",
                           "monitor({0}, {1}) | 'v' | turtle_speed()"}
            << "monitor r = True\nmonitor v = 0.06" << "";
        // The first call registers v with the value 5. A later call with the same range keeps the
        // current value, and a narrower range clamps it to the new maximum of 4.
        QTest::newRow("slider registers, reads and follows its range")
            << QStringList{"monitor({0}, {1}) | 'a' | slider('v', 0, 10, 5)", "monitor({0}, {1}) | 'b' | slider('v', 0, 10, 1)",
                           "monitor({0}, {1}) | 'c' | slider('v', 0, 4, 1)"}
            << "monitor a = 5.0\nmonitor b = 5.0\nmonitor c = 4.0\nslider v = 4.0 in [0.0, 4.0]" << "";
        // A NaN start falls back to the minimum of the range.
        QTest::newRow("slider with a NaN initial value starts at its minimum")
            << QStringList{"{0} | slider('v', 1, 3, float('NaN'))"} << "slider v = 1.0 in [1.0, 3.0]" << "";
        QTest::newRow("slider with three arguments")
            << QStringList{"{0} | slider('v', 0, 10)"} << ""
            << "TypeError: slider(nombre, min, max, inicial) necesita exactamente 4 argumentos.";
        QTest::newRow("wait 0") << QStringList{"wait({0}) | 0", "monitor({0}, {1}) | 'fin' | 1"} << "monitor fin = 1" << "";
        QTest::newRow("wait -1") << QStringList{"wait({0}) | -1"} << ""
                                 << "ValueError: wait(...) necesita un número mayor o igual que 0.";
        QTest::newRow("wait NaN") << QStringList{"wait({0}) | float('NaN')"} << ""
                                  << "ValueError: wait(...) necesita un número mayor o igual que 0.";
        QTest::newRow("wait of a text") << QStringList{"wait({0}) | '1'"} << ""
                                        << "TypeError: wait(...) necesita un número, no texto.";
        // 'la4' gives 440.00 Hz and 'LA#4' gives 466.16 Hz, so note names match in either case,
        // and 'silencio' is passed on as 0 Hz.
        QTest::newRow("notes go to onPlayNote")
            << QStringList{"play_note({0}, {1}) | 'la4' | 0.5", "play_note({0}, {1}) | 'LA#4' | 1",
                           "play_note({0}, {1}) | 'silencio' | 0.25"}
            << "note 440.00 0.5\nnote 466.16 1.0\nnote 0.00 0.25" << "";
        QTest::newRow("a note of octave 9") << QStringList{"play_note({0}, {1}) | 'do9' | 1"} << ""
                                            << "ValueError: play_note(...) necesita una octava entre 0 y 8, no 9.";
        // 'xx' is not a valid note, yet the zero duration is what gets reported, so the duration
        // is checked first.
        QTest::newRow("the duration is checked before the note")
            << QStringList{"play_note({0}, {1}) | 'xx' | 0"} << ""
            << "ValueError: play_note(...) necesita una duración mayor que 0.";
        QTest::newRow("a NaN note duration") << QStringList{"play_note({0}, {1}) | 'do4' | float('NaN')"} << ""
                                             << "ValueError: play_note(...) necesita una duración mayor que 0.";
        QTest::newRow("a note that is not a text")
            << QStringList{"play_note({0}, {1}) | 5 | 1"} << ""
            << "TypeError: play_note(nota, duración) necesita un texto de nota, no un número.";
    }
    void programs()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, summary);
        QFETCH(QString, error);
        Run run;
        run.runToEnd(lines);
        QCOMPARE(run.error, error);
        // No row may end in an unexpected error, including the rows that do expect an error.
        QVERIFY(!run.unexpected);
        QCOMPARE(summaryOf(*run.data, run.notes), summary);
    }

    void worldReportersMakeTurtlesAndGrids_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("turtles");
        QTest::addColumn<int>("grids");
        QTest::addColumn<QString>("error");
        // Two Turtle() calls add two turtles, and two Patches calls add two grids, with or without
        // the mode argument.
        QTest::newRow("a turtle in an expression") << "{0} = {1} | t | [Turtle(), Turtle()]" << 2 << 0 << "";
        QTest::newRow("a grid with and without mode") << "{0} = {1} | g | (Patches(2, 3), Patches(1, 1, 'wall'))" << 0 << 2 << "";
        QTest::newRow("Turtle with an argument") << "{0} = {1} | t | Turtle(1)" << 0 << 0
                                                 << "TypeError: Turtle() no recibe argumentos.";
        QTest::newRow("Patches with one argument")
            << "{0} = {1} | g | Patches(2)" << 0 << 0
            << "TypeError: Patches(filas, columnas) o Patches(filas, columnas, modo) necesita 2 o 3 argumentos.";
    }
    void worldReportersMakeTurtlesAndGrids()
    {
        QFETCH(QString, line);
        QFETCH(int, turtles);
        QFETCH(int, grids);
        QFETCH(QString, error);
        Run run;
        // The options are kept in a local so that turtles and patchGrids can be read after the
        // run. This works only because the interpreter fills the same objects these fields point
        // to.
        MiniPython::Options options = run.options();
        MiniPython interpreter(options);
        QSignalSpy ended(&interpreter, &MiniPython::runEnded);
        interpreter.run(program({line}));
        QVERIFY(ended.wait(5000));
        run.takeOutcome(interpreter);
        QCOMPARE(run.error, error);
        QCOMPARE(int(options.turtles->size()), turtles);
        QCOMPARE(int(options.patchGrids->size()), grids);
    }

    void absurdDurationsAreUnexpectedErrors_data()
    {
        QTest::addColumn<QString>("line");
        // Durations too long to wait for end the run with an unexpected error, and no note reaches
        // onPlayNote.
        QTest::newRow("infinite wait") << "wait({0}) | float('Infinity')";
        QTest::newRow("wait of years") << "wait({0}) | 10 ** 12";
        QTest::newRow("infinite note") << "play_note({0}, {1}) | 'do4' | float('Infinity')";
    }
    void absurdDurationsAreUnexpectedErrors()
    {
        QFETCH(QString, line);
        Run run;
        run.runToEnd({line});
        QVERIFY2(run.unexpected, qPrintable(run.error));
        QVERIFY(run.notes.isEmpty());
    }

    // Only the plot, the monitor, the new slider and the slider's new range store something. The
    // repeated slider call, tick(), random_seed and the failed plot of a text store nothing, so 4
    // changes fire.
    void dataChangesFireOnlyWhenSomethingWasStored()
    {
        Run run;
        run.runToEnd({"plot({0}, {1}) | 'a' | 1", "monitor({0}, {1}) | 'm' | 1", "{0} | slider('v', 0, 1, 0)",
                      "{0} | slider('v', 0, 1, 0)", "tick()", "random_seed({0}) | 1", "{0} | slider('v', 0, 2, 0)",
                      "plot({0}, {1}) | 'a' | 'x'"});
        QCOMPARE(run.dataChanges, 4); // plot, monitor, the new slider and its new range; not the failed plot
    }

    void inputReportersReadTheSharedState()
    {
        Run run;
        // The shared state holds "derecha", yet key_pressed('Derecha') matches it, so key names
        // match in either case.
        run.input->pressedKeys.insert("derecha");
        run.input->justPressedKeys.insert("espacio");
        run.input->mouseX = -12.5;
        run.input->mouseY = 40;
        run.input->mouseDown = true;
        run.input->mouseClicked = true;
        run.runToEnd({"monitor({0}, {1}) | 'derecha' | key_pressed('Derecha')",
                      "monitor({0}, {1}) | 'espacio' | [key_just_pressed('espacio'), key_just_pressed('espacio')]",
                      "monitor({0}, {1}) | 'clic' | [mouse_clicked(), mouse_clicked()]",
                      "monitor({0}, {1}) | 'raton' | (mouse_x(), mouse_y(), mouse_down(), mouse_down())"});
        QCOMPARE(run.error, QString());
        // key_just_pressed and mouse_clicked give True once and then False, while key_pressed and
        // mouse_down keep their value on every read.
        QCOMPARE(summaryOf(*run.data, {}), "monitor derecha = True\nmonitor espacio = [True, False]\n"
                                           "monitor clic = [True, False]\nmonitor raton = (-12.5, 40.0, True, True)");
        // The run uses up the just-pressed keys and the click in the shared state.
        QVERIFY(run.input->justPressedKeys.isEmpty());
        QVERIFY(!run.input->mouseClicked);
    }

    void aKeyPressedDuringTheRunIsSeen()
    {
        Run run;
        MiniPython interpreter(run.options());
        QSignalSpy ended(&interpreter, &MiniPython::runEnded);
        interpreter.run(program({"while {0}: | not key_just_pressed('enter')", "  wait({0}) | 0.001",
                                 "monitor({0}, {1}) | 'fin' | ticks()"}));
        QTest::qWait(20); // time to end, had it not waited
        QVERIFY(ended.isEmpty());
        run.input->justPressedKeys.insert("enter"); // as the canvas does between the interpreter's steps
        QVERIFY(ended.wait(5000));
        run.takeOutcome(interpreter);
        QCOMPARE(run.error, QString());
        // ticks() is 0 because the loop only waits and never calls tick().
        QCOMPARE(summaryOf(*run.data, {}), "monitor fin = 0");
    }

    void aNoteHoldsTheProgramUntilItIsPlayed()
    {
        Run run;
        auto played = std::make_shared<CompletionSignal>();
        MiniPython::Options options = run.options();
        // Every note returns the same signal, which stays pending until complete() is called
        // below.
        options.onPlayNote = [played](double, double) { return played; };
        MiniPython interpreter(options);
        QSignalSpy ended(&interpreter, &MiniPython::runEnded);
        interpreter.run(program({"play_note({0}, {1}) | 'do4' | 1", "monitor({0}, {1}) | 'fin' | 1"}));
        QTest::qWait(20); // time to end, had it not waited
        QVERIFY(ended.isEmpty());
        // While the note was pending, no later line ran.
        QVERIFY(run.data->monitors.isEmpty());
        played->complete();
        QVERIFY(ended.wait(5000));
        run.takeOutcome(interpreter);
        QCOMPARE(summaryOf(*run.data, {}), "monitor fin = 1");
    }

    void cancelWakesWaitsAtOnce_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("a long wait") << "wait({0}) | 100000";
        QTest::newRow("a note that never ends") << "play_note({0}, {1}) | 'do4' | 100000";
    }
    void cancelWakesWaitsAtOnce()
    {
        QFETCH(QString, line);
        Run run;
        MiniPython::Options options = run.options();
        // The signal is never completed, so the note row can only end through cancel.
        const auto never = std::make_shared<CompletionSignal>();
        options.onPlayNote = [never](double, double) { return never; };
        MiniPython interpreter(options);
        QSignalSpy ended(&interpreter, &MiniPython::runEnded);
        interpreter.run(program({line, "monitor({0}, {1}) | 'fin' | 1"}));
        QTest::qWait(20); // time to end, had it not waited
        QVERIFY(ended.isEmpty());
        interpreter.cancel();
        QVERIFY(ended.wait(5000)); // far less than the wait: the cancel woke it
        run.takeOutcome(interpreter);
        // A cancelled run reports no error and never reaches the monitor line.
        QVERIFY(run.cancelled);
        QCOMPARE(run.error, QString());
        QVERIFY(run.data->monitors.isEmpty());
    }

    void ticksRestartWithEachRunAndTheSeedOutlivesIt()
    {
        Run run;
        MiniPython interpreter(run.options());
        QSignalSpy ended(&interpreter, &MiniPython::runEnded);
        // The first run stores a tick count of 1 and the first random number after a seed of 9.
        interpreter.run(program({"tick()", "random_seed({0}) | 9", "monitor({0}, {1}) | 'primero' | (ticks(), random())"}));
        // The spy keeps every emission, so the second wait below waits for the second runEnded.
        QVERIFY(ended.wait(5000));
        // The same interpreter and the same shared data run a second program. Both monitors are
        // read afterwards, so data from the first run remains. Ticks start again from 0, and
        // reseeding with 9 gives the same first random value.
        interpreter.run(program({"random_seed({0}) | 9", "{0} = {1} | r | random()",
                                 "monitor({0}, {1}) | 'segundo' | (ticks(), r)"}));
        QVERIFY(ended.wait(5000));
        const PyTuple &first = run.data->monitors.find("primero")->asTuple();
        const PyTuple &second = run.data->monitors.find("segundo")->asTuple();
        QCOMPARE(first.items[0].asInt(), 1);
        QCOMPARE(second.items[0].asInt(), 0);
        QCOMPARE(second.items[1].asFloat(), first.items[1].asFloat());
    }
};

QTEST_GUILESS_MAIN(TestDataStatements)
#include "test_data_statements.moc"
