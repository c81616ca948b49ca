/*
 * Checks the rules that turn a content pack into the home screen's world map. It covers where a
 * world's chest and master chest sit on its path, how rows zigzag in fixed slots, what chests cost
 * in keys, and how each level tile shows solved, open and locked state. The helpers in the
 * anonymous namespace find nodes of a built WorldMap by their first caption, so the tests depend
 * on the caption texts the map writes. Tests that build a full map first create a StoreFolder for
 * the keeper services. They award scores or unlock levels before calling buildWorldMap, and they
 * rebuild the map after any state change.
 */
#include "home_fixture.h"
#include "services/keeper_fixture.h"

#include "engine/program/block_tables.h"
#include "paint/raster/path_geometry.h"
#include "services/gem_keeper.h"
#include "services/key_keeper.h"
#include "services/level_lock.h"
#include "services/score_keeper.h"
#include "ui/screens/home/chest_rules.h"
#include "ui/screens/home/free_palette.h"
#include "ui/screens/home/world_map_scene.h"
#include "ui/screens/home/world_path.h"

#include <QTest>

using namespace zemarill;
using namespace home_test;
using keeper_test::settle;
using keeper_test::settled;

namespace {

// "c0 K c1": the path's items, K for the chest.
QString itemsOf(const World &world)
{
    QStringList parts;
    // Walks pathItems in order. A chest item becomes K and a challenge becomes c plus its index,
    // so a world with no items yields an empty string.
    for (const PathItem &item : pathItems(world))
        parts << (item.kind == PathItem::Kind::chest ? QStringLiteral("K") : QStringLiteral("c%1").arg(item.index));
    return parts.join(u' ');
}

const MapNode *nodeTitled(const WorldMap &map, const QString &caption)
{
    // Linear search that returns the first node whose first caption matches exactly. Nodes with no
    // captions are skipped, and nullptr comes back when nothing matches.
    for (const MapNode &node : map.scene.nodes) {
        if (!node.captions.empty() && node.captions.front().text == caption)
            return &node;
    }
    return nullptr;
}

const MapNode *levelNode(const WorldMap &map, const QString &id)
{
    // Level nodes are captioned "Reto " followed by the challenge id, for example "Reto w1c0".
    return nodeTitled(map, QStringLiteral("Reto ") + id);
}

bool looksLocked(const MapNode &node)
{
    // A node counts as locked only through its tile's top colour, so nodes without a tile, such as
    // chests, never look locked.
    return node.tile && node.tile->topColor == QColor::fromRgba(0xFFBDBDBD);
}

// The map width shared by every test, which puts the path's centre at x = 200 in the slot checks.
constexpr double width = 400;

} // namespace

