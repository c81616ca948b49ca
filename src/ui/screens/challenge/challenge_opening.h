#pragma once

#include "models/challenge.h"
#include "models/content_pack.h"

#include <QString>

#include <optional>
#include <vector>

namespace zemarill {

// What an opener hands the challenge screen: one opening, never changed afterwards.
struct ChallengeOpening {
    ChallengePtr challenge;          // none in free mode and in level zero
    ContentPackPtr pack;
    std::vector<BlockDefPtr> palette;
    QString title;
    bool grantsKey = false;
    bool isSecretZone = false;
    bool isLevelZero = false;
};

// The secret zone's own boss, for secret levels whose challenge has none.
BossInfo secretZoneBoss();

// The challenge's boss, else the secret zone's, else none.
std::optional<BossInfo> effectiveBoss(const ChallengeOpening &opening);

} // namespace zemarill
