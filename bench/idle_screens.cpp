// Prints what the screens a learner leaves open cost while nothing is touched: the process's own
// CPU time (all its threads) as a share of one core while the screen stands shown in a 1280 ×
// 720 window, with its animations running as in the application, and how often it was painted.
// Each row is the least of three runs of 20 seconds (or the seconds given first); a text given
// second measures only the rows whose names hold it. A static story page is the baseline: what
// an idle window costs at all.
//   idle_screens [seconds] [row]

#include "process_cpu.h"
#include "screen_bench_app.h"

#include "models/content_loader.h"
#include "services/gem_keeper.h"
#include "support/program_from_lines.h"
#include "ui/kit/window_root.h"
#include "ui/screens/challenge/challenge_screen.h"
#include "ui/screens/home/home_fixture.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/home/world_map_view.h"
#include "ui/screens/profile/profile_screen.h"
#include "ui/screens/settings/audio_settings_screen.h"
#include "ui/screens/shop/shop_screen.h"
#include "ui/screens/splash/splash_logo.h"
#include "ui/screens/splash/splash_screen.h"
#include "ui/screens/story/world_story_screen.h"
#include "ui/screens/tour/onboarding_screen.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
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

struct Run {
    double share = 0; // of one core, in per cent
    double cpuMillis = 0;
    double seconds = 0;
    int paints = 0;
};

Run measureOnce(int seconds)
{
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
    return {cpu / elapsed * 100, cpu * 1000, elapsed, counter.paints};
}

// What a row does once its page stands shown and ready, before it is measured.
using Setup = std::function<void(Page &)>;

struct Row {
    QString name;
    std::function<std::unique_ptr<Page>()> make;
    std::function<bool(Page &)> ready = [](Page &) { return true; };
    Setup setUp = [](Page &) {};
};

// Shows the page, lets it settle until it is ready and a second has passed, sets it up, lets it
// settle a second more, then measures three times and prints the least.
void measure(const Row &row, int seconds)
{
    WindowRoot root;
    root.resize(1280, 720);
    std::unique_ptr<Page> made = row.make();
    Page &page = *made;
    root.pages().push(std::move(made));
    root.show();
    runUntil([&] { return row.ready(page); });
    const auto settle = [] {
        QEventLoop settling;
        QTimer::singleShot(std::chrono::seconds(1), &settling, &QEventLoop::quit);
        settling.exec();
    };
    settle();
    row.setUp(page);
    settle();
    std::vector<Run> runs;
    for (int i = 0; i < 3; ++i)
        runs.push_back(measureOnce(seconds));
    const Run least = *std::min_element(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.share < b.share; });
    QStringList all;
    for (const Run &run : runs)
        all << QString::number(run.share, 'f', 2);
    QTextStream(stdout) << row.name << ": " << QString::number(least.share, 'f', 2) << " % of one core over "
                        << QString::number(least.seconds, 'f', 1) << " s (" << QString::number(least.cpuMillis, 'f', 0)
                        << " ms of CPU), " << least.paints << " paint events, "
                        << QString::number(least.paints / least.seconds, 'f', 1) << " a second; runs: "
                        << all.join(QStringLiteral(", ")) << " %\n";
}

ChallengeScreen &challengeScreen(Page &page)
{
    return static_cast<ChallengeScreen &>(page);
}

bool workspaceShown(Page &page)
{
    return challengeScreen(page).canvas() != nullptr;
}

// The idle timer's end, as 25 seconds of nothing bring it.
void pastTheIdleTimer(Page &page)
{
    challengeScreen(page).state().guidance().idleTimeUp();
}

// An edit of the learner's, after the hint has pulsed: a block dropped at the workspace's end.
void afterAnEdit(Page &page)
{
    pastTheIdleTimer(page);
    QApplication::processEvents();
    ChallengeScreenState &state = challengeScreen(page).state();
    const std::vector<BlockDefPtr> &palette = state.opening().palette;
    if (!palette.empty())
        state.document().appendAtEnd(palette.front());
    state.guidance().clearGuidePulse();
    state.resetActivity();
}

