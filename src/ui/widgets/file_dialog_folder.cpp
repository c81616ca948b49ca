/*
 * Chooses the folder the file dialogs open in.
 */
#include "ui/widgets/file_dialog_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zemarill {

QString fileDialogStartFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty location, or one that is not a directory, falls back to the home path.
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace zemarill
