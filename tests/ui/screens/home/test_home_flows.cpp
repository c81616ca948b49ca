/*
 * Tests the home screen's flows (chests, master chests, forging master keys, locked levels, free
 * mode and the update dialog) by driving a real HomeScreenState whose seams are fakes that record
 * what they were asked. Flows owns the state, a temporary store folder for the keepers, and
 * FakeDialogs whose answers the test gives through reply(). A test taps something on the state,
 * waits with waitForDialog or QTRY_* until the asynchronous flow reaches a dialog or a seam,
 * answers it, then checks the keepers' balances and the recorded counters. Each test builds its
 * own Flows, whose destructor releases every flow still waiting.
 */
#include "home_fixture.h"
#include "services/keeper_fixture.h"
#include "services/local_http_server.h"
#include "support/drain_events.h"

#include "services/gem_keeper.h"
#include "services/key_keeper.h"
#include "services/score_keeper.h"
#include "services/settings_store.h"
#include "ui/screens/home/chest_rules.h"
#include "ui/screens/home/home_screen_state.h"

#include <QTest>
#include <QFuture>

using namespace zemarill;
using namespace home_test;
using keeper_test::settle;
using keeper_test::settled;

namespace {

// Collects the actions' object names in order, so a test checks both which buttons a prompt offers
// and their order.
QStringList actionNames(const Prompt &prompt)
{
    QStringList names;
    for (const PromptAction &action : prompt.actions)
        names << action.objectName;
    return names;
}

// The home's state over fake screens and dialogs, on keepers of a temporary folder.
struct Flows {
    // Backs the keepers for this test; openUnwritable() later makes their writes fail while the
    // in-memory values go on.
    keeper_test::StoreFolder folder;
    FakeDialogs dialogs;
    ContentPackPtr course;
    // Read through the isShown seam; a test sets it false to act as if the home had closed while a
    // flow was waiting.
    bool shown = true;
    // Counted by the rebuild seam and reset to zero once the pack has loaded, so a test counts
    // only the rebuilds its own taps cause.
    int rebuilds = 0;
    int sounds = 0;
    int shops = 0;
    QStringList messages;
    QList<QUrl> opened;
    // Every opening is recorded, and each call returns the same challengeClosed completion, so one
    // finish() closes every challenge opened so far.
    std::vector<ChallengeOpening> challenges;
    Completion challengeClosed;
    Completion shopClosed;
    // One entry per call to chooseSecret, holding the levels offered in the order given.
    std::vector<std::vector<ChallengePtr>> secretOffers;
    // Holds only the latest secret-level choice; each call to chooseSecret replaces it, and the
    // test answers it by setting answer and finishing it.
    std::shared_ptr<FakeDialogs::Pending> secretAnswer;
    // Optional so the state is built in the constructor body, once the seams that capture this are
    // ready.
    std::optional<HomeScreenState> state;

    // With realUpdateCheck the checkForUpdate source is an empty function instead of the noUpdate
    // fake; the update test uses it with UpdateChecker pointed at a local server.
    explicit Flows(ContentPackPtr pack, bool realUpdateCheck = false) : course(std::move(pack))
    {
        // Each seam either records its call in a field above or returns a completion or task the
        // test controls; loadPack hands back the course at once.
        HomeScreenState::Seams seams{
            .isShown = [this] { return shown; },
            .ask = [this](Prompt prompt) { return dialogs.ask(std::move(prompt)); },
            .chooseSecretLevel = [this](std::vector<ChallengePtr> levels) { return chooseSecret(std::move(levels)); },
            .showMessage = [this](const QString &text) { messages << text; },
            .openChallenge =
                [this](ChallengeOpening opening) {
                    challenges.push_back(std::move(opening));
                    return challengeClosed;
                },
            .openShop =
                [this] {
                    ++shops;
                    return shopClosed;
                },
            .openTour = [](ContentPackPtr) { return Completion(); },
            .rebuild = [this] { ++rebuilds; },
            .playChestSound = [this] { ++sounds; },
            .openWeb =
                [this](const QUrl &address) {
                    opened << address;
                    return true;
                },
            .sources = {
                .loadPack = [this] { return QtFuture::makeReadyFuture(course); },
                .checkForUpdate = realUpdateCheck ? std::function<QCoro::Task<std::optional<UpdateInfo>>()>()
                                                  : [] { return noUpdate(); },
                .hasSeenTour = [] { return tourSeen(); },
            },
        };
        state.emplace(std::move(seams));
        // firstShown starts the load; QTRY_VERIFY polls the event loop until the pack is in, which
        // can take more than one turn of it.
        state->firstShown();
        QTRY_VERIFY(state->pack());
        rebuilds = 0;
    }

