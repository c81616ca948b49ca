// Prints how a program of 1,000 turtles with their pens down runs beside the turtle canvas that
// shows it, as in the workspace at full speed: each turn moves and turns every turtle, then
// waits 0.02 s; the canvas, 800 × 600 in a window offscreen, repaints at most once per display
// frame. Once with fadetrail(60) on every turtle and once without, for ten seconds each (or the
// seconds given as the first argument): the program's turns, the frames painted and their median
// and 95th percentile (milliseconds), and the process's CPU time. Then the canvas's painter alone
// on the same comets, without the program and with the turtles hidden, so that the figures are
// the fading trails' own: the median frame and the process's CPU time a frame (milliseconds).
//   fading_trails [seconds]

#include "process_cpu.h"
#include "screen_bench_app.h"

#include "engine/run/mini_python.h"
#include "engine/run/workspace_limits.h"
#include "paint/world/turtle_world_painter.h"
#include "support/program_from_lines.h"
#include "ui/canvases/world/turtle_canvas.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <QTimer>


#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

using namespace zemarill;

namespace {

// The canvas, timing its own frames.
class TimedCanvas final : public TurtleCanvas {
public:
    using TurtleCanvas::TurtleCanvas;
    std::vector<double> frames;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QElapsedTimer timer;
        timer.start();
        TurtleCanvas::paintEvent(event);
        frames.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
};

void run(bool fading, int seconds)
{
    QStringList lines{"{0} = [{1}] | ts", "for {0} in range({1}): | i | 1000", "  {0} = Turtle() | t",
                      "  {0}.right({1}) | t | i * 7"};
    if (fading)
        lines << "  {0}.fadetrail({1}) | t | 60";
    lines << "  {0}.append({1}) | ts | t"
          << "{0} = {1} | vuelta | 0"
          << "while {0}: | True"
          << "  for {0} in {1}: | t | ts"
          << "    {0}.forward({1}) | t | 2"
          << "    {0}.right({1}) | t | 5"
          << "  {0} += {1} | vuelta | 1"
          << "  print({0}) | vuelta"
          << "  wait({0}) | 0.02";

    MiniPython::Options options;
    const auto input = std::make_shared<InputState>();
    TimedCanvas canvas(options.turtles, options.patchGrids, input);
    canvas.resize(800, 600);
    canvas.show();
    // As the run controller does: a change asks for one repaint at the next display frame.
    QTimer frame;
    frame.setSingleShot(true);
    frame.setInterval(std::chrono::milliseconds(16));
    QObject::connect(&frame, &QTimer::timeout, &canvas, qOverload<>(&QWidget::update));
    int turns = 0;
    options.onTurtleChanged = [&frame] {
        if (!frame.isActive())
            frame.start();
    };
    options.onOutput = [&turns](const QString &) { ++turns; };
    MiniPython interpreter(withWorkspaceLimits(std::move(options)));
    QDeadlineTimer iconsRead(10000);
    while (canvas.iconsLoading() && !iconsRead.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 5);

    canvas.frames.clear();
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    interpreter.run(testing::program(lines));
    QEventLoop running;
    QTimer::singleShot(std::chrono::seconds(seconds), &running, &QEventLoop::quit);
    QObject::connect(&interpreter, &MiniPython::runEnded, &running, &QEventLoop::quit);
    running.exec();
    const double elapsed = double(wall.nsecsElapsed()) / 1e9;
    const double cpu = processCpuSeconds() - cpuBefore;
    const int counted = turns;
    interpreter.cancel();
    QDeadlineTimer ending(5000);
    while (!interpreter.isFinished() && !ending.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    std::vector<double> frames = canvas.frames;
    std::sort(frames.begin(), frames.end());
    QTextStream out(stdout);
    out << (fading ? "with fadetrail(60)" : "without fadetrail") << ": " << counted << " turns in "
        << QString::number(elapsed, 'f', 1) << " s (" << QString::number(counted / elapsed, 'f', 1) << " a second), "
        << frames.size() << " frames";
    if (!frames.empty())
        out << ", median " << QString::number(frames[frames.size() / 2], 'f', 2) << " ms, 95th "
            << QString::number(frames[frames.size() * 95 / 100], 'f', 2) << " ms";
    out << ", CPU " << QString::number(cpu / elapsed * 100, 'f', 0) << " % of one core";
    if (interpreter.error())
        out << " (the program failed)";
    out << "\n";
}

void paintAlone(int frames)
{
    TurtleList turtles;
    for (int i = 0; i < 1000; ++i) {
        auto turtle = std::make_shared<TurtleState>();
        turtle->visible = false;
        turtle->fadeLimit = 60;
        turtle->heading = i * 7 % 360;
        turtles.push_back(turtle);
    }
    // As the program's turn: forward 2, right 5, the oldest segment going past 60.
    const auto turn = [&] {
        for (const auto &turtle : turtles) {
            const double h = turtle->heading * std::numbers::pi / 180;
            const TurtlePoint to{turtle->position.x + 2 * std::sin(h), turtle->position.y + 2 * std::cos(h)};
            turtle->trail.push_back({turtle->position, to, turtle->colorHex, turtle->penWidth});
            if (turtle->trail.size() > 60) {
                turtle->trail.erase(turtle->trail.begin());
                ++turtle->trimmedSegments;
            }
            turtle->position = to;
            turtle->heading = std::fmod(turtle->heading + 5, 360);
        }
    };
    for (int i = 0; i < 60; ++i)
        turn();
    TurtleWorldPainter painter;
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    const double cpuBefore = processCpuSeconds();
    for (int i = 0; i < frames; ++i) {
        turn();
        QElapsedTimer timer;
        timer.start();
        QPainter p(&image);
        painter.paint(p, QSizeF(800, 600), turtles, {});
        p.end();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double cpu = processCpuSeconds() - cpuBefore;
    std::sort(times.begin(), times.end());
    QTextStream(stdout) << "the painter alone, 1,000 hidden comets of 60 segments: median "
                        << QString::number(times[times.size() / 2], 'f', 2) << " ms, CPU "
                        << QString::number(cpu * 1000 / frames, 'f', 2) << " ms a frame over " << frames
                        << " frames\n";
}

} // namespace

int main(int argc, char **argv)
{
    const ScreenBenchApp application(argc, argv, ScreenBenchApp::Motion::running);
    const BenchServices services;
    const int seconds = ScreenBenchApp::secondsArgument(argc, argv, 10);
    run(true, seconds);
    run(false, seconds);
    paintAlone(300);
    return 0;
}
