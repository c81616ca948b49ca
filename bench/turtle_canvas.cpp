// Prints what the turtle canvas and the data panel's line chart cost per frame (milliseconds,
// median and 95th percentile, and the frames per second of the median), drawn into an 800 × 600
// image as the canvas paints itself: 10,000 turtles moving with the pen down, a trail of
// 1,000,000 segments growing by 1,000 a frame, a 200 × 200 patch grid changing every frame, and
// a line chart of 20 series of 20,000 points (drawn afresh, and from its cache); then the memory
// of the trail layer and of the rotated icons. Given the names of some of its parts ("turtles",
// "trail", "grid", "chart"), it measures those alone, e.g. to profile one.

#include "process_cpu.h"

#include "paint/world/chart_cache.h"
#include "paint/world/chart_painters.h"
#include "paint/world/turtle_world_painter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <functional>
#include <random>
#include <utility>
#include <vector>

using namespace zemarill;

namespace {

using Clock = std::chrono::steady_clock;
// The size of the image measure paints into, and of the canvas the turtle parts ask the painter to
// fill.
const QSize canvasSize(800, 600);

// Wall time of each frame in milliseconds, in frame order, plus the process CPU time summed over
// the painting spans only.
struct Figures {
    std::vector<double> frames;
    double cpuSeconds = 0; // of the whole process, over the frames

    // Needs at least one frame. A sorted copy gives the median at index size / 2 and the 95th
    // percentile at size * 95 / 100; for 60 frames these are indexes 30 and 57. The fps figure is
    // 1000 / median, so 4 ms gives 250 fps.
    void print(const char *what) const
    {
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2];
        QTextStream(stdout) << what << ": median " << median << " ms (" << 1000 / median << " fps), best "
                            << sorted.front() << " ms, 95th " << sorted[sorted.size() * 95 / 100] << " ms over "
                            << sorted.size() << " frames; CPU " << cpuSeconds * 1000 / double(sorted.size())
                            << " ms a frame\n";
    }
};

// Calls change before each frame, outside the timed span. It then times opening a painter on one
// reused image, the paint callback and painter.end(). The image is never cleared, so each frame
// paints over the last.
Figures measure(int frames, const std::function<void()> &change, const std::function<void(QPainter &)> &paint)
{
    QImage image(canvasSize, QImage::Format_ARGB32_Premultiplied);
    Figures figures;
    for (int i = 0; i < frames; ++i) {
        change();
        const double cpu = processCpuSeconds();
        const auto start = Clock::now();
        QPainter painter(&image);
        paint(painter);
        painter.end();
        figures.frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        figures.cpuSeconds += processCpuSeconds() - cpu;
    }
    return figures;
}

