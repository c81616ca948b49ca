#pragma once

#include "engine/program/placed_block.h"
#include "models/challenge.h"

#include <QString>

#include <functional>
#include <optional>

namespace zemarill {

// What one verification decided, worked out once and kept for its dialog's life.
struct Verdict {
    bool valid = false;
    bool repeat = false;
    qint64 points = 0;
    qint64 experience = 0;
    bool keyEarned = false;
    bool masterKeyDropped = false;
    // Only for a wrong program, and not always then.
    std::optional<QString> diagnosis{};
    // The challenge's recap, for the correct answer's box.
    std::optional<QString> recap{};
};

// One verification's program and what the screen knows of it.
struct VerdictRequest {
    const Challenge &challenge;
    const BlockList &blocks;
    int indentSize = 4;
    bool grantsKey = false;
};

// Decides the verdict and, for a correct program, starts the awards in order without waiting for
// them: points, experience, the master-key draw, the success music, the world's key. Each keeper
// changes memory before it writes, so the balances read here are already the new ones; a write
// that fails is told on standard error and changes nothing of the verdict.
Verdict computeVerdict(const VerdictRequest &request, const std::function<void()> &playSuccessMusic);

// "Ganaste 10 XP (experiencia)." or the repeat's line.
QString experienceLine(const Verdict &verdict);

} // namespace zemarill
