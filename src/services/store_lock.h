#pragma once

#include <QLockFile>
#include <QString>

namespace zemarill {

// The one process that writes a settings file: a lock file in its folder, held for as long as the
// object lives. Two windows on one store would each write their whole store over the other's.
// A lock left by a process that has ended (a crash, a power cut) is taken over.
class StoreLock {
public:
    enum class Outcome {
        taken,         // this process is the store's one writer
        heldElsewhere, // another running process is
        unavailable,   // no lock can be made there (a folder that cannot be written): nobody can write the store
    };

    // Takes the lock for the store at settingsFile, making its folder when needed. Once taken,
    // the temporaries that killed writes left beside the file are removed: no other process
    // writes there.
    explicit StoreLock(const QString &settingsFile);

    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;

    Outcome outcome() const { return m_outcome; }
    // The holder's process id when another process holds the lock; 0 otherwise.
    qint64 holder() const { return m_holder; }

    static QString lockPath(const QString &settingsFile);

private:
    QLockFile m_lock;
    Outcome m_outcome = Outcome::unavailable;
    qint64 m_holder = 0;
};

} // namespace zemarill