// Loads every canvas image from the source tree and caches it scaled to fit 112 × 112, keeping its
// aspect ratio.
void loadIcons(TurtleIconCache &icons)
{
    for (const QStringView path : turtleCanvasImages()) {
        const QImage image(QStringLiteral(SOURCE_ROOT "/") + path.toString());
        icons.insert(path, image.scaled(112, 112, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void movingTurtles()
{
    // A fixed seed, so each run places and turns the turtles the same way.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> turn(-20, 20);
    std::uniform_real_distribution<double> place(-150, 150);
    TurtleList turtles;
    for (int i = 0; i < 10'000; ++i) {
        auto turtle = std::make_shared<TurtleState>();
        turtle->position = {place(random), place(random)};
        // place gives [-150, 150); adding 360 before fmod keeps the heading non-negative, so -100
        // becomes 260.
        turtle->heading = std::fmod(place(random) + 360, 360);
        turtle->shape = i % 2 ? QStringLiteral("bee") : QStringLiteral("turtle");
        turtles.push_back(turtle);
    }
    TurtleWorldPainter painter;
    loadIcons(painter.icons());
    const auto move = [&] {
        for (const auto &turtle : turtles) {
            turtle->heading = std::fmod(turtle->heading + turn(random) + 360, 360);
            // Converts degrees to radians. x takes the sine and y the cosine, so a heading of 0
            // steps one unit along +y. Every turtle adds one segment, 10,000 segments a frame.
            const double h = turtle->heading * std::numbers::pi / 180;
            const TurtlePoint to{turtle->position.x + std::sin(h), turtle->position.y + std::cos(h)};
            turtle->trail.push_back({turtle->position, to, turtle->colorHex, 1});
            turtle->position = to;
        }
    };
    // One frame whose figures are dropped, so the 60 reported frames do not include the first
    // paint.
    measure(1, move, [&](QPainter &p) { painter.paint(p, QSizeF(canvasSize), turtles, {}); });
    measure(60, move, [&](QPainter &p) { painter.paint(p, QSizeF(canvasSize), turtles, {}); })
        .print("10,000 turtles moving, pen down");
    // Read after all 61 frames have been painted.
    QTextStream(stdout) << "  rotated icons: " << painter.icons().rotatedBytes() / 1024 << " KiB\n";
}

void longTrail()
{
    auto turtle = std::make_shared<TurtleState>();
    // Hidden, so only the trail is painted and no turtle icon.
    turtle->visible = false;
    const TurtleList turtles{turtle};
    const auto grow = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const double t = double(turtle->trail.size());
            // The point depends only on the segment count, so every run builds the same trail,
            // bounded by ±150 on each axis.
            const TurtlePoint to{150 * std::sin(t * 0.0137), 150 * std::cos(t * 0.0091)};
            // The colour term steps every 5,000 segments: int(t) / 5000 is 0 for the first 5,000
            // segments, 1 for the next 5,000, and so on.
            turtle->trail.push_back({turtle->position, to, 0xFF000000u | std::uint32_t(int(t) / 5000 * 0x10203), 1});
            turtle->position = to;
        }
    };
    // The trail is built before the painter exists, so the first paint starts from all 999,000
    // segments.
    grow(999'000);
    TurtleWorldPainter painter;
    // Nothing changes before this frame, so its time is the cost of drawing the whole layer.
    const Figures first = measure(1, [] {}, [&](QPainter &p) { painter.paint(p, QSizeF(canvasSize), turtles, {}); });
    QTextStream(stdout) << "trail of 999,000 segments, first frame (whole layer): " << first.frames.front() << " ms\n";
    // Each frame adds 1000 / 60 + 1 = 17 segments, so the 60 frames add 1,020 and the trail ends
    // at 1,000,020 segments.
    measure(60, [&] { grow(1000 / 60 + 1); }, [&](QPainter &p) { painter.paint(p, QSizeF(canvasSize), turtles, {}); })
        .print("trail of 1,000,000 segments, growing");
    QTextStream(stdout) << "  trail layer: " << painter.trailLayer().bytes() / 1024 << " KiB for "
                        << canvasSize.width() << " x " << canvasSize.height() << " px, "
                        << painter.trailLayer().rebuilds() << " whole redraws\n";
}

void patchGrid()
{
    // Wrapping edges; 200 × 200 is 40,000 cells, and every one is rewritten each frame.
    auto grid = std::make_shared<PatchGrid>(200, 200, PatchEdgeMode::wrap);
    const PatchGridList grids{grid};
    TurtleWorldPainter painter;
    int frame = 0;
    measure(
        60,
        [&] {
            ++frame;
            for (int r = 0; r < 200; ++r)
                for (int c = 0; c < 200; ++c)
                    grid->colors[grid->cellIndex(r, c)] = 0xFF000000u | std::uint32_t((r * 7 + c * 3 + frame) * 0x10101 % 0xFFFFFF);
            // Bumped once per frame, after all cells are written and inside the untimed change
            // step.
            ++grid->version;
        },
        [&](QPainter &p) { painter.paint(p, QSizeF(canvasSize), {}, grids); })
        .print("200 x 200 patch grid, changing");
}

void lineChart()
{
    // Twenty series of 20,000 values: a sine whose frequency grows with the series number, raised
    // by 5 per series, plus a sawtooth from fmod(k * 0.37, 3) in [0, 3).
    std::vector<std::vector<double>> values(20);
    for (std::size_t s = 0; s < values.size(); ++s)
        for (int k = 0; k < 20'000; ++k)
            values[s].push_back(std::sin(k * 0.001 * double(s + 1)) * 100 + double(s) * 5 + std::fmod(k * 0.37, 3));
    // Points into values, which must not be resized while series is in use.
    std::vector<const std::vector<double> *> series;
    for (const auto &v : values)
        series.push_back(&v);
    // 784 wide, so at the offset (8, 8) used below it leaves 8 pixels on each side of the 800-wide
    // canvas.
    const QSizeF chart(784, 160);
    QImage image(chart.toSize(), QImage::Format_ARGB32_Premultiplied);
    // The chart image is cleared outside the timed span. The timed step draws straight into it and
    // leaves the canvas painter unused.
    measure(20, [&] { image.fill(Qt::transparent); }, [&](QPainter &) { paintLineChart(image, chart, series); })
        .print("line chart, 20 x 20,000 points, drawn");
    ChartCache cache;
    // Every series stays at 20,000 for all 60 frames, so the counts the cache is given never
    // change.
    std::vector<std::size_t> counts(20, 20'000);
    measure(60, [] {}, [&](QPainter &p) {
        // The lambda draws a fresh chart into whatever image and size the cache hands it.
        cache.paint(p, QPointF(8, 8), chart, counts, false, [&](QImage &drawn, QSizeF size) { paintLineChart(drawn, size, series); });
    }).print("line chart, 20 x 20,000 points, unchanged (cached)");
}

} // namespace

int main(int argc, char **argv)
{
    // Uses the offscreen platform unless one is already set, so it runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // The names after the program name. With none, every part runs; a name that matches no part is
    // ignored.
    const QStringList chosen = application.arguments().mid(1);
    const std::pair<const char *, void (*)()> parts[]{
        {"turtles", movingTurtles}, {"trail", longTrail}, {"grid", patchGrid}, {"chart", lineChart}};
    // Parts run in the table's order, whatever order the names were given in.
    for (const auto &[name, measurePart] : parts)
        if (chosen.isEmpty() || chosen.contains(QLatin1StringView(name)))
            measurePart();
    return 0;
}
