#pragma once

#include "engine/program/placed_block.h"
#include "models/challenge.h"

#include <optional>
#include <vector>

namespace zemarill::course {

// The program as a learner builds it from the challenge's palette: each line from the first block
// of its template, each drop-down answer one that the drop-down offers, every hole filled. None
// when the palette cannot build it so.
std::optional<BlockList> builtByLearner(const Challenge &challenge, const Solution &program);

// How the challenge answers a learner who types each hole of its main solution on its own: the
// main solution's spellingVariants that the palette builds, and those of them it refuses.
struct SpellingAcceptance {
    std::size_t programs = 0;
    std::vector<Solution> refused;
};

SpellingAcceptance spellingAcceptance(const Challenge &challenge, int indentSize);

} // namespace zemarill::course
