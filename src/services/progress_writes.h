#pragma once

#include "services/text_set.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace zemarill {

// A progress write that the settings store could not carry to disk. The change stays in memory.
class SettingsWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The writes of one keeper operation to the shared settings store. Every write is attempted even
// after one fails, so that the store's memory holds the whole change and the next write that
// succeeds saves it together; finish() then reports the first failure.
class ProgressWrites {
public:
    ProgressWrites &integer(const QString &key, qint64 value);
    ProgressWrites &text(const QString &key, const QString &value);
    ProgressWrites &texts(const QString &key, const TextSet &value);
    ProgressWrites &remove(const QString &key);

    // Throws SettingsWriteError when any write failed.
    void finish() const;

private:
    void note(bool written);

    QString m_firstError;
};

} // namespace zemarill
