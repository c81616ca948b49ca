/*
 * Finds the smallest run of whole lines that differs between two texts. It takes the shared start
 * and the shared end code unit by code unit, then pulls each back to a place between lines in both
 * texts.
 */
#include "ui/screens/challenge/console/line_change.h"

#include <algorithm>

namespace zemarill {
namespace {

// A place between lines: at a line's start or at its end, in both texts.
bool isLineBoundary(QStringView before, qsizetype inBefore, QStringView after, qsizetype inAfter)
{
    const auto startsLine = [](QStringView text, qsizetype at) { return at == 0 || text[at - 1] == u'\n'; };
    const auto endsLine = [](QStringView text, qsizetype at) { return at == text.size() || text[at] == u'\n'; };
    return (startsLine(before, inBefore) && startsLine(after, inAfter))
        || (endsLine(before, inBefore) && endsLine(after, inAfter));
}

} // namespace

LineChange lineChange(QStringView before, QStringView after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    if (head == before.size() && head == after.size())
        return {};
    // This loop stops at 0 at the latest, because both texts start a line there.
    while (!isLineBoundary(before, head, after, head))
        --head;

    qsizetype tail = 0;
    // The count is bounded by shorter − head, so the shared end never reuses units already counted
    // in the shared start.
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    while (!isLineBoundary(before, before.size() - tail, after, after.size() - tail))
        --tail;
    // For example, "a\nb\nc" to "a\nx\nc" gives head 2 and tail 2, so the result is {2, 1, "x"}.
    return {head, before.size() - head - tail, after.sliced(head, after.size() - head - tail).toString()};
}

} // namespace zemarill
