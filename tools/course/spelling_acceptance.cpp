/*
 * Finds which spelling variants of a challenge's main solution the challenge refuses. Each variant
 * is first checked by choosable, then built by builtByLearner as the palette would build it. Only
 * built variants are counted and validated.
 */
#include "tools/course/spelling_acceptance.h"

#include "engine/base/py_runtime_error.h"
#include "models/challenge_check.h"
#include "tools/course/accepted_programs.h"

#include <algorithm>

namespace zemarill::course {
namespace {

// A drop-down offers its options only: the learner cannot type any other spelling into it.
bool choosable(const Challenge &challenge, const Solution &program)
{
    // Each line uses the first palette block with its template; without one the program fails.
    // Only answers within the block's slot count are checked, and only drop-down ones must be
    // among the options.
    return std::all_of(program.begin(), program.end(), [&](const SolutionLine &line) {
        const auto def = std::find_if(challenge.palette.begin(), challenge.palette.end(),
                                      [&](const BlockDefPtr &d) { return d->templateText == line.templateText; });
        if (def == challenge.palette.end())
            return false;
        const std::vector<SlotDefPtr> &holes = (*def)->slotDefs;
        for (qsizetype j = 0; j < line.answers.size() && j < qsizetype(holes.size()); ++j)
            if (holes[std::size_t(j)]->dropdown && !holes[std::size_t(j)]->options.contains(line.answers[j]))
                return false;
        return true;
    });
}

} // namespace

std::optional<BlockList> builtByLearner(const Challenge &challenge, const Solution &program)
{
    if (!choosable(challenge, program))
        return std::nullopt;
    try {
        BlockList blocks = CodeEngine::buildTree(program, challenge.palette);
        const BlockList lines = CodeEngine::flattenAll(blocks);
        // The flattened list holds nested lines too, so an unfilled hole anywhere rejects the
        // program.
        if (!std::all_of(lines.begin(), lines.end(), [](const PlacedBlockPtr &b) { return b->isComplete(); }))
            return std::nullopt;
        return blocks;
    } catch (const EngineError &) {
        return std::nullopt;
    }
}

SpellingAcceptance spellingAcceptance(const Challenge &challenge, int indentSize)
{
    SpellingAcceptance acceptance;
    for (const Solution &program : spellingVariants(challenge.solution)) {
        const std::optional<BlockList> blocks = builtByLearner(challenge, program);
        // A variant the palette cannot build counts neither as a program nor as refused.
        if (!blocks)
            continue;
        ++acceptance.programs;
        if (!CodeEngine::validate(*blocks, challenge, indentSize))
            acceptance.refused.push_back(program);
    }
    return acceptance;
}

} // namespace zemarill::course
