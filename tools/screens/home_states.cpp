// The home: the map with its balances, every kind of node, the chests' dialogs, the "Más" sheet
// and the update dialog.

#include "screen_gallery.h"

#include "ui/screens/home/home_fixture.h"

#include "models/content_loader.h"
#include "services/gem_keeper.h"
#include "services/key_keeper.h"
#include "services/score_keeper.h"
#include "ui/screens/home/chest_rules.h"
#include "ui/screens/home/home_dialogs.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/home/world_map_view.h"
#include "ui/screens/home/world_path.h"

#include <QCoroTask>
#include <QScrollBar>

namespace gallery {

namespace {

// Progress that shows every kind of node: in the first world six levels solved, the chest after
// them unlocked and the boss open ahead of order; in the second its key level open ahead of order
// above its locked chest; keys of both kinds in the bar.
void setProgress(const ContentPack &pack)
{
    // Solves the first six levels of the first world in stored order by awarding each its full
    // points. Each waitFor blocks until the keeper's coroutine finishes, so the next step reads
    // settled state. The pack must hold at least two worlds, and the first must hold at least six
    // challenges, because front() and the indexing do no check.
    const World &first = *pack.worlds.front();
    for (std::size_t i = 0; i < 6; ++i)
        QCoro::waitFor(ScoreKeeper::award(first.challenges[i]->id, first.challenges[i]->points));
    // Every boss of the first world is unlocked for free, wherever it stands in the order.
    for (const ChallengePtr &challenge : first.challenges) {
        if (challenge->boss)
            QCoro::waitFor(GemKeeper::unlockFree(challenge->id));
    }
    const World &second = *pack.worlds[1];
    // keyLevelIndex's result is cast to size_t, so it has to be a valid, non-negative index into
    // the second world's challenges.
    QCoro::waitFor(GemKeeper::unlockFree(second.challenges[std::size_t(keyLevelIndex(second))]->id));
    // Adds only the difference so the balance ends at 120 whatever was stored before; with 30 gems
    // already stored it adds 90.
    QCoro::waitFor(GemKeeper::addGems(120 - GemKeeper::gems.value()));
    // The same top-up for keys, so the balance ends at three.
    QCoro::waitFor(KeyKeeper::addKeys(3 - KeyKeeper::keys.value()));
    KeyKeeper::masterKeys.set(2);
    // persist comes last, after every change to the key counts.
    QCoro::waitFor(KeyKeeper::persist());
}

std::unique_ptr<Page> home(const ContentPackPtr &pack)
{
    return std::make_unique<HomeScreen>(HomeScreen::Destinations{}, home_test::quietHome(pack));
}

HomeScreen &shown(Page &page)
{
    // The cast holds because addMap always pairs this with pages made by home().
    auto &screen = static_cast<HomeScreen &>(page);
    // Waits until the map is visible and its scene has nodes, so that scrolling, dialogs and the
    // sheet act on a map that is already laid out.
    runUntil([&] { return screen.map().isVisible() && !screen.map().map().scene.nodes.empty(); });
    return screen;
}

// Scrolls the map so that the target stands in the upper part of the window.
void scrollTo(HomeScreen &screen, const MapTarget &target)
{
    // When areaOf finds nothing for the target, the scroll position is left as it is.
    const std::optional<QRectF> area = screen.map().map().areaOf(target);
    if (area)
        screen.map().verticalScrollBar()->setValue(int(area->top()) - 160);
}

void addMap(Screens &screens, const QString &name, const ContentPackPtr &pack,
            const std::function<void(HomeScreen &)> &setUp)
{
    // The shown() wrapper makes every set-up wait for the map before it runs.
    addScreen(screens, {name, [pack] { return home(pack); }, [setUp](Page &page) { setUp(shown(page)); }});
}

void addDialog(Screens &screens, const QString &name, const ContentPackPtr &pack, const Prompt &prompt)
{
    addMap(screens, name, pack, [prompt](HomeScreen &screen) {
        askInWindow(&screen, prompt);
        // The condition is never true, so this only lets 50 ms of events pass, which gives the
        // dialog time to appear before the window is saved.
        runUntil([] { return false; }, 50);
    });
}

} // namespace

void addHomeScreen(Screens &screens)
{
    const ContentPackPtr pack = ContentLoader::loadPack();
    // Progress is written once, before any screen is built, so every home shot below reads the
    // same balances and nodes.
    setProgress(*pack);
    const World &first = *pack->worlds.front();

    addMap(screens, QStringLiteral("home_map"), pack, [](HomeScreen &) {});
    addMap(screens, QStringLiteral("home_path_states"), pack,
           [](HomeScreen &screen) { scrollTo(screen, {MapTarget::Kind::level, 0, 5}); });
    addMap(screens, QStringLiteral("home_master_chest"), pack,
           [](HomeScreen &screen) { scrollTo(screen, {MapTarget::Kind::masterChest, 0}); });
    addMap(screens, QStringLiteral("home_chest_locked"), pack,
           [](HomeScreen &screen) { scrollTo(screen, {MapTarget::Kind::level, 1, 3}); });

    // Both chest dialogs show the same cost, taken from the first world's order. The second one
    // passes zero for both counts.
    const int cost = chestKeyCost(first.order);
    addDialog(screens, QStringLiteral("home_dialog_chest_keys"), pack, unlockedChestPrompt(cost, 3, 2));
    addDialog(screens, QStringLiteral("home_dialog_chest_shop"), pack, unlockedChestPrompt(cost, 0, 0));
    addDialog(screens, QStringLiteral("home_dialog_chest_locked"), pack, lockedChestPrompt(0));
    addDialog(screens, QStringLiteral("home_dialog_chest_locked_master"), pack, lockedChestPrompt(2));
    addDialog(screens, QStringLiteral("home_dialog_chest_reward"), pack, chestRewardPrompt(35));
    addDialog(screens, QStringLiteral("home_dialog_archive_sealed"), pack, sealedArchivePrompt(2, 1));
    addDialog(screens, QStringLiteral("home_dialog_archive_open"), pack, openArchivePrompt(2, 2));
    addDialog(screens, QStringLiteral("home_dialog_forge"), pack, forgePrompt());
    addDialog(screens, QStringLiteral("home_dialog_level_locked"), pack, lockedLevelPrompt(49));
    addDialog(screens, QStringLiteral("home_dialog_update"), pack,
              updatePrompt({QStringLiteral("0.3.0"), QStringLiteral("https://example.org"),
                            QStringLiteral("Nuevos retos en el Valle y mejoras en la tortuga.")}));
    // first points into *pack, which is still alive here because addScreen runs each set-up before
    // it returns.
    addMap(screens, QStringLiteral("home_dialog_secret_levels"), pack, [&first](HomeScreen &screen) {
        chooseSecretLevelInWindow(&screen, secretLevels(first));
        runUntil([] { return false; }, 50);
    });
    addMap(screens, QStringLiteral("home_more_sheet"), pack, [](HomeScreen &screen) {
        screen.showMoreSheet();
        // The sheet gets 400 ms rather than the dialogs' 50.
        runUntil([] { return false; }, 400);
    });
}

} // namespace gallery
