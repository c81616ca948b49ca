#pragma once

#include <QString>

namespace zemarill {

// A 30-bit one-at-a-time hash over the text's UTF-16 code units, between 1 and 2^30 - 1. It picks
// a world chest's gem reward and a master chest's picture, so it must never change.
quint32 textHash(const QString &text);

} // namespace zemarill
