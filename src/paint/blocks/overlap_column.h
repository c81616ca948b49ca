#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <limits>
#include <span>
#include <vector>

namespace zemarill {

// The sizes a box may take; a child is laid out within the constraints its parent gives it.
struct BoxConstraints {
    double minWidth = 0;
    double maxWidth = std::numeric_limits<double>::infinity();
    double minHeight = 0;
    double maxHeight = std::numeric_limits<double>::infinity();

    // The size brought within the constraints, each side on its own.
    QSizeF constrain(QSizeF size) const;
};

// A box takes a pointer on its top and left edges and inside, not on its bottom and right edges,
// so that two boxes that meet never both take it.
bool boxContains(const QRectF &box, QPointF point);

struct OverlapColumnLayout {
    std::vector<QPointF> positions; // each child's top-left corner in the column
    std::vector<QSizeF> sizes;      // each child's size within its constraints
    QSizeF size;
};

// What a child of the column is laid out with: any width up to the column's maximum, any height.
BoxConstraints overlapChildConstraints(const BoxConstraints &column);

// A left-aligned vertical column in which child i starts offsets[i] below the end of the child
// before it (a negative offset pulls it up over that child; a child past the end of offsets
// moves by 0). The sizes are those the children report when laid out with
// overlapChildConstraints; a child reporting more is held to them.
OverlapColumnLayout layOutOverlapColumn(std::span<const QSizeF> childSizes, std::span<const double> offsets,
                                        const BoxConstraints &constraints);

// The children that may take a pointer at point, in the order they are asked until one takes it:
// the last child first (it is painted on top), only those whose box holds the point, and none
// at all outside the column's own box, so a child drawn above the column's top takes nothing there.
std::vector<int> overlapColumnHitOrder(const OverlapColumnLayout &layout, QPointF point);

} // namespace zemarill
