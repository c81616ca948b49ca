#pragma once

#include "models/content_pack.h"

namespace zemarill {

// Whether a level of the course may be played: in order of the path, or unlocked ahead of it.
class LevelLock {
public:
    LevelLock() = delete;

    // By position in the pack's world list and in that world's challenge list; a position
    // outside them is locked.
    static bool isUnlocked(const ContentPack &pack, qsizetype worldIndex, qsizetype challengeIndex);
};

} // namespace zemarill
