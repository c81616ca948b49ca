#pragma once

// Shared by the services' tests: a services' context of their own on a temporary folder, a clock
// they set, and a way to settle the keepers' tasks, whose writes finish on the store's own thread.

#include "services/progress_writes.h"
#include "services/service_context.h"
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

// The time that a StoreFolder's clock answers; invalid: the system's.
inline QDateTime &fixedNow()
{
    static QDateTime now;
    return now;
}

inline void setNow(const QDateTime &now)
{
    fixedNow() = now;
}

// A services' context installed on a temporary folder for as long as it lives: the settings store
// at "settings.json" there, the clock that setNow sets, and whatever else the setup gives (a
// clock of its own, an audio or a save backend). Its end uninstalls the context, so the next test
// starts with fresh keepers and single instances, and sets the clock back to the system's.
class StoreFolder {
public:
    explicit StoreFolder(zemarill::ServiceSetup setup = {})
    {
        setup.settingsFile = path();
        if (!setup.clock)
            setup.clock = [] { return fixedNow().isValid() ? fixedNow() : QDateTime::currentDateTime(); };
        m_context.emplace(std::move(setup));
    }
    ~StoreFolder()
    {
        m_context.reset();   // its store writes what it still holds before the folder goes
        setNow({});
    }

    QString path() const { return m_dir.filePath(QStringLiteral("settings.json")); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    zemarill::ServiceContext &context() { return *m_context; }

    // Starts the shared store again from what the file holds at its next use.
    void open() { m_context->openSettings(path()); }

    // A store whose every write fails: its folder cannot be made because a file stands there.
    void openUnwritable()
    {
        QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        m_context->openSettings(m_dir.filePath(QStringLiteral("blocker/settings.json")));
    }

    // Replaces the file; the shared store starts again from it. The store in place is closed
    // first, so nothing it still held can land on the new file.
    void write(const QByteArray &json)
    {
        open();
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
        file.close();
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
    std::optional<zemarill::ServiceContext> m_context;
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
