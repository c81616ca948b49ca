#pragma once

// Shared by the keeper tests: a settings store of their own in a temporary folder, a clock they
// set, and a way to settle the keepers' tasks, whose writes finish on the store's own thread.

#include "services/clock.h"
#include "services/progress_writes.h"
#include "services/settings_store.h"

#include <QCoro/QCoroTask>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <ctime>
#include <memory>
#include <optional>

namespace keeper_test {

using Json = nlohmann::ordered_json;

// Local times below are Madrid's, with its clock changes of 2026 (29 March and 25 October).
inline void useMadridTime()
{
    qputenv("TZ", "Europe/Madrid");
    tzset();
}

inline QDateTime madrid(int year, int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

inline void setNow(const QDateTime &now)
{
    zemarill::setClock([now] { return now; });
}

class StoreFolder {
public:
    StoreFolder() { open(); }
    ~StoreFolder() { zemarill::SettingsStore::setShared(nullptr); }

    QString path() const { return m_dir.filePath(QStringLiteral("settings.json")); }

    // Starts the shared store again from what the file holds now.
    void open() { zemarill::SettingsStore::setShared(std::make_unique<zemarill::SettingsStore>(path())); }

    // A store whose every write fails: its folder cannot be made because a file stands there.
    void openUnwritable()
    {
        QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        zemarill::SettingsStore::setShared(
            std::make_unique<zemarill::SettingsStore>(m_dir.filePath(QStringLiteral("blocker/settings.json"))));
    }

    void write(const QByteArray &json)
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
        file.close();
        open();
    }

    // The file as written, keys with the store's prefix, as compact JSON text.
    QString stored() const { return dumped(file()); }

    // The file's value under a settings key as compact JSON text ("2" is an integer, "2.0" a
    // real), or "null" when it is missing.
    QString stored(const char *key) const
    {
        const Json all = file();
        const auto found = all.find(std::string(zemarill::SettingsStore::keyPrefix) + key);
        return dumped(found == all.end() ? Json() : *found);
    }

    static QString dumped(const Json &json) { return QString::fromStdString(json.dump()); }

private:
    Json file() const
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return Json::object();
        return Json::parse(file.readAll().toStdString());
    }

    QTemporaryDir m_dir;
};

// What a finished task answered; failed when its writes did not reach the disk.
template <typename T>
struct Outcome {
    std::optional<T> value;
    bool failed = false;
};

// Runs the event loop until the task has finished.
template <typename T>
bool finish(const QCoro::Task<T> &task)
{
    QDeadlineTimer deadline(10000);
    while (!task.isReady() && !deadline.hasExpired())
        QTest::qWait(1);
    return task.isReady();
}

template <typename T>
Outcome<T> settle(QCoro::Task<T> task)
{
    Outcome<T> outcome;
    if (!finish(task)) {
        qWarning("a keeper task did not finish");
        outcome.failed = true;
        return outcome;
    }
    [](QCoro::Task<T> &finished, Outcome<T> &into) -> QCoro::Task<> {
        try {
            into.value = co_await finished;
        } catch (const zemarill::SettingsWriteError &) {
            into.failed = true;
        }
    }(task, outcome);
    return outcome;
}

// For tasks without a result: true when the writes reached the disk.
inline bool settled(QCoro::Task<> task)
{
    if (!finish(task))
        return false;
    bool written = true;
    [](QCoro::Task<> &finished, bool &into) -> QCoro::Task<> {
        try {
            co_await finished;
        } catch (const zemarill::SettingsWriteError &) {
            into = false;
        }
    }(task, written);
    return written;
}

} // namespace keeper_test
