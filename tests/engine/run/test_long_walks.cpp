// Operations that walk vast values (two lists that share their parts compare in 2^n element
// steps) give the event loop its turn, end when the run is cancelled and fail at the run's bound,
// while the run's steps, its pause and its single steps stay those of its statements.
#include "engine/run/mini_python.h"
#include "engine/run/parameter_sweep.h"
#include "engine/run/run_failure.h"
#include "engine/run/workspace_limits.h"
#include "support/program_from_lines.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>

using namespace zemarill;
using zemarill::testing::program;

namespace {

const QString stepLimitMessage =
    QStringLiteral("El programa no terminó — parece un ciclo infinito. Se detuvo automáticamente.");

// Only a hang may stop a test: long walks take a while under the sanitizers on a busy machine.
constexpr int patience = 120'000;

// Two lists (a and b) nested `depth` deep, each level holding the one below twice: comparing them
// walks about 3 * 2^depth elements, in a program of 3 + 3 * depth steps.
QStringList sharedParts(int depth, const QString &list = QStringLiteral("[{1}]"))
{
    return {"{0} = [{1}] | a | 1", "{0} = [{1}] | b | 1",
            QStringLiteral("for {0} in range({1}): | i | %1").arg(depth), "  {0} = " + list + " | a | a, a",
            "  {0} = " + list + " | b | b, b"};
}

// The same with tuples, for dictionary keys.
QStringList sharedTuples(int depth)
{
    return {"{0} = {1} | t | (1,)", QStringLiteral("for {0} in range({1}): | i | %1").arg(depth),
            "  {0} = {1} | t | (t, t)"};
}

// An interpreter with the workspace's limits (or a given step limit) whose output is kept.
struct Run {
    explicit Run(qint64 maxSteps = workspaceLimits.maxSteps)
    {
        MiniPython::Options options = withWorkspaceLimits({});
        options.maxSteps = maxSteps;
        options.onOutput = [this](const QString &text) {
            output += text;
            if (onOutput)
                onOutput(text);
        };
        options.data = data;
        interpreter = std::make_unique<MiniPython>(std::move(options));
        ended = std::make_unique<QSignalSpy>(interpreter.get(), &MiniPython::runEnded);
    }

    void start(const QStringList &lines) { interpreter->run(program(lines)); }
    bool waitForEnd() { return ended->count() > 0 || ended->wait(patience); }
    QString error() const
    {
        const std::optional<RunFailure> failure = describeRunError(interpreter->error());
        return failure ? failure->message : QString();
    }
    const Value &monitor(const char *name) const { return *data->monitors.find(QString::fromLatin1(name)); }

    QString output;
    std::function<void(const QString &)> onOutput;
    std::shared_ptr<DataCollections> data = std::make_shared<DataCollections>();
    std::unique_ptr<MiniPython> interpreter;
    std::unique_ptr<QSignalSpy> ended;
};

} // namespace

class TestLongWalks : public QObject {
    Q_OBJECT
private slots:
    // Each walk would take longer than the universe's age; the event loop keeps its turns meanwhile,
    // and a cancel ends the run inside the walk.
    void aWalkOfSharedPartsGivesWayAndEndsWhenCancelled_data()
    {
        QTest::addColumn<QStringList>("lines");
        const QStringList parts = sharedParts(100);
        QTest::newRow("==") << parts + QStringList{"print({0}) | a == b"};
        QTest::newRow("!= on dictionaries")
            << QStringList{"{0} = {1} | a | {1: 1}", "{0} = {1} | b | {1: 1}", "for {0} in range({1}): | i | 100",
                           "  {0} = {1} | a | {1: a, 2: a}", "  {0} = {1} | b | {1: b, 2: b}", "print({0}) | a != b"};
        QTest::newRow("in") << parts + QStringList{"print({0}) | b in [a]"};
        QTest::newRow("count") << parts + QStringList{"print({0}) | [a].count(b)"};
        QTest::newRow("index") << parts + QStringList{"print({0}) | [a].index(b)"};
        QTest::newRow("remove") << parts + QStringList{"{0} = [{1}] | l | a", "{0}.remove({1}) | l | b"};
        QTest::newRow("a tuple as a dictionary key")
            << sharedTuples(100) + QStringList{"{0} = {1} | d | {}", "{0}[{1}] = {2} | d | t | 1"};
        QTest::newRow("a tuple in a dictionary")
            << sharedTuples(100) + QStringList{"print({0}) | t in {1: 2}"};
        QTest::newRow("nested comprehensions")
            << QStringList{"print({0}) | [sum([1 for y in range(1000000)]) for x in range(1000000)]"};
    }

