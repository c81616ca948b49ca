#include "engine/run/mini_python.h"
#include "engine/run/run_failure.h"
#include "engine/run/workspace_limits.h"
#include "support/child_process.h"
#include "support/program_from_lines.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace zemarill;
using zemarill::testing::program;

namespace {

constexpr qint64 mebibyte = qint64{1} << 20;
const QString outOfMemory = QStringLiteral("el programa usa demasiada memoria.");

struct Outcome {
    QString output;
    QString error;
    bool unexpected = false;
    bool cancelled = false;
};

// Runs the program to its end on the interpreter, as the workspace runs it.
Outcome runOn(MiniPython &interpreter, QString &output, const QStringList &lines)
{
    output.clear();
    QSignalSpy ended(&interpreter, &MiniPython::runEnded);
    interpreter.run(program(lines));
    if (!ended.wait(600'000))
        qFatal("the program did not end");
    Outcome outcome{output, {}, false, interpreter.wasCancelled()};
    if (const std::optional<RunFailure> failure = describeRunError(interpreter.error())) {
        outcome.error = failure->message;
        outcome.unexpected = failure->unexpected;
    }
    return outcome;
}

// The workspace's options, printing into output; a budget of 0 keeps the machine's.
MiniPython::Options workspaceOptions(QString &output, qint64 budget = 0)
{
    MiniPython::Options options;
    options.onOutput = [&output](const QString &text) { output += text; };
    options = withWorkspaceLimits(std::move(options));
    if (budget > 0)
        options.maxMemoryBytes = budget;
    return options;
}

#ifdef Q_OS_LINUX
// The process's peak resident memory so far, in bytes.
qint64 peakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    return 0;
}
#endif

// A program that drops a pair of dictionaries holding each other at every turn.
const QStringList linkedPairs{"for {0} in range({1}): | i | 1000000", "  {0} = {1} | a | {}", "  {0} = {1} | b | {}",
                              "  {0}[{1}] = {2} | a | 'b' | b", "  {0}[{1}] = {2} | b | 'a' | a"};

} // namespace

class TestRunMemory : public QObject {
    Q_OBJECT
private slots:
#ifdef Q_OS_LINUX
    // Whole programs as the workspace runs them, each in a child process whose peak memory above
    // its start and whose time are checked: what they print, and that they stay within bounds.
    void programs_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");
        QTest::addColumn<qint64>("peakMebibytes");

        // 400 texts of 8 M characters, 6.4 GB in all: the budget ends the run long before the
        // system would end the process.
        QTest::newRow("many big texts")
            << QStringList{"{0} = {1} | s | 'x'", "for {0} in range({1}): | i | 23", "  {0} = {1} | s | s + s",
                           "{0} = {1} | l | []", "for {0} in range({1}): | i | 400", "  {0}.append({1}) | l | s + str(i)",
                           "print({0}) | 'no llega'"}
            << 512 * mebibyte << "" << outOfMemory << qint64(512 + 96);
        // A range of 12 million, as Python gives it: walked without its list where nobody sees it,
        // built within the budget where a program does.
        QTest::newRow("a loop over a large range")
            << QStringList{"for {0} in {1}: | i | range(12000000)", "  print({0}) | i * 10 + 1", "  if {0}: | i == 2",
                           "    break"}
            << qint64(0) << "1\n11\n21\n" << "" << qint64(32);
        QTest::newRow("a counted loop of a large range")
            << QStringList{"for {0} in range({1}): | i | 12000000", "  print({0}) | i + 69", "  if {0}: | i == 2",
                           "    break"}
            << qint64(0) << "69\n70\n71\n" << "" << qint64(32);
        QTest::newRow("the sum and length of large ranges")
            << QStringList{"print({0}) | sum(range(1, 12000001))", "print({0}) | len(range(0, 36000000, 3))"}
            << qint64(0) << "72000006000000\n12000000\n" << "" << qint64(32);
        QTest::newRow("a comprehension over a large range")
            << QStringList{"print({0}) | len([i for i in range(12000000) if i % 4000000 == 1])"}
            << qint64(0) << "3\n" << "" << qint64(32);
        QTest::newRow("a comprehension's list past the budget")
            << QStringList{"print({0}) | len([i for i in range(1000000000)])"} << qint64(64 * mebibyte) << ""
            << outOfMemory << qint64(160);
        QTest::newRow("a large range's list")
            << QStringList{"{0} = {1} | l | range(12000000)", "print({0}) | l[-1] + len(l)", "print({0}) | sum(l)"}
            << qint64(0) << "23999999\n71999994000000\n" << "" << qint64(320);
        // Unreachable cycles are freed while the loop runs: no more memory than a few times
        // Python's 14 MB for the same program.
        QTest::newRow("pairs that hold each other")
            << (linkedPairs + QStringList{"print({0}) | len(a) + len(b)"}) << qint64(0) << "2\n" << "" << qint64(48);
        QTest::newRow("a list that holds itself, again and again")
            << QStringList{"for {0} in range({1}): | i | 1000000", "  {0} = [{1}] | l | i", "  {0}.append({1}) | l | l"}
            << qint64(0) << "" << "" << qint64(48);
    }

