/*
 * Drives the static GemKeeper service against a throwaway store folder and checks two things: its
 * in-memory state (the gems notifier and the chest and challenge sets) and the JSON text the store
 * ends up holding. Each test starts either from init's fresh folder and load, or from startWith,
 * which writes a balance as raw JSON and reloads so the keeper reads it. Async calls run to
 * completion through settle, whose outcome carries the value or a failure flag, or through
 * settled, which only reports success. Several checks rely on the keeper changing memory and
 * emitting changed before its write finishes.
 */
#include "keeper_fixture.h"

#include "services/gem_keeper.h"
#include "services/text_hash.h"

#include <QSignalSpy>

using namespace keeper_test;
using zemarill::GemKeeper;

class TestGemKeeper : public QObject {
    Q_OBJECT

    std::unique_ptr<StoreFolder> m_store;

    // Replaces whatever the folder holds with a document carrying only the gem count, then
    // reloads. The test therefore begins with that balance and with no opened chests or unlocked
    // challenges.
    void startWith(qint64 gems)
    {
        m_store->write(QStringLiteral(R"({"store.zemarill_gems": %1})").arg(gems).toUtf8());
        QVERIFY(settled(GemKeeper::load()));
    }

private slots:
    void init()
    {
        // A new folder per test, and loading right after it, so the static keeper drops whatever
        // the previous test left in it.
        m_store = std::make_unique<StoreFolder>();
        QVERIFY(settled(GemKeeper::load()));
    }

    // Keeper state is not touched here; the next init's load is what resets it.
    void cleanup() { m_store.reset(); }

