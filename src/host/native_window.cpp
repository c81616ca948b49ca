/*
 * Implements the host's platform steps. On Windows the arguments come from the platform's own
 * split of the command line, and the title bar follows the system's light or dark mode; elsewhere
 * the arguments come from Qt and the title bar steps do nothing. A follower installs itself as an
 * application-wide native event filter when built and removes itself when destroyed, so its
 * lifetime sets how long the title bar keeps following.
 */
#include "host/native_window.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#ifdef Q_OS_WIN
#include "host/win32/command_line.h"
#include "host/win32/title_bar.h"
#endif

namespace zemarill {

#ifdef Q_OS_WIN

namespace {

win32::NativeWindow nativeWindowOf(QWidget &window)
{
    return reinterpret_cast<win32::NativeWindow>(window.winId());
}

// The system tells every top-level window when its colours change, the light or dark app mode
// among them.
class TitleBarFollower final : public QAbstractNativeEventFilter {
public:
    explicit TitleBarFollower(QWidget &window) : m_window(&window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~TitleBarFollower() override
    {
        // The application object may already be gone when the follower is destroyed.
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        // m_window is a QPointer, so once the widget is destroyed the filter ignores every
        // message.
        if (eventType != "windows_generic_MSG" || !m_window)
            return false;
        const win32::NativeWindow changed = win32::colorizationChangedWindow(message);
        if (changed && changed == nativeWindowOf(*m_window))
            win32::ApplyTitleBarTheme(changed);
        // Always false, so every message still reaches Qt and any other filters.
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

QStringList hostArguments()
{
    QStringList arguments;
    for (const std::string &argument : win32::CommandLineArgumentsUtf8())
        arguments.append(QString::fromStdString(argument));
    return arguments;
}

void applyTitleBarTheme(QWidget &window)
{
    win32::ApplyTitleBarTheme(nativeWindowOf(window));
}

std::unique_ptr<QAbstractNativeEventFilter> followTitleBarTheme(QWidget &window)
{
    return std::make_unique<TitleBarFollower>(window);
}

#else

QStringList hostArguments()
{
    // mid(1) drops the program path, matching the Windows branch.
    return QCoreApplication::arguments().mid(1);
}

void applyTitleBarTheme(QWidget &) {}

std::unique_ptr<QAbstractNativeEventFilter> followTitleBarTheme(QWidget &)
{
    return nullptr;
}

#endif

} // namespace zemarill
