/*
 * Sets a window's title bar dark or light from the user's app mode in the registry, and recognises
 * the message that tells a window the system's colours changed.
 */
#include "host/win32/title_bar.h"

#include <windows.h>
#include <dwmapi.h>

namespace zemarill::win32 {

void ApplyTitleBarTheme(NativeWindow window)
{
    DWORD light = 1;
    DWORD size = sizeof(light);
    // If the value is missing or not a DWORD, the window is left as it is.
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size)
        != ERROR_SUCCESS)
        return;
    // DWMWA_USE_IMMERSIVE_DARK_MODE, which older SDK headers do not name.
    constexpr DWORD useImmersiveDarkMode = 20;
    // Only a stored 0 means dark; any other value keeps the light bar.
    const BOOL dark = light == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(static_cast<HWND>(window), useImmersiveDarkMode, &dark, sizeof(dark));
}

NativeWindow colorizationChangedWindow(const void *message)
{
    const auto *msg = static_cast<const MSG *>(message);
    return msg && msg->message == WM_DWMCOLORIZATIONCOLORCHANGED ? msg->hwnd : nullptr;
}

} // namespace zemarill::win32
