#include "services/text_hash.h"

namespace zemarill {

quint32 textHash(const QString &text)
{
    // Unsigned throughout: every step wraps modulo 2^32 and the right shifts are logical.
    quint32 h = 0;
    for (const QChar unit : text) {
        h += unit.unicode();
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    h &= (quint32{1} << 30) - 1;
    return h == 0 ? 1 : h;
}

} // namespace zemarill
