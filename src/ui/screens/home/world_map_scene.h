#pragma once

#include "models/content_pack.h"
#include "paint/map/world_map_painter.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace zemarill {

// What a tap on the map reaches: a world's card, a level's tile, a world chest or a master chest.
struct MapTarget {
    enum class Kind { card, level, chest, masterChest };
    Kind kind = Kind::card;
    int world = 0;
    int challenge = -1; // for a level

    friend bool operator==(const MapTarget &, const MapTarget &) = default;
};

// An area of the map that answers taps, and what it reads as to assistive technology.
struct MapTargetArea {
    QRectF area; // in map coordinates
    MapTarget target;
    QString name;
};

// The map of every world, laid out for a width, with the areas that answer taps.
struct WorldMap {
    MapScene scene;
    std::vector<MapTargetArea> targets;
    // The master chests among the scene's nodes, by world, and whether each is opened.
    struct MasterChest {
        int world = 0;
        std::size_t node = 0;
        bool opened = false;
    };
    std::vector<MasterChest> masterChests;

    std::optional<MapTarget> targetAt(QPointF point) const;
    // Null when the target does not answer taps (an opened world chest) or is not on the map.
    std::optional<QRectF> areaOf(const MapTarget &target) const;
};

// Reads the keepers and the level lock afresh: the map as the learner's progress stands now.
WorldMap buildWorldMap(const ContentPack &pack, double width);

} // namespace zemarill
