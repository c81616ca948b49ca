/*
 * Works out which boss a challenge opening shows. A boss set on the challenge itself comes first,
 * then the fixed secret-zone boss for secret-zone openings, and otherwise there is no boss.
 */
#include "ui/screens/challenge/challenge_opening.h"

namespace zemarill {

BossInfo secretZoneBoss()
{
    return BossInfo{QStringLiteral("Zona secreta"), QStringLiteral("🌀"),
                    QStringLiteral("El código es inestable — termina antes de que colapse."), 90};
}

std::optional<BossInfo> effectiveBoss(const ChallengeOpening &opening)
{
    if (opening.challenge && opening.challenge->boss)
        return opening.challenge->boss;
    if (opening.isSecretZone)
        return secretZoneBoss();
    return std::nullopt;
}

} // namespace zemarill
