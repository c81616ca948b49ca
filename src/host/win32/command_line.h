#pragma once

// The process's command line as UTF-8 texts, for the application's entry point.

#include <string>
#include <vector>

namespace zemarill::win32 {

// One UTF-16 text, up to its terminating zero and at most its first 32,767 units, as UTF-8. No
// text, or one that is not valid UTF-16 (an unpaired surrogate), gives an empty result.
std::string Utf16ToUtf8(const wchar_t *text);

// The command line's arguments after the program path, split by the platform's rules; an empty
// list when the line cannot be split.
std::vector<std::string> CommandLineArgumentsUtf8();

} // namespace zemarill::win32
