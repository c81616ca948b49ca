/*
 * Collects a keeper's setting changes into the shared store in the deferred write mode, then
 * flushes them together in finish, turning a failed flush into SettingsWriteError.
 */
#include "services/progress_writes.h"

#include "services/settings_store.h"

namespace zemarill {
namespace {

constexpr auto later = SettingsStore::Write::later;

} // namespace

ProgressWrites &ProgressWrites::integer(const QString &key, qint64 value)
{
    SettingsStore::shared().setInt(key, value, later);
    return *this;
}

ProgressWrites &ProgressWrites::text(const QString &key, const QString &value)
{
    SettingsStore::shared().setString(key, value, later);
    return *this;
}

ProgressWrites &ProgressWrites::texts(const QString &key, const TextSet &value)
{
    SettingsStore::shared().setStringList(key, value.toList(), later);
    return *this;
}

ProgressWrites &ProgressWrites::remove(const QString &key)
{
    SettingsStore::shared().remove(key, later);
    return *this;
}

QCoro::Task<> evenIfUnsaved(QCoro::Task<> operation)
{
    try {
        // Only SettingsWriteError is swallowed here; any other exception still propagates.
        co_await std::move(operation);
    } catch (const SettingsWriteError &) {
    }
}

QCoro::Task<> ProgressWrites::finish() const
{
    SettingsStore &store = SettingsStore::shared();
    if (!co_await store.writeAsync()) {
        const QString why = store.errorString();
        // An empty store error string falls back to a fixed message, so the exception always
        // carries text.
        throw SettingsWriteError((why.isEmpty() ? QStringLiteral("the settings could not be saved") : why).toStdString());
    }
}

} // namespace zemarill
