// Prints the frame times of the home's map in a 1280 × 720 window while the wave runs and while
// it scrolls, for the shipped course and for a generated one of 30 worlds of 12 levels, and the
// time from the splash's tap to the map's first painted frame. Each frame is the window's own
// paint of what changed, as the event loop does it (milliseconds).

#include "screen_bench_app.h"

#include "ui/screens/home/home_fixture.h"
#include "models/content_loader.h"
#include "services/first_run_flags.h"
#include "services/score_keeper.h"
#include "services/update_checker.h"
#include "ui/kit/animations.h"
#include "ui/kit/window_root.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/home/world_map_scene.h"
#include "ui/screens/home/world_map_view.h"
#include "ui/screens/splash/splash_logo.h"
#include "ui/screens/splash/splash_screen.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QScrollBar>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace zemarill;
using Clock = std::chrono::steady_clock;

namespace {

// Turns a steady-clock span into fractional milliseconds; for example 1,500,000 ns gives 1.5.
double milliseconds(Clock::duration elapsed)
{
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

// Takes the frames by value so that sorting leaves the caller's vector alone. The median is
// element size/2 and the 95th percentile is element size × 95 / 100; with 300 frames these are
// indices 150 and 285.
void print(const QString &what, std::vector<double> frames)
{
    std::sort(frames.begin(), frames.end());
    QTextStream(stdout) << what << ": median " << QString::number(frames[frames.size() / 2], 'f', 2) << " ms, 95th "
                        << QString::number(frames[frames.size() * 95 / 100], 'f', 2) << " ms over " << frames.size()
                        << " frames\n";
}

// Processes events in slices of up to 5 ms until the condition holds or 20 s have passed. It can
// return on the deadline with the condition still false, so callers check again afterwards.
void runUntil(const std::function<bool()> &condition)
{
    QDeadlineTimer deadline(20000);
    while (!condition() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// 30 worlds of 12 levels, each with two secret levels; half of every world solved.
ContentPackPtr generatedCourse()
{
    // Ids run from g1c0 to g30c11, 360 levels in all. Level 11 of each world gets a boss. Levels 0
    // to 5 are awarded 10 points, and waitFor blocks until each award is done. The secret ids are
    // levels 3 and 7, so one secret level is solved and one is not.
    auto pack = std::make_shared<ContentPack>();
    for (int w = 1; w <= 30; ++w) {
        auto world = std::make_shared<World>();
        world->worldId = QStringLiteral("g%1").arg(w);
        world->title = QStringLiteral("Mundo generado %1").arg(w);
        world->description = QStringLiteral("Un territorio más del Ondrelia, con doce retos y dos recuerdos ocultos.");
        world->order = w;
        for (int c = 0; c < 12; ++c) {
            auto challenge = std::make_shared<Challenge>();
            challenge->id = QStringLiteral("g%1c%2").arg(w).arg(c);
            challenge->title = QStringLiteral("Reto número %1 del mundo %2").arg(c + 1).arg(w);
            if (c == 11)
                challenge->boss = BossInfo{QStringLiteral("Jefe"), QStringLiteral("🐉"), QString(), 90};
            if (c < 6)
                QCoro::waitFor(ScoreKeeper::award(challenge->id, 10));
            world->challenges.push_back(challenge);
        }
        world->secretChallengeIds = {QStringLiteral("g%1c3").arg(w), QStringLiteral("g%1c7").arg(w)};
        pack->worlds.push_back(world);
    }
    return pack;
}

void measureMap(const QString &name, const ContentPackPtr &pack)
{
    WindowRoot root;
    root.resize(1280, 720);
    auto page = std::make_unique<HomeScreen>(HomeScreen::Destinations{}, home_test::quietHome(pack));
    WorldMapView &map = page->map();
    root.pages().push(std::move(page));
    root.show();
    // Waits until the map is shown and its scene has nodes. The extra processEvents then flushes
    // pending paints, so the first timed frame does not include the map's first layout and paint.
    runUntil([&] { return map.isVisible() && !map.map().scene.nodes.empty(); });
    QApplication::processEvents();

    // The wave: one frame every 1/60 s of its 5-second period, over the top of the map and over
    // its middle, where every layer is drawn for the first time.
    for (const double at : {0.0, 0.5}) {
        // The value 0 scrolls to the top of the range and 0.5 to its middle.
        map.verticalScrollBar()->setValue(int(map.verticalScrollBar()->maximum() * at));
        QApplication::processEvents();
        std::vector<double> frames;
        for (int i = 0; i < 300; ++i) {
            const auto start = Clock::now();
            // A phase of i/300 walks one whole period, 0 to 299/300, in 300 frames. The timing
            // includes processEvents, which runs the repaint that the phase change asked for.
            map.setWavePhase(double(i) / 300);
            QApplication::processEvents();
            frames.push_back(milliseconds(Clock::now() - start));
        }
        print(name + QStringLiteral(", wave, %1").arg(at == 0 ? QStringLiteral("top") : QStringLiteral("middle")),
              frames);
    }
    // Scrolling 12 px a frame down the whole map while the wave goes on.
    std::vector<double> frames;
    map.verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    // Stops at the bottom or after 4000 steps, which caps the walk at 48,000 px.
    for (int i = 0; map.verticalScrollBar()->value() < map.verticalScrollBar()->maximum() && i < 4000; ++i) {
        const auto start = Clock::now();
        map.verticalScrollBar()->setValue(map.verticalScrollBar()->value() + 12);
        // The phase wraps every 300 frames, so the wave keeps its period while the map scrolls.
        map.setWavePhase(double(i % 300) / 300);
        QApplication::processEvents();
        frames.push_back(milliseconds(Clock::now() - start));
    }
    print(name + QStringLiteral(", scrolling"), frames);
}

// Tells when the map has been painted for the first time.
class FirstMapPaint final : public QObject {
public:
    // Keeps only the first paint of the home screen and the first paint of any child of the world
    // map. Returning false lets every event go on to its target.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !homeShown && watched->objectName() == QStringLiteral("homeScreen"))
            homeShown = Clock::now();
        if (event->type() == QEvent::Paint && !painted && watched->parent()
            && watched->parent()->objectName() == QStringLiteral("worldMap"))
            painted = Clock::now();
        return false;
    }
    std::optional<Clock::time_point> homeShown;
    std::optional<Clock::time_point> painted;
};

void measureSplashTap()
{
    // Marks the tour as seen once, before any of the ten runs.
    QCoro::waitFor(OnboardingKeeper::markTourSeen());
    // Nothing answers there: the update check gives up at once.
    UpdateChecker::setSite(QStringLiteral("http://127.0.0.1:9"));
    std::vector<double> times;
    std::vector<double> toHome;
    for (int run = 0; run < 10; ++run) {
        WindowRoot root;
        root.resize(1280, 720);
        auto splash = std::make_unique<SplashScreen>(instantSplashWork());
        SplashLogo &logo = splash->logo();
        root.pages().push(std::move(splash));
        root.show();
        // Waits for the logo and flushes events before the filter goes in, so paints from before
        // the tap are not counted.
        runUntil([&] { return logo.isVisible(); });
        QApplication::processEvents();
        FirstMapPaint firstPaint;
        qApp->installEventFilter(&firstPaint);
        // The clock is read just before the click, so each span runs from the tap to the paint.
        const auto tapped = Clock::now();
        logo.click();
        runUntil([&] { return firstPaint.painted.has_value(); });
        qApp->removeEventFilter(&firstPaint);
        // A run that reached no map paint, or no home paint, within runUntil's 20 s is dropped, so
        // the printed run count can be below ten.
        if (firstPaint.painted && firstPaint.homeShown) {
            times.push_back(milliseconds(*firstPaint.painted - tapped));
            toHome.push_back(milliseconds(*firstPaint.homeShown - tapped));
        }
    }
    std::sort(times.begin(), times.end());
    std::sort(toHome.begin(), toHome.end());
    QTextStream(stdout) << "splash tap to the map's first frame: median "
                        << QString::number(times[times.size() / 2], 'f', 1) << " ms (the home's first frame, still "
                        << "loading: " << QString::number(toHome[toHome.size() / 2], 'f', 1) << " ms) over "
                        << times.size() << " runs\n";
}

} // namespace

int main(int argc, char **argv)
{
    const ScreenBenchApp application(argc, argv);
    const BenchServices services;

    // Loads and lays out the shipped course twice, so the first and second load times can be
    // compared.
    for (int i = 0; i < 2; ++i) {
        const auto start = Clock::now();
        const ContentPackPtr shipped = ContentLoader::loadPack();
        const auto loaded = Clock::now();
        // The map is laid out for 1280 px, the width of the measuring window.
        const WorldMap map = buildWorldMap(*shipped, 1280);
        QTextStream(stdout) << (i == 0 ? "first" : "second") << " load of the shipped course "
                            << QString::number(milliseconds(loaded - start), 'f', 1) << " ms, its map laid out in "
                            << QString::number(milliseconds(Clock::now() - loaded), 'f', 1) << " ms\n";
    }
    // Loads the course once more, for the frame measures of the map.
    measureMap(QStringLiteral("shipped course"), ContentLoader::loadPack());
    measureMap(QStringLiteral("30 worlds x 12 levels"), generatedCourse());
    measureSplashTap();
    return 0;
}
