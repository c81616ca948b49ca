#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>

namespace zemarill {

// The open dialog could not be shown.
class FileOpenError : public std::runtime_error {
public:
    explicit FileOpenError(const QString &reason) : std::runtime_error(reason.toStdString()) {}
};

// The open dialog, behind one seam beside the save backend: the installed services' context holds
// the one in use. The application's lives in the widget layer (ui/widgets/file_dialog_open_backend.h);
// tests give a fake.
class OpenBackend {
public:
    virtual ~OpenBackend() = default;

    // The one file the learner chose among those ending in "." extension, or none when they
    // cancelled; throws FileOpenError when no dialog can be shown.
    virtual std::optional<QString> chooseOpenPath(const QString &title, const QString &extension) = 0;
};

// The context's open backend; throws FileOpenError when none is installed.
OpenBackend &openBackend();

// What reading a chosen file gave: its bytes, or why there are none.
struct FileRead {
    enum class Outcome { read, tooLarge, unreadable };
    Outcome outcome = Outcome::unreadable;
    QByteArray bytes;
};

// Reads the file whole when it is a regular file (anything else is unreadable, refused unopened)
// holding at most limit bytes; a larger one is refused after reading
// no more than limit + 1 bytes, so that a huge file never fills the memory.
FileRead readFileAtMost(const QString &path, qint64 limit);

} // namespace zemarill
