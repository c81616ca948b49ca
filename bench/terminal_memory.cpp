// Prints the peak memory of programs whose printed texts are long, run on the challenge screen with
// the terminal shown (a 1280 × 720 window, repainted as the event loop does it), against the same
// program with its output discarded: the four-block program that prints a text one character
// longer at each of its 100,000 turns, and a text of 8,388,608 characters printed 40 times. Each
// run is a process of its own, so that each peak is its own.
//
//   terminal_memory                      every program, both ways
//   terminal_memory growing|long shown|discarded   one of them (the children)

#include "engine/base/data_folder.h"
#include "paint/theme.h"
#include "process_status.h"
#include "screen_bench_app.h"
#include "terminal_runs.h"
#include "ui/kit/animations.h"
#include "ui/widgets/theme_widgets.h"

#include <QApplication>
#include <QProcess>
#include <QTextStream>

#include <chrono>

using namespace zemarill;

namespace {

const QStringList growingProgram{"{0} = {1} | s | ''", "for {0} in range({1}): | i | 100000",
                                 "  {0} = {1} | s | s + '*'", "  print({0}) | s"};
const QStringList longProgram{"{0} = {1} | t | '*'", "for {0} in range({1}): | i | 23", "  {0} = {1} | t | t + t",
                               "for {0} in range({1}): | i | 40", "  print({0}) | t"};

using Clock = std::chrono::steady_clock;

void runShown(const QStringList &lines)
{
    const ShownChallenge shown(lines);
    shown.run();
    QApplication::processEvents();
}

int child(const QString &program, const QString &how)
{
    const QStringList &lines = program == u"growing" ? growingProgram : longProgram;
    const auto start = Clock::now();
    if (how == u"shown")
        runShown(lines);
    else
        runDiscarded(lines);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    QTextStream(stdout) << peakMemoryMiB() << ' ' << seconds << '\n';
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const ScreenBenchApp application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 3)
        return child(arguments[1], arguments[2]);

    QTextStream out(stdout);
    const std::pair<const char *, const char *> programs[] = {
        {"growing", "the four-block program (s = s + \"*\" 100,000 times, printing s each time)"},
        {"long", "a text of 8,388,608 characters printed 40 times"}};
    for (const auto &[name, what] : programs) {
        out << what << ":\n";
        for (const bool shown : {false, true}) {
            QProcess process;
            process.start(QApplication::applicationFilePath(),
                          {QString::fromLatin1(name), shown ? QStringLiteral("shown") : QStringLiteral("discarded")});
            process.waitForFinished(-1);
            const QStringList figures = QString::fromLocal8Bit(process.readAllStandardOutput()).split(u' ');
            out << (shown ? "  terminal on screen: " : "  output discarded:   ");
            if (process.exitStatus() != QProcess::NormalExit || figures.size() != 2)
                out << "failed (" << process.errorString() << ")\n";
            else
                out << "peak memory " << figures[0].toDouble() << " MiB, " << figures[1].trimmed().toDouble() << " s\n";
            out.flush();
        }
    }
    return 0;
}