class TestWorldMapRules : public QObject {
    Q_OBJECT
private slots:
    void theChestStandsBeforeTheMiddleChallenge_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("items");
        QTest::addColumn<int>("keyLevel");
        // The rows show the chest standing before challenge count / 2, with the key on the
        // challenge just before it. For example, 5 gives 5 / 2 = 2, so the order is c0 c1 K and
        // keyLevel is 1. With 0 or 1 challenges no challenge precedes the chest, so keyLevel is
        // -1.
        QTest::newRow("none") << 0 << QString() << -1;
        QTest::newRow("one") << 1 << "K c0" << -1;
        QTest::newRow("two") << 2 << "c0 K c1" << 0;
        QTest::newRow("three") << 3 << "c0 K c1 c2" << 0;
        QTest::newRow("four") << 4 << "c0 c1 K c2 c3" << 1;
        QTest::newRow("five") << 5 << "c0 c1 K c2 c3 c4" << 1;
    }

    void theChestStandsBeforeTheMiddleChallenge()
    {
        QFETCH(int, count);
        // A world numbered 1 holding count challenges, indexed c0 upward.
        const WorldPtr made = world(1, count);
        QFETCH(QString, items);
        QCOMPARE(itemsOf(*made), items);
        QFETCH(int, keyLevel);
        QCOMPARE(keyLevelIndex(*made), keyLevel);
    }

    void rowsZigZagInSlotsOf100By136_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("left");
        // Width 400: centre 200, amplitude 150; the pattern 0, 0.62, 0, -0.62.
        QTest::newRow("0 centre") << 0 << 150.0;
        // The offset is 150 × 0.62 = 93. The base left edge 150 is the centre 200 minus half the
        // 100-wide slot.
        QTest::newRow("1 right") << 1 << 150.0 + 93.0;
        QTest::newRow("2 centre") << 2 << 150.0;
        QTest::newRow("3 left") << 3 << 150.0 - 93.0;
        QTest::newRow("4 centre again") << 4 << 150.0;
        // The pattern repeats every four rows, so row 5 lands where row 1 did.
        QTest::newRow("5 right again") << 5 << 243.0;
    }

    void rowsZigZagInSlotsOf100By136()
    {
        QFETCH(int, row);
        const QRectF slot = pathGeometry::slot(row, width);
        QFETCH(double, left);
        QCOMPARE(slot.left(), left);
        // Rows stack 136 apart, so row 3's top is at 408.
        QCOMPARE(slot.top(), row * 136.0);
        QCOMPARE(slot.size(), QSizeF(100, 136));
        // The mirror stands as far on the other side.
        QCOMPARE(pathGeometry::mirroredSlot(row, width).center().x() - 200, 200 - slot.center().x());
    }

    void theMasterChestTakesTheOddRowNearestTwoThirds_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("row");
        // Two-thirds of the item count picks the row. Six items give 4, which lies between odd
        // rows 3 and 5, and the table expects 5; likewise 9 → 6 → 7 and 12 → 8 → 9. Fewer than two
        // items give row 0.
        for (const auto &[items, row] : std::initializer_list<std::pair<int, int>>{
                 {0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 3}, {5, 3}, {6, 5}, {7, 5}, {8, 5}, {9, 7}, {12, 9}})
            QTest::addRow("%d items", items) << items << row;
    }

    void theMasterChestTakesTheOddRowNearestTwoThirds()
    {
        QFETCH(int, items);
        QFETCH(int, row);
        QCOMPARE(pathGeometry::masterChestRow(items), row);
    }

    void dashesAre10PxEvery18AndTheWaveNeverSinks()
    {
        // On a 40-pixel line dashes start at 0, 18 and 36 and run 10 long, giving 0–10, 18–28 and
        // 36–46, with the last cut back to 40.
        const std::vector<QLineF> pieces = pathGeometry::dashes({0, 0}, {40, 0});
        QCOMPARE(pieces.size(), std::size_t(3));
        QCOMPARE(pieces[1], QLineF(18, 0, 28, 0));
        QCOMPARE(pieces[2], QLineF(36, 0, 40, 0)); // the last one is cut at the end
        // A zero-length segment gives no dashes at all.
        QVERIFY(pathGeometry::dashes({5, 5}, {5, 5}).empty());

        // At phase 0 the lift is 10, and half a cycle later it is 0.
        QCOMPARE(pathGeometry::waveLift(0, 0), 10.0);
        QCOMPARE(pathGeometry::waveLift(0.5, 0), 0.0);
        // Sampling 20 phases across one cycle checks the lift never goes below zero with a second
        // argument of 3.
        for (double phase = 0; phase < 1; phase += 0.05)
            QVERIFY(pathGeometry::waveLift(phase, 3) >= 0);
    }

    void chestPricesIdsAndPictures_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("masterKeys");
        // Order is the chest's position in the sequence. Ordinary chests cost 1, 1, 1, 1, 2, 2, 2,
        // 3 keys for orders 0 to 7, and master chests cost 2, 2, 2, 3, 3, 4, 4, 5.
        QTest::newRow("0") << 0 << 1 << 2;
        QTest::newRow("1") << 1 << 1 << 2;
        QTest::newRow("2") << 2 << 1 << 2;
        QTest::newRow("3") << 3 << 1 << 3;
        QTest::newRow("4") << 4 << 2 << 3;
        QTest::newRow("5") << 5 << 2 << 4;
        QTest::newRow("6") << 6 << 2 << 4;
        QTest::newRow("7") << 7 << 3 << 5;
    }

    void chestPricesIdsAndPictures()
    {
        QFETCH(int, order);
        QFETCH(int, keys);
        QCOMPARE(chestKeyCost(order), keys);
        QFETCH(int, masterKeys);
        QCOMPARE(masterChestKeyCost(order), masterKeys);
    }

    void chestIdsAndTheMasterChestsPicture()
    {
        auto made = std::make_shared<World>();
        made->worldId = QStringLiteral("abc");
        // Both ids are a fixed prefix followed by the world id.
        QCOMPARE(chestId(*made), QStringLiteral("chest_abc"));
        QCOMPARE(masterChestId(*made), QStringLiteral("masterchest_abc"));
        QCOMPARE(masterChestVariant(*made), QStringLiteral("a")); // textHash("abc") = 756227931, a multiple of 3
        made->worldId = QString();
        QCOMPARE(masterChestVariant(*made), QStringLiteral("b")); // textHash("") = 1
    }

    void secretLevelsFallBackToTheFirstChallenge()
    {
        // The third argument lists the world's secret ids. "nada" matches no challenge and
        // resolves to the first one, w1c0, while the duplicate w1c2 and the list's order are both
        // kept.
        const WorldPtr made = world(1, 3, {QStringLiteral("w1c2"), QStringLiteral("nada"), QStringLiteral("w1c2")});
        QStringList ids;
        for (const ChallengePtr &level : secretLevels(*made))
            ids << level->id;
        QCOMPARE(ids, QStringList({"w1c2", "w1c0", "w1c2"}));
    }

    void freeModeOffersEachBlockOnce()
    {
        // The table block is taken from the built-in list literals, so it is the very definition
        // allBlocks also adds from that group.
        const BlockDefPtr table = listLiteralBlocks().front();
        auto first = std::make_shared<Challenge>();
        first->id = QStringLiteral("a");
        first->palette = {reporter(QStringLiteral("x + {0}"), QStringLiteral("operadores"), 1), table};
        auto second = std::make_shared<Challenge>();
        second->id = QStringLiteral("b");
        // The same block again, as another definition with the same key.
        second->palette = {reporter(QStringLiteral("x + {0}"), QStringLiteral("operadores"), 1)};
        auto made = std::make_shared<World>();
        made->challenges = {first, second};
        // Collects the free-mode palette from every challenge of every world, plus the built-in
        // groups.
        const std::vector<BlockDefPtr> blocks = allBlocks(*pack({made}));
        // The first challenge's own reporter leads the list.
        QCOMPARE(blocks.front(), first->palette.front());
        QCOMPARE(blocks[1], table); // content blocks come first
        QStringList keys;
        for (const BlockDefPtr &block : blocks)
            keys << block->paletteKey();
        // removeDuplicates returns how many entries it dropped, so 0 proves every palette key
        // appears once. This includes the reporter repeated by the second challenge and the table
        // that is also a built-in block.
        QCOMPARE(keys.removeDuplicates(), 0);
        // Exactly one extra block beyond the built-in groups: the reporter, counted once, while
        // the table adds nothing new.
        QCOMPARE(blocks.size(), listLiteralBlocks().size() + dataBlocks().size() + soundBlocks().size()
                                    + turtleMethodBlocks().size() + 1);
    }

    void anEmptyProfileOpensOnlyTheFirstLevel()
    {
        // The folder holds the keepers' state for this test only, so each test starts with no
        // scores.
        keeper_test::StoreFolder folder{{.dataFolder = QStringLiteral(SOURCE_ROOT)}};
        const ContentPackPtr course = pack({world(1, 2), world(2, 1)});
        const WorldMap map = buildWorldMap(*course, width);
        // The pack holds w1c0 and w1c1 in world 1, and w2c0 in world 2.
        const MapNode &first = *levelNode(map, QStringLiteral("w1c0"));
        QCOMPARE(first.tile->topColor, QColor(Qt::white));
        QCOMPARE(first.tile->icon, LineIcon::play);
        QCOMPARE(first.opacity, 1.0);
        QVERIFY(!first.keyPicture.isNull()); // the key level, open and unsolved
        // With nothing solved, both the second level of world 1 and the first level of world 2
        // stay locked.
        for (const QString &id : {QStringLiteral("w1c1"), QStringLiteral("w2c0")}) {
            const MapNode &locked = *levelNode(map, id);
            QVERIFY(looksLocked(locked));
            QCOMPARE(locked.tile->icon, LineIcon::lock);
            // Locked tiles are drawn faded to 0.55 opacity.
            QCOMPARE(locked.opacity, 0.55);
        }
        // 5 challenges: the path is 6 rows high, the chest in row 2.
        const WorldMap five = buildWorldMap(*pack({world(1, 5)}), width);
        // Five challenges plus the chest make 6 rows, and 6 × 136 = 816.
        QCOMPARE(five.scene.sections.front().pathArea.height(), 816.0);
        // An unopened chest whose key is not yet earned carries the caption "Bloqueado".
        const MapNode &chest = *nodeTitled(five, QStringLiteral("Bloqueado"));
        // Row 2 matches the item order c0 c1 K c2 c3 c4, where the chest is the third item.
        QCOMPARE(chest.row, 2);
    }

    void tilesFollowTheLevelsState()
    {
        keeper_test::StoreFolder folder{{.dataFolder = QStringLiteral(SOURCE_ROOT)}};
        auto made = std::make_shared<World>(*world(1, 3));
        // These two challenges are rebuilt with a label, which the tile shows as text.
        made->challenges[1] = challenge(QStringLiteral("w1c1"), QStringLiteral("🐉"));
        made->challenges[2] = challenge(QStringLiteral("w1c2"), QStringLiteral("👾"));
        const ContentPackPtr course = pack({made});
        // Awarding 10 points to w1c0 and w1c1 marks both as solved before the map is built.
        QVERIFY(settled(ScoreKeeper::award(QStringLiteral("w1c0"), 10)));
        QVERIFY(settled(ScoreKeeper::award(QStringLiteral("w1c1"), 10)));
        const WorldMap map = buildWorldMap(*course, width);

        const MapNode &solved = *levelNode(map, QStringLiteral("w1c0"));
        QCOMPARE(solved.tile->topColor, QColor::fromRgba(0xFF6FA96F));
        QCOMPARE(solved.tile->accentColor, std::optional(QColor::fromRgba(0xFFFFD43B)));
        QCOMPARE(solved.tile->icon, LineIcon::tick);
        QVERIFY(solved.keyPicture.isNull()); // its key is earned
        const MapNode &solvedBoss = *levelNode(map, QStringLiteral("w1c1"));
        // Once a labelled level is solved, its tile shows no label.
        QVERIFY(!solvedBoss.tile->label);
        const MapNode &openBoss = *levelNode(map, QStringLiteral("w1c2"));
        // w1c2 is open because w1c1 before it is solved.
        QCOMPARE(openBoss.tile->topColor, QColor::fromRgba(0xFF8A1F1F));
        QCOMPARE(openBoss.tile->label, std::optional(QStringLiteral("👾")));
        QCOMPARE(openBoss.tile->iconColor, QColor::fromRgba(0xFF306998)); // the world's colour
    }

    void theMapLocksWhatTheLevelLockLocks()
    {
        keeper_test::StoreFolder folder{{.dataFolder = QStringLiteral(SOURCE_ROOT)}};
        // Three worlds holding 4, 3 and 2 challenges.
        const ContentPackPtr course = pack({world(1, 4), world(2, 3), world(3, 2)});
        // w1c0 and w1c3 are solved while w1c1 and w1c2 are skipped, and w3c1 is unlocked with gems
        // out of order.
        QVERIFY(settled(ScoreKeeper::award(QStringLiteral("w1c0"), 10)));
        QVERIFY(settled(ScoreKeeper::award(QStringLiteral("w1c3"), 10)));
        QVERIFY(settled(GemKeeper::unlockFree(QStringLiteral("w3c1"))));
        const WorldMap map = buildWorldMap(*course, width);
        // Every level node's look must equal LevelLock's answer, so the map applies no lock rule
        // of its own.
        for (int w = 0; w < int(course->worlds.size()); ++w) {
            const World &each = *course->worlds[std::size_t(w)];
            for (int i = 0; i < int(each.challenges.size()); ++i) {
                const MapNode &node = *levelNode(map, each.challenges[std::size_t(i)]->id);
                QCOMPARE(looksLocked(node), !LevelLock::isUnlocked(*course, w, i));
            }
        }
        // The chest of world 3 stands before w3c1, unlocked ahead of order: it opens too.
        const auto chests = std::ranges::count_if(map.scene.nodes, [](const MapNode &node) {
            // A chest that can be opened has no tile, and its first caption, starting "Usa ",
            // states its price.
            return !node.tile && !node.captions.empty() && node.captions.front().text.startsWith(u"Usa ");
        });
        QCOMPARE(chests, 1); // the other chests wait for w1c1 and w2c0
    }

    void chestNodesShowTheirPriceUntilOpened()
    {
        keeper_test::StoreFolder folder{{.dataFolder = QStringLiteral(SOURCE_ROOT)}};
        // Two worlds of one challenge each. Their chests show one key (singular caption) and two
        // keys (plural caption).
        const ContentPackPtr course = pack({world(1, 1), world(4, 1)});
        // Solving w1c0 earns world 1's key, which makes that chest openable at full opacity.
        QVERIFY(settled(ScoreKeeper::award(QStringLiteral("w1c0"), 10)));
        WorldMap map = buildWorldMap(*course, width);
        const MapNode &single = *nodeTitled(map, QStringLiteral("Usa 1 llave"));
        QCOMPARE(single.badge->count, 1);
        QCOMPARE(single.opacity, 1.0);
        // The second caption shows the gem reward GemKeeper gives for that chest's id.
        QCOMPARE(single.captions[1].text, QStringLiteral("+%1 💎").arg(GemKeeper::rewardFor(QStringLiteral("chest_w1"))));
        const MapNode &plural = *nodeTitled(map, QStringLiteral("Usa 2 llaves"));
        QCOMPARE(plural.badge->count, 2);
        // While closed, chest 0 has a tap area on the map.
        QVERIFY(map.areaOf({MapTarget::Kind::chest, 0}));

        // settle waits for the opening to finish, and its value reports success.
        QVERIFY(settle(GemKeeper::openChest(QStringLiteral("chest_w1"))).value);
        // The map is rebuilt so it shows the opened chest; the earlier map's nodes do not change.
        map = buildWorldMap(*course, width);
        const MapNode &opened = *nodeTitled(map, QStringLiteral("Cofre abierto"));
        QVERIFY(!opened.badge);
        QCOMPARE(opened.captions[1].text, QString());
        QVERIFY(!map.areaOf({MapTarget::Kind::chest, 0})); // it answers no taps
    }

    void theMasterChestStandsOppositeItsRow_data()
    {
        QTest::addColumn<int>("challenges");
        QTest::addColumn<int>("row");
        // The world's items are its challenges plus one chest. For 2 challenges that makes 3
        // items, and row 1 is the odd row nearest 2. For 5 challenges it makes 6 items, and row 5
        // is chosen.
        QTest::newRow("2 challenges") << 2 << 1;
        QTest::newRow("5 challenges") << 5 << 5;
    }

    void theMasterChestStandsOppositeItsRow()
    {
        QFETCH(int, challenges);
        QFETCH(int, row);
        keeper_test::StoreFolder folder{{.dataFolder = QStringLiteral(SOURCE_ROOT)}};
        // w1c0 is listed as the world's only secret level.
        const WorldPtr made = world(1, challenges, {QStringLiteral("w1c0")});
        QCOMPARE(masterChestRow(*made), row);
        const WorldMap map = buildWorldMap(*pack({made}), width);
        const MapNode &master = *nodeTitled(map, QStringLiteral("¿Llave maestra?"));
        QCOMPARE(master.row, row);
        QVERIFY(master.slot.center().x() < width / 2); // on the left, opposite the row's node
        // The badge shows two keys.
        QCOMPARE(master.badge->count, 2);
        QCOMPARE(master.opacity, 1.0); // never drawn locked
        QVERIFY(map.areaOf({MapTarget::Kind::masterChest, 0}));
        QCOMPARE(map.masterChests.size(), std::size_t(1));
        // Each masterChests entry stores an index into scene.nodes, and that index must lead to
        // the same node found by its caption.
        QCOMPARE(&map.scene.nodes[map.masterChests[0].node], &master);
        QVERIFY(!map.masterChests[0].opened);
    }

    void aWorldWithoutChallengesHasACardAndNoPath()
    {
        keeper_test::StoreFolder folder{{.dataFolder = QStringLiteral(SOURCE_ROOT)}};
        // A world with no challenges but one secret id.
        const WorldMap map = buildWorldMap(*pack({world(1, 0, {QStringLiteral("x")})}), width);
        // Its card still appears, counting a total of 0.
        QCOMPARE(map.scene.sections.front().card.total, 0);
        QCOMPARE(map.scene.sections.front().pathArea.height(), 0.0);
        // No path means no nodes, not even a chest.
        QVERIFY(map.scene.nodes.empty());
    }
};

QTEST_MAIN(TestWorldMapRules)
#include "test_world_map_rules.moc"
