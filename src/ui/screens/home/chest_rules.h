#pragma once

#include "models/world.h"

#include <QString>

#include <vector>

namespace zemarill {

// How the learner answers a chest's dialog; 0 is "Cerrar".
enum class ChestKeyChoice { normal = 1, master, shop };

// The world chest: "chest_" and the world's id; its price in keys grows every three worlds.
QString chestId(const World &world);
int chestKeyCost(int order);

// The master chest, for a world with secret challenges: its price in master keys grows every two
// worlds, and its picture is one of three, fixed for the world.
QString masterChestId(const World &world);
int masterChestKeyCost(int order);
QString masterChestVariant(const World &world);
// The master chest's row, opposite that row's node.
int masterChestRow(const World &world);

// The secret levels behind the master chest, in the order of its ids; an id that names no
// challenge of the world stands for the world's first one.
std::vector<ChallengePtr> secretLevels(const World &world);

} // namespace zemarill
