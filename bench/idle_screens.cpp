// Prints what the screens that animate while the learner does nothing cost: the process's own
// CPU time (all its threads) as a share of one core while the screen stands shown in a 1280 ×
// 720 window for ten seconds (or the seconds given as the first argument), with its animation
// running as in the application, and how many times it was painted. A static story page is the
// baseline: what an idle window costs at all.
//   idle_screens [seconds]

#include "process_cpu.h"
#include "screen_bench_app.h"

#include "models/content_loader.h"
#include "ui/kit/window_root.h"
#include "ui/screens/home/home_fixture.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/home/world_map_view.h"
#include "ui/screens/splash/splash_logo.h"
#include "ui/screens/splash/splash_screen.h"
#include "ui/screens/story/world_story_screen.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>


#include <functional>
#include <memory>

using namespace zemarill;

namespace {

void runUntil(const std::function<bool()> &condition)
{
    QDeadlineTimer deadline(20000);
    while (!condition() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Counts the paint events the window's widgets receive.
class PaintCounter final : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

// Shows the page, lets it settle until ready() holds and a second has passed, then measures.
void measure(const QString &name, std::unique_ptr<Page> page, const std::function<bool()> &ready, int seconds)
{
    WindowRoot root;
    root.resize(1280, 720);
    root.pages().push(std::move(page));
    root.show();
    runUntil(ready);
    QEventLoop settling;
    QTimer::singleShot(std::chrono::seconds(1), &settling, &QEventLoop::quit);
    settling.exec();

    PaintCounter counter;
    qApp->installEventFilter(&counter);
    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = processCpuSeconds();
    QEventLoop idle;
    QTimer::singleShot(std::chrono::seconds(seconds), &idle, &QEventLoop::quit);
    idle.exec();
    const double cpu = processCpuSeconds() - cpuBefore;
    const double elapsed = double(wall.nsecsElapsed()) / 1e9;
    qApp->removeEventFilter(&counter);
    QTextStream(stdout) << name << ": " << QString::number(cpu / elapsed * 100, 'f', 2) << " % of one core over "
                        << QString::number(elapsed, 'f', 1) << " s (" << QString::number(cpu * 1000, 'f', 0)
                        << " ms of CPU), " << counter.paints << " paint events, "
                        << QString::number(counter.paints / elapsed, 'f', 1) << " a second\n";
}

} // namespace

int main(int argc, char **argv)
{
    // Animations run: their cost is what is measured.
    const ScreenBenchApp application(argc, argv, ScreenBenchApp::Motion::running);
    const BenchServices services;
    const int seconds = ScreenBenchApp::secondsArgument(argc, argv, 10);
    const ContentPackPtr shipped = ContentLoader::loadPack();

    {
        auto story = std::make_unique<WorldStoryScreen>(shipped->worlds.front(), QColor::fromRgba(0xFF306998));
        measure(QStringLiteral("static story page"), std::move(story), [] { return true; }, seconds);
    }
    {
        auto splash = std::make_unique<SplashScreen>(instantSplashWork());
        const SplashLogo &logo = splash->logo();
        measure(QStringLiteral("splash, breathing logo"), std::move(splash), [&logo] { return logo.hasPicture(); },
                seconds);
    }
    {
        auto home = std::make_unique<HomeScreen>(HomeScreen::Destinations{}, home_test::quietHome(shipped));
        const WorldMapView &map = home->map();
        measure(QStringLiteral("home map, its wave running"), std::move(home),
                [&map] { return map.isVisible() && !map.map().scene.nodes.empty(); }, seconds);
    }
    return 0;
}
