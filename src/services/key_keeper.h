#pragma once

#include "services/text_set.h"
#include "services/value_holder.h"

#include <QCoro/QCoroTask>
#include <QRandomGenerator>
#include <QString>

#include <optional>

namespace zemarill {

// Keys, master keys, the challenges that have given their key and the opened master chests.
// Process-wide: no instances. Every change writes all four settings through persist().
class KeyKeeper {
public:
    KeyKeeper() = delete;

    // Keys melted into one master key.
    static constexpr qint64 keysPerMasterKey = 3;

    static inline ValueHolder<qint64> keys;
    static inline ValueHolder<qint64> masterKeys;
    static inline TextSet claimedKeyChallenges;
    static inline TextSet openedMasterChests;
    // Seeded from the system's entropy when first used; tests may seed their own.
    static inline std::optional<QRandomGenerator> rng;

    static QCoro::Task<> load();
    // No, changing nothing, when the challenge has given its key already.
    static QCoro::Task<bool> earnKey(const QString &challengeId);
    static bool hasClaimedKeyFor(const QString &challengeId);
    static QCoro::Task<> addKeys(qint64 count);
    // No, changing nothing, when there are fewer keys than asked.
    static QCoro::Task<bool> useKeys(qint64 count);
    static QCoro::Task<bool> useMasterKeys(qint64 count);
    static QCoro::Task<bool> useMasterKey();
    static QCoro::Task<bool> forgeMasterKey();
    // One chance in ten of a master key.
    static QCoro::Task<bool> rollMasterKeyDrop();
    // Charges nothing: the caller spends the master keys first.
    static QCoro::Task<bool> openMasterChest(const QString &masterChestId);
    static bool isMasterChestOpened(const QString &masterChestId);
    static QCoro::Task<> resetLocal();

    static QCoro::Task<> persist();

private:
    friend class ServiceContext;
    // Every member back to what it is before the loads, the generator unseeded: where a new
    // services' context starts.
    static void startOver();
};

} // namespace zemarill
