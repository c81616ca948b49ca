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
