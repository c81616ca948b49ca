/*
 * Holds every setting in one ordered JSON object in memory, each keyed by keyPrefix plus the
 * caller's key, and persists it to one file through a SettingsWriter. Each change raises
 * m_generation, and the writer remembers the generation it last wrote, so writeAsync and the
 * destructor skip writing when nothing is newer. load runs once from the constructor: a file that
 * cannot be used is renamed aside and the store starts empty. If the rename fails, m_writable
 * turns false and every later change fails without touching the file. Every failed write goes
 * through written, which records the message and reports to StoreProblems.
 */
#include "services/settings_store.h"

#include "services/clock.h"
#include "services/service_context.h"
#include "services/settings_file.h"
#include "services/settings_writer.h"
#include "services/store_problems.h"

#include <QCoro/QCoroFuture>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>

#include <limits>

namespace zemarill {
namespace {

std::string toUtf8(const QString &text)
{
    return text.toStdString();
}

QString fromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

SettingsStore::SettingsStore(QString filePath, StoreProblems *problems)
    : m_filePath(std::move(filePath)), m_problems(problems), m_writer(std::make_unique<SettingsWriter>(m_filePath))
{
    load();
}

SettingsStore::~SettingsStore()
{
    // Changes not yet written, such as those set with Write::later, are written synchronously
    // here; the outcome is not reported.
    if (m_writable && m_writer->writtenGeneration() < m_generation)
        m_writer->writeNow(m_generation, m_values);
}

QString SettingsStore::defaultFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("settings.json"));
}

SettingsStore &SettingsStore::shared()
{
    return ServiceContext::current().settings();
}

void SettingsStore::load()
{
    SettingsFileRead file = readSettingsFile(m_filePath);
    switch (file.outcome) {
    case SettingsFileRead::Outcome::missing: return;
    case SettingsFileRead::Outcome::unreadable: return moveAside(QStringLiteral("cannot be read"));
    case SettingsFileRead::Outcome::notAnObject: return moveAside(QStringLiteral("is not a JSON object"));
    case SettingsFileRead::Outcome::nestsTooDeep: return moveAside(QStringLiteral("nests too deeply"));
    case SettingsFileRead::Outcome::read: m_values = std::move(file.values); return;
    }
}

void SettingsStore::moveAside(const QString &reason)
{
    // Keep the learner's bytes: a file we cannot read may still be recovered by hand.
    const QString stamp = currentDateTime().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QString base = m_filePath + QStringLiteral(".corrupt-") + stamp;
    QString target = base;
    // If that name is taken by a file or a symlink, even a dangling one, -2, -3 and so on are
    // appended until a name is free.
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = base + QLatin1Char('-') + QString::number(n);

    if (QFile::rename(m_filePath, target)) {
        m_movedAsidePath = target;
        qWarning().noquote() << QStringLiteral("Settings file %1 %2; moved to %3, starting from defaults")
                                    .arg(m_filePath, reason, target);
        if (m_problems)
            m_problems->reportDamagedFile(target);
    } else {
        // The damaged file stays where it is, and no later write replaces it.
        m_writable = false;
        qWarning().noquote()
            << QStringLiteral("Settings file %1 %2 and cannot be moved aside; starting from defaults, changes are not saved")
                   .arg(m_filePath, reason);
        if (m_problems) {
            m_problems->reportDamagedFile(m_filePath);
            m_problems->reportCannotSave();
        }
    }
}

const SettingsStore::Json *SettingsStore::find(const QString &key) const
{
    const auto found = m_values.find(keyPrefix + toUtf8(key));
    return found == m_values.end() ? nullptr : &*found;
}

bool SettingsStore::contains(const QString &key) const
{
    return find(key) != nullptr;
}

std::optional<bool> SettingsStore::getBool(const QString &key) const
{
    const Json *value = find(key);
    // Each typed getter returns nullopt when the key is absent or holds another JSON type; none of
    // them converts.
    if (!value || !value->is_boolean())
        return std::nullopt;
    return value->get<bool>();
}

