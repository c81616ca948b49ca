#pragma once

#include <QByteArrayView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace zemarill::fuzz {

// One input of a target fed with file bytes. Returns normally when the verdict is one the reader
// promises; prints what went wrong and aborts otherwise. Each byte target defines it once.
void runByteInput(QByteArrayView bytes);

// Tells what went wrong, with the input's first 4 KiB, and aborts.
[[noreturn]] inline void failInput(const char *target, const char *what, QByteArrayView bytes)
{
    std::fprintf(stderr, "%s: %s for an input of %lld bytes:\n%.*s\n", target, what, static_cast<long long>(bytes.size()),
                 int(std::min<qsizetype>(bytes.size(), 4096)), bytes.data());
    std::abort();
}

} // namespace zemarill::fuzz
