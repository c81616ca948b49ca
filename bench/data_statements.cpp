// CPU seconds of loops over the data statements and reporters, against the same loop with a plain
// assignment; then the runs per second of a parameter sweep over a small program.
#include "engine/run/mini_python.h"
#include "engine/run/parameter_sweep.h"
#include "support/program_from_lines.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <cstdio>
#include <ctime>

using namespace zemarill;

namespace {

// Uses std::clock, the processor time the process has used, so time the event loop spends idle is
// not counted.
double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// Runs one program to its end and returns the CPU seconds it took; the data limits are set to a
// million each, above the 200,000 turns of every loop.
double runBlocks(const QStringList &lines)
{
    MiniPython::Options options;
    options.dataLimits = {1'000'000, 1'000'000};
    MiniPython interpreter(options);
    // run() only starts the program; this loop spins until runEnded, so the measured time covers
    // the whole run.
    QEventLoop loop;
    QObject::connect(&interpreter, &MiniPython::runEnded, &loop, &QEventLoop::quit);
    const double start = cpuSeconds();
    interpreter.run(testing::program(lines));
    loop.exec();
    if (interpreter.error())
        std::printf("  (the program failed)\n");
    return cpuSeconds() - start;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int turns = 200'000;
    // The %1 puts the turn count into the loop's second hole, giving "for {0} in range({1}): | i |
    // 200000".
    const QString loop = QStringLiteral("for {0} in range({1}): | i | %1").arg(turns);
    struct Case {
        const char *name;
        QString body;
    };
    const Case cases[] = {
        {"assignment (baseline)", "  {0} = {1} | x | i"},
        {"plot", "  plot({0}, {1}) | 's' | i"},
        {"monitor", "  monitor({0}, {1}) | 'm' | i"},
        {"random()", "  {0} = {1} | x | random()"},
        {"randint(1, 6)", "  {0} = {1} | x | randint(1, 6)"},
        {"slider read", "  {0} = {1} | x | slider('v', 0, 10, 5)"},
        {"key_pressed", "  {0} = {1} | x | key_pressed('espacio')"},
    };
    std::printf("%d turns of a loop, CPU seconds and microseconds per turn:\n", turns);
    for (const Case &c : cases) {
        const double seconds = runBlocks({loop, c.body});
        // Microseconds per turn are seconds × 1e6 / turns; for example 0.5 s over 200,000 turns
        // prints 2.500 us.
        std::printf("  %-24s %7.3f s  %6.3f us\n", c.name, seconds, seconds * 1e6 / turns);
    }

    // The sweep varies the slider 'n' over 100 values up to 10 and repeats each value 10 times, so
    // 100 × 10 = 1000 runs, the count the report below assumes.
    SweepRequest request;
    request.program = testing::program({"{0} = {1} | v | slider('n', 0, 10, 0)", "for {0} in range({1}): | i | 50",
                                        "  {0} = {1} | v | v + i", "monitor({0}, {1}) | 'v' | v"});
    request.sliderName = "n";
    request.highest = 10;
    request.valueCount = 100;
    request.repetitions = 10;
    QEventLoop wait;
    const double start = cpuSeconds();
    const QPointer<ParameterSweep> sweep = runParameterSweep(request);
    QObject::connect(sweep, &ParameterSweep::finished, &wait, &QEventLoop::quit);
    wait.exec();
    const double seconds = cpuSeconds() - start;
    // Runs per second come from the fixed 1000 runs, so they hold only while valueCount ×
    // repetitions stays at 1000.
    std::printf("sweep of 1000 runs of a 50-turn loop: %.3f CPU s, %.0f runs per second\n", seconds, 1000 / seconds);
    return 0;
}
