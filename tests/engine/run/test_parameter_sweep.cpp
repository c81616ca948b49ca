/*
 * Tests the parameter sweep, which runs one program for each swept slider value and each
 * repetition and gives one row per run it keeps. The planner is checked directly on its run counts
 * and refusals. Every other case starts a sweep through runSweep, which records each signal in a
 * SweepOutcome inside a local event loop until finished arrives or 20 seconds pass. rowText turns
 * rows into text so whole sweeps can be compared as string lists. The cases cover isolation
 * between runs, slider clamping, failing and endless runs, cancels, stop callbacks, an owner that
 * goes away, and a free interpreter running alongside.
 */
#include "engine/run/parameter_sweep.h"
#include "engine/run/sweep_plan.h"
#include "engine/values/value_ops.h"
#include "support/program_from_lines.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <limits>

using namespace zemarill;
using zemarill::testing::program;

namespace {

// Everything one sweep reported, filled by runSweep's slots; finished is set only by the finished
// signal, so a timeout leaves it false.
struct SweepOutcome {
    QStringList rows; // "value repetition ok|fail monitors"
    // One "done/total" entry per progress signal, in arrival order.
    QStringList progress;
    // The refused message, which stays empty when the plan was accepted.
    QString refusal;
    // Counts interpreterStarted signals, so it is also the number of the run that just started.
    int interpreters = 0;
    bool finished = false;
};

// Builds text such as "5.0 2 ok doble=10.0": the swept value, the repetition, ok or fail, then the
// monitors as name=value joined by commas; with no monitors the text ends in a space after the
// status.
QString rowText(const ExperimentRow &row)
{
    QStringList monitors;
    for (const auto &[name, value] : row.monitors.entries())
        monitors << name + "=" + stringify(value);
    return formatFloat(row.value) + " " + QString::number(row.repetition) + (row.ok ? " ok " : " fail ")
        + monitors.join(",");
}

// Every test sweeps slider "n" from 0 to 10; with 3 values the runs take 0, 5 and 10, as the
// expected rows show.
SweepRequest request(const QStringList &lines, qint64 values, qint64 repetitions)
{
    SweepRequest r;
    r.program = program(lines);
    r.sliderName = "n";
    r.lowest = 0;
    r.highest = 10;
    r.valueCount = values;
    r.repetitions = repetitions;
    // A low step limit, so a loop that never ends fails quickly; runsBesideAFreeRun raises it.
    r.maxSteps = 1000;
    return r;
}

// Runs the sweep to its end; onInterpreter gets each run's number (from 1) and interpreter.
SweepOutcome runSweep(SweepRequest r, const std::function<void(int, MiniPython *, ParameterSweep *)> &onInterpreter = {})
{
    SweepOutcome outcome;
    // Held through QPointer because the sweep deletes itself once it is done, as
    // goesOnWhenItsOwnerStopsListening checks.
    const QPointer<ParameterSweep> sweep = runParameterSweep(std::move(r));
    QEventLoop loop;
    // The loop is the context of each connection, so these slots stop being called once the loop
    // is destroyed at return; outcome is captured by reference.
    QObject::connect(sweep, &ParameterSweep::interpreterStarted, &loop, [&](MiniPython *interpreter) {
        ++outcome.interpreters;
        if (onInterpreter)
            onInterpreter(outcome.interpreters, interpreter, sweep.data());
    });
    QObject::connect(sweep, &ParameterSweep::progress, &loop, [&](qint64 done, qint64 total) {
        outcome.progress << QString("%1/%2").arg(done).arg(total);
    });
    QObject::connect(sweep, &ParameterSweep::refused, &loop, [&](const QString &message) { outcome.refusal = message; });
    QObject::connect(sweep, &ParameterSweep::finished, &loop, [&](const std::vector<ExperimentRow> &rows) {
        for (const ExperimentRow &row : rows)
            outcome.rows << rowText(row);
        outcome.finished = true;
        loop.quit();
    });
    // A guard so that a sweep that never finishes ends the test with finished still false instead
    // of hanging it.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    return outcome;
}

// Sets v from slider 'n' and monitors twice its value as 'doble', so the row for value 5 shows
// doble=10.0.
const QStringList doubling{"{0} = {1} | v | slider('n', 0, 10, 3)", "monitor({0}, {1}) | 'doble' | v * 2"};

} // namespace

