#pragma once

#include "services/text_set.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <stdexcept>

namespace zemarill {

// A progress write that the settings store could not carry to disk. The change stays in memory.
class SettingsWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Awaits a keeper's operation in a flow that goes on whatever the disk does: every keeper changes
// memory before it writes, and the settings store has already reported the failed write for the
// learner to be told. When the writes fail, the answer is inMemory: what the operation answers
// once its change is made (a refusal writes nothing, so it never fails).
template <class T>
QCoro::Task<T> evenIfUnsaved(QCoro::Task<T> operation, T inMemory)
{
    try {
        co_return co_await std::move(operation);
    } catch (const SettingsWriteError &) {
    }
    co_return inMemory;
}

QCoro::Task<> evenIfUnsaved(QCoro::Task<> operation);

// The writes of one keeper operation: each value goes into the shared settings store's memory at
// once, as it is named, and finish() puts them on disk together, off the UI thread.
class ProgressWrites {
public:
    ProgressWrites &integer(const QString &key, qint64 value);
    ProgressWrites &text(const QString &key, const QString &value);
    ProgressWrites &texts(const QString &key, const TextSet &value);
    ProgressWrites &remove(const QString &key);

    // Fails with SettingsWriteError when the writes did not reach the disk.
    QCoro::Task<> finish() const;
};

} // namespace zemarill
