// Prints the pace of the turtle world: generations of 10,000 turtles moving forward(1), in the
// world itself and as a block program at zero step delay, and the cost of one diffusion of a
// 200 x 200 patch grid.

#include "engine/run/mini_python.h"
#include "engine/world/patch_grid.h"
#include "engine/world/turtle_state.h"
#include "support/program_from_lines.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

using namespace zemarill;
using Mode = TurtleWorldEdgeMode;

namespace {

using Clock = std::chrono::steady_clock;

// Wall time in seconds from start until now.
double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times only the moves; creating and placing the turtles comes before start. 500 generations of
// 10,000 turtles make 5,000,000 moveEdged calls, so taking 2 s gives 250.
double generationsPerSecond(bool penDown, Mode mode, int turtles, int generations)
{
    // One budget shared by every turtle in the world.
    const auto budget = std::make_shared<DrawingBudget>();
    // A fixed seed, so each run starts from the same positions and headings.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-160, 160);
    std::uniform_real_distribution<double> angle(0, 360);
    std::vector<std::shared_ptr<TurtleState>> world;
    for (int i = 0; i < turtles; ++i) {
        auto turtle = std::make_shared<TurtleState>();
        turtle->shareBudget(budget);
        turtle->position = {coordinate(random), coordinate(random)};
        turtle->heading = angle(random);
        turtle->penDown = penDown;
        if (penDown)
            turtle->fadeTrail(20); // the usual bound of a long animation
        world.push_back(std::move(turtle));
    }
    const auto start = Clock::now();
    for (int g = 0; g < generations; ++g)
        for (const auto &turtle : world)
            turtle->moveEdged(mode, mode, 1);
    return generations / secondsSince(start);
}

// The program's generations: every turtle of the list takes one forward(1). Counts the creation
// out by timing two programs that differ only in their number of generations.
double programGenerationsPerSecond(int turtles, int generations)
{
    // Seconds for a program that builds the turtles and then runs count generations. The
    // interpreter's maxTurtles is set to the turtle count.
    const auto seconds = [turtles](int count) {
        MiniPython::Options options;
        options.maxTurtles = turtles;
        MiniPython interpreter(options);
        QEventLoop loop;
        QObject::connect(&interpreter, &MiniPython::runEnded, &loop, &QEventLoop::quit);
        interpreter.run(testing::program(
            {"{0} = [{1}] | ts", "for {0} in range({1}): | i | " + QString::number(turtles), "  {0} = Turtle() | t",
             "  {0}.right({1}) | t | i * 7", "  {0}.penup() | t", "  {0}.append({1}) | ts | t",
             "for {0} in range({1}): | g | " + QString::number(count), "  for {0} in {1}: | t | ts",
             "    {0}.forward({1}) | t | 1"}));
        // Timing starts once run() has been called. It covers the event loop until runEnded quits
        // it.
        const auto start = Clock::now();
        loop.exec();
        // A failed program would give a meaningless figure, so the benchmark stops instead.
        if (interpreter.error())
            qFatal("the benchmark program failed");
        return secondsSince(start);
    };
    // Subtracting the zero-generation run removes creation and start-up. For example, 3.0 s with
    // 50 generations and 0.5 s with none give 50 / 2.5 = 20 generations/s.
    return generations / (seconds(generations) - seconds(0));
}

// The best of several batches: the machine may be shared, and the best batch is the least disturbed.
double millisecondsPerDiffusion(PatchEdgeMode mode, bool colours, bool withSealedCells, int calls)
{
    PatchGrid grid(200, 200, mode);
    // A fixed seed, so every call starts from the same values and colours.
    std::mt19937 random(11);
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.cols; ++c) {
            grid.setValue(r, c, std::uniform_real_distribution<double>(0, 100)(random));
            grid.setColor(r, c, 0xFF000000u | std::uniform_int_distribution<std::uint32_t>(0, 0xFFFFFF)(random));
        }
    if (withSealedCells)
        for (int i = 0; i < 400; ++i) // a few sealed walls, as models have
            grid.setSealed(i % 200, (i * 37) % 200, true);
    // Starts above any real figure, so the first batch always replaces it.
    double best = 1e9;
    for (int batch = 0; batch < 5; ++batch) {
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i)
            colours ? grid.diffuse(0.25) : grid.diffuseValue(0.25);
        // Milliseconds per call for this batch; only the smallest of the five is kept.
        best = std::min(best, secondsSince(start) * 1000 / calls);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    // A core application is enough, since nothing here paints.
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    out << "10,000 turtles, forward(1) each per generation, zero delay\n";
    out << "  pen up, free edges:        " << qRound(generationsPerSecond(false, Mode::free, 10'000, 500))
        << " generations/s\n";
    out << "  pen up, wrap edges:        " << qRound(generationsPerSecond(false, Mode::wrap, 10'000, 500))
        << " generations/s\n";
    out << "  pen down, fadetrail(20), bounce edges: "
        << qRound(generationsPerSecond(true, Mode::bounce, 10'000, 500)) << " generations/s\n";
    out << "  as a block program (for t in ts: t.forward(1)), pen up: "
        << qRound(programGenerationsPerSecond(10'000, 50)) << " generations/s\n";
    // Shows the turtle figures before the diffusion timings begin.
    out.flush();
    out << "200 x 200 patch grid, one diffusion (best of 5 batches of 50)\n";
    // Each of the three diffusion cases runs first without sealed cells, then with them.
    for (const bool sealedCells : {false, true}) {
        const char *const sealing = sealedCells ? ", 400 sealed cells" : "";
        out << "  diffusevalue, wrap" << sealing << ": "
            << millisecondsPerDiffusion(PatchEdgeMode::wrap, false, sealedCells, 50) << " ms\n";
        out << "  diffusevalue, wall" << sealing << ": "
            << millisecondsPerDiffusion(PatchEdgeMode::wall, false, sealedCells, 50) << " ms\n";
        out << "  diffuse (colours), wrap" << sealing << ": "
            << millisecondsPerDiffusion(PatchEdgeMode::wrap, true, sealedCells, 50) << " ms\n";
    }
    return 0;
}