class TestParameterSweep : public QObject {
    Q_OBJECT
private slots:
    void planCountsItsRuns_data()
    {
        QTest::addColumn<qint64>("values");
        QTest::addColumn<qint64>("repetitions");
        QTest::addColumn<qint64>("total");
        QTest::newRow("5 x 3") << qint64(5) << qint64(3) << qint64(15);
        QTest::newRow("one value") << qint64(1) << qint64(4) << qint64(4);
        // Zero or negative value counts are treated as one value, while zero or negative
        // repetitions give a plan of 0 runs.
        QTest::newRow("no value counts one") << qint64(0) << qint64(4) << qint64(4);
        QTest::newRow("negative values count one") << qint64(-3) << qint64(2) << qint64(2);
        QTest::newRow("no repetition") << qint64(5) << qint64(0) << qint64(0);
        QTest::newRow("negative repetitions") << qint64(5) << qint64(-1) << qint64(0);
        // 1000 × 100 = 100000 reaches the maximum exactly and is still accepted.
        QTest::newRow("exactly the most") << qint64(1000) << qint64(100) << qint64(100'000);
    }
    void planCountsItsRuns()
    {
        QFETCH(qint64, values);
        QFETCH(qint64, repetitions);
        QFETCH(qint64, total);
        const auto plan = planSweep(values, 0, 10, repetitions);
        QVERIFY(std::holds_alternative<SweepPlan>(plan));
        QCOMPARE(std::get<SweepPlan>(plan).total(), total);
    }

    void planRefusesTooManyRuns_data()
    {
        QTest::addColumn<qint64>("values");
        QTest::addColumn<qint64>("repetitions");
        QTest::addColumn<QString>("message");
        QTest::newRow("one run too many")
            << qint64(100'001) << qint64(1)
            << "El experimento tendría 100001 corridas, más que el máximo de 100000. Usa menos valores o menos repeticiones.";
        QTest::newRow("product over the most")
            << qint64(2) << qint64(50'001)
            << "El experimento tendría 100002 corridas, más que el máximo de 100000. Usa menos valores o menos repeticiones.";
        // The product overflows qint64, so the message says "demasiadas" instead of giving a
        // number.
        QTest::newRow("product past 64 bits")
            << std::numeric_limits<qint64>::max() << qint64(3)
            << "El experimento tendría demasiadas corridas, más que el máximo de 100000. Usa menos valores o menos repeticiones.";
    }
    void planRefusesTooManyRuns()
    {
        QFETCH(qint64, values);
        QFETCH(qint64, repetitions);
        QFETCH(QString, message);
        // The range 0 to 1 plays no part in a refusal; only the product of values and repetitions
        // does.
        const auto plan = planSweep(values, 0, 1, repetitions);
        QVERIFY(std::holds_alternative<QString>(plan));
        QCOMPARE(std::get<QString>(plan), message);
    }

    // A row keeps the values its run left in the monitors, those that hold themselves whole, after
    // the run's interpreter and everything else the run made are gone.
    void rowsKeepTheirMonitorsCycles()
    {
        // With 2 values the runs take the range ends, 0 and 10; stringify shows the
        // self-references as [...] and {...}.
        const SweepOutcome outcome =
            runSweep(request({"{0} = {1} | v | slider('n', 0, 10, 3)", "{0} = [{1}] | l | v", "{0}.append({1}) | l | l",
                              "{0} = {1} | d | {'l': l}", "{0}[{1}] = {2} | d | 'd' | d", "monitor({0}, {1}) | 'l' | l",
                              "monitor({0}, {1}) | 'd' | d"},
                             2, 1));
        QCOMPARE(outcome.rows, (QStringList{"0.0 1 ok l=[0.0, [...]],d={'l': [0.0, [...]], 'd': {...}}",
                                            "10.0 1 ok l=[10.0, [...]],d={'l': [10.0, [...]], 'd': {...}}"}));
    }

    void eachValueRunsInItsOwnInterpreter()
    {
        // The append to the unbound 'historia' fails every run after 'doble' was already
        // monitored, so each failing row still shows doble.
        const SweepOutcome outcome = runSweep(request(
            doubling + QStringList{"{0}.append({1}) | historia | v", "monitor({0}, {1}) | 'historia' | historia"}, 3, 2));
        QVERIFY(outcome.finished);
        // "historia" is unbound in every run: nothing of one run reaches the next
        QCOMPARE(outcome.rows, QStringList({"0.0 1 fail doble=0.0", "0.0 2 fail doble=0.0", "5.0 1 fail doble=10.0",
                                            "5.0 2 fail doble=10.0", "10.0 1 fail doble=20.0", "10.0 2 fail doble=20.0"}));
        // Six rows ordered by value, then by repetition, with one progress report and one
        // interpreter per run.
        const SweepOutcome clean = runSweep(request(doubling, 3, 2));
        QCOMPARE(clean.rows, QStringList({"0.0 1 ok doble=0.0", "0.0 2 ok doble=0.0", "5.0 1 ok doble=10.0",
                                          "5.0 2 ok doble=10.0", "10.0 1 ok doble=20.0", "10.0 2 ok doble=20.0"}));
        QCOMPARE(clean.progress, QStringList({"1/6", "2/6", "3/6", "4/6", "5/6", "6/6"}));
        QCOMPARE(clean.interpreters, 6);
    }

    void programSliderRangeClampsTheSweptValue()
    {
        // The program's slider 'n' spans 0 to 4, so the swept 5 and 10 are clamped to 4; slider
        // 'm' is not swept and keeps its 1.5.
        const SweepOutcome outcome = runSweep(request({"monitor({0}, {1}) | 'v' | slider('n', 0, 4, 0)",
                                                       "monitor({0}, {1}) | 'otro' | slider('m', 1, 2, 1.5)"},
                                                      3, 1));
        QCOMPARE(outcome.rows, QStringList({"0.0 1 ok v=0.0,otro=1.5", "5.0 1 ok v=4.0,otro=1.5", "10.0 1 ok v=4.0,otro=1.5"}));
    }

    void aFailingRunKeepsWhatItMonitoredAndTheSweepGoesOn()
    {
        const SweepOutcome outcome = runSweep(request({"{0} = {1} | v | slider('n', 0, 10, 0)", "monitor({0}, {1}) | 'v' | v",
                                                       "monitor({0}, {1}) | 'x' | 10 / (v - 5)"},
                                                      3, 1));
        // At 0, x = 10 / (0 - 5) = -2.0; at 5 the division by zero fails the run, which keeps v
        // but never reaches x.
        QCOMPARE(outcome.rows, QStringList({"0.0 1 ok v=0.0,x=-2.0", "5.0 1 fail v=5.0", "10.0 1 ok v=10.0,x=2.0"}));
        // One value and two repetitions: both runs hit the step limit of 1000 and leave no
        // monitors.
        const SweepOutcome endless = runSweep(request({"while {0}: | True", "  tick()"}, 1, 2));
        QCOMPARE(endless.rows, QStringList({"0.0 1 fail ", "0.0 2 fail "})); // the step limit
    }

    void cancellingEndsTheSweepWithoutTheCancelledRun_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("lines");
        // The 4th run's interpreter is cancelled the moment it starts, before its short wait ends.
        QTest::newRow("the interpreter cancelled as it starts") << "interpreter" << QStringList{"wait({0}) | 0.001"};
        // Only the run whose slider exceeds 7 waits, and it waits long enough that the sweep's
        // cancel, 10 ms after that run starts, lands mid-run.
        QTest::newRow("the sweep cancelled during its run")
            << "sweep" << QStringList{"if {0}: | slider('n', 0, 10, 0) > 7", "  wait({0}) | 100000"}; // the 4th is 7.5
        // The cancel arrives after the last step, before the end is reported: still no row.
        QTest::newRow("a run that ended before noticing") << "late" << QStringList{"monitor({0}, {1}) | 'a' | 1"};
        QTest::newRow("a run that failed before noticing") << "late" << QStringList{"{0} = {1} | x | 1 / 0"};
    }
    void cancellingEndsTheSweepWithoutTheCancelledRun()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, lines);
        // Acts only on run 4, so runs 1 to 3 finish normally in every case.
        const SweepOutcome outcome = runSweep(request(lines, 5, 1), [&](int run, MiniPython *interpreter, ParameterSweep *sweep) {
            if (run != 4)
                return;
            // The queued call in the last branch reaches the interpreter only after control
            // returns to the event loop.
            if (how == "interpreter")
                interpreter->cancel();
            else if (how == "sweep")
                QTimer::singleShot(10, sweep, &ParameterSweep::cancel);
            else
                QMetaObject::invokeMethod(interpreter, &MiniPython::cancel, Qt::QueuedConnection);
        });
        QVERIFY(outcome.finished);
        // Three rows and three reports come from runs 1 to 3; the 4th run gives none, and a 5th
        // interpreter is never started.
        QCOMPARE(outcome.rows.size(), 3);
        QCOMPARE(outcome.progress.size(), 3);
        QCOMPARE(outcome.interpreters, 4);
    }

