// Times one write-through of the whole settings store at the size a learner's store reaches: the
// progress of every level, the sound settings and a shelf of saved programs. Both ways: a write
// that waits for the disk on the calling thread, and a queued write, of which the calling (UI)
// thread only pays for taking the snapshot.

#include "services/settings_store.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using zemarill::SettingsStore;

namespace {

// A saved program's workspace JSON: nested blocks with their hole texts, about 4 KB.
QString savedProgram(int number)
{
    QString blocks;
    for (int i = 0; i < 24; ++i)
        blocks += QStringLiteral(R"({"id":"b%1_%2","def":"for_range","holes":{"var":"i","end":"10"},"children":[]},)")
                      .arg(number)
                      .arg(i);
    blocks.chop(1);
    return QStringLiteral(R"({"name":"Programa %1","created":"2026-03-11T10:00:00","blocks":[%2]})")
        .arg(number)
        .arg(blocks);
}

void fill(SettingsStore &store)
{
    QStringList completed;
    for (int world = 1; world <= 12; ++world)
        for (int level = 1; level <= 12; ++level)
            completed << QStringLiteral("w%1_c%2").arg(world).arg(level);
    store.setStringList(QStringLiteral("zemarill_completed"), completed);
    store.setStringList(QStringLiteral("zemarill_key_challenges_claimed"), completed.mid(0, 12));
    store.setStringList(QStringLiteral("zemarill_unlocked_challenges"), completed.mid(20, 6));
    store.setStringList(QStringLiteral("zemarill_opened_chests"), completed.mid(0, 12));
    for (const char *key : {"zemarill_points", "zemarill_streak", "zemarill_xp", "zemarill_gems", "zemarill_keys",
                            "zemarill_master_keys"})
        store.setInt(QString::fromLatin1(key), 1440);
    store.setString(QStringLiteral("zemarill_last_active"), QStringLiteral("2026-03-11"));
    store.setDouble(QStringLiteral("zemarill_music_volume"), 0.6);
    store.setBool(QStringLiteral("zemarill_music_muted"), false);
    QString programs = QStringLiteral("[");
    for (int i = 0; i < 30; ++i)
        programs += savedProgram(i) + QLatin1Char(',');
    programs.back() = QLatin1Char(']');
    store.setString(QStringLiteral("zemarill_saved_programs"), programs);
}

// The calling thread's own processor time, which other programs on a busy machine do not inflate.
double threadMillis()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("settings.json")));
    fill(store);

    constexpr int rounds = 300;
    std::vector<double> now;
    std::vector<double> callerShare;
    std::vector<double> callerCpu;
    std::vector<double> queuedTotal;
    int failures = 0;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        failures += !store.setInt(QStringLiteral("zemarill_points"), i);
        now.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadMillis();
        store.setInt(QStringLiteral("zemarill_points"), i, SettingsStore::Write::later);
        auto task = store.writeAsync();
        callerCpu.push_back(threadMillis() - cpuStart);
        callerShare.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        const QDeadlineTimer deadline(10000);
        while (!task.isReady() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        queuedTotal.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }

    const auto report = [](const char *what, std::vector<double> &millis) {
        std::sort(millis.begin(), millis.end());
        std::printf("%s: median %.3f ms, 90th %.3f ms, max %.3f ms\n", what, millis[millis.size() / 2],
                    millis[millis.size() * 9 / 10], millis.back());
    };
    std::printf("settings store: %lld bytes on disk; %d writes each way, %d failed\n",
                static_cast<long long>(QFileInfo(store.filePath()).size()), rounds, failures);
    report("write now (caller waits for the disk)", now);
    report("queued write, caller's share (snapshot), wall", callerShare);
    report("queued write, caller's share (snapshot), caller's CPU", callerCpu);
    report("queued write, until on disk", queuedTotal);
    return failures == 0 ? 0 : 1;
}