    void aWalkOfSharedPartsGivesWayAndEndsWhenCancelled()
    {
        QFETCH(QStringList, lines);
        Run run;
        int turns = 0;
        QTimer loopTurns;
        connect(&loopTurns, &QTimer::timeout, [&turns] { ++turns; });
        loopTurns.start(5);
        run.start(lines);
        QTRY_VERIFY_WITH_TIMEOUT(turns >= 10, patience);
        QVERIFY(run.ended->isEmpty());
        const qint64 steps = run.interpreter->steps();
        run.interpreter->cancel();
        QVERIFY(run.waitForEnd());
        QVERIFY(run.interpreter->wasCancelled());
        QCOMPARE(run.error(), QString());
        QCOMPARE(run.output, QString());
        QCOMPARE(run.interpreter->steps(), steps);
    }

    // A run may walk a thousand elements for each step it may make; past that it ends as a run
    // past its step limit does. Depth 18 walks 786,430 elements, depth 19 walks 1,572,862.
    void aRunWalksAThousandElementsPerStep_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");
        QTest::newRow("within") << 18 << "True\n" << "";
        QTest::newRow("beyond") << 19 << "" << stepLimitMessage;
    }

    void aRunWalksAThousandElementsPerStep()
    {
        QFETCH(int, depth);
        QFETCH(QString, output);
        QFETCH(QString, error);
        Run run(1000);
        run.start(sharedParts(depth) + QStringList{"print({0}) | a == b"});
        QVERIFY(run.waitForEnd());
        QCOMPARE(run.output, output);
        QCOMPARE(run.error(), error);
    }

    void aSweepsRunEndsAtItsBound()
    {
        std::optional<std::vector<ExperimentRow>> rows;
        SweepRequest request;
        request.program = program(QStringList{"monitor({0}, {1}) | 'antes' | 1"} + sharedParts(100)
                                  + QStringList{"print({0}) | a == b", "monitor({0}, {1}) | 'despues' | 1"});
        request.sliderName = QStringLiteral("x");
        request.maxSteps = 1000;
        const QPointer<ParameterSweep> sweep = runParameterSweep(std::move(request));
        connect(sweep, &ParameterSweep::finished, [&rows](const std::vector<ExperimentRow> &done) { rows = done; });
        QTRY_VERIFY_WITH_TIMEOUT(rows, patience);
        QCOMPARE(rows->size(), std::size_t(1));
        QVERIFY(!rows->front().ok);
        QVERIFY(rows->front().monitors.contains(QStringLiteral("antes")));
        QVERIFY(!rows->front().monitors.contains(QStringLiteral("despues")));
    }

    // A walk counts no step and never waits at the pause gate: a pause made during it takes effect
    // at the next step, and one step made over it is one step.
    void aWalkKeepsTheStepsPausingAndSteppingOfItsStatements()
    {
        const QStringList lines = sharedParts(22) + QStringList{"print({0}) | a == b", "print({0}) | a == b",
                                                               "print({0}) | 'fin'"};
        Run run;
        bool pauseAsked = false;
        run.start(lines);
        // The lists are built within microseconds; the first comparison walks 12 million elements.
        QTimer::singleShot(15, run.interpreter.get(), [&] {
            QVERIFY(run.output.isEmpty());
            run.interpreter->pause();
            pauseAsked = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(pauseAsked && run.output == u"True\n", patience);
        const qint64 beforeSecondWalk = 3 + 3 * 22 + 1 + 1;
        QTRY_COMPARE(run.interpreter->steps(), beforeSecondWalk - 1); // waiting at the gate of the second
        QCOMPARE(std::get<QString>(run.interpreter->currentBlock()->values()[0]), QStringLiteral("a == b"));

        QSignalSpy stepped(run.interpreter.get(), &MiniPython::stepCompleted);
        run.interpreter->stepOnce();
        QVERIFY(stepped.wait(patience));
        QCOMPARE(run.output, QStringLiteral("True\nTrue\n"));
        QCOMPARE(run.interpreter->steps(), beforeSecondWalk);
        QCOMPARE(std::get<QString>(run.interpreter->currentBlock()->values()[0]), QStringLiteral("'fin'"));
        QVERIFY(run.interpreter->isPaused());

        run.interpreter->resume();
        QVERIFY(run.waitForEnd());
        QCOMPARE(run.error(), QString());
        QCOMPARE(run.interpreter->steps(), beforeSecondWalk + 1);
    }

    // A cancel that lands inside a walk leaves every list and dictionary whole, sorted or not.
    void aCancelInsideAWalkLeavesValuesWhole_data()
    {
        QTest::addColumn<QString>("element");
        QTest::newRow("ints") << "(i * 7919) % 1000003";
        QTest::newRow("numbers") << "(i * 7919) % 1000003 + 0.5";
        QTest::newRow("texts") << "str((i * 7919) % 1000003)";
    }

    void aCancelInsideAWalkLeavesValuesWhole()
    {
        QFETCH(QString, element);
        constexpr int count = 3'000'000;
        Run run;
        run.onOutput = [&run](const QString &) {
            QTimer::singleShot(20, run.interpreter.get(), [&run] { run.interpreter->cancel(); });
        };
        run.start(QStringList{QStringLiteral("{0} = {1} | l | [%1 for i in range(%2)]").arg(element).arg(count),
                              "{0} = {1} | d | {'l': l}", "monitor({0}, {1}) | 'l' | l",
                              "monitor({0}, {1}) | 'd' | d", "print({0}) | 'ordenando'", "{0}.sort() | l",
                              "{0} = {1} | d | {}"});
        QVERIFY(run.waitForEnd());
        QVERIFY(run.interpreter->wasCancelled());
        QCOMPARE(run.output, QStringLiteral("ordenando\n"));
        const ValueList &items = run.monitor("l").asList().items;
        QCOMPARE(items.size(), std::size_t(count));
        double sum = 0;
        for (const Value &item : items)
            sum += item.isText() ? item.asText().toDouble() : item.numberAsDouble();
        double expected = 0;
        for (std::int64_t i = 0; i < count; ++i)
            expected += double(i * 7919 % 1000003) + (element.endsWith(u"0.5") ? 0.5 : 0);
        QCOMPARE(sum, expected);
        QVERIFY(run.monitor("d").asDict().find(Value::fromText(QStringLiteral("l")))->sameObject(run.monitor("l")));
    }

    void aCancelWhileHashingAKeyLeavesTheDictionaryWhole()
    {
        Run run;
        run.start(QStringList{"{0} = {1} | d | {(1, 2): 'a', 3: 'b'}", "monitor({0}, {1}) | 'd' | d"} + sharedTuples(100)
                  + QStringList{"{0}[{1}] = {2} | d | t | 'c'"});
        // The three first blocks, the loop, two steps for each of its turns, and the assignment.
        QTRY_COMPARE_WITH_TIMEOUT(run.interpreter->steps(), 3 + 1 + 2 * 100 + 1, patience);
        QTest::qWait(20); // into the hashing of the key, which counts no step
        run.interpreter->cancel();
        QVERIFY(run.waitForEnd());
        QVERIFY(run.interpreter->wasCancelled());
        const PyDict &dict = run.monitor("d").asDict();
        QCOMPARE(dict.size(), 2);
        QCOMPARE(dict.find(Value::newTuple({Value::fromInt(1), Value::fromInt(2)}))->asText(), QStringLiteral("a"));
        QCOMPARE(dict.find(Value::fromInt(3))->asText(), QStringLiteral("b"));
    }
};

QTEST_GUILESS_MAIN(TestLongWalks)
#include "test_long_walks.moc"
