// Prints what the palette costs at each tap in free mode (the shipped course's every block, a
// 1280 × 720 window) for programs of 100 and 200 blocks, with the turtle world hidden and shown:
// the palette's rebuild as a tap asks for it and what the event loop then does for it (layout,
// repaint), when the tap leaves the strips as they were and when it adds a variable; and the
// whole tap on the screen (the edit and everything the event loop does after it). CPU
// milliseconds of the main thread, the median of 40 taps.

#include "engine/base/data_folder.h"
#include "models/content_loader.h"
#include "support/program_from_lines.h"
#include "support/block_builders.h"
#include "editor/hole_rules.h"
#include "ui/canvases/palette/palette_canvas.h"
#include "ui/canvases/palette/palette_section.h"
#include "ui/kit/animations.h"
#include "ui/kit/window_root.h"
#include "ui/screens/challenge/challenge_screen.h"
#include "ui/screens/home/free_palette.h"
#include "ui/widgets/theme_widgets.h"

#include "screen_bench_app.h"

#include <QApplication>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

using namespace zemarill;

namespace {

constexpr int taps = 40;

double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double medianOf(const std::function<void(int)> &tap)
{
    std::vector<double> times;
    for (int i = 0; i < taps; ++i) {
        const double start = cpuMilliseconds();
        tap(i);
        times.push_back(cpuMilliseconds() - start);
    }
    return median(std::move(times));
}

// A learner's program of `count` blocks: five variables assigned, then prints of them.
QStringList programLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        lines << (i < 5 ? QStringLiteral("{0} = {1} | v%1 | %1").arg(i)
                        : QStringLiteral("print({0}) | v%1").arg(i % 5));
    }
    return lines;
}

} // namespace

int main(int argc, char **argv)
{
    const ScreenBenchApp application(argc, argv);
    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(2);

    const ContentPackPtr pack = ContentLoader::loadPack();
    const std::vector<BlockDefPtr> palette = allBlocks(*pack);
    const BlockDefPtr print = testing::statement(QStringLiteral("print({0})"), 1, QStringLiteral("salida"));

    for (const int count : {100, 200}) {
        WindowRoot root;
        root.resize(1280, 720);
        root.pages().push(std::make_unique<Page>());
        ChallengeOpening opening;
        opening.pack = pack;
        opening.palette = palette;
        opening.title = QStringLiteral("Modo libre");
        auto pushed = std::make_unique<ChallengeScreen>(std::move(opening));
        ChallengeScreen &screen = *pushed;
        root.pages().push(std::move(pushed));
        root.show();
        screen.state().document().replaceAll(*testing::program(programLines(count)));
        QApplication::processEvents();

        auto *section = screen.paletteArea().findChild<PaletteSection *>();
        PaletteCanvas &canvas = section->canvas();
        const BlockList &blocks = screen.state().document().blocks();
        const PaletteMode mode;
        // The turtle world adds its group and its reporters.
        for (const bool turtle : {false, true}) {
            const PaletteViews views{.showConsole = turtle, .showTurtle = turtle};
            const auto rebuild = [&](QStringList variables) {
                section->show(palette, mode, views, ProgramNames{std::move(variables), knownFunctions(blocks)});
                QApplication::processEvents();
            };
            rebuild(knownVariables(blocks));
            const double same = medianOf([&](int) { rebuild(knownVariables(blocks)); });
            const double added = medianOf([&](int i) {
                QStringList variables = knownVariables(blocks);
                variables << QStringLiteral("nueva%1").arg(i);
                rebuild(variables);
            });
            rebuild(knownVariables(blocks));
            out << count << " bloques, " << canvas.chipPlaces().size() << " fichas en la paleta"
                << (turtle ? " (con el mundo de la tortuga)" : "") << "\n";
            out << "  reconstrucción de la paleta por toque: " << same << " ms (al añadir una variable " << added
                << " ms)\n";
        }
        QApplication::processEvents();
        const double tap = medianOf([&](int) {
            screen.state().editor().appendAtEnd(print);
            QApplication::processEvents();
        });
        out << "  toque entero en la pantalla:           " << tap << " ms\n";
    }
    return 0;
}