    void programs()
    {
        QFETCH(QStringList, lines);
        QFETCH(qint64, budget);
        QFETCH(QString, output);
        QFETCH(QString, error);
        QFETCH(qint64, peakMebibytes);
        const int status = zemarill::testing::inChildProcess([&] {
            const qint64 startPeak = peakResidentBytes();
            QElapsedTimer clock;
            clock.start();
            QString printed;
            MiniPython interpreter(workspaceOptions(printed, budget));
            const Outcome outcome = runOn(interpreter, printed, lines);
            if (outcome.output != output || outcome.error != error)
                return 1;
            // Far above its time in the release build: only a run that goes on for good fails.
            if (clock.elapsed() > 300'000)
                return 2;
            // The sanitizer's own bookkeeping keeps freed memory for a while.
            if (!zemarill::testing::addressSanitized && peakResidentBytes() - startPeak > peakMebibytes * mebibyte)
                return 3;
            return 0;
        });
        QCOMPARE(status, 0);
    }
#endif

    // The workspace's runs have the machine's budget: a quarter of its memory, at most 2 GiB.
    void theWorkspaceBudgetIsTheMachines()
    {
        QString output;
        const qint64 budget = workspaceOptions(output).maxMemoryBytes;
        QCOMPARE(budget, machineMemoryBudget());
        QVERIFY(budget > 0 && budget <= 2048 * mebibyte);
        QCOMPARE(MiniPython::Options().maxMemoryBytes, budget); // the sweep's too
    }

    // A run past a small budget fails as when memory runs out, in Spanish; what it printed stays,
    // what it took comes back, and the next run of the same interpreter is sound.
    void aSmallBudgetEndsTheRunAndTheNextOneRuns()
    {
        QString output;
        MiniPython interpreter(workspaceOptions(output, 4 * mebibyte));
        const QStringList hungry{"{0} = {1} | l | []", "print({0}) | 'empiezo'", "while {0}: | True",
                                 "  {0}.append({1}) | l | str(len(l))", "  {0}.append({1}) | l | [l, {}]"};
        const Outcome first = runOn(interpreter, output, hungry);
        QCOMPARE(first.error, outOfMemory);
        QVERIFY(first.unexpected);
        QCOMPARE(first.output, QStringLiteral("empiezo\n"));
        const qint64 kept = interpreter.valueBytesHeld();
        QVERIFY2(kept < 64 * 1024, qPrintable(QString::number(kept)));

        const Outcome next = runOn(interpreter, output, {"{0} = {1} | l | [1, 2, 3]", "print({0}) | sum(l)"});
        QCOMPARE(next.output, QStringLiteral("6\n"));
        QCOMPARE(next.error, QString());
        QCOMPARE(runOn(interpreter, output, hungry).error, outOfMemory);
        QCOMPARE(interpreter.valueBytesHeld(), kept);
    }

    // However a run ends, what it made is given back, values that hold each other too: a second
    // run of the same program leaves the interpreter holding what the first left (its compiled
    // constants), not twice as much.
    void everyEndGivesBackWhatTheRunTook_data()
    {
        QTest::addColumn<QStringList>("tail");
        QTest::addColumn<qint64>("maxSteps");
        QTest::addColumn<bool>("cancel");
        const QStringList cycles{"{0} = {1} | l | []", "{0}.append({1}) | l | l", "{0} = {1} | d | {'yo': l}",
                                 "{0}[{1}] = {2} | d | 'otro' | d", "{0} = {1} | t | (l, d)", "{0}.append({1}) | l | t",
                                 "print({0}) | 'listo'"};
        QTest::newRow("the end") << cycles << qint64(20'000'000) << false;
        QTest::newRow("an error") << (cycles + QStringList{"print({0}) | 1 / 0"}) << qint64(20'000'000) << false;
        QTest::newRow("the step limit") << (cycles + QStringList{"while {0}: | True", "  {0} = {1} | x | [l]"})
                                        << qint64(10'000) << false;
        QTest::newRow("a cancel") << (cycles + QStringList{"while {0}: | True", "  {0} = {1} | x | [l]"})
                                  << qint64(20'000'000) << true;
    }

    void everyEndGivesBackWhatTheRunTook()
    {
        QFETCH(QStringList, tail);
        QFETCH(qint64, maxSteps);
        QFETCH(bool, cancel);
        QString output;
        MiniPython::Options options = workspaceOptions(output);
        options.maxSteps = maxSteps;
        MiniPython *running = nullptr;
        options.onOutput = [&](const QString &text) {
            output += text;
            if (cancel)
                running->cancel();
        };
        MiniPython interpreter(std::move(options));
        running = &interpreter;
        runOn(interpreter, output, tail);
        const qint64 afterFirst = interpreter.valueBytesHeld();
        const Outcome second = runOn(interpreter, output, tail);
        QCOMPARE(second.output, QStringLiteral("listo\n"));
        QCOMPARE(second.cancelled, cancel);
        QCOMPARE(interpreter.valueBytesHeld(), afterFirst);
        QVERIFY2(afterFirst < 4096, qPrintable(QString::number(afterFirst)));
    }

    // What outlives the run keeps what it holds: a monitor shows a list that holds itself, whole,
    // after the run and after its interpreter are gone.
    void aMonitorKeepsItsCycleAfterTheRun()
    {
        QString output;
        MiniPython::Options options = workspaceOptions(output);
        const std::shared_ptr<DataCollections> data = options.data;
        {
            MiniPython interpreter(std::move(options));
            runOn(interpreter, output,
                  {"{0} = [{1}] | l | 1, 2", "{0}.append({1}) | l | l", "{0} = {1} | d | {'l': l}",
                   "{0}[{1}] = {2} | d | 'd' | d", "monitor({0}, {1}) | 'l' | l", "monitor({0}, {1}) | 'd' | d"});
            QVERIFY(interpreter.valueBytesHeld() > 0);
        }
        const Value *l = data->monitors.find(QStringLiteral("l"));
        QVERIFY(l && l->isList());
        QCOMPARE(stringify(*l), QStringLiteral("[1, 2, [...]]"));
        QVERIFY(l->asList().items[2].sameObject(*l));
        const Value *d = data->monitors.find(QStringLiteral("d"));
        QVERIFY(d && d->isDict());
        QCOMPARE(d->asDict().size(), 2);
        data->monitors = {};
    }

    // Lists that hold themselves, dropped by a run still going on, are freed before it ends: what
    // the run holds stays far below the 200,000 dropped lists' 20 MB.
    void unreachableCyclesAreFreedDuringTheRun()
    {
        QString output;
        MiniPython::Options options = workspaceOptions(output);
        MiniPython *running = nullptr;
        qint64 mostHeld = 0;
        options.onOutput = [&](const QString &) { mostHeld = std::max(mostHeld, running->valueBytesHeld()); };
        MiniPython interpreter(std::move(options));
        running = &interpreter;
        runOn(interpreter, output,
              {"for {0} in range({1}): | i | 200000", "  {0} = [{1}] | l | i", "  {0}.append({1}) | l | l",
               "  if {0}: | i % 10000 == 0", "    print({0}) | i"});
        QVERIFY(mostHeld > 0);
        QVERIFY2(mostHeld < 6 * mebibyte, qPrintable(QString::number(mostHeld)));
    }

    // Two runs at once, their stretches in turn, and the event loop making values between them:
    // each run's heap holds, to the byte, what it holds when its program runs alone, and what the
    // loop makes counts in neither.
    void eachRunCountsOnlyWhatItsOwnProgramMakes()
    {
        const QStringList lines{"print({0}) | 'empiezo'", "{0} = {1} | l | []", "for {0} in range({1}): | i | 20000",
                                "  {0}.append({1}) | l | [i]", "print({0}) | len(l)"};
        struct Run {
            QString output;
            qint64 heldAtEnd = 0; // when the program prints its last line, its list still held
            std::unique_ptr<MiniPython> interpreter;
            bool isUnderWay() const { return interpreter && !interpreter->isFinished(); }
        };
        QStringList printed;
        const auto start = [&](Run &run, const QString &name) {
            MiniPython::Options options = workspaceOptions(run.output);
            options.onOutput = [&run, &printed, name](const QString &text) {
                run.output += text;
                run.heldAtEnd = run.interpreter->valueBytesHeld();
                printed << name + u' ' + text.trimmed();
            };
            run.interpreter = std::make_unique<MiniPython>(std::move(options));
            run.interpreter->run(program(lines));
        };
        Run alone;
        Run first;
        Run second;
        std::vector<Value> madeOutside;
        QTimer loopTurns;
        connect(&loopTurns, &QTimer::timeout, [&] {
            if (first.isUnderWay() || second.isUnderWay())
                madeOutside.push_back(Value::newList({Value::fromText(QStringLiteral("fuera"))}));
        });
        loopTurns.start(0);

        start(alone, QStringLiteral("sola"));
        QTRY_VERIFY_WITH_TIMEOUT(alone.interpreter->isFinished(), 60'000);
        QCOMPARE(alone.output, QStringLiteral("empiezo\n20000\n"));
        QVERIFY2(alone.heldAtEnd > 20'000 * qint64(sizeof(Value)), qPrintable(QString::number(alone.heldAtEnd)));
        printed.clear();
        start(first, QStringLiteral("una"));
        start(second, QStringLiteral("otra"));
        QTRY_VERIFY_WITH_TIMEOUT(first.interpreter->isFinished() && second.interpreter->isFinished(), 60'000);
        QCOMPARE(printed.mid(0, 2), (QStringList{"una empiezo", "otra empiezo"}));
        QCOMPARE(first.output, alone.output);
        QCOMPARE(second.output, alone.output);
        QCOMPARE(first.heldAtEnd, alone.heldAtEnd);
        QCOMPARE(second.heldAtEnd, alone.heldAtEnd);
        QVERIFY(!madeOutside.empty());
        QCOMPARE(first.interpreter->valueBytesHeld(), alone.interpreter->valueBytesHeld());
    }
};

QTEST_GUILESS_MAIN(TestRunMemory)
#include "test_run_memory.moc"
