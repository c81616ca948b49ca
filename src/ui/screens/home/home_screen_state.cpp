/*
 * Runs the home's asynchronous flows — loading, the update check, the tour, levels, chests, master
 * chests and forging — as coroutines that share one Core through a shared_ptr. A suspended flow
 * keeps the Core alive after HomeScreenState is gone, and it reaches the page only through the
 * seams after asking shown(). MapFlow holds Core::busy for a whole map flow, so a tap during its
 * dialogs or screens is dropped. Keeper writes go through evenIfUnsaved with a fallback value, and
 * logged turns any remaining exception into a warning. firstShown starts loading and the update
 * check once; the loaded completion lets the tour and free mode wait for the pack.
 */
#include "ui/screens/home/home_screen_state.h"

#include "models/content_loader.h"
#include "services/cloud_services.h"
#include "services/first_run_flags.h"
#include "services/gem_keeper.h"
#include "services/key_keeper.h"
#include "services/level_lock.h"
#include "services/progress_writes.h"
#include "ui/screens/home/chest_rules.h"
#include "ui/screens/home/free_palette.h"
#include "ui/screens/home/world_path.h"

#include <QCoroFuture>
#include <QtGlobal>

#include <exception>

namespace zemarill {

struct HomeScreenState::Core {
    Seams seams;
    // Finished once by loadFlow, whether the load succeeded or failed; the tour and free mode wait
    // on it.
    Completion loaded;
    // Null until a load succeeds; it stays null when the load threw.
    ContentPackPtr pack;
    // The message of the exception that failed the load; empty otherwise.
    QString error;
    // Set by the first firstShown, so loading and the update check start only once.
    bool started = false;
    // True while a map flow runs; only the MapFlow that set it clears it.
    bool busy = false;

    bool shown() const { return seams.isShown(); }
};

namespace {

using Core = HomeScreenState::Core;
using CorePtr = std::shared_ptr<Core>;

// One flow of the map at a time, until the dialogs and the screens it opened have closed: a
// second tap meanwhile does nothing, so that a double tap never shows two dialogs, opens a level
// twice nor pays twice.
class MapFlow {
public:
    // Enters only when no flow is busy. The flag is set either way, which changes nothing when it
    // was already true. Example: a tap during a dialog builds a MapFlow that does not enter; its
    // destructor leaves busy alone, so the first flow still holds it.
    explicit MapFlow(CorePtr core) : m_core(std::move(core)), m_entered(!m_core->busy) { m_core->busy = true; }
    ~MapFlow()
    {
        if (m_entered)
            m_core->busy = false;
    }
    MapFlow(const MapFlow &) = delete;
    MapFlow &operator=(const MapFlow &) = delete;

