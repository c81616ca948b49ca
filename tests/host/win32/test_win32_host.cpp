// The host's Windows-only parts, cross-compiled with MinGW and run under Wine: the UTF-8
// arguments, and the executable's resources (icon, version, manifest) linked into this program.
// Run with the arguments "a" and "b". Qt is not available here, so this is a plain program that
// ends with the count of its checks.

#include "host/win32/command_line.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Counters shared by every check. main prints both and sets the exit code from failed.
int passed = 0;
int failed = 0;

// Records one result. Only a failure prints, under its label, so a clean run prints nothing but
// the summary line.
void check(bool ok, const char *what)
{
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL: %s\n", what);
    }
}

void utf16ToUtf8Table()
{
    struct Row {
        const char *name;
        std::wstring text;
        std::string utf8;
    };
    // Each row pairs UTF-16 input with the UTF-8 it must give. Both surrogate rows expect an empty
    // string, so a text with invalid UTF-16 gives nothing at all. The last row expects 40000
    // characters to come out as 32767.
    const std::vector<Row> rows{
        {"ascii", L"print(1)", "print(1)"},
        {"accents", L"canci\u00f3n \u00f1and\u00fa", "canci\xc3\xb3n \xc3\xb1" "and\xc3\xba"},
        {"emoji as a surrogate pair", L"\xD83E\xDDE9 bloques", "\xF0\x9F\xA7\xA9 bloques"},
        {"an unpaired surrogate", L"a\xD800" L"b", ""},
        {"a lone low surrogate", L"\xDC00", ""},
        {"empty", L"", ""},
        {"the longest text taken", std::wstring(40000, L'x'), std::string(32767, 'x')},
    };
    for (const Row &row : rows)
        check(zemarill::win32::Utf16ToUtf8(row.text.c_str()) == row.utf8, row.name);
    // A null pointer must give an empty string.
    check(zemarill::win32::Utf16ToUtf8(nullptr).empty(), "no text");
}

void argumentsAfterTheProgramPath()
{
    // Holds only when the program is started with exactly a and b. The first entry of the Windows
    // command line, the program path, must not appear.
    const std::vector<std::string> arguments = zemarill::win32::CommandLineArgumentsUtf8();
    check(arguments == std::vector<std::string>{"a", "b"}, "the arguments a and b, without the program path");
}

std::wstring versionString(const std::vector<char> &info, const wchar_t *name)
{
    // Every lookup goes through the string block 0C0A04B0. If a resource keeps its strings under
    // another block, each lookup returns empty.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\0C0A04B0\\") + name;
    void *value = nullptr;
    UINT length = 0;
    // A missing entry or a null value gives an empty string, so the comparisons below fail instead
    // of reading through a null pointer.
    if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || !value)
        return {};
    // The value points into info. Building the wstring copies it out, so the result stays valid
    // after info is gone.
    return static_cast<const wchar_t *>(value);
}

void versionResource()
{
    wchar_t self[MAX_PATH];
    // The version resource read is this executable's own, found through its module path.
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const DWORD size = GetFileVersionInfoSizeW(self, nullptr);
    std::vector<char> info(size);
    // A size of zero counts as one failure. The field checks are then skipped, because info would
    // be empty.
    check(size > 0 && GetFileVersionInfoW(self, 0, size, info.data()), "a version resource");
    if (size == 0)
        return;
    check(versionString(info, L"FileVersion") == L"0.1.8+8", "file version");
    check(versionString(info, L"ProductVersion") == L"0.1.8+8", "product version");
    check(versionString(info, L"FileDescription") == L"Zemarill - Aprende Python con bloques", "description");
    check(versionString(info, L"InternalName") == L"zemarill", "internal name");
    check(versionString(info, L"OriginalFilename") == L"zemarill.exe", "file name");
    check(versionString(info, L"ProductName") == L"Zemarill", "product name");
}

void iconAndManifest()
{
    check(FindResourceW(nullptr, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */) != nullptr,
          "the icon as group 101");
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    check(found != nullptr, "a manifest");
    if (!found)
        return;
    // The resource data need not end in a zero byte, so the view takes its length from
    // SizeofResource and not from a terminator.
    const auto *bytes = static_cast<const char *>(LockResource(LoadResource(nullptr, found)));
    const std::string_view manifest(bytes, SizeofResource(nullptr, found));
    // These checks only search for substrings, so attribute order and layout elsewhere in the
    // manifest do not matter.
    check(manifest.find("level=\"asInvoker\"") != std::string_view::npos, "runs as the invoking user");
    check(manifest.find(">PerMonitorV2<") != std::string_view::npos, "per-monitor DPI awareness, second version");
    check(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") != std::string_view::npos,
          "Windows 10 and 11 compatibility");
}

} // namespace

int main()
{
    utf16ToUtf8Table();
    argumentsAfterTheProgramPath();
    versionResource();
    iconAndManifest();
    std::printf("%d passed, %d failed\n", passed, failed);
    // Any failure makes the exit code 1, so a runner sees the result without reading the output.
    return failed == 0 ? 0 : 1;
}
