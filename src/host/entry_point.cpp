#include "ui/app/app_main.h"
#include "host/host_window.h"
#include "host/native_window.h"
#include "host/startup_guard.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    using namespace zemarill;

    attachConsole();
    const ComApartment com;

    armStartupGuard();
    QApplication application(argc, argv);
    disarmStartupGuard();

    HostWindow window(appMain(QApplication::arguments().mid(1)));
    window.show();
    return QApplication::exec();
}
