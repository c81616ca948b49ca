#pragma once

#include "services/text_set.h"
#include "services/value_holder.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace zemarill {

// Gems, opened world chests and levels unlocked ahead of order. Process-wide: no instances.
class GemKeeper {
public:
    GemKeeper() = delete;

    // What unlocking a level ahead of order costs.
    static constexpr qint64 unlockPrice = 50;

    static inline ValueHolder<qint64> gems;
    static inline TextSet openedChests;
    static inline TextSet unlockedChallenges;

    static QCoro::Task<> load();
    // Never refuses: the balance stops at 0.
    static QCoro::Task<> spend(qint64 amount);
    static QCoro::Task<> addGems(qint64 amount);
    // One of 20, 25, ..., 50, fixed for each chest id.
    static qint64 rewardFor(const QString &chestId);
    // The reward, or 0 for a chest already opened.
    static QCoro::Task<qint64> openChest(const QString &chestId);
    static bool isChestOpened(const QString &chestId);
    // Yes without charging for a level already unlocked; no, changing nothing, below the price.
    static QCoro::Task<bool> unlockWithGems(const QString &challengeId);
    static QCoro::Task<> unlockFree(const QString &challengeId);
    static bool isUnlockedOverride(const QString &challengeId);
    static QCoro::Task<> resetLocal();

private:
    friend class ServiceContext;
    // Every member back to what it is before the loads: where a new services' context starts.
    static void startOver();
};

} // namespace zemarill
