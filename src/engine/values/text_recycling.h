#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>

namespace zemarill {

// A program makes and drops texts by the thousand in a loop: the pieces of a split, the result of
// every method, each str(i). Their objects and the buffers of short texts are recycled on their
// thread, so that a loop's turn takes what the turn before let go instead of asking the allocator
// twice for every text. What is kept is bounded; a text that is still shared is never kept.
namespace text_recycling {

// Memory for one text object, and its return with the same size.
void *takeObject(std::size_t size);
void giveObject(void *memory, std::size_t size) noexcept;

// A text of that many code units, unshared, whose units the caller overwrites at once.
QString takeBuffer(qsizetype length);
// The units, or the parts one after another, in a buffer of takeBuffer.
QString copy(QStringView units);
QString concatenation(QStringView first, QStringView second);
// Keeps the buffer of a text that nobody else holds, when it is short; anything else is let go.
void giveBuffer(QString &&text) noexcept;

} // namespace text_recycling
} // namespace zemarill
