#pragma once

#include "engine/world/turtle_world.h"
#include "paint/world/world_view.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <unordered_map>

class QPainter;

namespace zemarill {

// The patch grids, later ones over earlier ones, each as one image of a pixel per cell scaled up
// over the world's square without smoothing: row 0 at the bottom, column 0 at the left. A grid's
// image is made again only when its version changes.
class PatchGridPainter {
public:
    void paint(QPainter &painter, const PatchGridList &grids, const WorldView &view);

    static QImage cellImage(const PatchGrid &grid);

private:
    struct Cached {
        std::weak_ptr<const PatchGrid> grid; // held so that a new grid never takes its address
        std::int64_t version = -1;
        QImage image;
    };
    std::unordered_map<const PatchGrid *, Cached> m_images;
};

} // namespace zemarill
