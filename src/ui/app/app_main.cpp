#include "ui/app/app_main.h"

#include "engine/base/data_folder.h"
#include "paint/image_assets.h"
#include "paint/theme.h"
#include "services/service_context.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/window_root.h"
#include "ui/screens/splash/splash_screen.h"
#include "ui/widgets/file_dialog_save_backend.h"
#include "ui/widgets/theme_widgets.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

namespace {

// The services' backing for the whole process: the settings store in the per-user data folder,
// the system's clock, Qt Multimedia, the platform's save dialog and the data folder beside the
// executable. Installed by the first appMain, unless a context is installed already (a test's).
// It stays for the process; at its end the store writes what it still holds.
void installServiceContext()
{
    using namespace zemarill;
    if (ServiceContext::isInstalled())
        return;
    static ServiceContext context({.saveBackend = std::make_unique<FileDialogSaveBackend>()});
}

// The toolkit's side of the application: its own labels stay in English (no Qt translation is
// loaded; every text of ours is Spanish), the theme, and the icon of every window.
void prepareToolkit()
{
    using namespace zemarill;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (auto *application = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        applyTheme(*application, buildTheme());
        QApplication::setWindowIcon(QIcon(dataPath(images::appIcon.toString())));
    }
}

} // namespace

std::unique_ptr<QWidget> appMain(const QStringList & /*arguments*/)
{
    installServiceContext();
    prepareToolkit();
    auto root = std::make_unique<zemarill::WindowRoot>();
    root->setWindowTitle(QStringLiteral("Zemarill"));
    root->pages().push(std::make_unique<zemarill::SplashScreen>());
    return root;
}
