#pragma once

#include <QPointF>
#include <QSizeF>

#include <span>
#include <vector>

namespace zemarill {

struct WrapRowLayout {
    std::vector<QPointF> positions; // each piece's top-left corner in the row
    QSizeF size;
};

// Pieces placed left to right with spacing between them, starting a new line (lineSpacing below
// the last) where the next piece would pass maxWidth; a piece wider than that has a line to
// itself. Each piece is centred vertically in its line. The row is as wide as its widest line,
// at least minWidth.
WrapRowLayout layOutWrapRow(std::span<const QSizeF> sizes, double maxWidth, double spacing, double lineSpacing,
                            double minWidth = 0);

} // namespace zemarill
