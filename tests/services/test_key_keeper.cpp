/*
 * Exercises the static KeyKeeper service over a temporary store folder. It covers spending keys
 * and master keys, forging master keys from keys, one key claim per challenge, one opening per
 * master chest, and a random master key drop. Tests begin from init's empty load or from
 * startWith, which writes both counts as raw JSON and reloads. Outcomes come from settle, which
 * gives the answer or a failure flag, and the stored JSON is compared as text, so the order of its
 * four keys is part of what is checked. The drop test replaces the keeper's generator with a
 * seeded one so that its draws can be replayed.
 */
#include "keeper_fixture.h"

#include "services/key_keeper.h"

#include <QSignalSpy>

#include <functional>
#include <map>

using namespace keeper_test;
using zemarill::KeyKeeper;

class TestKeyKeeper : public QObject {
    Q_OBJECT

    std::unique_ptr<StoreFolder> m_store;

    // Writes only the two counts, so the claimed and opened lists are absent from the file at the
    // start.
    void startWith(qint64 keys, qint64 masterKeys)
    {
        m_store->write(QStringLiteral(R"({"store.zemarill_keys": %1, "store.zemarill_master_keys": %2})")
                           .arg(keys)
                           .arg(masterKeys)
                           .toUtf8());
        QVERIFY(settled(KeyKeeper::load()));
    }

private slots:
    void init()
    {
        m_store = std::make_unique<StoreFolder>();
        // Loading from the empty folder clears the keeper's static state left by the previous
        // test.
        QVERIFY(settled(KeyKeeper::load()));
    }

    // The context's end also leaves the generator unseeded.
    void cleanup() { m_store.reset(); }

    void spendingAndForging_data()
    {
        QTest::addColumn<qint64>("keys");
        QTest::addColumn<qint64>("masterKeys");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<qint64>("keysAfter");
        QTest::addColumn<qint64>("masterKeysAfter");
        // Refused rows keep both counts and leave the file untouched, as the else branch below
        // checks.
        QTest::newRow("use 2 of 1 key") << qint64(1) << qint64(0) << "useKeys 2" << false << qint64(1) << qint64(0);
        QTest::newRow("use 2 of 2 keys") << qint64(2) << qint64(0) << "useKeys 2" << true << qint64(0) << qint64(0);
        QTest::newRow("use 2 of 1 master key") << qint64(4) << qint64(1) << "useMasterKeys 2" << false << qint64(4)
                                               << qint64(1);
        QTest::newRow("use 2 of 3 master keys") << qint64(0) << qint64(3) << "useMasterKeys 2" << true << qint64(0)
                                                << qint64(1);
        QTest::newRow("use a master key") << qint64(0) << qint64(1) << "useMasterKey" << true << qint64(0) << qint64(0);
        QTest::newRow("use a master key of none") << qint64(5) << qint64(0) << "useMasterKey" << false << qint64(5)
                                                  << qint64(0);
        QTest::newRow("forge with 2 keys") << qint64(2) << qint64(0) << "forge" << false << qint64(2) << qint64(0);
        // Forging costs 3 keys for one master key, once per call: 3 and 0 become 0 and 1, and 7
        // and 2 become 4 and 3.
        QTest::newRow("forge with 3 keys") << qint64(3) << qint64(0) << "forge" << true << qint64(0) << qint64(1);
        QTest::newRow("forge with 7 keys") << qint64(7) << qint64(2) << "forge" << true << qint64(4) << qint64(3);
    }

    void spendingAndForging()
    {
        QFETCH(qint64, keys);
        QFETCH(qint64, masterKeys);
        QFETCH(QString, operation);
        QFETCH(bool, answer);
        QFETCH(qint64, keysAfter);
        QFETCH(qint64, masterKeysAfter);
        // Maps each row's operation text to the call under test, so one data-driven slot covers
        // four methods. at() throws on a row name that is not in the map.
        const std::map<QString, std::function<QCoro::Task<bool>()>> operations{
            {"useKeys 2", [] { return KeyKeeper::useKeys(2); }},
            {"useMasterKeys 2", [] { return KeyKeeper::useMasterKeys(2); }},
            {"useMasterKey", [] { return KeyKeeper::useMasterKey(); }},
            {"forge", [] { return KeyKeeper::forgeMasterKey(); }},
        };
        startWith(keys, masterKeys);
        // The snapshot is taken after startWith's reload, so a refusal must leave the file exactly
        // as it was.
        const QString before = m_store->stored();
        QCOMPARE(settle(operations.at(operation)()).value, answer);
        QCOMPARE(KeyKeeper::keys.value(), keysAfter);
        QCOMPARE(KeyKeeper::masterKeys.value(), masterKeysAfter);
        // A success rewrites every key, including the empty claim and master chest lists that
        // startWith never wrote.
        if (answer) {
            QCOMPARE(m_store->stored(), QStringLiteral(R"({"store.zemarill_keys":%1,"store.zemarill_master_keys":%2,)"
                                                       R"("store.zemarill_key_challenges_claimed":[],)"
                                                       R"("store.zemarill_opened_master_chests":[]})")
                                            .arg(keysAfter)
                                            .arg(masterKeysAfter));
        } else {
            QCOMPARE(m_store->stored(), before);
        }
    }