    // The home goes as the application's does: it is no longer shown, and what its flows wait on
    // (dialogs, screens) closes, so that none is left waiting once the test is over.
    ~Flows()
    {
        // Set first so that flows resumed by the dismissals below see the home as gone, as they
        // would in the application.
        shown = false;
        // Each pending dialog is dismissed in turn, oldest first, until none is left.
        while (dialogs.waiting())
            dialogs.reply(std::nullopt);
        if (secretAnswer)
            secretAnswer->answered.finish();
        challengeClosed.finish();
        shopClosed.finish();
        testing::drainEvents();
    }

    // Stands in for the secret-level picker: records the offer and waits until the test finishes
    // secretAnswer.
    QCoro::Task<ChallengePtr> chooseSecret(std::vector<ChallengePtr> levels)
    {
        secretOffers.push_back(levels);
        secretAnswer = std::make_shared<FakeDialogs::Pending>();
        const auto slot = secretAnswer;
        co_await slot->answered;
        // An answer is an index into the offered levels; finishing with no answer yields nullptr,
        // the picker closed without a choice.
        co_return slot->answer ? levels[std::size_t(*slot->answer)] : nullptr;
    }

    // Sets the key balance to count by adding the difference; for example at 3 keys, keys(0) adds
    // -3.
    void keys(qint64 count) const { QVERIFY(settled(KeyKeeper::addKeys(count - KeyKeeper::keys.value()))); }
    void masterKeys(qint64 count) const
    {
        // The master-key balance is set directly and then persisted, and the write must settle.
        KeyKeeper::masterKeys.set(count);
        QVERIFY(settled(KeyKeeper::persist()));
    }
    // Like keys(), adds the difference so that the gem balance becomes count.
    void gems(qint64 count) const { QVERIFY(settled(GemKeeper::addGems(count - GemKeeper::gems.value()))); }
    // Awarding points to a challenge marks it solved, which is what unlocks the chest or the next
    // level in these tests.
    void solve(const QString &id) const { QVERIFY(settled(ScoreKeeper::award(id, 10))); }
    // Polls until exactly count dialogs have been asked in all, so it also waits for the second or
    // third dialog of a flow.
    void waitForDialog(std::size_t count) const { QTRY_COMPARE(dialogs.asked.size(), count); }
};

} // namespace

