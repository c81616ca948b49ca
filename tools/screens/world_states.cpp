// The run's world and data as the challenge screen shows them: a busy turtle world, the data
// panel with every kind of chart, and the experiment dialog in its three phases.

#include "screen_gallery.h"

#include "support/program_from_lines.h"
#include "ui/canvases/world/data_panel.h"
#include "ui/canvases/world/experiment_panel.h"
#include "ui/canvases/world/turtle_canvas.h"
#include "ui/screens/challenge/challenge_screen.h"
#include "ui/screens/challenge/world_sync.h"

#include <QApplication>
#include <QScrollBar>

#include <cmath>
#include <numbers>

namespace gallery {
namespace {

ChallengeScreen &screenOf(Page &page)
{
    // An unchecked cast, which holds because addWorldViews only makes ChallengeScreens.
    return static_cast<ChallengeScreen &>(page);
}

void showView(Page &page, bool turtle)
{
    ChallengeScreenState &state = screenOf(page).state();
    // The flags are copied, changed and set back, so flags other than these three keep their
    // values.
    ChallengeScreenState::ConsoleFlags flags = state.consoleFlags();
    flags.showConsole = true;
    flags.showTurtle = turtle;
    // Exactly one of the turtle view and the data view is shown, always with the console.
    flags.showData = !turtle;
    state.setConsoleFlags(flags);
}

// 200 turtles of every shape on circles, each with a trail; a fill, stamps and texts over a
// 20 x 20 grid with a legend.
void busyWorld(Page &page)
{
    RunController &run = screenOf(page).state().run();
    const QStringList shapes{"turtle", "wolf", "sheep", "bee", "ant", "bird", "arbol", "vehiculo",
                             "persona", "computadora", "servidor", "point", "flecha"};
    // A 20 x 20 grid with wrapping edges, pushed before the turtles so they can be seen over it.
    auto grid = std::make_shared<PatchGrid>(20, 20, PatchEdgeMode::wrap);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 20; ++c) {
            // The value sin(r/3)·cos(c/4) always lies in the -1 to 1 range given. Row 0 gives 0 in
            // every column, the middle of the scale. Alpha 90 of 255 keeps the patches
            // translucent.
            const auto [red, green, blue] = PatchGrid::heatColor(std::sin(r / 3.0) * std::cos(c / 4.0), -1, 1);
            grid->setColor(r, c, qRgba(red, green, blue, 90));
        }
    grid->legend = PatchLegend{QStringLiteral("temperatura"), 1, -1};
    run.patchGrids()->push_back(grid);
    for (int i = 0; i < 200; ++i) {
        auto turtle = std::make_shared<TurtleState>();
        // Angles are spread evenly round one full turn, and i % 5 picks one of five rings: 40, 65,
        // 90, 115 or 140.
        const double angle = i * 2 * std::numbers::pi / 200;
        const double radius = 40 + (i % 5) * 25;
        turtle->shape = shapes[i % shapes.size()];
        // With 13 shapes, the variant grows by one every 13 turtles, from 0 up to 15 for turtle
        // 199.
        turtle->variant = i / int(shapes.size());
        turtle->position = {radius * std::cos(angle), radius * std::sin(angle)};
        // The heading is 90 minus the angle in degrees, kept in [0, 360). Turtle 0 faces 90 and
        // turtle 50 (a quarter turn) faces 0.
        turtle->heading = std::fmod(90 - angle * 180 / std::numbers::pi + 360, 360);
        // Opaque alpha over a colour stepped per turtle and kept under 24 bits. Turtle 0 gets
        // 0x306998.
        turtle->colorHex = 0xFF000000 | (0x306998 + i * 0x1F3A5) % 0xFFFFFF;
        turtle->penWidth = 1 + i % 3;
        // The trail is one segment, from 80% of the way along the turtle's position vector out to
        // the turtle.
        const TurtlePoint back{turtle->position.x * 0.8, turtle->position.y * 0.8};
        turtle->trail.push_back({back, turtle->position, turtle->colorHex, turtle->penWidth});
        run.turtles()->push_back(turtle);
    }
    // The first turtle also carries the triangle fill, a dot at the origin, eight stamps in a row
    // turning 45° each, and two texts.
    TurtleState &artist = *run.turtles()->front();
    artist.fills.push_back({{{-30, -30}, {30, -30}, {0, 30}}, 0xAAE8B900});
    artist.dots.push_back({{0, 0}, 12, 0xFFE0529C});
    for (int i = 0; i < 8; ++i)
        artist.stamps.push_back({{-140.0 + i * 12, 140}, i * 45.0});
    artist.writings.push_back({{-150, 120}, QStringLiteral("¡Hola, tortugas!"), 0xFF1B5E20});
    artist.writings.push_back({{60, -130}, QStringLiteral("200 en total"), 0xFF8E1B3D});
    showView(page, true);
    waitForTurtleWorld(page);
}

void fullDataPanel(Page &page)
{
    ChallengeScreen &screen = screenOf(page);
    DataCollections &data = *screen.state().run().data();
    for (const QString &name : {QStringLiteral("ovejas"), QStringLiteral("lobos"), QStringLiteral("pasto"),
                                QStringLiteral("temperatura")}) {
        std::vector<double> values;
        // The phase is the number of series already stored: 0 to 3 when the panel starts empty.
        // Each curve is shifted along and raised by 10, so "ovejas" starts at 50 and "lobos" at
        // about 85.
        const double phase = data.plotSeries.size();
        for (int k = 0; k < 120; ++k)
            values.push_back(50 + 30 * std::sin(k / 12.0 + phase) + phase * 10);
        data.plotSeries.insertOrAssign(name, values);
    }
    std::vector<PlotPoint> orbit;
    for (int k = 0; k < 80; ++k)
        orbit.push_back({std::cos(k / 10.0) * (40 + k), std::sin(k / 10.0) * (40 + k)});
    data.plotXY.insertOrAssign(QStringLiteral("ovejas vs lobos"), orbit);
    std::vector<double> ages;
    std::vector<double> weights;
    for (int k = 0; k < 200; ++k) {
        // Ages stay under 20 (below 15 plus below 5). Weights spread roughly from 30 to 56.
        ages.push_back(std::fmod(k * 7.3, 15) + std::fmod(k * 3.1, 5));
        weights.push_back(40 + 10 * std::sin(k * 0.37) + std::fmod(k, 7));
    }
    data.histograms.insertOrAssign(QStringLiteral("edades"), ages);
    data.histograms.insertOrAssign(QStringLiteral("pesos"), weights);
    data.monitors.insertOrAssign(QStringLiteral("ovejas"), Value::fromInt(120));
    data.monitors.insertOrAssign(QStringLiteral("lobos"), Value::fromInt(18));
    data.monitors.insertOrAssign(QStringLiteral("promedio"), Value::fromFloat(42.125));
    // Each slider gets a range and a value inside it.
    data.sliderRanges.insertOrAssign(QStringLiteral("tasa_natalidad"), {0, 1});
    data.sliderValues.insertOrAssign(QStringLiteral("tasa_natalidad"), 0.125);
    data.sliderRanges.insertOrAssign(QStringLiteral("lobos_iniciales"), {0, 50});
    data.sliderValues.insertOrAssign(QStringLiteral("lobos_iniciales"), 7);
    showView(page, false);
    // The panel is refreshed after all the data is in place.
    screen.worldSync().dataPanel().refresh();
}

void scrolledDataPanel(Page &page)
{
    fullDataPanel(page);
    // Pending layout runs first, so maximum() reflects the filled panel before the bar is moved to
    // the bottom.
    QApplication::processEvents();
    QScrollBar *bar = screenOf(page).worldSync().dataPanel().verticalScrollBar();
    bar->setValue(bar->maximum());
}

// Each entry is a block template followed by the values for its holes, separated by " | ". The
// indented line sits inside the for loop, and 'tasa' is the slider that the experiments sweep.
const QStringList sweptProgram{"{0} = {1} | v | slider('tasa', 0, 10, 3)", "monitor({0}, {1}) | 'doble' | v * 2",
                               "for {0} in range({1}): | i | 20000", "  {0} = {1} | w | i",
                               "monitor({0}, {1}) | 'final' | w"};

ExperimentPanel &openExperiment(Page &page)
{
    ChallengeScreen &screen = screenOf(page);
    // The program is replaced before the experiment opens, so the dialog sees the 'tasa' slider.
    // experiment() is dereferenced after opening, so openExperiment must create it.
    screen.state().document().replaceAll(*testing::program(sweptProgram));
    screen.worldSync().openExperiment();
    return *screen.worldSync().experiment();
}

void experimentError(Page &page)
{
    ExperimentPanel &panel = openExperiment(page);
    // Only the parameter and a max of "0" are given before start, the fields this error screen is
    // taken with.
    panel.setFields({.paramName = QStringLiteral("tasa"), .max = QStringLiteral("0")});
    panel.start();
}

void experimentRunning(Page &page)
{
    ExperimentPanel &panel = openExperiment(page);
    // A large step limit keeps the runs going. It waits until six are done or the default 5 s have
    // passed, whichever comes first.
    panel.setFields({.paramName = QStringLiteral("tasa"), .maxSteps = QStringLiteral("1000000")});
    panel.start();
    runUntil([&panel] { return panel.doneRuns() >= 6; });
}

void experimentResults(Page &page)
{
    ExperimentPanel &panel = openExperiment(page);
    panel.setFields({.paramName = QStringLiteral("tasa"), .maxSteps = QStringLiteral("200000")});
    panel.start();
    // A smaller step limit, and a 30 s wait for the results phase.
    runUntil([&panel] { return panel.phase() == ExperimentPhase::results; }, 30000);
}

} // namespace

void addWorldViews(Screens &screens)
{
    // Every world view starts from a new free-mode ChallengeScreen and differs only in its set-up.
    const auto make = [] { return std::make_unique<ChallengeScreen>(freeMode()); };
    addScreen(screens, {QStringLiteral("world_turtles"), make, busyWorld});
    addScreen(screens, {QStringLiteral("world_data_panel"), make, fullDataPanel});
    addScreen(screens, {QStringLiteral("world_data_panel_scrolled"), make, scrolledDataPanel});
    addScreen(screens, {QStringLiteral("world_experiment_error"), make, experimentError});
    addScreen(screens, {QStringLiteral("world_experiment_running"), make, experimentRunning});
    addScreen(screens, {QStringLiteral("world_experiment_results"), make, experimentResults});
}

} // namespace gallery
