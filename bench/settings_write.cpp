// Times one write-through of the whole settings store at the size a learner's store reaches: the
// progress of every level, the sound settings and a shelf of saved programs.

#include "services/settings_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("settings.json")));
    fill(store);

    constexpr int rounds = 300;
    std::vector<double> millis;
    millis.reserve(rounds);
    int failures = 0;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        failures += !store.setInt(QStringLiteral("zemarill_points"), i);
        millis.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(millis.begin(), millis.end());
    std::printf("settings store: %lld bytes on disk (%s)\n", static_cast<long long>(QFileInfo(store.filePath()).size()),
                qPrintable(dir.path()));
    std::printf("one write of the whole store over %d writes: median %.3f ms, 90th %.3f ms, max %.3f ms, failures %d\n",
                rounds, millis[rounds / 2], millis[rounds * 9 / 10], millis.back(), failures);
    return failures == 0 ? 0 : 1;
}