    void textHashOverUtf16Units_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("hash");
        QTest::addColumn<qint64>("reward");
        // An empty text yields a hash of 1 and a reward of 25, the lowest reward in the table.
        QTest::newRow("empty") << QString() << quint32(1) << qint64(25);
        QTest::newRow("abc") << "abc" << quint32(756227931) << qint64(40);
        QTest::newRow("world chest") << "chest_w1" << quint32(146463500) << qint64(25);
        QTest::newRow("accents") << "ñandú" << quint32(542929346) << qint64(25);
        // The emoji is two UTF-16 code units, so this row pins how a surrogate pair is hashed.
        QTest::newRow("surrogate pair") << "😀" << quint32(472421242) << qint64(50);
        // Long enough for every step to pass 2^31 and wrap.
        QTest::newRow("long") << QString(1000, 'x') << quint32(694199551) << qint64(35);
    }

    void textHashOverUtf16Units()
    {
        QFETCH(QString, text);
        QFETCH(quint32, hash);
        QFETCH(qint64, reward);
        // Both the raw hash and the reward for the same text are pinned, so a change to either one
        // fails here.
        QCOMPARE(zemarill::textHash(text), hash);
        QCOMPARE(GemKeeper::rewardFor(text), reward);
    }

    void aChestPaysOnce()
    {
        startWith(5);
        // The task is held and not settled yet, so the checks below can see state between the
        // call's return and the end of its write.
        auto opening = GemKeeper::openChest(QStringLiteral("abc"));
        // Memory moves as the call returns, before the write is done.
        QCOMPARE(GemKeeper::gems.value(), qint64(45));
        QVERIFY(GemKeeper::isChestOpened(QStringLiteral("abc")));
        // Settling yields 40, the reward for "abc" from the table above, and the balance is 5 + 40
        // = 45.
        QCOMPARE(settle(std::move(opening)).value, qint64(40));
        QCOMPARE(GemKeeper::gems.value(), qint64(45));
        QVERIFY(GemKeeper::isChestOpened(QStringLiteral("abc")));
        QVERIFY(!GemKeeper::isChestOpened(QStringLiteral("chest_w1")));
        // The single write stores both the new balance and the chest id, the id inside a list.
        QCOMPARE(m_store->stored(), QStringLiteral(R"({"store.zemarill_gems":45,"store.zemarill_opened_chests":["abc"]})"));

        // The spy is attached only now, so it counts the signals of the second opening alone.
        QSignalSpy spy(&GemKeeper::gems, &zemarill::ValueNotifier::changed);
        // A second opening of the same chest pays 0 and, with the balance unchanged, emits
        // nothing.
        QCOMPARE(settle(GemKeeper::openChest(QStringLiteral("abc"))).value, qint64(0));
        QCOMPARE(GemKeeper::gems.value(), qint64(45));
        QCOMPARE(spy.count(), 0);
    }

    void unlockWithGems_data()
    {
        QTest::addColumn<qint64>("gems");
        QTest::addColumn<bool>("alreadyUnlocked");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<qint64>("gemsAfter");
        QTest::addColumn<QString>("stored");
        // The rows show a price of 50: 49 is refused, 50 leaves 0, and 130 leaves 80.
        QTest::newRow("too poor") << qint64(49) << false << false << qint64(49) << R"({"store.zemarill_gems":49})";
        QTest::newRow("exactly the price")
            << qint64(50) << false << true << qint64(0)
            << R"({"store.zemarill_gems":0,"store.zemarill_unlocked_challenges":["w2_c1"]})";
        QTest::newRow("rich") << qint64(130) << false << true << qint64(80)
                              << R"({"store.zemarill_gems":80,"store.zemarill_unlocked_challenges":["w2_c1"]})";
        // A level that is already unlocked answers true and charges nothing, even with 0 gems.
        QTest::newRow("already unlocked, poor")
            << qint64(0) << true << true << qint64(0)
            << R"({"store.zemarill_gems":0,"store.zemarill_unlocked_challenges":["w2_c1"]})";
        QTest::newRow("already unlocked, rich")
            << qint64(70) << true << true << qint64(70)
            << R"({"store.zemarill_gems":70,"store.zemarill_unlocked_challenges":["w2_c1"]})";
    }

    void unlockWithGems()
    {
        QFETCH(qint64, gems);
        QFETCH(bool, alreadyUnlocked);
        QFETCH(bool, answer);
        QFETCH(qint64, gemsAfter);
        QFETCH(QString, stored);
        // %2 adds the unlocked list inside the same object, and only for the already-unlocked
        // rows.
        m_store->write(QStringLiteral(R"({"store.zemarill_gems": %1%2})")
                           .arg(gems)
                           .arg(alreadyUnlocked ? R"(, "store.zemarill_unlocked_challenges": ["w2_c1"])" : "")
                           .toUtf8());
        QVERIFY(settled(GemKeeper::load()));

        QCOMPARE(settle(GemKeeper::unlockWithGems(QStringLiteral("w2_c1"))).value, answer);
        QCOMPARE(GemKeeper::gems.value(), gemsAfter);
        QCOMPARE(GemKeeper::isUnlockedOverride(QStringLiteral("w2_c1")), answer);
        QCOMPARE(m_store->stored(), stored);
    }

    void anUnlockAskedAgainMeanwhileChargesOnce()
    {
        // A listener of the balance asks for the same level while the first unlock is under way.
        startWith(120);
        // Holds the nested call's outcome. The guard in the lambda stops another nested call when
        // the nested unlock itself changes the balance.
        std::optional<Outcome<bool>> nested;
        QObject context;
        // context is the receiver, so the connection ends with this test and cannot fire in later
        // ones.
        connect(&GemKeeper::gems, &zemarill::ValueNotifier::changed, &context, [&] {
            if (!nested)
                nested = settle(GemKeeper::unlockWithGems(QStringLiteral("w3_c1")));
        });
        QCOMPARE(settle(GemKeeper::unlockWithGems(QStringLiteral("w3_c1"))).value, true);
        QVERIFY(nested);
        QCOMPARE(nested->value, true);
        // 120 - 50 = 70: only one charge was made, though two calls asked for the same level.
        QCOMPARE(GemKeeper::gems.value(), qint64(70));
        QCOMPARE(m_store->stored("zemarill_gems"), QStringLiteral("70"));
    }

    void aFailedWriteKeepsTheUnlockAndTheCharge()
    {
        startWith(60);
        // From here on writes fail, but memory still changes, as the checks below show.
        m_store->openUnwritable();
        const auto outcome = settle(GemKeeper::unlockWithGems(QStringLiteral("w2_c1")));
        QVERIFY(outcome.failed);
        // 60 - 50 = 10 stays in memory although the write failed.
        QCOMPARE(GemKeeper::gems.value(), qint64(10));
        QVERIFY(GemKeeper::isUnlockedOverride(QStringLiteral("w2_c1")));
        // A retry finds it unlocked and charges nothing.
        QVERIFY(settle(GemKeeper::unlockWithGems(QStringLiteral("w2_c1"))).value.value_or(true));
        QCOMPARE(GemKeeper::gems.value(), qint64(10));
    }

    void spendStopsAtZeroAndAddRaises()
    {
        startWith(10);
        QSignalSpy spy(&GemKeeper::gems, &zemarill::ValueNotifier::changed);
        // Spending 15 out of 10 stops at 0 instead of going negative, and it still counts as a
        // change.
        QVERIFY(settled(GemKeeper::spend(15)));
        QCOMPARE(GemKeeper::gems.value(), qint64(0));
        QVERIFY(settled(GemKeeper::addGems(25)));
        QCOMPARE(GemKeeper::gems.value(), qint64(25));
        // One change signal from the spend and one from the add.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(m_store->stored(), QStringLiteral(R"({"store.zemarill_gems":25})"));
    }

    void unlockFreeAddsOnce()
    {
        QVERIFY(settled(GemKeeper::unlockFree(QStringLiteral("b"))));
        QVERIFY(settled(GemKeeper::unlockFree(QStringLiteral("a"))));
        QVERIFY(settled(GemKeeper::unlockFree(QStringLiteral("b"))));
        // The third call adds nothing, and the list keeps insertion order, b before a, not sorted
        // order.
        QCOMPARE(GemKeeper::unlockedChallenges.toList(), QStringList({"b", "a"}));
        QCOMPARE(m_store->stored(), QStringLiteral(R"({"store.zemarill_unlocked_challenges":["b","a"]})"));
    }

    void loadReplacesAndResetRemoves()
    {
        QVERIFY(settled(GemKeeper::unlockFree(QStringLiteral("stale"))));
        // The chest list holds a duplicate, the challenge entry is a plain string rather than a
        // list, and xp is a key that GemKeeper does not own.
        m_store->write(R"({"store.zemarill_gems": 7, "store.zemarill_opened_chests": ["chest_w1", "chest_w1"],
                           "store.zemarill_unlocked_challenges": "w1_c3", "store.zemarill_xp": 3})");
        // Loading replaces memory: the stale unlock is gone, the duplicate chest collapses to one,
        // and the non-list challenges read as empty.
        QVERIFY(settled(GemKeeper::load()));
        QCOMPARE(GemKeeper::gems.value(), qint64(7));
        QCOMPARE(GemKeeper::openedChests.toList(), QStringList({"chest_w1"}));
        QVERIFY(GemKeeper::unlockedChallenges.isEmpty());

        // Reset zeroes memory and removes only the keeper's own keys, leaving xp in place.
        QVERIFY(settled(GemKeeper::resetLocal()));
        QCOMPARE(GemKeeper::gems.value(), qint64(0));
        QVERIFY(GemKeeper::openedChests.isEmpty());
        QCOMPARE(m_store->stored(), QStringLiteral(R"({"store.zemarill_xp":3})"));
    }
};

QTEST_GUILESS_MAIN(TestGemKeeper)
#include "test_gem_keeper.moc"
