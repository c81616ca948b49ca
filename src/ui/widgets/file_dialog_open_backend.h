#pragma once

#include "services/file_opening.h"

namespace zemarill {

// The application's open backend, which appMain installs into the services' context: the
// platform's open dialog over the active window, starting where fileDialogStartFolder says.
class FileDialogOpenBackend final : public OpenBackend {
public:
    // Throws FileOpenError when the process has no QApplication to show a dialog with.
    std::optional<QString> chooseOpenPath(const QString &title, const QString &extension) override;
};

} // namespace zemarill
