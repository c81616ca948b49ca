/*
 * Checks LevelLock::isUnlocked against small content packs built in memory from lists of challenge
 * ids. Each row loads fresh ScoreKeeper and GemKeeper state, marks some challenges solved by
 * awarding score, and marks others unlocked ahead through free gem unlocks. It then asks whether
 * one world and level index is open. The rows cover the first level, the previous-level rule,
 * crossing into the next world, skipping empty worlds, out-of-range and negative indexes, and a
 * world without levels.
 */
#include "keeper_fixture.h"

#include "services/gem_keeper.h"
#include "services/level_lock.h"
#include "services/score_keeper.h"

using namespace keeper_test;
using zemarill::LevelLock;

namespace {

// Worlds by their challenge ids; an empty list is a world without challenges.
zemarill::ContentPack packOf(const QList<QStringList> &worlds)
{
    zemarill::ContentPack pack;
    int order = 0;
    for (const QStringList &ids : worlds) {
        auto world = std::make_shared<zemarill::World>();
        // Worlds are numbered from 1 in list order, in both id and order, so the first list
        // becomes w1 with order 1.
        world->worldId = QStringLiteral("w%1").arg(++order);
        world->order = order;
        for (const QString &id : ids) {
            auto challenge = std::make_shared<zemarill::Challenge>();
            // Only the id is set on each challenge.
            challenge->id = id;
            world->challenges.push_back(challenge);
        }
        pack.worlds.push_back(world);
    }
    return pack;
}

} // namespace

class TestLevelLock : public QObject {
    Q_OBJECT

    std::unique_ptr<StoreFolder> m_store;

private slots:
    void init()
    {
        m_store = std::make_unique<StoreFolder>();
        setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    }

    void cleanup() { m_store.reset(); }

    void isUnlocked_data()
    {
        QTest::addColumn<QList<QStringList>>("worlds");
        QTest::addColumn<QStringList>("solved");
        QTest::addColumn<QStringList>("unlockedAhead");
        QTest::addColumn<int>("world");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("open");
        // Two worlds: three levels, then two.
        const QList<QStringList> course{{"a1", "a2", "a3"}, {"b1", "b2"}};
        QTest::newRow("first level, empty profile") << course << QStringList() << QStringList() << 0 << 0 << true;
        QTest::newRow("second level, first unsolved") << course << QStringList() << QStringList() << 0 << 1 << false;
        QTest::newRow("second level, first solved") << course << QStringList{"a1"} << QStringList() << 0 << 1 << true;
        // Solving a3 does not open a3 itself; level 2 needs a2 solved.
        QTest::newRow("only the previous level counts")
            << course << QStringList{"a1", "a3"} << QStringList() << 0 << 2 << false;
        QTest::newRow("next world, last level unsolved")
            << course << QStringList{"a1", "a2"} << QStringList() << 1 << 0 << false;
        // Only the last level of the previous world matters: a3 alone opens b1.
        QTest::newRow("next world, last level solved") << course << QStringList{"a3"} << QStringList() << 1 << 0 << true;
        QTest::newRow("unlocked ahead") << course << QStringList() << QStringList{"b2"} << 1 << 1 << true;
        // Unlocking a2 ahead opens a2 only, not the a3 after it.
        QTest::newRow("unlocked ahead opens only itself")
            << course << QStringList() << QStringList{"a2"} << 0 << 2 << false;
        QTest::newRow("world past the end") << course << QStringList() << QStringList() << 2 << 0 << false;
        QTest::newRow("level past the end") << course << QStringList{"a1", "a2", "a3"} << QStringList() << 0 << 3
                                            << false;
        QTest::newRow("negative world") << course << QStringList() << QStringList() << -1 << 0 << false;
        QTest::newRow("negative level") << course << QStringList() << QStringList() << 0 << -1 << false;
        QTest::newRow("world without levels") << QList<QStringList>{{}} << QStringList() << QStringList() << 0 << 0
                                              << false;
        // Worlds 2 and 3 are empty, so d1 looks back past them to a1.
        const QList<QStringList> gap{{"a1"}, {}, {}, {"d1"}};
        QTest::newRow("over empty worlds, unsolved") << gap << QStringList() << QStringList() << 3 << 0 << false;
        QTest::newRow("over empty worlds, solved") << gap << QStringList{"a1"} << QStringList() << 3 << 0 << true;
        // With only empty worlds before it, b1 is open like a first level.
        QTest::newRow("only empty worlds before")
            << QList<QStringList>{{}, {"b1"}} << QStringList() << QStringList() << 1 << 0 << true;
    }

    void isUnlocked()
    {
        QFETCH(QList<QStringList>, worlds);
        QFETCH(QStringList, solved);
        QFETCH(QStringList, unlockedAhead);
        QFETCH(int, world);
        QFETCH(int, level);
        QFETCH(bool, open);
        // Loading first makes each row start from this folder's empty store and not from the
        // previous row's state.
        QVERIFY(settled(zemarill::ScoreKeeper::load()));
        QVERIFY(settled(zemarill::GemKeeper::load()));
        for (const QString &id : solved)
            QVERIFY(settled(zemarill::ScoreKeeper::award(id, 10)));
        for (const QString &id : unlockedAhead)
            QVERIFY(settled(zemarill::GemKeeper::unlockFree(id)));
        QCOMPARE(LevelLock::isUnlocked(packOf(worlds), world, level), open);
    }
};

QTEST_GUILESS_MAIN(TestLevelLock)
#include "test_level_lock.moc"
