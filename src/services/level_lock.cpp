#include "services/level_lock.h"

#include "services/gem_keeper.h"
#include "services/score_keeper.h"

namespace zemarill {
namespace {

const std::vector<ChallengePtr> &challengesOf(const ContentPack &pack, qsizetype worldIndex)
{
    static const std::vector<ChallengePtr> none;
    const WorldPtr &world = pack.worlds[static_cast<std::size_t>(worldIndex)];
    return world ? world->challenges : none;
}

} // namespace

bool LevelLock::isUnlocked(const ContentPack &pack, qsizetype worldIndex, qsizetype challengeIndex)
{
    if (worldIndex < 0 || worldIndex >= static_cast<qsizetype>(pack.worlds.size()))
        return false;
    const auto &challenges = challengesOf(pack, worldIndex);
    if (challengeIndex < 0 || challengeIndex >= static_cast<qsizetype>(challenges.size()))
        return false;

    if (GemKeeper::isUnlockedOverride(challenges[static_cast<std::size_t>(challengeIndex)]->id))
        return true;
    if (challengeIndex > 0)
        return ScoreKeeper::isCompleted(challenges[static_cast<std::size_t>(challengeIndex) - 1]->id);
    // A world's first level follows the last level of the nearest earlier world that has any;
    // with none before it, it opens the course.
    for (qsizetype previous = worldIndex - 1; previous >= 0; --previous) {
        const auto &earlier = challengesOf(pack, previous);
        if (!earlier.empty())
            return ScoreKeeper::isCompleted(earlier.back()->id);
    }
    return true;
}

} // namespace zemarill
