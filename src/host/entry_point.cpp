/*
 * Starts the application: on Windows it attaches a console and enters COM for the main thread,
 * then builds the Qt application under the startup guard, shows the root page in a host window and
 * runs the event loop.
 */
#include "ui/app/app_main.h"
#include "host/host_window.h"
#include "host/native_window.h"
#include "host/startup_guard.h"

#include <QApplication>

#ifdef Q_OS_WIN
#include "host/win32/com_apartment.h"
#include "host/win32/console.h"
#endif

int main(int argc, char *argv[])
{
    using namespace zemarill;

#ifdef Q_OS_WIN
    win32::attachToConsole();
    const win32::ComApartment com;
#endif

    armStartupGuard();
    QApplication application(argc, argv);
    disarmStartupGuard();

    std::unique_ptr<QWidget> root = appMain(hostArguments());
    // A null root page ends the program with status 0 before any window opens.
    if (!root)
        return 0;
    HostWindow window(std::move(root));
    window.show();
    return QApplication::exec();
}
