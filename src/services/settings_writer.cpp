/*
 * Puts settings snapshots on disk either on the caller's thread (writeNow) or on one lazily
 * started worker thread (queue), which keeps at most one job waiting. Both paths end in write()
 * under m_fileMutex, so the file is written by one thread at a time, and m_writtenGeneration
 * decides whether a snapshot is still worth writing. The queue has its own mutex, so a caller can
 * queue the next snapshot while the worker is writing the previous one.
 */
#include "services/settings_writer.h"

#include "services/whole_file_write.h"

#include <QDir>
#include <QFileInfo>

namespace zemarill {

SettingsWriter::SettingsWriter(QString filePath) : m_filePath(std::move(filePath)) {}

// m_stopping is set under the queue lock so that run() cannot miss it between its check and its
// wait. run() returns only when nothing is pending, so a job queued before destruction is still
// written before join returns.
SettingsWriter::~SettingsWriter()
{
    {
        const std::lock_guard lock(m_queueMutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

quint64 SettingsWriter::writtenGeneration() const
{
    const std::lock_guard lock(m_fileMutex);
    return m_writtenGeneration;
}

// The file mutex makes this wait for a write that run() is doing, and keeps run() out until this
// write ends.
SettingsWriteOutcome SettingsWriter::writeNow(quint64 generation, const Json &values)
{
    const std::lock_guard lock(m_fileMutex);
    return write(generation, values);
}

// A job that run() has not taken yet is updated in place and keeps its promise, so the earlier
// caller's future reports the newer snapshot's outcome. The thread is started under the queue
// lock, so only one is ever made.
QFuture<SettingsWriteOutcome> SettingsWriter::queue(quint64 generation, Json values)
{
    QFuture<SettingsWriteOutcome> future;
    {
        const std::lock_guard lock(m_queueMutex);
        if (m_pending) {
            m_pending->generation = generation;
            m_pending->values = std::move(values);
        } else {
            auto promise = std::make_shared<QPromise<SettingsWriteOutcome>>();
            promise->start();
            m_pending = Job{generation, std::move(values), promise};
        }
        future = m_pending->promise->future();
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_one();
    return future;
}

// The job is taken under the queue lock, and the lock is released before writing, so queue() can
// leave the next job while this one is on disk.
void SettingsWriter::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_queueMutex);
            m_wake.wait(lock, [this] { return m_pending || m_stopping; });
            if (!m_pending)
                return;
            job = std::move(*m_pending);
            m_pending.reset();
        }
        SettingsWriteOutcome outcome;
        {
            const std::lock_guard lock(m_fileMutex);
            outcome = write(job.generation, job.values);
        }
        job.promise->addResult(outcome);
        job.promise->finish();
    }
}

// Called with m_fileMutex held. Example: generation 5 is on disk and a late snapshot of generation
// 4 arrives; it is skipped and reported as written. A failed write leaves m_writtenGeneration as
// it was, so the same generation is tried again on the next call.
SettingsWriteOutcome SettingsWriter::write(quint64 generation, const Json &values)
{
    if (generation <= m_writtenGeneration)
        return {true, {}};
    // The replace handler puts a replacement character in place of invalid UTF-8 instead of
    // throwing.
    const std::string bytes = values.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath()))
        return {false, QStringLiteral("cannot create the folder of %1").arg(m_filePath)};
    // A crash or a full disk mid-write leaves the previous file whole.
    if (const std::optional<QString> failure = writeWholeFile(m_filePath, QByteArrayView(bytes.data(), qsizetype(bytes.size()))))
        return {false, *failure};
    m_writtenGeneration = generation;
    return {true, {}};
}

} // namespace zemarill
