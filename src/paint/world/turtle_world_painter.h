#pragma once

#include "engine/world/turtle_world.h"
#include "paint/world/patch_grid_painter.h"
#include "paint/world/trail_layer.h"
#include "paint/world/turtle_icons.h"
#include "paint/world/world_view.h"

#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <optional>
#include <span>
#include <vector>

class QPainter;

namespace zemarill {

// The turtle world as the canvas shows it, inside a white card with rounded corners that clips
// it, bottom to top: patch grids; fills, dots and trails; stamps; written texts; the turtles;
// the grids' legends. The frame is composed in an image of its own, whose pixels the stamps and
// icons are laid into directly, and handed to the painter at the end. It keeps what it can reuse
// from one frame to the next: that image, the trail layer, the grids' images and the rotated
// icons.
class TurtleWorldPainter {
public:
    void paint(QPainter &painter, QSizeF size, const TurtleList &turtles, const PatchGridList &grids);

    TurtleIconCache &icons() { return m_icons; }
    const TrailLayer &trailLayer() const { return m_trails; }

    static constexpr double cornerRadius = 10;
    static constexpr double iconSize = 28;
    static constexpr double stampSize = 14;

private:
    // The turtles with something on each layer below the icons, found in one pass: with thousands
    // of turtles, reaching each of them again for every layer costs more than most layers' drawing.
    struct LayerTurtles {
        std::vector<const TurtleState *> fills, dots, fading, stamps, writings;
        void gather(const TurtleList &turtles);
    };
    void paintFillsDotsAndTrails(QPainter &painter, const PixelTarget &frame, const TurtleList &turtles,
                                 const LayerTurtles &layers, const WorldView &view);
    void paintStamps(const PixelTarget &frame, std::span<const TurtleState *const> turtles, const WorldView &view);
    // A visible turtle's part in the frame: a shape the painter draws, or an icon, found in the
    // cache or still to be placed.
    struct TurtleMark {
        enum class Kind { icon, point, arrow };
        const TurtleState *turtle = nullptr;
        QPointF at;
        Kind kind = Kind::icon;
        std::size_t icon = 0;
        double heading = 0;
        std::optional<IconBlit> blit;
    };
    void paintTurtles(QPainter &painter, const PixelTarget &frame, const TurtleList &turtles, const WorldView &view);
    void blitGathered(const PixelTarget &frame);

    QImage m_frame;
    std::vector<IconBlit> m_blits; // kept for its room, as are the layers' and the marks' lists
    std::vector<std::vector<TurtleMark>> m_marks;
    GatheredCapsules m_fading;
    LayerTurtles m_layers;
    TurtleIconCache m_icons;
    TrailLayer m_trails;
    PatchGridPainter m_grids;
};

// The written texts of every turtle: bold 12 px in their colour, 4 px right of and 10 px above
// their place.
void paintTurtleWritings(QPainter &painter, std::span<const TurtleState *const> turtles, const WorldView &view);
// The arrow shape: a triangle pointing along the heading, tip 9.6 px ahead, base 6.4 px behind.
void paintArrowTurtle(QPainter &painter, QPointF at, double headingDegrees, const QColor &color);

} // namespace zemarill