class TestHomeFlows : public QObject {
    Q_OBJECT
private slots:
    void theUnlockedChestsDialogOffersWhatTheBalancesAllow_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("masterKeys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("firstAction");
        // World order 1 costs 1 normal key and order 4 costs 2, per the texts; a master key pays
        // for either.
        QTest::newRow("order 1, nothing") << 1 << 0 << 0 << "Necesitas 1 llave normal para revelar lo que guarda este Cofre (tienes 0). También se compran en la tienda."
                                          << QStringList{"closeAction", "shopAction"} << "Ir a la tienda";
        QTest::newRow("order 4, 2 keys") << 4 << 2 << 0 << "Como toda variable del Ondrelia, este Cofre solo revela lo que guarda a quien tenga la llave: gasta 2 llaves normales (o 1 maestra) para abrirlo."
                                         << QStringList{"closeAction", "keysAction"} << "Usar 2 llaves (2)";
        QTest::newRow("a master key") << 1 << 0 << 1 << "Como toda variable del Ondrelia, este Cofre solo revela lo que guarda a quien tenga la llave: gasta 1 llave normal (o 1 maestra) para abrirlo."
                                      << QStringList{"closeAction", "masterKeyAction"} << "Usar llave maestra (1)";
        QTest::newRow("order 4, 1 key") << 4 << 1 << 0 << "Necesitas 2 llaves normales para revelar lo que guarda este Cofre (tienes 1). También se compran en la tienda."
                                        << QStringList{"closeAction", "shopAction"} << "Ir a la tienda";
        // With an empty text only the title, actions and default are checked.
        QTest::newRow("both") << 1 << 3 << 2 << QString() << QStringList{"closeAction", "keysAction", "masterKeyAction"}
                              << "Usar 1 llave (3)";
    }

    void theUnlockedChestsDialogOffersWhatTheBalancesAllow()
    {
        QFETCH(int, order);
        QFETCH(QString, text);
        QFETCH(int, keys);
        QFETCH(int, masterKeys);
        // Builds the prompt directly from the cost and balances, with no HomeScreenState involved.
        const Prompt prompt = unlockedChestPrompt(chestKeyCost(order), keys, masterKeys);
        QCOMPARE(prompt.title, QStringLiteral("🔑 Usa llaves para abrir el cofre"));
        if (!text.isEmpty())
            QCOMPARE(prompt.text, text);
        QFETCH(QStringList, actions);
        QCOMPARE(actionNames(prompt), actions);
        QFETCH(QString, firstAction);
        // Index 1 is the first action after closeAction, the one that pays or leads to the shop.
        QCOMPARE(prompt.actions[1].text, firstAction);
        // Return presses the normal keys when they suffice, else "Cerrar"; never the master key.
        QStringList defaults;
        for (const PromptAction &action : prompt.actions) {
            if (action.isDefault)
                defaults << action.objectName;
        }
        // Exactly one default: keysAction when keys cover chestKeyCost(order), else closeAction;
        // for the row "both", order 1 costs 1 and 3 keys suffice.
        QCOMPARE(defaults, QStringList{keys >= chestKeyCost(order) ? "keysAction" : "closeAction"});
    }

    void payingWithKeysOpensTheChestAndShowsItsReward()
    {
        // Solving w4c0 is what lets the chest offer payment rather than the locked dialog.
        Flows flows(pack({world(4, 2)}));
        flows.solve(QStringLiteral("w4c0"));
        flows.keys(2);
        flows.state->tapChest(0);
        flows.waitForDialog(1);
        flows.dialogs.reply(int(ChestKeyChoice::normal));
        flows.waitForDialog(2);
        // The gem balance starts at zero, so afterwards it equals the reward itself.
        const qint64 reward = GemKeeper::rewardFor(QStringLiteral("chest_w4"));
        QCOMPARE(flows.dialogs.last().title, QStringLiteral("🎁 ¡Cofre abierto!"));
        QVERIFY(flows.dialogs.last().text.contains(QStringLiteral("encontraste %1 💎").arg(reward)));
        QCOMPARE(KeyKeeper::keys.value(), 0);
        QCOMPARE(GemKeeper::gems.value(), reward);
        QVERIFY(GemKeeper::isChestOpened(QStringLiteral("chest_w4")));
        QCOMPARE(flows.sounds, 1);
        QCOMPARE(flows.rebuilds, 1);
        flows.dialogs.reply(promptYes);

        // An opened chest does not answer.
        flows.state->tapChest(0);
        // Gives an opened chest's tap time to misbehave; the count must still be 2.
        QTest::qWait(20);
        QCOMPARE(flows.dialogs.asked.size(), std::size_t(2));
    }

