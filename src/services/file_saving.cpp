/*
 * Saves export bytes to a path the learner picks through the installed context's save backend, and
 * reports the outcome to the screen that asked. saveOrShareBytes awaits saveBytesToChosenPath,
 * which asks the backend for a path and then has the backend write the bytes there. Failures
 * travel as FileSaveError and become one short message. exportTimestamp builds the stamp used in
 * export names from the clock service's current time.
 */
#include "services/file_saving.h"

#include "services/clock.h"
#include "services/service_context.h"
#include "services/whole_file_write.h"

namespace zemarill {

namespace {

using namespace std::chrono_literals;

constexpr auto messageDuration = 4s;

QString twoDigits(int value)
{
    // Pads to at least two digits, so 7 gives "07", while a wider value such as 2024 stays "2024".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    // writeWholeFile answers with a failure reason, or none on success.
    if (const std::optional<QString> failure = writeWholeFile(path, bytes))
        throw FileSaveError(*failure);
}

QCoro::Task<std::optional<QString>> saveBytesToChosenPath(QByteArray bytes, QString suggestedName, QString title)
{
    SaveBackend *backend = ServiceContext::isInstalled() ? ServiceContext::current().saveBackend() : nullptr;
    // Without a backend there is no dialog to open: the same failure as a dialog that cannot.
    if (!backend)
        throw FileSaveError(QStringLiteral("no hay ningún diálogo para guardar archivos"));
    const std::optional<QString> path = backend->chooseSavePath(title, suggestedName);
    if (path)
        backend->writeFile(*path, bytes);
    co_return path;
}

QCoro::Task<> saveOrShareBytes(ScreenContext context, QByteArray bytes, QString suggestedName)
{
    std::optional<QString> path;
    try {
        path = co_await saveBytesToChosenPath(std::move(bytes), std::move(suggestedName), QStringLiteral("Guardar"));
    } catch (const std::exception &) {
        // Any std::exception ends here, not only FileSaveError, and isShown is asked first because
        // the screen may already be gone.
        if (context.isShown())
            context.showMessage(QStringLiteral("No se pudo guardar el archivo."), messageDuration);
        co_return;
    }
    if (path && context.isShown())
        context.showMessage(QStringLiteral("Guardado: ") + *path, messageDuration);
}

QString exportTimestamp()
{
    return exportTimestamp(currentDateTime());
}

QString exportTimestamp(const QDateTime &localTime)
{
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    return QString::number(date.year()) + twoDigits(date.month()) + twoDigits(date.day()) + u'_'
        + twoDigits(time.hour()) + twoDigits(time.minute()) + twoDigits(time.second());
}

} // namespace zemarill
