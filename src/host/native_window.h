#pragma once

// The Qt side of the host's Windows-only steps, which call the Win32 files in host/win32/;
// elsewhere they do what the platform does by itself.

#include <QStringList>

#include <memory>

class QAbstractNativeEventFilter;
class QWidget;

namespace zemarill {

// The command line after the program path: on Windows the platform's split of it as UTF-8 texts
// (an argument that is not valid UTF-16 comes as an empty text), elsewhere Qt's.
QStringList hostArguments();

// Dark or light title bar after the system's app mode.
void applyTitleBarTheme(QWidget &window);

// Applies the title bar's theme again each time the system's colours change, for as long as the
// answer lives; null where the title bar has no theme to follow.
std::unique_ptr<QAbstractNativeEventFilter> followTitleBarTheme(QWidget &window);

} // namespace zemarill
