#pragma once

#include <QFuture>
#include <QPromise>
#include <QString>

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace zemarill {

// How one write of the settings file ended.
struct SettingsWriteOutcome {
    bool written = false;
    QString error{};
};

// Puts whole snapshots of the settings file on disk, atomically, one at a time. Every snapshot
// carries a generation that grows with each change; a snapshot older than one already written
// is skipped, so the file never goes back in time whichever thread writes.
class SettingsWriter {
public:
    explicit SettingsWriter(QString filePath);
    // Finishes the queued write, if any.
    ~SettingsWriter();

    SettingsWriter(const SettingsWriter &) = delete;
    SettingsWriter &operator=(const SettingsWriter &) = delete;

    using Json = nlohmann::ordered_json;

    // Writes on the calling thread, after any write under way on the writer's thread.
    SettingsWriteOutcome writeNow(quint64 generation, const Json &values);

    // Writes on the writer's own thread, which also turns the copy into text: the caller pays
    // only for the copy. A queued snapshot that has not started yet is replaced by the newer
    // one, and both callers learn the newer one's outcome.
    QFuture<SettingsWriteOutcome> queue(quint64 generation, Json values);

    // The newest generation known to be on disk.
    quint64 writtenGeneration() const;

private:
    struct Job {
        quint64 generation = 0;
        Json values;
        std::shared_ptr<QPromise<SettingsWriteOutcome>> promise;
    };

    void run();
    SettingsWriteOutcome write(quint64 generation, const Json &values);

    const QString m_filePath;

    // Guards the file and m_writtenGeneration.
    mutable std::mutex m_fileMutex;
    quint64 m_writtenGeneration = 0;

    // Guards the queue.
    std::mutex m_queueMutex;
    std::condition_variable m_wake;
    std::optional<Job> m_pending;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace zemarill
