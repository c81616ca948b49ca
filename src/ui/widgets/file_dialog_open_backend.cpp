/*
 * Asks the user, through the platform dialog, for a file to open, filtered to one extension.
 */
#include "ui/widgets/file_dialog_open_backend.h"

#include "ui/widgets/file_dialog_folder.h"

#include <QApplication>
#include <QFileDialog>

namespace zemarill {

std::optional<QString> FileDialogOpenBackend::chooseOpenPath(const QString &title, const QString &extension)
{
    // A dialog needs the widgets' application object; without one Qt would abort the process.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        throw FileOpenError(QStringLiteral("no se puede abrir el explorador de archivos sin la aplicación"));
    const QString folder = fileDialogStartFolder();
    // For the extension json, the filter reads "*.json (*.json)": a label followed by the pattern
    // in parentheses.
    const QString filter = QStringLiteral("*.") + extension;
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder,
                                                      filter + QStringLiteral(" (") + filter + u')');
    // An empty path means the dialog was cancelled, and that becomes nullopt rather than an error.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace zemarill
