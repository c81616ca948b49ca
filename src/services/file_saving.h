#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>

namespace zemarill {

// A save that did not happen: the dialog could not open or the file could not be written.
class FileSaveError : public std::runtime_error {
public:
    explicit FileSaveError(const QString &reason) : std::runtime_error(reason.toStdString()) {}

    QString message() const { return QString::fromStdString(what()); }
};

// The save dialog and the file system, behind one seam: the installed services' context holds
// the one in use (services/service_context.h). The application's, with the platform's save
// dialog, lives in the widget layer (ui/widgets/file_dialog_save_backend.h); tests give a fake.
class SaveBackend {
public:
    virtual ~SaveBackend() = default;

    // The path the learner chose, or none when they cancelled; throws FileSaveError when no
    // dialog can be shown.
    virtual std::optional<QString> chooseSavePath(const QString &title, const QString &suggestedName) = 0;
    // Replaces the file at path whole, or throws FileSaveError and leaves any earlier file as it was.
    virtual void writeFile(const QString &path, const QByteArray &bytes) = 0;
};

// Writes beside the file and renames over it, so a failing disk never destroys what was there.
// Throws FileSaveError.
void writeFileAtomically(const QString &path, const QByteArray &bytes);

// Asks for a place through the context's save backend and writes bytes there; none when the
// learner cancelled. Throws FileSaveError on a failing dialog or write, and when no backend is
// installed.
QCoro::Task<std::optional<QString>> saveBytesToChosenPath(QByteArray bytes, QString suggestedName, QString title);

// What an export needs of the screen that asked for it; both functions must stay callable after
// the screen is gone.
struct ScreenContext {
    std::function<bool()> isShown;
    std::function<void(const QString &text, std::chrono::milliseconds duration)> showMessage;
};

// Saves an export and tells the learner the outcome at the bottom of the screen, if it is still shown.
QCoro::Task<> saveOrShareBytes(ScreenContext context, QByteArray bytes, QString suggestedName);

// The stamp export file names carry: year unpadded, then MMdd "_" HHmmss ("20260311_140509").
QString exportTimestamp();
QString exportTimestamp(const QDateTime &localTime);

} // namespace zemarill