    explicit operator bool() const { return m_entered; }

private:
    CorePtr m_core;
    bool m_entered;
};

void warn(const std::exception &error)
{
    // Prints the exception's what() text through qWarning.
    qWarning("zemarill: no se pudo guardar el progreso: %s", error.what());
}

// The world at a position of the loaded pack; null when there is none.
WorldPtr worldAt(const Core &core, int worldIndex)
{
    // A null pack, a negative index, or one at or past the count gives null: with 3 worlds, index
    // 3 is refused.
    if (!core.pack || worldIndex < 0 || worldIndex >= int(core.pack->worlds.size()))
        return nullptr;
    return core.pack->worlds[std::size_t(worldIndex)];
}

// Draws the map anew once the pushed screen closed.
QCoro::Task<> refreshAfter(CorePtr core, Completion closed)
{
    // Waits for the pushed screen to close, then redraws only if the home is still shown.
    co_await closed;
    if (core->shown())
        core->seams.rebuild();
}

QCoro::Task<> grantChestReward(CorePtr core, QString id)
{
    // An opened chest gives nothing twice. The reward is the value openChest answers, or
    // rewardFor(id) when the write fails.
    if (GemKeeper::isChestOpened(id))
        co_return;
    QCoro::Task<qint64> opening = evenIfUnsaved(GemKeeper::openChest(id), GemKeeper::rewardFor(id));
    const qint64 reward = co_await opening;
    // The sound plays even when the home is hidden; only the redraw and the reward dialog need the
    // page.
    core->seams.playChestSound();
    if (!core->shown())
        co_return;
    core->seams.rebuild();
    co_await core->seams.ask(chestRewardPrompt(reward));
}

QCoro::Task<> resolveChestKeyChoice(CorePtr core, WorldPtr world, ChestKeyChoice choice)
{
    // Normal pays chestKeyCost for the world's order, and master pays one master key. The reward
    // follows only a payment that succeeded. The shop choice opens the shop and redraws after it
    // closes.
    const QString id = chestId(*world);
    switch (choice) {
    case ChestKeyChoice::normal:
    case ChestKeyChoice::master: {
        // Opened meanwhile: nothing is paid for a chest that has nothing left to give.
        if (GemKeeper::isChestOpened(id))
            co_return;
        QCoro::Task<bool> paying = evenIfUnsaved(choice == ChestKeyChoice::normal
                                                     ? KeyKeeper::useKeys(chestKeyCost(world->order))
                                                     : KeyKeeper::useMasterKey(),
                                                 true);
        const bool paid = co_await paying;
        if (paid)
            co_await grantChestReward(core, id);
        co_return;
    }
    case ChestKeyChoice::shop:
        if (core->shown())
            co_await refreshAfter(core, core->seams.openShop());
        co_return;
    }
}

// Answers true when the chest is open and its secret levels may be offered. Example: cost 2 with 1
// master key shows the sealed notice and answers false without asking anything.
QCoro::Task<bool> tryOpenMasterChest(CorePtr core, WorldPtr world)
{
    const QString id = masterChestId(*world);
    const int cost = masterChestKeyCost(world->order);
    const qint64 masterKeys = KeyKeeper::masterKeys.value();
    if (masterKeys < cost) {
        co_await core->seams.ask(sealedArchivePrompt(cost, masterKeys));
        co_return false;
    }
    const std::optional<int> answer = co_await core->seams.ask(openArchivePrompt(cost, masterKeys));
    if (answer != promptYes)
        co_return false;
    // Opened while the dialog was up: answers true without paying again.
    if (KeyKeeper::isMasterChestOpened(id))
        co_return true;
    QCoro::Task<bool> paying = evenIfUnsaved(KeyKeeper::useMasterKeys(cost), true);
    const bool paid = co_await paying;
    if (!paid)
        co_return false;
    // Opening is recorded only after the master keys were paid; the sound plays only if the
    // opening succeeded.
    QCoro::Task<bool> opening = evenIfUnsaved(KeyKeeper::openMasterChest(id), true);
    const bool opened = co_await opening;
    if (opened)
        core->seams.playChestSound();
    if (core->shown())
        core->seams.rebuild();
    co_return opened;
}

// Runs under MapFlow and refuses bad indices. The level grants a key exactly when its index is the
// world's key level. An unlocked level opens at once; a locked one offers the gem unlock first.
QCoro::Task<> levelFlow(CorePtr core, int worldIndex, int challengeIndex)
{
    MapFlow flow(core);
    const WorldPtr world = worldAt(*core, worldIndex);
    if (!flow || !world || challengeIndex < 0 || challengeIndex >= int(world->challenges.size()))
        co_return;
    const ContentPackPtr pack = core->pack;
    const ChallengePtr challenge = world->challenges[std::size_t(challengeIndex)];
    const ChallengeOpening opening =
        HomeScreenState::levelOpening(pack, challenge, challengeIndex == keyLevelIndex(*world));
    if (LevelLock::isUnlocked(*pack, worldIndex, challengeIndex)) {
        co_await refreshAfter(core, core->seams.openChallenge(opening));
        co_return;
    }
    const std::optional<int> answer = co_await core->seams.ask(lockedLevelPrompt(GemKeeper::gems.value()));
    if (answer != promptYes)
        co_return;
    // The fallback true treats a failed save as an unlock done in memory, as the note above logged
    // says.
    QCoro::Task<bool> unlocking = evenIfUnsaved(GemKeeper::unlockWithGems(challenge->id), true);
    const bool unlocked = co_await unlocking;
    // After the write the page may be gone, so nothing is shown or opened then.
    if (!core->shown())
        co_return;
    // A false answer from the keeper means the unlock did not happen, and the message blames the
    // gems.
    if (!unlocked) {
        core->seams.showMessage(QStringLiteral("No te alcanzan las gemas."));
        co_return;
    }
    core->seams.rebuild();
    co_await refreshAfter(core, core->seams.openChallenge(opening));
}

QCoro::Task<> chestFlow(CorePtr core, int worldIndex)
{
    MapFlow flow(core);
    const WorldPtr world = worldAt(*core, worldIndex);
    // There is no chest flow when the world has no challenges or its chest is already open.
    if (!flow || !world || world->challenges.empty() || GemKeeper::isChestOpened(chestId(*world)))
        co_return;
    const qint64 masterKeys = KeyKeeper::masterKeys.value();
    // The unlocked prompt offers keys when the chest's slot is unlocked; the locked prompt offers
    // only a master key.
    const Prompt prompt = LevelLock::isUnlocked(*core->pack, worldIndex, chestIndex(*world))
        ? unlockedChestPrompt(chestKeyCost(world->order), KeyKeeper::keys.value(), masterKeys)
        : lockedChestPrompt(masterKeys);
    const std::optional<int> answer = co_await core->seams.ask(prompt);
    // Close answers 0 and a dismissal answers nothing; every other answer is a ChestKeyChoice
    // carried by the chest prompts' actions.
    if (answer && *answer != 0)
        co_await resolveChestKeyChoice(core, world, ChestKeyChoice(*answer));
}

QCoro::Task<> masterChestFlow(CorePtr core, int worldIndex)
{
    MapFlow flow(core);
    const WorldPtr world = worldAt(*core, worldIndex);
    // A world without secret challenge ids has no master chest to open.
    if (!flow || !world || world->secretChallengeIds.isEmpty())
        co_return;
    if (!KeyKeeper::isMasterChestOpened(masterChestId(*world))) {
        const bool opened = co_await tryOpenMasterChest(core, world);
        if (!opened)
            co_return;
    }
    const ContentPackPtr pack = core->pack;
    if (!core->shown())
        co_return;
    // The secret levels are chosen only after the chest is open, whether it was opened now or
    // before.
    const ChallengePtr chosen = co_await core->seams.chooseSecretLevel(secretLevels(*world));
    if (!chosen || !core->shown())
        co_return;
    // A secret level never grants a key, and it opens marked as the secret zone.
    ChallengeOpening opening = HomeScreenState::levelOpening(pack, chosen, false);
    opening.isSecretZone = true;
    co_await refreshAfter(core, core->seams.openChallenge(opening));
}

QCoro::Task<> forgeFlow(CorePtr core)
{
    // Forging runs under MapFlow too, so it cannot overlap a chest payment.
    MapFlow flow(core);
    if (!flow)
        co_return;
    const std::optional<int> answer = co_await core->seams.ask(forgePrompt());
    if (answer != promptYes)
        co_return;
    QCoro::Task<bool> forging = evenIfUnsaved(KeyKeeper::forgeMasterKey(), true);
    const bool forged = co_await forging;
    // A failed forge shows no message.
    if (forged && core->shown())
        core->seams.showMessage(QStringLiteral("¡Fundidas! +1 llave maestra."));
}

QCoro::Task<> updateFlow(CorePtr core)
{
    // This flow takes no MapFlow, so it runs alongside the map flows and the loading.
    const std::optional<UpdateInfo> update = co_await core->seams.sources.checkForUpdate();
    if (!update || !core->shown())
        co_return;
    const std::optional<int> answer = co_await core->seams.ask(updatePrompt(*update));
    // "Later" ignores this version, and "Descargar" opens its address, parsed in StrictMode,
    // through openWeb. A dismissal does neither.
    if (answer == updateLater)
        co_await UpdateChecker::ignoreVersion(update->version);
    else if (answer == updateDownload)
        core->seams.openWeb(QUrl(update->url, QUrl::StrictMode));
}

// Waits for the load to finish. With onlyFirstRun set, a tour that was seen already is skipped.
// The map is redrawn after the tour closes.
QCoro::Task<> tourFlow(CorePtr core, bool onlyFirstRun)
{
    co_await core->loaded;
    const ContentPackPtr pack = core->pack;
    if (!pack || !core->shown())
        co_return;
    if (onlyFirstRun) {
        const bool seen = co_await core->seams.sources.hasSeenTour();
        if (seen || !core->shown())
            co_return;
    }
    co_await core->seams.openTour(pack);
    if (core->shown())
        core->seams.rebuild();
}

QCoro::Task<> loadFlow(CorePtr core)
{
    try {
        // A thrown load leaves pack null and records the message, which rebuild then shows as the
        // error.
        core->pack = co_await core->seams.sources.loadPack();
    } catch (const std::exception &error) {
        core->error = QString::fromUtf8(error.what());
    }
    // Finished before the cloud merge, so flows waiting on loaded go on without waiting for the
    // merge.
    core->loaded.finish();
    if (core->pack)
        co_await ProgressSync::mergeWithCloud();
    // The merge may outlast the page, so the page is checked again before the redraw and the
    // first-run tour.
    if (!core->shown())
        co_return;
    core->seams.rebuild();
    if (core->pack)
        co_await tourFlow(core, true);
}

// What still fails a flow here: the update check's "later", and anything unforeseen. A keeper's
// write that fails does not: each flow goes on with the change in memory.
QCoro::Task<> logged(QCoro::Task<> flow)
{
    // Awaits the flow and turns any std::exception it throws into a warning instead of letting it
    // escape.
    try {
        co_await std::move(flow);
    } catch (const std::exception &error) {
        warn(error);
    }
}

} // namespace

// Fills only the missing sources with the application's own, then stores all the seams in the
// shared Core.
HomeScreenState::HomeScreenState(Seams seams) : m_core(std::make_shared<Core>())
{
    Sources &sources = seams.sources;
    if (!sources.loadPack)
        sources.loadPack = [] { return ContentLoader::loadPackAsync(); };
    if (!sources.checkForUpdate)
        sources.checkForUpdate = [] { return UpdateChecker::check(); };
    if (!sources.hasSeenTour)
        sources.hasSeenTour = [] { return OnboardingKeeper::hasSeenTour(); };
    m_core->seams = std::move(seams);
}

HomeScreenState::~HomeScreenState() = default;

void HomeScreenState::firstShown()
{
    // Only the first call starts anything. Both flows start without waiting for each other, so the
    // update check does not wait for the pack.
    if (std::exchange(m_core->started, true))
        return;
    logged(loadFlow(m_core));
    logged(updateFlow(m_core));
}

ContentPackPtr HomeScreenState::pack() const
{
    return m_core->pack;
}

bool HomeScreenState::isLoading() const
{
    // True until loadFlow finishes loaded, whatever its outcome.
    return !m_core->loaded.isFinished();
}

QString HomeScreenState::loadError() const
{
    return m_core->error;
}

// Reports the MapFlow flag: true while a map flow's dialogs or screens are open.
bool HomeScreenState::isBusy() const
{
    return m_core->busy;
}

// Each tap runs its flow inside logged, so a failure ends as a warning.
QCoro::Task<> HomeScreenState::tapLevel(int worldIndex, int challengeIndex)
{
    return logged(levelFlow(m_core, worldIndex, challengeIndex));
}

QCoro::Task<> HomeScreenState::tapChest(int worldIndex)
{
    return logged(chestFlow(m_core, worldIndex));
}

QCoro::Task<> HomeScreenState::tapMasterChest(int worldIndex)
{
    return logged(masterChestFlow(m_core, worldIndex));
}

QCoro::Task<> HomeScreenState::forgeMasterKey()
{
    return logged(forgeFlow(m_core));
}

// Takes no MapFlow and no logged wrapper. It waits for the load, opens a challenge with every
// block of the pack and no challenge, and does not redraw the map when that screen closes.
QCoro::Task<> HomeScreenState::openFreeMode()
{
    const CorePtr core = m_core;
    co_await core->loaded;
    if (!core->pack || !core->shown())
        co_return;
    ChallengeOpening opening;
    opening.pack = core->pack;
    opening.palette = allBlocks(*core->pack);
    opening.title = QStringLiteral("Modo libre");
    core->seams.openChallenge(std::move(opening));
}

QCoro::Task<> HomeScreenState::openTour()
{
    return logged(tourFlow(m_core, false));
}

QCoro::Task<> HomeScreenState::openShop()
{
    // Keeps its own copy of the Core, so the redraw after the shop can run even if this state is
    // gone.
    const CorePtr core = m_core;
    co_await core->seams.openShop();
    if (core->shown())
        core->seams.rebuild();
}

// The opening carries the challenge's own palette and title; only grantsKey comes from the caller.
ChallengeOpening HomeScreenState::levelOpening(const ContentPackPtr &pack, const ChallengePtr &challenge,
                                               bool grantsKey)
{
    ChallengeOpening opening;
    opening.challenge = challenge;
    opening.pack = pack;
    opening.palette = challenge->palette;
    opening.title = challenge->title;
    opening.grantsKey = grantsKey;
    return opening;
}

} // namespace zemarill
