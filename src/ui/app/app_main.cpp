#include "ui/app/app_main.h"

#include "services/service_context.h"
#include "services/settings_store.h"
#include "ui/app/single_instance.h"
#include "ui/app/zemarill_app.h"
#include "ui/kit/message_bar.h"
#include "ui/widgets/file_dialog_open_backend.h"
#include "ui/widgets/file_dialog_save_backend.h"

namespace {

// The services' backing for the whole process: the settings store in the per-user data folder,
// the system's clock, Qt Multimedia, the platform's save and open dialogs and the data folder beside the
// executable. It stays for the process; at its end the store writes what it still holds.
void installServiceContext()
{
    using namespace zemarill;
    static ServiceContext context({.saveBackend = std::make_unique<FileDialogSaveBackend>(),
                                   .openBackend = std::make_unique<FileDialogOpenBackend>()});
}

// The window comes forward when Zemarill is started again on its store.
void comeForward(QWidget &root)
{
    QWidget *window = root.window();
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
    zemarill::showWindowMessage(root, QStringLiteral("Zemarill ya está abierto."));
}

} // namespace

std::unique_ptr<QWidget> appMain(const QStringList & /*arguments*/)
{
    using namespace zemarill;
    // The first appMain claims the store and installs the services, unless a context is
    // installed already (a test's).
    static std::unique_ptr<SingleInstance> instance;
    if (!ServiceContext::isInstalled()) {
        instance = SingleInstance::claim(SettingsStore::defaultFilePath());
        if (!instance)
            return nullptr;
        installServiceContext();
    }
    auto app = std::make_unique<ZemarillApp>();
    if (instance)
        QObject::connect(instance.get(), &SingleInstance::askedForward, app.get(), [root = app.get()] { comeForward(*root); });
    return app;
}
