#include "ui/app/app_main.h"

#include "services/service_context.h"
#include "services/settings_store.h"
#include "ui/app/single_instance.h"
#include "ui/app/zemarill_app.h"
#include "ui/kit/message_bar.h"
#include "ui/widgets/file_dialog_open_backend.h"
#include "ui/widgets/file_dialog_save_backend.h"

#include <QVBoxLayout>

namespace {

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

// What the process's window holds: the claim on the store, the services' backing (the settings
// store in the per-user data folder, the system's clock, Qt Multimedia, the platform's save and
// open dialogs, the data folder beside the executable) and the application over them. They go with
// the window, before the application object: the players cannot be torn down after it, and the
// store writes what it still holds. The application goes first, as it uses the services.
class ProcessRoot final : public QWidget {
public:
    explicit ProcessRoot(std::unique_ptr<zemarill::SingleInstance> instance)
        : m_instance(std::move(instance)),
          m_services({.saveBackend = std::make_unique<zemarill::FileDialogSaveBackend>(),
                      .openBackend = std::make_unique<zemarill::FileDialogOpenBackend>()}),
          m_app(std::make_unique<zemarill::ZemarillApp>())
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_app.get());
        setFocusProxy(m_app.get());
        QObject::connect(m_instance.get(), &zemarill::SingleInstance::askedForward, m_app.get(), [app = m_app.get()] { comeForward(*app); });
    }

private:
    std::unique_ptr<zemarill::SingleInstance> m_instance;
    zemarill::ServiceContext m_services;
    std::unique_ptr<zemarill::ZemarillApp> m_app;
};

} // namespace

std::unique_ptr<QWidget> appMain(const QStringList & /*arguments*/)
{
    using namespace zemarill;
    // A context installed already is a test's: the application runs on it, and the test's
    // process claims no store.
    if (ServiceContext::isInstalled())
        return std::make_unique<ZemarillApp>();
    std::unique_ptr<SingleInstance> instance = SingleInstance::claim(SettingsStore::defaultFilePath());
    if (!instance)
        return nullptr;
    return std::make_unique<ProcessRoot>(std::move(instance));
}
