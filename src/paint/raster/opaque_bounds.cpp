/*
 * Scans every pixel for a nonzero alpha, widening the bounds found so far.
 */
#include "paint/raster/opaque_bounds.h"

#include <algorithm>

namespace zemarill {

std::optional<QRect> opaqueBounds(const QImage &image)
{
    const bool argb = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
    // Other formats are converted so that each pixel reads as a QRgb with its alpha.
    const QImage pixels = argb ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The bounds start empty, past every edge, so that the first pixel found sets all four.
    int left = pixels.width();
    int right = -1;
    int top = pixels.height();
    int bottom = -1;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            // Rows are scanned downwards, so the last row with a hit is the bottom.
            bottom = y;
        }
    }
    // Right stays at -1 only when no pixel had any alpha.
    if (right < 0)
        return std::nullopt;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace zemarill
