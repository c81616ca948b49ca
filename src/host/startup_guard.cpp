/*
 * Installs a temporary Qt message handler around the construction of the application object. A
 * fatal message prints one line and ends the process with status 1 at once. Messages in the qt.qpa
 * categories are dropped, and all others go to the previous handler or, without one, to standard
 * error.
 */
#include "host/startup_guard.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace zemarill {

namespace {

QtMessageHandler previousHandler = nullptr;

void startupHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fputs("zemarill: no se puede abrir la ventana: no hay pantalla disponible.\n", stderr);
        std::fflush(stderr);
        // _Exit skips atexit handlers and destructors.
        std::_Exit(1);
    }
    const bool platformNoise = context.category && QByteArrayView(context.category).startsWith("qt.qpa");
    if (platformNoise)
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

void armStartupGuard()
{
    // The handler being replaced is kept so that disarming can put it back.
    previousHandler = qInstallMessageHandler(startupHandler);
}

void disarmStartupGuard()
{
    qInstallMessageHandler(previousHandler);
}

} // namespace zemarill