// A turtle's program that ran to its end, its world shown.
void afterATurtleRun(Page &page)
{
    ChallengeScreenState &state = challengeScreen(page).state();
    state.document().replaceAll(*testing::program(
        {"{0} = Turtle() | t", "for {0} in range({1}): | i | 4", "  t.forward({0}) | 100", "  t.left({0}) | 90"}));
    state.run().runFree();
    runUntil([&state] { return !state.runFlags().isRunning; });
    ChallengeScreenState::ConsoleFlags flags = state.consoleFlags();
    flags.showConsole = true;
    flags.showTurtle = true;
    state.setConsoleFlags(flags);
}

} // namespace

int main(int argc, char **argv)
{
    // Animations run: their cost is what is measured.
    const ScreenBenchApp application(argc, argv, ScreenBenchApp::Motion::running);
    const BenchServices services;
    const int seconds = ScreenBenchApp::secondsArgument(argc, argv, 20);
    const ContentPackPtr shipped = ContentLoader::loadPack();

    const ChallengePtr levelOne = shipped->worlds.front()->challenges.front();
    const auto challengeOpening = [&shipped, &levelOne] {
        ChallengeOpening opening;
        opening.pack = shipped;
        opening.challenge = levelOne;
        opening.palette = levelOne->palette;
        opening.title = levelOne->title;
        return opening;
    };
    const auto freeOpening = [&shipped, &levelOne] {
        ChallengeOpening opening;
        opening.pack = shipped;
        opening.palette = levelOne->palette;
        opening.title = QStringLiteral("Modo libre");
        return opening;
    };
    const auto withGems = [](ChallengeOpening opening) {
        return [opening] {
            GemKeeper::gems.set(500);
            return std::make_unique<ChallengeScreen>(opening);
        };
    };
    const std::vector<Row> rows{
        {QStringLiteral("static story page"),
         [&shipped] { return std::make_unique<WorldStoryScreen>(shipped->worlds.front(), QColor::fromRgba(0xFF306998)); }},
        {QStringLiteral("splash, breathing logo"), [] { return std::make_unique<SplashScreen>(instantSplashWork()); },
         [](Page &page) { return static_cast<SplashScreen &>(page).logo().hasPicture(); }},
        {QStringLiteral("home map, its wave running"),
         [&shipped] { return std::make_unique<HomeScreen>(HomeScreen::Destinations{}, home_test::quietHome(shipped)); },
         [](Page &page) {
             const WorldMapView &map = static_cast<HomeScreen &>(page).map();
             return map.isVisible() && !map.map().scene.nodes.empty();
         }},
        {QStringLiteral("challenge, 500 gems, the hint pulsing"), withGems(challengeOpening()), workspaceShown,
         pastTheIdleTimer},
        {QStringLiteral("challenge, 500 gems, after an edit"), withGems(challengeOpening()), workspaceShown, afterAnEdit},
        {QStringLiteral("free mode, 500 gems, past the idle timer"), withGems(freeOpening()), workspaceShown,
         pastTheIdleTimer},
        {QStringLiteral("free mode, after a run, its world shown"), withGems(freeOpening()), workspaceShown,
         afterATurtleRun},
        {QStringLiteral("shop, its pictures pulsing"), [] { return std::make_unique<ShopScreen>(); }},
        {QStringLiteral("profile"), [] { return std::make_unique<ProfileScreen>(); }},
        {QStringLiteral("sound settings"), [] { return std::make_unique<AudioSettingsScreen>(); }},
        {QStringLiteral("tour"), [&shipped] { return std::make_unique<OnboardingScreen>(shipped); }},
    };
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    for (const Row &row : rows) {
        if (row.name.contains(only))
            measure(row, seconds);
    }
    return 0;
}
