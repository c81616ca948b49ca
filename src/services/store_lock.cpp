#include "services/store_lock.h"

#include "services/whole_file_write.h"

#include <QDir>
#include <QFileInfo>

namespace zemarill {

QString StoreLock::lockPath(const QString &settingsFile)
{
    return settingsFile + QStringLiteral(".lock");
}

StoreLock::StoreLock(const QString &settingsFile) : m_lock(lockPath(settingsFile))
{
    // Never stale by age: the application holds it for hours. Staleness is a holder that no
    // longer runs.
    m_lock.setStaleLockTime(0);
    QDir().mkpath(QFileInfo(settingsFile).absolutePath());
    if (m_lock.tryLock()) {
        m_outcome = Outcome::taken;
        removeAbandonedTemporaries(settingsFile);
        return;
    }
    if (m_lock.error() == QLockFile::LockFailedError) {
        m_outcome = Outcome::heldElsewhere;
        QString host;
        QString application;
        m_lock.getLockInfo(&m_holder, &host, &application);
    }
}

} // namespace zemarill
