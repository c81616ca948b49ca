/*
 * Converts the process's command line into UTF-8 strings, using the platform's argument split and
 * its UTF-16 to UTF-8 conversion.
 */
#include "host/win32/command_line.h"

#include <windows.h>
#include <shellapi.h>

#include <cwchar>

namespace zemarill::win32 {

std::string Utf16ToUtf8(const wchar_t *text)
{
    if (!text)
        return {};
    constexpr std::size_t longest = 32767;
    const int units = static_cast<int>(wcsnlen(text, longest));
    // The first call, with no buffer, only asks for the size. The terminator is not counted,
    // because a length is passed. WC_ERR_INVALID_CHARS makes an unpaired surrogate fail, which
    // gives the empty result.
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, utf8.data(), size, nullptr, nullptr) != size)
        return {};
    return utf8;
}

std::vector<std::string> CommandLineArgumentsUtf8()
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return {};
    std::vector<std::string> utf8;
    // The loop starts at 1 to skip the program path.
    for (int i = 1; i < count; ++i)
        utf8.push_back(Utf16ToUtf8(arguments[i]));
    // The array from CommandLineToArgvW is freed only after every argument has been copied out.
    LocalFree(arguments);
    return utf8;
}

} // namespace zemarill::win32
