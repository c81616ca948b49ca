#pragma once

#include "paint/line_icons.h"
#include "paint/theme.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace zemarill {

// One line of text under a node.
struct MapCaption {
    QString text;
    TextStyle style;
    int maxLines = 1;
};

// The isometric tile of a level node.
struct MapTileLook {
    QColor topColor;
    QColor darkColor;
    std::optional<QColor> accentColor;
    LineIcon icon = LineIcon::play;
    QColor iconColor;
    std::optional<QString> label; // shown instead of the icon
};

// The small white box at a chest's lower right with the price in keys.
struct MapCostBadge {
    QImage picture;
    int count = 1;
};

// A node of a path: a level tile, or a chest's picture in a 100 × 72 box; its captions below.
struct MapNode {
    QRectF slot; // in map coordinates, 100 × 136
    int row = 0;
    std::optional<MapTileLook> tile;
    QImage picture;      // the chest, when there is no tile
    QImage keyPicture;   // the key at the tile's lower right corner, when it is the key level
    std::optional<MapCostBadge> badge;
    double opacity = 1;  // of the tile or the picture, not of the captions
    std::vector<MapCaption> captions;

    static constexpr double tileSize = 72;
    // The part that answers taps, relative to the slot: the tile with its key, or the chest's box.
    QRectF tapArea() const;
};

// A world's card above its path.
struct MapCard {
    QRectF rect;
    QColor color;
    QColor darkColor;
    QString title;
    QString description;
    int done = 0;
    int total = 0;
    QImage book;

    // The card's height for its texts at a width.
    static double heightFor(const QString &description, double width);
};

struct MapSection {
    MapCard card;
    QRectF pathArea;
    QColor worldColor;
    std::vector<double> centres; // of every row, for the connectors
};

// Everything the world map shows, laid out in map coordinates from (0, 0).
struct MapScene {
    double width = 0;
    double height = 0;
    std::vector<MapSection> sections;
    std::vector<MapNode> nodes;
};

// Paints the map in two parts: the backdrop (the cards and the paths' connectors), which stands
// still, and the nodes over it, which the wave moves. Each card and node is drawn once into a
// layer of its own the first time it is seen, so that a frame of the wave or of scrolling only
// places layers.
class WorldMapPainter {
public:
    explicit WorldMapPainter(MapScene scene = {});

    const MapScene &scene() const { return m_scene; }
    // What falls inside visible (map coordinates), over what the painter holds there.
    void paintBackdrop(QPainter &painter, const QRectF &visible) const;
    void paintNodes(QPainter &painter, const QRectF &visible, double wavePhase) const;
    // How far the wave lifts a node at a phase, in whole pixels of a screen of `ratio` pixels per
    // logical pixel: the node moves only when that changes.
    double nodeLift(std::size_t node, double wavePhase, double ratio) const;
    // Where a node's layer is drawn at a lift.
    QRectF nodeRect(std::size_t node, double lift) const;
    // Where a node's layer can be drawn at any phase of the wave.
    QRectF nodeReach(std::size_t node) const;
    // How far a node has come in, 0 to 1: it fades and grows from its box's centre.
    void setAppearance(std::size_t node, double amount);

private:
    const QPixmap &layer(std::vector<QPixmap> &layers, std::size_t index, QSizeF size, qreal ratio,
                         const std::function<void(QPainter &)> &draw) const;

    MapScene m_scene;
    mutable std::vector<QPixmap> m_nodeLayers;
    mutable std::vector<QPixmap> m_cardLayers;
    std::vector<double> m_appearance;
};

} // namespace zemarill
