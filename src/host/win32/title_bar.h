#pragma once

namespace zemarill::win32 {

// A top-level window's native handle (an HWND), as Qt's winId() gives it.
using NativeWindow = void *;

// Dark or light title bar after the system's app mode; unchanged when the mode cannot be read.
void ApplyTitleBarTheme(NativeWindow window);

// The window a native message (an MSG) tells that the system's colours changed; null for any
// other message.
NativeWindow colorizationChangedWindow(const void *message);

} // namespace zemarill::win32
