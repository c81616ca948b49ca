#pragma once

#include <QByteArrayView>

namespace zemarill::fuzz {

// One input of a target fed with file bytes. Returns normally when the verdict is one the reader
// promises; prints what went wrong and aborts otherwise. Each byte target defines it once.
void runByteInput(QByteArrayView bytes);

} // namespace zemarill::fuzz
