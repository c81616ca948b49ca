/*
 * Orders a world's path as its challenges with a chest placed before the middle one, and maps a
 * tile's unlock, completion and boss flags to how it is drawn.
 */
#include "ui/screens/home/world_path.h"

namespace zemarill {

std::vector<PathItem> pathItems(const World &world)
{
    const int count = int(world.challenges.size());
    const int chest = chestIndex(world);
    std::vector<PathItem> items;
    items.reserve(std::size_t(count) + 1);
    for (int i = 0; i < count; ++i) {
        // For 5 challenges chestIndex is 2: challenge 0, challenge 1, chest 2, challenge 2 and so
        // on; with no challenges there is no chest.
        if (i == chest)
            items.push_back({PathItem::Kind::chest, i});
        items.push_back({PathItem::Kind::challenge, i});
    }
    return items;
}

int chestIndex(const World &world)
{
    return int(world.challenges.size()) / 2;
}

int keyLevelIndex(const World &world)
{
    const int chest = chestIndex(world);
    // With 0 or 1 challenges the chest is first, so there is no key level.
    return chest > 0 ? chest - 1 : -1;
}

LevelNodeState levelNodeState(bool unlocked, bool completed, bool boss)
{
    // Locked wins over completed.
    if (!unlocked)
        return LevelNodeState::locked;
    if (completed)
        return LevelNodeState::solved;
    return boss ? LevelNodeState::openBoss : LevelNodeState::open;
}

} // namespace zemarill
