// Prints what the terminal costs a program that prints 1,000,000 lines: the run's wall time on
// the challenge screen (a 1280 × 720 window, the terminal shown and repainted as the event loop
// does it) against the same program with its output discarded, each the least of three runs; the
// peak memory after each; and the frame time of the terminal while it scrolls through the lines
// it kept (milliseconds).

#include "engine/base/data_folder.h"
#include "paint/theme.h"
#include "process_status.h"
#include "screen_bench_app.h"
#include "terminal_runs.h"
#include "ui/kit/animations.h"
#include "ui/screens/challenge/challenge_screen.h"
#include "ui/screens/challenge/console/console_pane.h"
#include "ui/screens/challenge/console/terminal_view.h"
#include "ui/widgets/theme_widgets.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace zemarill;

namespace {

constexpr int printedLines = 1'000'000;
constexpr int runs = 3;
const QStringList printingProgram{"for {0} in range({1}): | i | 1000000", "  print({0}) | 'línea', i"};

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration elapsed)
{
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

double discardedRunSeconds()
{
    const auto start = Clock::now();
    runDiscarded(printingProgram);
    return milliseconds(Clock::now() - start) / 1000;
}

double terminalRunSeconds(const ShownChallenge &shown)
{
    const auto start = Clock::now();
    shown.run();
    return milliseconds(Clock::now() - start) / 1000;
}

template <class Run>
double leastOf(const Run &run)
{
    double least = run();
    for (int i = 1; i < runs; ++i)
        least = std::min(least, run());
    return least;
}

void printFrames(QTextStream &out, const char *what, std::vector<double> frames)
{
    std::sort(frames.begin(), frames.end());
    out << what << ": median " << frames[frames.size() / 2] << " ms, 95th "
                        << frames[frames.size() * 95 / 100] << " ms, worst " << frames.back() << " ms over "
                        << frames.size() << " frames\n";
}

} // namespace

int main(int argc, char **argv)
{
    const ScreenBenchApp application(argc, argv);

    const double discarded = leastOf(discardedRunSeconds);
    const double peakDiscarded = peakMemoryMiB();

    const ShownChallenge challenge(printingProgram);
    ChallengeScreen &screen = *challenge.screen;
    const double shown = leastOf([&challenge] { return terminalRunSeconds(challenge); });
    const double peakShown = peakMemoryMiB();

    QTextStream out(stdout);
    out << printedLines << " printed lines\n";
    out << "  output discarded:   " << discarded << " s\n";
    out << "  terminal on screen: " << shown << " s (" << shown / discarded << "× the discarded run; aim: 1.5× at most)\n";
    out << "  peak memory: " << peakDiscarded << " MiB after the discarded run, " << peakShown
        << " MiB after the terminal's\n";
    out << "  terminal keeps " << screen.state().run().terminal().size() << " lines\n";

    // Scrolling through the kept lines: each frame is the view's own paint of its visible lines.
    TerminalView &terminal = screen.console().terminal();
    QScrollBar *bar = terminal.verticalScrollBar();
    QImage frame(terminal.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> frames;
    const int step = std::max(1, bar->maximum() / 600);
    terminal.viewport()->render(&frame); // the glyphs' first drawing is not a scrolling frame
    for (int value = bar->maximum(); value >= 0; value -= step) {
        const auto start = Clock::now();
        bar->setValue(value);
        terminal.viewport()->render(&frame);
        frames.push_back(milliseconds(Clock::now() - start));
    }
    printFrames(out, "terminal frame while it scrolls", std::move(frames));
    return 0;
}