std::optional<qint64> SettingsStore::getInt(const QString &key) const
{
    const Json *value = find(key);
    if (!value)
        return std::nullopt;
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        // An unsigned value above the qint64 maximum gives nullopt rather than wrapping to a
        // negative number.
        if (number > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    if (value->is_number_integer())
        return value->get<std::int64_t>();
    return std::nullopt;
}

std::optional<double> SettingsStore::getDouble(const QString &key) const
{
    const Json *value = find(key);
    // Only a stored float counts, so a value stored as the integer 3 gives nullopt here.
    if (!value || !value->is_number_float())
        return std::nullopt;
    return value->get<double>();
}

std::optional<QString> SettingsStore::getString(const QString &key) const
{
    const Json *value = find(key);
    if (!value || !value->is_string())
        return std::nullopt;
    return fromUtf8(value->get_ref<const std::string &>());
}

std::optional<QStringList> SettingsStore::getStringList(const QString &key) const
{
    const Json *value = find(key);
    if (!value || !value->is_array())
        return std::nullopt;
    QStringList list;
    list.reserve(static_cast<qsizetype>(value->size()));
    for (const Json &item : *value) {
        // One element that is not text makes the whole list nullopt.
        if (!item.is_string())
            return std::nullopt;
        list.append(fromUtf8(item.get_ref<const std::string &>()));
    }
    return list;
}

bool SettingsStore::setBool(const QString &key, bool value, Write write)
{
    return put(key, value, write);
}

bool SettingsStore::setInt(const QString &key, qint64 value, Write write)
{
    return put(key, static_cast<std::int64_t>(value), write);
}

bool SettingsStore::setDouble(const QString &key, double value, Write write)
{
    return put(key, value, write);
}

bool SettingsStore::setString(const QString &key, const QString &value, Write write)
{
    return put(key, toUtf8(value), write);
}

bool SettingsStore::setStringList(const QString &key, const QStringList &value, Write write)
{
    Json list = Json::array();
    for (const QString &item : value)
        list.push_back(toUtf8(item));
    return put(key, std::move(list), write);
}

bool SettingsStore::remove(const QString &key, Write write)
{
    // Counts as a change, and is written, even when the key was absent.
    m_values.erase(keyPrefix + toUtf8(key));
    return changed(write);
}

bool SettingsStore::put(const QString &key, Json value, Write write)
{
    m_values[keyPrefix + toUtf8(key)] = std::move(value);
    return changed(write);
}

bool SettingsStore::changed(Write write)
{
    // The generation rises even when nothing is written now, so the destructor and writeAsync can
    // still see the change as unwritten.
    ++m_generation;
    if (!m_writable)
        return written(false, QStringLiteral("the unreadable settings file %1 is kept as it is").arg(m_filePath));
    // Write::later only marks the change; writeAsync or the destructor writes it.
    if (write == Write::later)
        return true;
    const SettingsWriteOutcome outcome = m_writer->writeNow(m_generation, m_values);
    return written(outcome.written, outcome.error);
}

QCoro::Task<bool> SettingsStore::writeAsync()
{
    if (!m_writable)
        co_return written(false, QStringLiteral("the unreadable settings file %1 is kept as it is").arg(m_filePath));
    // Nothing has changed since the last write, so there is nothing to queue.
    if (m_writer->writtenGeneration() >= m_generation)
        co_return true;
    ++*m_writesUnderWay;
    // The scope guard lowers the counter however the coroutine ends, including by exception or
    // destruction while it waits.
    const auto back = qScopeGuard([underWay = m_writesUnderWay] { --*underWay; });
    // The queued write carries this generation; changes made while it waits get a higher one and
    // stay due.
    const SettingsWriteOutcome outcome = co_await m_writer->queue(m_generation, m_values);
    co_return written(outcome.written, outcome.error);
}

bool SettingsStore::written(bool ok, const QString &error)
{
    // m_error holds the last failure's message and is cleared by any success.
    m_error = ok ? QString() : error;
    if (ok)
        return true;
    // Warns only on the first failure, before StoreProblems records cannotSave. A store that could
    // not move its file aside has already reported cannotSave, so it stays quiet here.
    if (m_problems && !m_problems->cannotSave())
        qWarning().noquote() << QStringLiteral("Settings file %1 cannot be written (%2); changes are kept in memory only")
                                    .arg(m_filePath, error);
    if (m_problems)
        m_problems->reportCannotSave();
    return false;
}

} // namespace zemarill
