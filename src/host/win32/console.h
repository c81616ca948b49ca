#pragma once

namespace zemarill::win32 {

// Sends the standard streams to the console of the process that started this one; without one,
// and only under a debugger, to a console of our own. Started by double click, no console opens.
void attachToConsole();

// Opens a console of our own and sends the standard output and error streams to it.
void AttachDebugConsole();

} // namespace zemarill::win32