    void eachChallengeGivesOneKey()
    {
        // Counts changes to keys: two earned keys and one addKeys call, and not the refused
        // repeat.
        QSignalSpy spy(&KeyKeeper::keys, &zemarill::ValueNotifier::changed);
        QCOMPARE(settle(KeyKeeper::earnKey(QStringLiteral("w1_c5"))).value, true);
        // The same challenge a second time answers false and adds no key.
        QCOMPARE(settle(KeyKeeper::earnKey(QStringLiteral("w1_c5"))).value, false);
        QCOMPARE(settle(KeyKeeper::earnKey(QStringLiteral("w2_c5"))).value, true);
        QVERIFY(settled(KeyKeeper::addKeys(2)));
        // 1 + 1 + 2 = 4.
        QCOMPARE(KeyKeeper::keys.value(), qint64(4));
        QCOMPARE(spy.count(), 3);
        QVERIFY(KeyKeeper::hasClaimedKeyFor(QStringLiteral("w2_c5")));
        QVERIFY(!KeyKeeper::hasClaimedKeyFor(QStringLiteral("w3_c5")));
        QCOMPARE(m_store->stored(), QStringLiteral(R"({"store.zemarill_keys":4,"store.zemarill_master_keys":0,)"
                                                   R"("store.zemarill_key_challenges_claimed":["w1_c5","w2_c5"],)"
                                                   R"("store.zemarill_opened_master_chests":[]})"));
    }

    void aMasterChestOpensOnceAndChargesNothing()
    {
        startWith(0, 2);
        // A master chest opens once; the repeat answers false, and no master key is spent either
        // time.
        QCOMPARE(settle(KeyKeeper::openMasterChest(QStringLiteral("masterchest_w1"))).value, true);
        QCOMPARE(settle(KeyKeeper::openMasterChest(QStringLiteral("masterchest_w1"))).value, false);
        QVERIFY(KeyKeeper::isMasterChestOpened(QStringLiteral("masterchest_w1")));
        QCOMPARE(KeyKeeper::masterKeys.value(), qint64(2));
        // The opened id is stored inside a list.
        QCOMPARE(m_store->stored("zemarill_opened_master_chests"), QStringLiteral(R"(["masterchest_w1"])"));
    }

    void aMasterKeyDropsOnOneDrawInTen()
    {
        // twin gets the same seed, so it yields the same sequence; each expected drop is a twin
        // draw below 0.1, and it must match the keeper's answer roll by roll.
        KeyKeeper::rng = QRandomGenerator(20260316);
        QRandomGenerator twin(20260316);
        int expected = 0;
        for (int i = 0; i < 200; ++i) {
            const bool drops = twin.generateDouble() < 0.1;
            expected += drops;
            QCOMPARE(settle(KeyKeeper::rollMasterKeyDrop()).value, drops);
        }
        // Rules out a seed under which nothing drops, which would make the count check trivial.
        QVERIFY(expected > 0);
        QCOMPARE(KeyKeeper::masterKeys.value(), qint64(expected));
        QCOMPARE(m_store->stored("zemarill_master_keys"), QString::number(expected));
    }

    void theFirstDrawSeedsItself()
    {
        // reset() empties the optional generator, so the roll has to create one itself.
        KeyKeeper::rng.reset();
        settle(KeyKeeper::rollMasterKeyDrop());
        // Only the existence of a generator is checked here; the drop's answer is ignored.
        QVERIFY(KeyKeeper::rng);
    }

    void loadReplacesAndResetRemoves()
    {
        // A negative master count, a number where a chest id should be, and a points key that
        // KeyKeeper does not own.
        m_store->write(R"({"store.zemarill_keys": 2, "store.zemarill_master_keys": -1,
                           "store.zemarill_key_challenges_claimed": ["a"], "store.zemarill_opened_master_chests": [1],
                           "store.zemarill_points": 9})");
        QVERIFY(settled(KeyKeeper::load()));
        QCOMPARE(KeyKeeper::keys.value(), qint64(2));
        // A negative count loads as stored, with no clamping.
        QCOMPARE(KeyKeeper::masterKeys.value(), qint64(-1));
        QCOMPARE(KeyKeeper::claimedKeyChallenges.toList(), QStringList({"a"}));
        // A list holding a non-string loads as empty.
        QVERIFY(KeyKeeper::openedMasterChests.isEmpty());

        QVERIFY(settled(KeyKeeper::resetLocal()));
        QCOMPARE(KeyKeeper::keys.value(), qint64(0));
        QVERIFY(KeyKeeper::claimedKeyChallenges.isEmpty());
        // Only the points key survives the reset.
        QCOMPARE(m_store->stored(), QStringLiteral(R"({"store.zemarill_points":9})"));
    }

    void aFailedWriteKeepsTheForgedKey()
    {
        startWith(3, 0);
        // Memory still changes: the 3 keys become one master key although the write fails.
        m_store->openUnwritable();
        QVERIFY(settle(KeyKeeper::forgeMasterKey()).failed);
        QCOMPARE(KeyKeeper::keys.value(), qint64(0));
        QCOMPARE(KeyKeeper::masterKeys.value(), qint64(1));
    }
};

QTEST_GUILESS_MAIN(TestKeyKeeper)
#include "test_key_keeper.moc"
