// Prints how long the application takes from the start of its process to the first painted frame
// of the splash, and how much memory it holds once the splash has been shown and left idle. Each
// run is a fresh process of this program with "--child", which starts the application as the host
// does (its window, appMain) on a settings folder of its own: a first start. On a display when
// DISPLAY is set, offscreen otherwise.
//   app_start [runs]

#include "ui/app/app_main.h"
#include "host/host_window.h"
#include "process_status.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace zemarill;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto idleTime = std::chrono::seconds(3);

qint64 nowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Tells when the splash has been painted for the first time: once that paint has been handled.
class FirstPaint final : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == QStringLiteral("splashScreen") && !painted) {
            painted = true;
            QTimer::singleShot(0, [] { QTextStream(stdout) << "frame " << nowNanoseconds() << Qt::endl; });
        }
        return false;
    }
    bool painted = false;
};

int child(int argc, char **argv)
{
    QApplication application(argc, argv);
    FirstPaint firstPaint;
    application.installEventFilter(&firstPaint);
    HostWindow window(appMain({}));
    window.show();
    QTimer::singleShot(idleTime, [] {
        QTextStream(stdout) << "memory " << statusKib("VmRSS") << ' ' << statusKib("VmHWM") << Qt::endl;
        QCoreApplication::quit();
    });
    return QApplication::exec();
}

struct Run {
    double firstFrameMs = 0;
    double residentMib = 0;
    double peakMib = 0;
};

std::optional<Run> runOnce(const QString &self)
{
    const QTemporaryDir home;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    if (!environment.contains(QStringLiteral("DISPLAY")) && !environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 started = nowNanoseconds();
    process.start(self, {QStringLiteral("--child")});
    if (!process.waitForFinished(60000))
        return std::nullopt;
    Run run;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.value(0) == "frame")
            run.firstFrameMs = double(words.value(1).toLongLong() - started) / 1e6;
        else if (words.value(0) == "memory") {
            run.residentMib = words.value(1).toDouble() / 1024;
            run.peakMib = words.value(2).toDouble() / 1024;
        }
    }
    return run.firstFrameMs > 0 ? std::optional(run) : std::nullopt;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--child")
        return child(argc, argv);
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    QTextStream out(stdout);
    out << "platform: " << (qEnvironmentVariableIsSet("DISPLAY") ? "xcb, DISPLAY=" + qgetenv("DISPLAY") : "offscreen")
        << '\n';
    std::vector<double> frames, resident, peak;
    for (int i = 0; i < runs; ++i) {
        const std::optional<Run> run = runOnce(QCoreApplication::applicationFilePath());
        if (!run) {
            out << "run " << i + 1 << ": the splash was never painted\n";
            return 1;
        }
        out << "run " << i + 1 << ": first frame " << QString::number(run->firstFrameMs, 'f', 1) << " ms, "
            << QString::number(run->residentMib, 'f', 1) << " MiB resident after "
            << std::chrono::seconds(idleTime).count() << " s\n";
        frames.push_back(run->firstFrameMs);
        resident.push_back(run->residentMib);
        peak.push_back(run->peakMib);
    }
    out << "median of " << runs << ": process start to the splash's first frame "
        << QString::number(median(frames), 'f', 1) << " ms; idle memory " << QString::number(median(resident), 'f', 1)
        << " MiB resident (peak " << QString::number(median(peak), 'f', 1) << " MiB)\n";
    return 0;
}
