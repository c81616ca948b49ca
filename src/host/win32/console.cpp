#include "host/win32/console.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace zemarill::win32 {
namespace {

void reopenStreamsOnConsole()
{
    FILE *stream = nullptr;
    if (freopen_s(&stream, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&stream, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    // The C++ streams follow the reopened C streams, so output through either reaches the console.
    std::ios::sync_with_stdio();
}

} // namespace

void attachToConsole()
{
    if (AttachConsole(ATTACH_PARENT_PROCESS))
        reopenStreamsOnConsole();
    else if (IsDebuggerPresent())
        AttachDebugConsole();
}

void AttachDebugConsole()
{
    if (AllocConsole())
        reopenStreamsOnConsole();
}

} // namespace zemarill::win32
