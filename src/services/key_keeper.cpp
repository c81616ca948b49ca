/*
 * Keeps keys, master keys, claimed key challenges and opened master chests in process-wide members
 * loaded from the shared settings store. Each change updates memory first and then awaits persist,
 * which writes all four values in one ProgressWrites batch, whatever changed. Refusals return
 * false before any write.
 */
#include "services/key_keeper.h"

#include "services/progress_writes.h"
#include "services/settings_store.h"

namespace zemarill {
namespace {

const QString keysKey = QStringLiteral("zemarill_keys");
const QString masterKeysKey = QStringLiteral("zemarill_master_keys");
const QString claimedKey = QStringLiteral("zemarill_key_challenges_claimed");
const QString openedMasterChestsKey = QStringLiteral("zemarill_opened_master_chests");

bool take(ValueHolder<qint64> &balance, qint64 count)
{
    // A shortfall changes nothing: with 2 keys, taking 3 answers false and the balance stays 2.
    if (balance.value() < count)
        return false;
    balance.set(balance.value() - count);
    return true;
}

} // namespace

QCoro::Task<> KeyKeeper::load()
{
    const SettingsStore &store = SettingsStore::shared();
    claimedKeyChallenges.assign(store.getStringList(claimedKey).value_or(QStringList()));
    openedMasterChests.assign(store.getStringList(openedMasterChestsKey).value_or(QStringList()));
    keys.set(store.getInt(keysKey).value_or(0));
    masterKeys.set(store.getInt(masterKeysKey).value_or(0));
    co_return;
}

QCoro::Task<> KeyKeeper::persist()
{
    co_await ProgressWrites()
        .integer(keysKey, keys.value())
        .integer(masterKeysKey, masterKeys.value())
        .texts(claimedKey, claimedKeyChallenges)
        .texts(openedMasterChestsKey, openedMasterChests)
        .finish();
}

QCoro::Task<bool> KeyKeeper::earnKey(const QString &challengeId)
{
    // A challenge already in the set gives no second key.
    if (!claimedKeyChallenges.insert(challengeId))
        co_return false;
    keys.set(keys.value() + 1);
    co_await persist();
    co_return true;
}

bool KeyKeeper::hasClaimedKeyFor(const QString &challengeId)
{
    return claimedKeyChallenges.contains(challengeId);
}

QCoro::Task<> KeyKeeper::addKeys(qint64 count)
{
    keys.set(keys.value() + count);
    co_await persist();
}

QCoro::Task<bool> KeyKeeper::useKeys(qint64 count)
{
    if (!take(keys, count))
        co_return false;
    co_await persist();
    co_return true;
}

QCoro::Task<bool> KeyKeeper::useMasterKeys(qint64 count)
{
    if (!take(masterKeys, count))
        co_return false;
    co_await persist();
    co_return true;
}

QCoro::Task<bool> KeyKeeper::useMasterKey()
{
    // Returns the Task of useMasterKeys directly rather than awaiting it.
    return useMasterKeys(1);
}

QCoro::Task<bool> KeyKeeper::forgeMasterKey()
{
    // Takes three keys for one master key, so 5 keys become 2 keys and one more master key; with 2
    // keys nothing changes.
    if (!take(keys, keysPerMasterKey))
        co_return false;
    masterKeys.set(masterKeys.value() + 1);
    co_await persist();
    co_return true;
}

QCoro::Task<bool> KeyKeeper::rollMasterKeyDrop()
{
    // The generator is seeded only when empty, so one placed here beforehand is kept.
    if (!rng)
        rng = QRandomGenerator::securelySeeded();
    // generateDouble lies in [0, 1), and only values below 0.1 give a drop, one tenth of the
    // range.
    if (rng->generateDouble() >= 0.1)
        co_return false;
    masterKeys.set(masterKeys.value() + 1);
    co_await persist();
    co_return true;
}

QCoro::Task<bool> KeyKeeper::openMasterChest(const QString &masterChestId)
{
    if (!openedMasterChests.insert(masterChestId))
        co_return false;
    co_await persist();
    co_return true;
}

bool KeyKeeper::isMasterChestOpened(const QString &masterChestId)
{
    return openedMasterChests.contains(masterChestId);
}

void KeyKeeper::startOver()
{
    claimedKeyChallenges.clear();
    openedMasterChests.clear();
    keys.set(0);
    masterKeys.set(0);
    // Dropping the generator makes the next roll seed a fresh one.
    rng.reset();
}

QCoro::Task<> KeyKeeper::resetLocal()
{
    claimedKeyChallenges.clear();
    openedMasterChests.clear();
    keys.set(0);
    masterKeys.set(0);
    // Unlike startOver, this keeps the generator, and the four stored keys are removed in one
    // batch.
    co_await ProgressWrites().remove(keysKey).remove(masterKeysKey).remove(claimedKey).remove(openedMasterChestsKey).finish();
}

} // namespace zemarill
