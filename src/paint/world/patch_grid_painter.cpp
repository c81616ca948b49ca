/*
 * Turns each patch grid into an image of one pixel per cell and stretches it over the world
 * square, keeping images by grid address between frames.
 */
#include "paint/world/patch_grid_painter.h"

#include <QPainter>

#include <cstring>

namespace zemarill {

QImage PatchGridPainter::cellImage(const PatchGrid &grid)
{
    QImage image(grid.cols, grid.rows, QImage::Format_ARGB32);
    for (int r = 0; r < grid.rows; ++r) {
        // Row 0 is the world's bottom row, the image's last line.
        auto *line = reinterpret_cast<std::uint32_t *>(image.scanLine(grid.rows - 1 - r));
        // Each row's cols colours are copied as one block, so row r's cells must lie contiguously
        // from cellIndex(r, 0).
        std::memcpy(line, grid.colors.data() + grid.cellIndex(r, 0), std::size_t(grid.cols) * sizeof(std::uint32_t));
    }
    return image;
}

void PatchGridPainter::paint(QPainter &painter, const PatchGridList &grids, const WorldView &view)
{
    // Built afresh each frame and swapped in at the end, so entries for grids no longer listed are
    // dropped.
    std::unordered_map<const PatchGrid *, Cached> kept;
    painter.save();
    // No smoothing, so each cell stays a sharp block when scaled up.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRectF world(view.toCanvas({-WorldView::halfWorld, WorldView::halfWorld}),
                       view.toCanvas({WorldView::halfWorld, -WorldView::halfWorld}));
    for (const std::shared_ptr<PatchGrid> &grid : grids) {
        if (grid->rows <= 0 || grid->cols <= 0)
            continue;
        Cached &cached = kept[grid.get()];
        // An expired entry belongs to a freed grid whose address a new one may now have, so it is
        // not reused.
        if (auto found = m_images.find(grid.get()); found != m_images.end() && !found->second.grid.expired())
            cached = std::move(found->second);
        if (cached.version != grid->version || cached.image.isNull()) {
            cached.grid = grid;
            cached.image = cellImage(*grid);
            cached.version = grid->version;
        }
        painter.drawImage(world, cached.image);
    }
    painter.restore();
    m_images = std::move(kept);
}

} // namespace zemarill
