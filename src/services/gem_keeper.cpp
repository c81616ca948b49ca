/*
 * Holds the gem balance and the sets of opened chests and early-unlocked levels in process-wide
 * members, which load() fills from the shared settings store. Every change updates memory first,
 * then writes the touched keys through ProgressWrites and awaits finish(), so listeners see the
 * new value before the disk does. ServiceContext resets memory through startOver, and resetLocal
 * also removes the stored keys.
 */
#include "services/gem_keeper.h"

#include "services/progress_writes.h"
#include "services/settings_store.h"
#include "services/text_hash.h"

#include <algorithm>

namespace zemarill {
namespace {

const QString gemsKey = QStringLiteral("zemarill_gems");
const QString openedChestsKey = QStringLiteral("zemarill_opened_chests");
const QString unlockedKey = QStringLiteral("zemarill_unlocked_challenges");

void lowerGems(qint64 amount)
{
    // Floors at zero, so 30 gems spending 50 leaves 0, not -20.
    GemKeeper::gems.set(std::max<qint64>(GemKeeper::gems.value() - amount, 0));
}

} // namespace

QCoro::Task<> GemKeeper::load()
{
    const SettingsStore &store = SettingsStore::shared();
    // Absent keys load as empty sets and a balance of 0.
    openedChests.assign(store.getStringList(openedChestsKey).value_or(QStringList()));
    unlockedChallenges.assign(store.getStringList(unlockedKey).value_or(QStringList()));
    gems.set(store.getInt(gemsKey).value_or(0));
    co_return;
}

QCoro::Task<> GemKeeper::spend(qint64 amount)
{
    lowerGems(amount);
    co_await ProgressWrites().integer(gemsKey, gems.value()).finish();
}

QCoro::Task<> GemKeeper::addGems(qint64 amount)
{
    gems.set(gems.value() + amount);
    co_await ProgressWrites().integer(gemsKey, gems.value()).finish();
}

qint64 GemKeeper::rewardFor(const QString &chestId)
{
    // The hash remainder 0..6 picks a step of 5 above 20, so a remainder of 3 gives 35.
    return static_cast<qint64>(textHash(chestId) % 7) * 5 + 20;
}

QCoro::Task<qint64> GemKeeper::openChest(const QString &chestId)
{
    // The id goes in before the balance moves, so a listener that opens the chest again from the
    // change signal finds it opened.
    if (!openedChests.insert(chestId))
        co_return 0;
    const qint64 reward = rewardFor(chestId);
    gems.set(gems.value() + reward);
    co_await ProgressWrites().integer(gemsKey, gems.value()).texts(openedChestsKey, openedChests).finish();
    co_return reward;
}

bool GemKeeper::isChestOpened(const QString &chestId)
{
    return openedChests.contains(chestId);
}

QCoro::Task<bool> GemKeeper::unlockWithGems(const QString &challengeId)
{
    if (unlockedChallenges.contains(challengeId))
        co_return true;
    // With the price at 50, a balance of 49 refuses and writes nothing.
    if (gems.value() < unlockPrice)
        co_return false;
    // Both changes before any write: a second call meanwhile finds the level unlocked and pays
    // nothing.
    unlockedChallenges.insert(challengeId);
    lowerGems(unlockPrice);
    co_await ProgressWrites().integer(gemsKey, gems.value()).texts(unlockedKey, unlockedChallenges).finish();
    co_return true;
}

QCoro::Task<> GemKeeper::unlockFree(const QString &challengeId)
{
    // insert answers false for an id already present, and then nothing is written.
    if (!unlockedChallenges.insert(challengeId))
        co_return;
    co_await ProgressWrites().texts(unlockedKey, unlockedChallenges).finish();
}

bool GemKeeper::isUnlockedOverride(const QString &challengeId)
{
    return unlockedChallenges.contains(challengeId);
}

void GemKeeper::startOver()
{
    openedChests.clear();
    unlockedChallenges.clear();
    gems.set(0);
}

QCoro::Task<> GemKeeper::resetLocal()
{
    startOver();
    // Memory is cleared before the removals are awaited, so a failed write still leaves the
    // in-memory state reset.
    co_await ProgressWrites().remove(gemsKey).remove(openedChestsKey).remove(unlockedKey).finish();
}

} // namespace zemarill
