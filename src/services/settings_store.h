#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace zemarill {

class SettingsWriter;
class StoreProblems;

// The learner's settings: one JSON object in one file, read once when the store opens and
// rewritten whole, atomically, on every write. Keys are given without the store's own prefix.
// A value stored with another type than the one asked for reads as absent.
//
// Every change is made in memory first; a failed write keeps it there (a later successful write
// carries it to disk) and answers false with errorString() telling why.
//
// A write waits for the disk to confirm it, which takes milliseconds. Callers that must not block
// the UI thread, or that change several keys at once, change them with Write::later and then
// await writeAsync(), which writes on the store's own thread.
class SettingsStore {
public:
    enum class Write {
        now,   // the setter writes the whole store and answers true when it reached the disk
        later, // the change stays in memory until the next write, which carries it
    };

    // Put in front of every key in the file, so the file's keys are ours alone.
    static constexpr auto keyPrefix = "store.";

    // Opens the file; a missing one gives an empty store. A file that cannot be read, is not a
    // JSON object or nests deeper than the reader's bound is renamed aside with a time stamp,
    // never overwritten, one line goes to standard error and the store starts empty. Such a file,
    // and every write that fails, is reported to problems when given.
    explicit SettingsStore(QString filePath, StoreProblems *problems = nullptr);
    // Writes what has not been written yet, after the queued write.
    ~SettingsStore();

    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // "settings.json" in the per-user application data folder.
    static QString defaultFilePath();

    // The process-wide store: the installed services' context's (services/service_context.h),
    // opened at its file, defaultFilePath() in the application, on first use.
    static SettingsStore &shared();

    const QString &filePath() const noexcept { return m_filePath; }
    // Where a bad file was moved when the store opened; empty when nothing was moved.
    const QString &movedAsidePath() const noexcept { return m_movedAsidePath; }
    // Why the last write failed; empty after a successful one.
    const QString &errorString() const noexcept { return m_error; }

    bool contains(const QString &key) const;
    std::optional<bool> getBool(const QString &key) const;
    std::optional<qint64> getInt(const QString &key) const;
    std::optional<double> getDouble(const QString &key) const;
    std::optional<QString> getString(const QString &key) const;
    std::optional<QStringList> getStringList(const QString &key) const;

    // With Write::later they answer false only when the store cannot be written at all.
    bool setBool(const QString &key, bool value, Write write = Write::now);
    bool setInt(const QString &key, qint64 value, Write write = Write::now);
    // Infinities and NaN have no JSON form: they are stored as null and so read as absent.
    bool setDouble(const QString &key, double value, Write write = Write::now);
    bool setString(const QString &key, const QString &value, Write write = Write::now);
    bool setStringList(const QString &key, const QStringList &value, Write write = Write::now);
    bool remove(const QString &key, Write write = Write::now);

    // Writes every change made so far on the store's own thread; answers true when they all
    // reached the disk. Calls made while a write waits to start share it. The store must
    // outlive the task, and the task needs the event loop to finish.
    QCoro::Task<bool> writeAsync();
    // True while a write that writeAsync() queued has not come back: what must finish before the
    // store may go.
    bool isWriting() const noexcept { return *m_writesUnderWay > 0; }

private:
    using Json = nlohmann::ordered_json;

    void load();
    void moveAside(const QString &reason);
    const Json *find(const QString &key) const;
    bool put(const QString &key, Json value, Write write);
    bool changed(Write write);
    // Keeps why a write failed and reports it.
    bool written(bool ok, const QString &error);

    QString m_filePath;
    QString m_movedAsidePath;
    QString m_error;
    StoreProblems *m_problems;
    Json m_values = Json::object();
    // True when the store may write: false once a bad file could not be moved aside, which writing
    // would destroy.
    bool m_writable = true;
    // Counts the changes; the writer knows which count is on disk.
    quint64 m_generation = 0;
    std::unique_ptr<SettingsWriter> m_writer;
    // Shared with the writes under way, so that a write whose store went early (its task ended
    // when the future it waits for is cancelled) counts itself out without reaching the store.
    std::shared_ptr<int> m_writesUnderWay = std::make_shared<int>(0);
};

} // namespace zemarill
