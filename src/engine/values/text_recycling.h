#pragma once

#include <QtGlobal>

namespace zemarill {

class PyText;

// A program makes and drops texts by the thousand in a loop: the pieces of a split, the result of
// every method, each str(i). Short texts that nobody holds any more are kept on their thread,
// buffer and all, by the capacity of their buffer, so that a loop's turn takes the texts the turn
// before let go instead of asking the allocator twice for every text. What is kept is bounded,
// and a text whose buffer is shared with another is never kept.
namespace text_recycling {

// A text object of that many code units, not yet written and held by nobody.
PyText *take(qsizetype length);
// A text object that nobody holds any more: kept for take(), or deleted.
void give(PyText *text) noexcept;

} // namespace text_recycling
} // namespace zemarill
