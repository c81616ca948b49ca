#include "ui/app/zemarill_app.h"

#include "engine/base/data_folder.h"
#include "paint/image_assets.h"
#include "paint/theme.h"
#include "services/service_context.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/store_notice.h"
#include "ui/screens/splash/splash_screen.h"
#include "ui/widgets/theme_widgets.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>

namespace zemarill {

ZemarillApp::ZemarillApp()
{
    setWindowTitle(QStringLiteral("Zemarill"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (auto *application = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        applyTheme(*application, buildTheme());
        QApplication::setWindowIcon(QIcon(dataPath(images::appIcon.toString())));
    }
    // Before the splash, whose loads open the store: a damaged file is told from the first frame.
    if (ServiceContext::isInstalled())
        new StoreNotice(ServiceContext::current().storeProblems(), *this);
    pages().push(std::make_unique<SplashScreen>());
}

} // namespace zemarill
