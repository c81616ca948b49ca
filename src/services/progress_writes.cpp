#include "services/progress_writes.h"

#include "services/settings_store.h"

namespace zemarill {

ProgressWrites &ProgressWrites::integer(const QString &key, qint64 value)
{
    note(SettingsStore::shared().setInt(key, value));
    return *this;
}

ProgressWrites &ProgressWrites::text(const QString &key, const QString &value)
{
    note(SettingsStore::shared().setString(key, value));
    return *this;
}

ProgressWrites &ProgressWrites::texts(const QString &key, const TextSet &value)
{
    note(SettingsStore::shared().setStringList(key, value.toList()));
    return *this;
}

ProgressWrites &ProgressWrites::remove(const QString &key)
{
    note(SettingsStore::shared().remove(key));
    return *this;
}

void ProgressWrites::note(bool written)
{
    if (!written && m_firstError.isEmpty()) {
        m_firstError = SettingsStore::shared().errorString();
        if (m_firstError.isEmpty())
            m_firstError = QStringLiteral("the settings could not be saved");
    }
}

void ProgressWrites::finish() const
{
    if (!m_firstError.isEmpty())
        throw SettingsWriteError(m_firstError.toStdString());
}

} // namespace zemarill