    void stopsAndEmptySweeps()
    {
        SweepRequest stopped = request(doubling, 5, 3);
        // Stopped before anything starts: the sweep still finishes, with no row and no
        // interpreter.
        stopped.stopRequested = [] { return true; };
        const SweepOutcome none = runSweep(std::move(stopped));
        QVERIFY(none.finished);
        QVERIFY(none.rows.isEmpty());
        QCOMPARE(none.interpreters, 0);

        int asked = 0;
        SweepRequest third = request(doubling, 5, 3);
        // Returns true on its third call, so the sweep ends with two rows out of the 15 planned.
        third.stopRequested = [&asked] { return ++asked == 3; };
        QCOMPARE(runSweep(std::move(third)).rows.size(), 2);

        // Zero repetitions plan zero runs, so finished arrives with no row and no progress.
        const SweepOutcome noRepetition = runSweep(request(doubling, 5, 0));
        QVERIFY(noRepetition.finished);
        QVERIFY(noRepetition.rows.isEmpty() && noRepetition.progress.isEmpty());

        // A refused plan still emits finished and starts no interpreter.
        const SweepOutcome refused = runSweep(request(doubling, 100'001, 1));
        QVERIFY(refused.finished);
        QVERIFY(refused.refusal.startsWith("El experimento tendría 100001 corridas"));
        QCOMPARE(refused.interpreters, 0);
    }

    void goesOnWhenItsOwnerStopsListening()
    {
        auto owner = std::make_unique<QObject>();
        int ownerHeard = 0;
        const QPointer<ParameterSweep> sweep = runParameterSweep(request(doubling, 4, 1));
        // The owner is this connection's context, so resetting it inside the slot drops the
        // connection, and later progress reports never reach it.
        QObject::connect(sweep, &ParameterSweep::progress, owner.get(), [&](qint64, qint64) {
            ++ownerHeard;
            owner.reset(); // the dialog closes after its first report
        });
        int rows = -1;
        // This connection has no context object, so its slot outlives the owner.
        QObject::connect(sweep, &ParameterSweep::finished, [&](const std::vector<ExperimentRow> &r) { rows = int(r.size()); });
        // The sweep keeps going after losing its listener, and all 4 rows still arrive.
        QTRY_COMPARE_WITH_TIMEOUT(rows, 4, 20000);
        QCOMPARE(ownerHeard, 1);
        QTRY_VERIFY(sweep.isNull()); // it deleted itself
    }

    void runsBesideAFreeRun()
    {
        // Sums 0 to 299, which gives 299 × 300 / 2 = 44850 in every run.
        const QStringList counting{"{0} = {1} | total | 0", "for {0} in range({1}): | i | 300", "  {0} += {1} | total | i",
                                   "monitor({0}, {1}) | 'total' | total"};
        MiniPython::Options options;
        MiniPython free(options);
        QSignalSpy freeEnded(&free, &MiniPython::runEnded);
        SweepRequest r = request(counting, 3, 1);
        // Raised from request's 1000 so that the 300-turn loop has room within the step limit.
        r.maxSteps = 100'000;
        bool freeStarted = false;
        const SweepOutcome outcome = runSweep(std::move(r), [&](int run, MiniPython *, ParameterSweep *) {
            if (run == 1) {
                // The free interpreter starts while the sweep's first run is under way, so the two
                // run side by side.
                free.run(program(counting));
                freeStarted = true;
            }
        });
        QVERIFY(freeStarted);
        QCOMPARE(outcome.rows, QStringList({"0.0 1 ok total=44850", "5.0 1 ok total=44850", "10.0 1 ok total=44850"}));
        // The free run may have ended before the spy waits, hence the count check comes first.
        QVERIFY(freeEnded.count() == 1 || freeEnded.wait(20000));
        QVERIFY(!free.error());
        // The free run's monitor lands in its own options' data, untouched by the sweep's runs.
        QCOMPARE(stringify(*options.data->monitors.find("total")), "44850");
    }
};

QTEST_GUILESS_MAIN(TestParameterSweep)
#include "test_parameter_sweep.moc"