    // A store that cannot be written (a full disk, a locked folder) costs the learner nothing: the
    // flow goes on with what the keepers hold in memory.
    void aChestOpensWhenItsPaymentCannotBeWritten_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<qint64>("keysAfter");
        QTest::addColumn<qint64>("masterKeysAfter");
        // Paying with keys spends both normal keys and keeps the master key; paying with the
        // master key does the opposite.
        QTest::newRow("keys") << int(ChestKeyChoice::normal) << qint64(0) << qint64(1);
        QTest::newRow("master key") << int(ChestKeyChoice::master) << qint64(2) << qint64(0);
    }

    void aChestOpensWhenItsPaymentCannotBeWritten()
    {
        QFETCH(int, choice);
        Flows flows(pack({world(4, 2)}));
        flows.solve(QStringLiteral("w4c0"));
        flows.keys(2);
        flows.masterKeys(1);
        flows.folder.openUnwritable();
        flows.state->tapChest(0);
        flows.waitForDialog(1);
        flows.dialogs.reply(choice);
        flows.waitForDialog(2);
        const qint64 reward = GemKeeper::rewardFor(QStringLiteral("chest_w4"));
        QCOMPARE(flows.dialogs.last().title, QStringLiteral("🎁 ¡Cofre abierto!"));
        QVERIFY(flows.dialogs.last().text.contains(QStringLiteral("encontraste %1 💎").arg(reward)));
        QTEST(KeyKeeper::keys.value(), "keysAfter");
        QTEST(KeyKeeper::masterKeys.value(), "masterKeysAfter");
        QCOMPARE(GemKeeper::gems.value(), reward);
        QVERIFY(GemKeeper::isChestOpened(QStringLiteral("chest_w4")));
        QCOMPARE(flows.sounds, 1);
        QVERIFY(flows.folder.context().storeProblems().cannotSave()); // for the learner to be told
    }

    void theOtherFlowsGoOnWhenTheStoreCannotWrite()
    {
        // World 1 has three challenges and w1c0 is its only secret level; the keepers hold enough
        // to buy each flow below in turn.
        Flows flows(pack({world(1, 3, {QStringLiteral("w1c0")})}));
        flows.keys(3);
        flows.masterKeys(2);
        flows.gems(50);
        flows.folder.openUnwritable();

        flows.state->tapMasterChest(0);
        flows.waitForDialog(1);
        flows.dialogs.reply(promptYes);
        QTRY_COMPARE(flows.secretOffers.size(), std::size_t(1));
        // The master chest costs 2 master keys, so both are spent.
        QCOMPARE(KeyKeeper::masterKeys.value(), 0);
        QVERIFY(KeyKeeper::isMasterChestOpened(QStringLiteral("masterchest_w1")));
        // Finishing with no answer closes the picker without a level, so no challenge opens.
        flows.secretAnswer->answered.finish();
        QTRY_VERIFY(!flows.state->isBusy());

        flows.state->forgeMasterKey();
        flows.waitForDialog(2);
        flows.dialogs.reply(promptYes);
        QTRY_COMPARE(flows.messages, QStringList{"¡Fundidas! +1 llave maestra."});
        // Forging melts the 3 keys into 1 master key, on top of the 0 left after the chest.
        QCOMPARE(KeyKeeper::keys.value(), 0);
        QCOMPARE(KeyKeeper::masterKeys.value(), 1);

        // w1c1 is locked because w1c0 is unsolved, so this asks to unlock it with the 50 gems.
        flows.state->tapLevel(0, 1);
        flows.waitForDialog(3);
        flows.dialogs.reply(promptYes);
        QTRY_COMPARE(flows.challenges.size(), std::size_t(1));
        QCOMPARE(flows.challenges[0].challenge->id, QStringLiteral("w1c1"));
        QCOMPARE(GemKeeper::gems.value(), 0);
    }

    void aMasterKeyOpensEvenALockedChest()
    {
        Flows flows(pack({world(1, 2)}));
        flows.state->tapChest(0);
        flows.waitForDialog(1);
        // Nothing solved and no master key: the chest offers only closeAction, and index 0 answers
        // it.
        QCOMPARE(flows.dialogs.last().title, QStringLiteral("🔒 Cofre bloqueado"));
        QCOMPARE(actionNames(flows.dialogs.last()), QStringList{"closeAction"});
        flows.dialogs.reply(0);
        QTRY_VERIFY(!flows.state->isBusy());

        flows.masterKeys(1);
        flows.state->tapChest(0);
        flows.waitForDialog(2);
        QCOMPARE(actionNames(flows.dialogs.last()), QStringList({"closeAction", "masterKeyAction"}));
        flows.dialogs.reply(int(ChestKeyChoice::master));
        // A third dialog appears after the master-key payment, the reward dialog.
        flows.waitForDialog(3);
        QCOMPARE(KeyKeeper::masterKeys.value(), 0);
        QVERIFY(GemKeeper::isChestOpened(QStringLiteral("chest_w1")));
    }

    void theShopChoiceOpensTheShopAndRefreshesAfter()
    {
        Flows flows(pack({world(1, 2)}));
        flows.solve(QStringLiteral("w1c0"));
        flows.state->tapChest(0);
        flows.waitForDialog(1);
        flows.dialogs.reply(int(ChestKeyChoice::shop));
        QTRY_COMPARE(flows.shops, 1);
        // Nothing is rebuilt while the shop is open; the refresh waits for shopClosed.
        QCOMPARE(flows.rebuilds, 0);
        flows.shopClosed.finish();
        QTRY_COMPARE(flows.rebuilds, 1);
    }

    void nothingIsPaidForAChestOpenedMeanwhileNorTwiceForADoubleTap()
    {
        Flows flows(pack({world(1, 2)}));
        flows.solve(QStringLiteral("w1c0"));
        flows.keys(3);
        flows.state->tapChest(0);
        // Both taps are made before the first dialog appears, yet only one dialog may open.
        flows.state->tapChest(0); // the second tap of a double tap
        flows.waitForDialog(1);
        QTest::qWait(20);
        QCOMPARE(flows.dialogs.asked.size(), std::size_t(1));

        // Opened elsewhere while the dialog was up: choosing to pay pays nothing.
        QVERIFY(settle(GemKeeper::openChest(QStringLiteral("chest_w1"))).value);
        flows.dialogs.reply(int(ChestKeyChoice::normal));
        QTRY_VERIFY(!flows.state->isBusy());
        QCOMPARE(KeyKeeper::keys.value(), 3);
        QCOMPARE(flows.sounds, 0);
        QCOMPARE(flows.dialogs.asked.size(), std::size_t(1));
    }

    void aRefusedPaymentAndADismissalDoNothing()
    {
        Flows flows(pack({world(1, 2)}));
        flows.solve(QStringLiteral("w1c0"));
        flows.keys(1);
        flows.state->tapChest(0);
        flows.waitForDialog(1);
        // The balance drops below the cost after the dialog opened, so the chosen payment must be
        // refused.
        flows.keys(0); // spent between the dialog's opening and the choice
        flows.dialogs.reply(int(ChestKeyChoice::normal));
        QTRY_VERIFY(!flows.state->isBusy());
        QVERIFY(!GemKeeper::isChestOpened(QStringLiteral("chest_w1")));

        flows.keys(1);
        flows.state->tapChest(0);
        flows.waitForDialog(2);
        // A dismissal, no answer at all, leaves the single key untouched.
        flows.dialogs.reply(std::nullopt);
        QTRY_VERIFY(!flows.state->isBusy());
        QCOMPARE(KeyKeeper::keys.value(), 1);
        QCOMPARE(flows.dialogs.asked.size(), std::size_t(2));
    }

    void theRewardSoundPlaysAfterTheHomeClosedButNothingIsShown()
    {
        Flows flows(pack({world(1, 2)}));
        flows.solve(QStringLiteral("w1c0"));
        flows.keys(1);
        flows.state->tapChest(0);
        flows.waitForDialog(1);
        // The home is no longer shown when the answer arrives: the sound still plays, but neither
        // a rebuild nor the reward dialog follows.
        flows.shown = false;
        flows.dialogs.reply(int(ChestKeyChoice::normal));
        QTRY_COMPARE(flows.sounds, 1);
        QTest::qWait(20);
        QCOMPARE(flows.rebuilds, 0);
        QCOMPARE(flows.dialogs.asked.size(), std::size_t(1));
    }

    void theMasterChestAsksForItsPriceThenOffersTheSecretLevels()
    {
        // "nada" names no challenge of the world; the offer below still has two levels, and the
        // second is w1c0.
        Flows flows(pack({world(1, 2, {QStringLiteral("w1c1"), QStringLiteral("nada")})}));
        flows.masterKeys(1);
        flows.state->tapMasterChest(0);
        flows.waitForDialog(1);
        QCOMPARE(flows.dialogs.last().title, QStringLiteral("🔒 Archivo sellado"));
        // One master key against a price of two offers only closeAction.
        QVERIFY(flows.dialogs.last().text.contains(QStringLiteral("necesita 2 llaves maestras (tienes 1)")));
        QCOMPARE(actionNames(flows.dialogs.last()), QStringList{"closeAction"});
        flows.dialogs.reply(0);
        QTRY_VERIFY(!flows.state->isBusy());
        QVERIFY(flows.secretOffers.empty());

        flows.masterKeys(2);
        flows.state->tapMasterChest(0);
        // A second tap before the dialog appears must not open another one.
        flows.state->tapMasterChest(0);
        flows.waitForDialog(2);
        QCOMPARE(flows.dialogs.last().text, QStringLiteral("Dentro esperan 2 recuerdos ocultos de este territorio. Usa 2 "
                                                           "llaves maestras (tienes 2) para revelarlos."));
        QCOMPARE(flows.dialogs.last().actions[1].text, QStringLiteral("Usar 2 llaves maestras"));
        flows.dialogs.reply(promptYes);
        QTRY_COMPARE(flows.secretOffers.size(), std::size_t(1));
        QCOMPARE(KeyKeeper::masterKeys.value(), 0);
        QVERIFY(KeyKeeper::isMasterChestOpened(QStringLiteral("masterchest_w1")));
        QCOMPARE(flows.sounds, 1);
        QCOMPARE(flows.rebuilds, 1);
        QCOMPARE(flows.secretOffers[0].size(), std::size_t(2));
        QCOMPARE(flows.secretOffers[0][1]->id, QStringLiteral("w1c0")); // "nada" stands for the first challenge

        flows.secretAnswer->answer = 0;
        flows.secretAnswer->answered.finish();
        QTRY_COMPARE(flows.challenges.size(), std::size_t(1));
        const ChallengeOpening &opening = flows.challenges[0];
        QCOMPARE(opening.challenge->id, QStringLiteral("w1c1"));
        // A secret level opens in the secret zone, grants no key and is not a level zero.
        QVERIFY(opening.isSecretZone && !opening.grantsKey && !opening.isLevelZero);
        flows.challengeClosed.finish();
        // One rebuild came from opening the master chest, the second from closing the challenge.
        QTRY_COMPARE(flows.rebuilds, 2);

        // Opened for good: the next tap goes straight to the levels and pays nothing.
        flows.masterKeys(5);
        // An opened master chest skips the price dialog, so five master keys stay five and the
        // dialog count stays two.
        flows.state->tapMasterChest(0);
        QTRY_COMPARE(flows.secretOffers.size(), std::size_t(2));
        QCOMPARE(KeyKeeper::masterKeys.value(), 5);
        QCOMPARE(flows.dialogs.asked.size(), std::size_t(2));
    }

    void aMasterChestOpenedMeanwhileTakesNoMasterKeys()
    {
        Flows flows(pack({world(1, 2, {QStringLiteral("w1c0")})}));
        flows.masterKeys(2);
        flows.state->tapMasterChest(0);
        flows.waitForDialog(1);
        // Opens the master chest through the keeper while its dialog is up; the flow must then
        // charge nothing and play no sound.
        QVERIFY(settle(KeyKeeper::openMasterChest(QStringLiteral("masterchest_w1"))).value);
        flows.dialogs.reply(promptYes);
        QTRY_COMPARE(flows.secretOffers.size(), std::size_t(1));
        QCOMPARE(KeyKeeper::masterKeys.value(), 2);
        QCOMPARE(flows.sounds, 0);
    }

    void forgingMeltsThreeKeysOnce()
    {
        Flows flows(pack({world(1, 2)}));
        flows.keys(3);
        flows.state->forgeMasterKey();
        // A second forge before the dialog appears must not ask twice or melt twice.
        flows.state->forgeMasterKey();
        flows.waitForDialog(1);
        QCOMPARE(flows.dialogs.last().title, QStringLiteral("¿Fundir 3 llaves en 1 llave maestra?"));
        QVERIFY(!flows.dialogs.last().titlePicture.isEmpty());
        flows.dialogs.reply(promptYes);
        QTRY_COMPARE(flows.messages, QStringList{"¡Fundidas! +1 llave maestra."});
        QCOMPARE(KeyKeeper::keys.value(), 0);
        QCOMPARE(KeyKeeper::masterKeys.value(), 1);
        QCOMPARE(flows.dialogs.asked.size(), std::size_t(1));

        flows.keys(3);
        flows.state->forgeMasterKey();
        flows.waitForDialog(2);
        // Index 0 declines, leaving all 3 keys.
        flows.dialogs.reply(0); // "Ahora no"
        QTRY_VERIFY(!flows.state->isBusy());
        QCOMPARE(KeyKeeper::keys.value(), 3);
    }

    void aLockedLevelUnlocksForFiftyGems_data()
    {
        QTest::addColumn<int>("gems");
        QTest::addColumn<bool>("opens");
        // 49 is one gem short of the 50 the unlock costs; 50 is exactly enough.
        QTest::newRow("49") << 49 << false;
        QTest::newRow("50") << 50 << true;
    }

    void aLockedLevelUnlocksForFiftyGems()
    {
        QFETCH(int, gems);
        QFETCH(bool, opens);
        Flows flows(pack({world(1, 3)}));
        flows.gems(gems);
        flows.state->tapLevel(0, 1);
        flows.waitForDialog(1);
        const Prompt &prompt = flows.dialogs.last();
        QCOMPARE(prompt.text, QStringLiteral("Completa el reto anterior primero, o desbloquéalo con 50 💎 (tienes %1).").arg(gems));
        // The unlock button is disabled when gems fall short, yet the test answers yes anyway to
        // check that the flow itself refuses.
        QCOMPARE(prompt.action(QStringLiteral("unlockAction"))->enabled, opens);
        flows.dialogs.reply(promptYes);
        if (!opens) {
            QTRY_COMPARE(flows.messages, QStringList{"No te alcanzan las gemas."});
            QVERIFY(flows.challenges.empty());
            QCOMPARE(GemKeeper::gems.value(), 49);
            return;
        }
        QTRY_COMPARE(flows.challenges.size(), std::size_t(1));
        QCOMPARE(GemKeeper::gems.value(), 0);
        QCOMPARE(flows.challenges[0].challenge->id, QStringLiteral("w1c1"));
        // A level bought with gems grants no key, unlike one opened by solving the level before
        // it.
        QCOMPARE(flows.challenges[0].grantsKey, false);
        // The purchase rebuilds once before the challenge opens, and closing it rebuilds again.
        QCOMPARE(flows.rebuilds, 1);
        flows.challengeClosed.finish();
        QTRY_COMPARE(flows.rebuilds, 2);
    }

    void anOpenLevelOpensAtOnceWithItsKeyFlag()
    {
        Flows flows(pack({world(1, 2)}));
        flows.state->tapLevel(0, 0);
        // A double tap on an open level must open it only once.
        flows.state->tapLevel(0, 0);
        QTRY_COMPARE(flows.challenges.size(), std::size_t(1));
        const ChallengeOpening &opening = flows.challenges[0];
        QCOMPARE(opening.title, QStringLiteral("Reto w1c0"));
        QVERIFY(opening.grantsKey && !opening.isSecretZone);
        flows.challengeClosed.finish();
        QTRY_COMPARE(flows.rebuilds, 1);
        QVERIFY(!flows.state->isBusy());
    }

    void freeModeOffersEveryBlock()
    {
        Flows flows(pack({world(1, 1)}));
        flows.state->openFreeMode();
        QTRY_COMPARE(flows.challenges.size(), std::size_t(1));
        QCOMPARE(flows.challenges[0].title, QStringLiteral("Modo libre"));
        // Free mode opens with no challenge but a palette with blocks.
        QVERIFY(!flows.challenges[0].challenge);
        QVERIFY(!flows.challenges[0].palette.empty());
    }

    void theUpdateDialogRemembersOnlyWhatIsSkipped_data()
    {
        QTest::addColumn<std::optional<int>>("answer");
        QTest::addColumn<QString>("ignored");
        QTest::addColumn<int>("opened");
        // Only "later" stores the version as skipped, only "download" opens the web, and a
        // dismissal does neither.
        QTest::newRow("later") << std::optional<int>(updateLater) << "99.0.0" << 0;
        QTest::newRow("download") << std::optional<int>(updateDownload) << "null" << 1;
        QTest::newRow("dismissed") << std::optional<int>() << "null" << 0;
    }

    void theUpdateDialogRemembersOnlyWhatIsSkipped()
    {
        QFETCH(std::optional<int>, answer);
        testing::LocalHttpServer server;
        server.setResponse({.body = R"({"version": "99.0.0", "url": "https://example.org/zemarill",
                                        "notes": "<b>Más</b> bloques"})"});
        UpdateChecker::setSite(server.site());
        // The real update check is used here, and it fetches from the local server set on the line
        // before.
        Flows flows(pack({world(1, 1)}), true);
        flows.waitForDialog(1);
        const Prompt &prompt = flows.dialogs.last();
        QCOMPARE(prompt.title, QStringLiteral("Hay una nueva versión de Zemarill"));
        // The notes from the server's reply follow the version line after a blank line.
        QCOMPARE(prompt.text, QStringLiteral("La versión 99.0.0 ya está disponible:\n\n<b>Más</b> bloques"));
        flows.dialogs.reply(answer);
        // Reads the skipped version from the settings; absent when nothing was stored.
        const auto stored = [] {
            return SettingsStore::shared().getString(QStringLiteral("zemarill_update_ignored_version"));
        };
        QFETCH(QString, ignored);
        QFETCH(int, opened);
        // Each answer does one thing at most; the one that does nothing is given the time to.
        if (ignored != u"null")
            QTRY_VERIFY(stored());
        else if (opened)
            QTRY_VERIFY(!flows.opened.isEmpty());
        else
            QTest::qWait(50);
        // An absent setting reads as "null", the value the rows give for nothing skipped.
        QCOMPARE(stored().value_or(QStringLiteral("null")), ignored);
        QCOMPARE(flows.opened.size(), opened);
        if (!flows.opened.isEmpty())
            QCOMPARE(flows.opened[0], QUrl(QStringLiteral("https://example.org/zemarill")));
        // Clears the checker's site so later tests do not reach this test's server.
        UpdateChecker::setSite(QString());
    }
};

QTEST_MAIN(TestHomeFlows)
#include "test_home_flows.moc"
