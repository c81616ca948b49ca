/*
 * Lays out every world of a content pack as one scene, stacked from top to bottom. Each world has
 * a card, then a winding path of level tiles and chests, plus a master chest beside the path when
 * it has secret levels. Looks, captions and spoken names come from the score, gem and key keepers
 * and the level lock at build time, so the map shows progress only as it stood then. Tap areas
 * with their targets and names are collected in layout order, and both targetAt and the accessible
 * children follow that order.
 */
#include "ui/screens/home/world_map_scene.h"

#include "engine/base/data_folder.h"
#include "paint/image_assets.h"
#include "paint/raster/path_geometry.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "services/gem_keeper.h"
#include "services/key_keeper.h"
#include "services/level_lock.h"
#include "services/score_keeper.h"
#include "ui/screens/home/chest_rules.h"
#include "ui/screens/home/world_path.h"
#include "ui/screens/story/world_color.h"

#include <QHash>

namespace zemarill {
namespace {

// The gap sits above the first card and between one world's path and the next card. Cards are
// inset by cardInset on each side.
constexpr double sectionGap = 16;
constexpr double cardInset = 16;

// The map's pictures, decoded once and kept at twice their largest size on the map.
const QImage &picture(QStringView path)
{
    // Caches each picture by path for the life of the process. A failed load is cached too, as a
    // null image.
    static QHash<QString, QImage> pictures;
    const QString key = path.toString();
    auto found = pictures.find(key);
    if (found == pictures.end()) {
        QImage image(dataPath(key));
        // An image longer than 166 pixels on either side is scaled to fit within 166 while keeping
        // its shape: 400 by 200 becomes 166 by 83.
        if (!image.isNull() && std::max(image.width(), image.height()) > 166)
            image = image.scaled(166, 166, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        found = pictures.insert(key, image);
    }
    return *found;
}

TextStyle captionStyle(double size, QRgb color)
{
    return TextStyle{displayFamily.toString(), size, 700, QColor::fromRgba(color)};
}

MapTileLook tileLook(LevelNodeState state, const QColor &worldColour, const Challenge &challenge)
{
    // Locked, solved and boss tiles use a theme colour on top with its darkened shade below. An
    // open tile is white on top with the world's colour below.
    const auto shaded = [](QRgb top) { return std::pair(QColor::fromRgba(top), darkenColor(QColor::fromRgba(top))); };
    MapTileLook look;
    switch (state) {
    case LevelNodeState::locked:
        std::tie(look.topColor, look.darkColor) = shaded(themeColor::lineStrong);
        look.icon = LineIcon::lock;
        look.iconColor = QColor::fromRgba(themeColor::textSecondary);
        break;
    case LevelNodeState::solved:
        std::tie(look.topColor, look.darkColor) = shaded(themeColor::brandGreen);
        look.icon = LineIcon::tick;
        look.iconColor = Qt::white;
        look.accentColor = QColor::fromRgba(themeColor::brandYellow);
        break;
    case LevelNodeState::openBoss:
        std::tie(look.topColor, look.darkColor) = shaded(themeColor::bossRed);
        look.icon = LineIcon::play;
        look.iconColor = worldColour;
        look.accentColor = QColor::fromRgba(themeColor::bossInk);
        look.label = challenge.boss->emoji;
        break;
    case LevelNodeState::open:
        look.topColor = Qt::white;
        look.darkColor = worldColour;
        look.icon = LineIcon::play;
        look.iconColor = worldColour;
        break;
    }
    return look;
}

// A node with what it reads as: its captions, after what it is and before what its tile shows.
struct SpokenNode {
    MapNode node;
    QString name;
};

// Joins the non-empty parts with commas: what it is, each caption, then what it shows. A locked
// level titled Suma, worth 10 points, reads "Suma, 10 pts, bloqueado".
QString spokenName(const QString &what, const MapNode &node, const QString &shown = {})
{
    QStringList parts;
    if (!what.isEmpty())
        parts << what;
    for (const MapCaption &caption : node.captions) {
        if (!caption.text.isEmpty())
            parts << caption.text;
    }
    if (!shown.isEmpty())
        parts << shown;
    return parts.join(QStringLiteral(", "));
}

SpokenNode levelNode(const Challenge &challenge, const QColor &worldColour, bool unlocked, bool keyLevel)
{
    const bool completed = ScoreKeeper::isCompleted(challenge.id);
    const LevelNodeState state = levelNodeState(unlocked, completed, challenge.boss.has_value());
    MapNode node;
    node.tile = tileLook(state, worldColour, challenge);
    node.opacity = state == LevelNodeState::locked ? 0.55 : 1;
    // The key picture appears only on the world's key level while it is unlocked and not yet
    // completed. Its spoken name then adds "da una llave".
    if (keyLevel && unlocked && !completed)
        node.keyPicture = picture(images::key);
    node.captions = {
        {challenge.title, captionStyle(12, themeColor::ink), 2},
        {QString::number(challenge.points) + QStringLiteral(" pts"), captionStyle(11, themeColor::textMuted).withWeight(400), 1},
    };
    // An open ordinary level adds no state word, so it reads as its title and points only, unless
    // it gives a key.
    QStringList shown;
    if (state == LevelNodeState::locked)
        shown << QStringLiteral("bloqueado");
    else if (state == LevelNodeState::solved)
        shown << QStringLiteral("completado");
    else if (state == LevelNodeState::openBoss)
        shown << QStringLiteral("jefe");
    if (!node.keyPicture.isNull())
        shown << QStringLiteral("da una llave");
    QString name = spokenName({}, node, shown.join(QStringLiteral(", ")));
    return {std::move(node), std::move(name)};
}

SpokenNode chestNode(const World &world, bool unlocked)
{
    const QString id = chestId(world);
    const int cost = chestKeyCost(world.order);
    const bool opened = GemKeeper::isChestOpened(id);
    MapNode node;
    // An opened chest shows its open picture whatever its lock. Otherwise, unlocked chooses
    // between the closed and the locked picture.
    node.picture = picture(opened ? images::worldChestOpen : unlocked ? images::worldChestClosed : images::worldChestLocked);
    node.opacity = opened || unlocked ? 1 : 0.55;
    QString label = QStringLiteral("Cofre abierto");
    // Only an unopened chest gets a cost badge, and that badge is what makes it answer taps in
    // buildWorldMap. A cost of 1 reads "Usa 1 llave" and a cost of 3 reads "Usa 3 llaves".
    if (!opened) {
        node.badge = MapCostBadge{picture(images::key), cost};
        label = unlocked ? QStringLiteral("Usa %1 llave%2").arg(cost).arg(cost > 1 ? QStringLiteral("s") : QString())
                         : QStringLiteral("Bloqueado");
    }
    node.captions = {
        {label, captionStyle(12, themeColor::ink), 2},
        {opened ? QString() : QStringLiteral("+%1 💎").arg(GemKeeper::rewardFor(id)), captionStyle(11, themeColor::gemPurple), 1},
    };
    QString name = spokenName(QStringLiteral("Cofre"), node);
    return {std::move(node), std::move(name)};
}

SpokenNode masterChestNode(const World &world, bool opened)
{
    MapNode node;
    node.picture = picture(images::masterChestPicture(masterChestVariant(world), opened));
    // The master-key cost shows until the chest is opened. Unlike a world chest, a master chest
    // stays tappable once it is opened.
    if (!opened)
        node.badge = MapCostBadge{picture(images::masterKey), masterChestKeyCost(world.order)};
    node.captions = {{opened ? QStringLiteral("Nivel secreto") : QStringLiteral("¿Llave maestra?"),
                      captionStyle(11, themeColor::ink), 1}};
    QString name = spokenName(QStringLiteral("Cofre maestro"), node);
    return {std::move(node), std::move(name)};
}

int completedCount(const World &world)
{
    return int(std::ranges::count_if(world.challenges,
                                     [](const ChallengePtr &c) { return ScoreKeeper::isCompleted(c->id); }));
}

} // namespace

// Returns the first area that holds the point, in layout order, so where areas overlap the earlier
// one wins.
std::optional<MapTarget> WorldMap::targetAt(QPointF point) const
{
    for (const MapTargetArea &each : targets) {
        if (each.area.contains(point))
            return each.target;
    }
    return std::nullopt;
}

std::optional<QRectF> WorldMap::areaOf(const MapTarget &target) const
{
    for (const MapTargetArea &each : targets) {
        if (each.target == target)
            return each.area;
    }
    return std::nullopt;
}

WorldMap buildWorldMap(const ContentPack &pack, double width)
{
    WorldMap map;
    MapScene &scene = map.scene;
    scene.width = width;
    double y = sectionGap;
    for (int w = 0; w < int(pack.worlds.size()); ++w) {
        const World &world = *pack.worlds[std::size_t(w)];
        const QColor colour = worldColor(world.order);
        MapSection section;
        section.worldColor = colour;
        MapCard &card = section.card;
        const double cardWidth = width - 2 * cardInset;
        // The card's height depends on how the description wraps at the card's width, so the width
        // passed in moves everything below it.
        card.rect = QRectF(cardInset, y, cardWidth, MapCard::heightFor(world.description, cardWidth));
        card.color = colour;
        card.darkColor = darkenColor(colour);
        card.title = world.title;
        card.description = world.description;
        card.total = int(world.challenges.size());
        card.done = completedCount(world);
        card.book = picture(images::worldInfoBook);
        // The card reads as its progress: a world titled Mundo 1 with three of eight challenges
        // done reads "Mundo 1, 3 / 8 retos completados".
        map.targets.push_back({card.rect, MapTarget{MapTarget::Kind::card, w},
                               QStringLiteral("%1, %2 / %3 retos completados").arg(world.title).arg(card.done).arg(card.total)});
        y = card.rect.bottom() + 8;

        const std::vector<PathItem> items = pathItems(world);
        const QPointF top(0, y);
        section.pathArea = QRectF(0, y, width, double(items.size()) * pathGeometry::rowHeight);
        const int keyLevel = keyLevelIndex(world);
        for (int row = 0; row < int(items.size()); ++row) {
            const PathItem item = items[std::size_t(row)];
            section.centres.push_back(pathGeometry::centreX(row, width));
            const bool unlocked = LevelLock::isUnlocked(pack, w, item.index);
            auto [node, name] = item.kind == PathItem::Kind::chest
                ? chestNode(world, unlocked)
                : levelNode(*world.challenges[std::size_t(item.index)], colour, unlocked, item.index == keyLevel);
            // Slots come in path-row coordinates and are moved down by the path's top. Tap areas
            // come in slot coordinates and are moved by the slot's top-left, which gives map
            // coordinates.
            node.slot = pathGeometry::slot(row, width).translated(top);
            node.row = row;
            // A chest answers taps until it is opened, and shows its cost until then.
            const bool answers = item.kind == PathItem::Kind::challenge || node.badge.has_value();
            if (answers) {
                const MapTarget target = item.kind == PathItem::Kind::chest
                    ? MapTarget{MapTarget::Kind::chest, w}
                    : MapTarget{MapTarget::Kind::level, w, item.index};
                map.targets.push_back({node.tapArea().translated(node.slot.topLeft()), target, std::move(name)});
            }
            scene.nodes.push_back(std::move(node));
        }
        // A master chest needs secret levels and at least one path row to stand against. It sits
        // on the mirrored side of the path, at a row chosen from the path's length.
        if (!world.secretChallengeIds.isEmpty() && !items.empty()) {
            const int row = pathGeometry::masterChestRow(int(items.size()));
            const bool opened = KeyKeeper::isMasterChestOpened(masterChestId(world));
            auto [node, name] = masterChestNode(world, opened);
            node.slot = pathGeometry::mirroredSlot(row, width).translated(top);
            node.row = row;
            map.targets.push_back({node.tapArea().translated(node.slot.topLeft()),
                                   MapTarget{MapTarget::Kind::masterChest, w}, std::move(name)});
            // Recorded before the push, so scene.nodes.size() is the index the master chest's node
            // is about to take.
            map.masterChests.push_back({w, scene.nodes.size(), opened});
            scene.nodes.push_back(std::move(node));
        }
        y = section.pathArea.bottom() + sectionGap;
        scene.sections.push_back(std::move(section));
    }
    // Leaves 24 pixels of margin below the last world's path, on top of its trailing gap.
    scene.height = y + 24;
    return map;
}

} // namespace zemarill
