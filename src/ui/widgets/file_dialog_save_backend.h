#pragma once

#include "services/file_saving.h"

namespace zemarill {

// The application's save backend, which appMain installs into the services' context: the
// platform's save dialog over the active window, starting where fileDialogStartFolder says, and
// writeFileAtomically.
class FileDialogSaveBackend final : public SaveBackend {
public:
    // Throws FileSaveError when the process has no QApplication to show a dialog with.
    std::optional<QString> chooseSavePath(const QString &title, const QString &suggestedName) override;
    void writeFile(const QString &path, const QByteArray &bytes) override;
};

} // namespace zemarill
