#include "ui/app/app_main.h"

#include "services/service_context.h"
#include "ui/app/zemarill_app.h"
#include "ui/widgets/file_dialog_open_backend.h"
#include "ui/widgets/file_dialog_save_backend.h"

namespace {

// The services' backing for the whole process: the settings store in the per-user data folder,
// the system's clock, Qt Multimedia, the platform's save and open dialogs and the data folder beside the
// executable. Installed by the first appMain, unless a context is installed already (a test's).
// It stays for the process; at its end the store writes what it still holds.
void installServiceContext()
{
    using namespace zemarill;
    if (ServiceContext::isInstalled())
        return;
    static ServiceContext context({.saveBackend = std::make_unique<FileDialogSaveBackend>(),
                                   .openBackend = std::make_unique<FileDialogOpenBackend>()});
}

} // namespace

std::unique_ptr<QWidget> appMain(const QStringList & /*arguments*/)
{
    installServiceContext();
    return std::make_unique<zemarill::ZemarillApp>();
}
