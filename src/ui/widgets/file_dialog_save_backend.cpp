/*
 * Asks the user, through the platform dialog, where to save, and writes the bytes to the chosen
 * path.
 */
#include "ui/widgets/file_dialog_save_backend.h"

#include "ui/widgets/file_dialog_folder.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace zemarill {

std::optional<QString> FileDialogSaveBackend::chooseSavePath(const QString &title, const QString &suggestedName)
{
    // A dialog needs the widgets' application object; without one Qt would abort the process.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        throw FileSaveError(QStringLiteral("no se puede abrir el diálogo para guardar sin la aplicación"));
    // The dialog opens on the suggested name inside the start folder, so the name is already
    // filled in.
    const QString start = QDir(fileDialogStartFolder()).filePath(suggestedName);
    const QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), title, start);
    // A cancelled dialog returns an empty path, which is reported as nullopt.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

void FileDialogSaveBackend::writeFile(const QString &path, const QByteArray &bytes)
{
    // The write itself is left to writeFileAtomically.
    writeFileAtomically(path, bytes);
}

} // namespace zemarill
