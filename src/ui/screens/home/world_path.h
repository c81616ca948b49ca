#pragma once

#include "models/world.h"

#include <QString>

#include <vector>

namespace zemarill {

// One entry of a world's path: a challenge, or the world chest. Its index is the challenge's
// place in the world, for the chest the place of the challenge after it.
struct PathItem {
    enum class Kind { challenge, chest };
    Kind kind = Kind::challenge;
    int index = 0;

    friend bool operator==(const PathItem &, const PathItem &) = default;
};

// The challenges in order, with the chest right before challenge chestIndex().
std::vector<PathItem> pathItems(const World &world);
// The challenge the world's chest stands before: n / 2 of n.
int chestIndex(const World &world);
// The challenge right before the chest, whose solve gives the world's key; -1 when there is none.
int keyLevelIndex(const World &world);

// How a level's tile looks on the map.
enum class LevelNodeState { locked, solved, openBoss, open };
LevelNodeState levelNodeState(bool unlocked, bool completed, bool boss);

} // namespace zemarill
