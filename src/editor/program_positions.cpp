/*
 * Tells whether two weak block handles share one owner, compared by owner order without locking
 * either.
 */
#include "editor/program_positions.h"

namespace zemarill {

bool sameBlock(const BlockHandle &a, const BlockHandle &b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace zemarill
