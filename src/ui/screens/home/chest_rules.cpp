/*
 * Derives a world's chest ids, key prices, master-chest picture and row, and secret levels from
 * the World and its order alone, so each caller gets the same values for the same world.
 */
#include "ui/screens/home/chest_rules.h"

#include "paint/image_assets.h"
#include "paint/raster/path_geometry.h"
#include "services/text_hash.h"
#include "ui/screens/home/world_path.h"

#include <algorithm>

namespace zemarill {

QString chestId(const World &world)
{
    return QStringLiteral("chest_") + world.worldId;
}

int chestKeyCost(int order)
{
    // Worked example: orders 1 to 3 cost 1 key, 4 to 6 cost 2, and 7 costs 3.
    return (order - 1) / 3 + 1;
}

QString masterChestId(const World &world)
{
    return QStringLiteral("masterchest_") + world.worldId;
}

int masterChestKeyCost(int order)
{
    // Worked example: orders 1 and 2 cost 2 master keys, 3 and 4 cost 3, and 5 costs 4.
    return (order - 1) / 2 + 2;
}

QString masterChestVariant(const World &world)
{
    // The same world id always picks the same variant.
    const auto variant = textHash(world.worldId) % images::masterChestVariants.size();
    return images::masterChestVariants[variant].toString();
}

int masterChestRow(const World &world)
{
    // The row depends only on how many items the world's path has.
    return pathGeometry::masterChestRow(int(pathItems(world).size()));
}

std::vector<ChallengePtr> secretLevels(const World &world)
{
    std::vector<ChallengePtr> levels;
    for (const QString &id : world.secretChallengeIds) {
        const auto found = std::ranges::find_if(world.challenges, [&](const ChallengePtr &c) { return c->id == id; });
        // When the world has no challenges, an unknown id adds nothing, so the result can be
        // shorter than the id list.
        if (found != world.challenges.end())
            levels.push_back(*found);
        else if (!world.challenges.empty())
            levels.push_back(world.challenges.front());
    }
    return levels;
}

} // namespace zemarill
