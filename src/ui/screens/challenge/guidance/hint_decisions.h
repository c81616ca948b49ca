#pragma once

#include "engine/program/placed_block.h"
#include "models/challenge.h"

#include <QString>

#include <optional>

namespace zemarill {

// What a hint button press leads to before anything is paid: a message and nothing more, or the
// question whose yes shows the answer. An empty palette gives no block to show, so nothing.
struct HintDecision {
    enum class Kind { nothing, message, ask };
    Kind kind = Kind::nothing;
    // The message, or the question's text.
    QString text;
    // What the answer shows: the next block, or the line to look at (from 1).
    BlockDefPtr block = nullptr;
    int line = 0;
};

// "A Vor le faltan gemas…" with the balance.
QString notEnoughGemsText(qint64 gems);

// The next block needed: the main solution's line after the program's last statement, shown as
// the palette's block of that template (else its first).
HintDecision nextBlockHint(const Challenge &challenge, const BlockList &blocks, qint64 gems);

// For a challenge with a faulty start: the index of the first statement that differs from the
// main solution (template, depth, answers), or of the first extra one; none when they agree.
std::optional<int> lineToReport(const Solution &solution, const BlockList &blocks);
HintDecision lineHint(const Challenge &challenge, const BlockList &blocks, qint64 gems);

} // namespace zemarill
