#pragma once

#include "engine/world/turtle_world.h"
#include "paint/raster/capsule_raster.h"
#include "paint/world/world_view.h"

#include <QImage>
#include <QPainter>
#include <QLineF>

#include <memory>
#include <optional>
#include <vector>

namespace zemarill {

// The trails of the turtles without a fade limit, kept drawn in an image of the canvas's pixels:
// each frame adds only the segments drawn since the last one, in batches of one colour and width.
// It is drawn again whole only when the canvas's size changes, a trail is cleared or trimmed, or
// the turtles are replaced.
class TrailLayer {
public:
    // Brings the image up to the turtles' trails for a canvas of the view's size.
    void update(const TurtleList &turtles, const WorldView &view, double pixelRatio);
    const QImage &image() const { return m_image; }
    // True when nothing is drawn in it yet, as when every trail fades: it need not be laid then.
    bool isBlank() const { return m_blank; }
    qsizetype bytes() const { return m_image.sizeInBytes(); }
    // Whole redraws so far, for the benchmark and the tests.
    int rebuilds() const { return m_rebuilds; }

private:
    struct Drawn {
        std::weak_ptr<const TurtleState> turtle; // held so that a new turtle never takes its address
        const TurtleState *address = nullptr;
        std::size_t segments = 0;
        std::uint64_t trimmed = 0;
        bool fading = false; // drawn live, not here
        // True when the turtle is still the one drawn, and its trail what was drawn and more.
        bool stillHolds(const TurtleState &state) const;
    };
    bool mustRebuild(const TurtleList &turtles, QSize pixels) const;
    // Strokes the new segments of the turtles drawn so far when each is opaque and nothing needs
    // a whole redraw; false, with nothing drawn, otherwise.
    bool addOpaqueSegments(const TurtleList &turtles, const WorldView &view, double pixelRatio);

    QImage m_image;
    std::vector<Drawn> m_drawn;
    // Kept for their room from one frame to the next.
    std::vector<std::size_t> m_counts;
    GatheredCapsules m_added;
    int m_rebuilds = 0;
    bool m_blank = true;
};

// Segments drawn into an image of the view in their order: opaque ones gathered and then written
// straight into its pixels, see-through ones gathered while they share one colour and width and
// then stroked by a painter in one call, so that a run blends once where its segments overlap.
class TrailBatch {
public:
    TrailBatch(QImage &image, const WorldView &view);
    ~TrailBatch();
    void add(const TurtleSegment &segment);

private:
    void flushOpaque();
    void flushSeeThrough();

    QImage &m_image;
    WorldView m_view;
    double m_ratio;
    std::optional<QPainter> m_painter;
    std::vector<Capsule> m_opaque;
    std::vector<QLineF> m_lines;
    std::uint32_t m_colorHex = 0;
    double m_width = 0;
};

// A fading trail as strokes for an image of `ratio` pixels per logical pixel, added to `out`:
// segment i of n at opacity (i + 1) / n, the newest opaque, each laid over what is beneath on
// its own. They change every frame, as every segment's opacity does with each new one.
void addFadingTrail(std::vector<Capsule> &out, const TurtleState &turtle, const WorldView &view, double ratio);

} // namespace zemarill
