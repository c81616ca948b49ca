/*
 * Lays children out in a left-aligned column where a negative offset lets a child overlap the one
 * before it, and answers which children a pointer may hit. layOutOverlapColumn holds each size to
 * overlapChildConstraints and stacks the children, and overlapColumnHitOrder reads that layout
 * back, trying the child painted last first.
 */
#include "paint/blocks/overlap_column.h"

#include <algorithm>

namespace zemarill {

QSizeF BoxConstraints::constrain(QSizeF size) const
{
    // Taking max(min, max) as the upper bound keeps clamp's bounds ordered, so the minimum wins:
    // minWidth 50 and maxWidth 30 turn a width of 80 into 50.
    return {std::clamp(size.width(), minWidth, std::max(minWidth, maxWidth)),
            std::clamp(size.height(), minHeight, std::max(minHeight, maxHeight))};
}

bool boxContains(const QRectF &box, QPointF point)
{
    return point.x() >= box.left() && point.x() < box.right() && point.y() >= box.top() && point.y() < box.bottom();
}

BoxConstraints overlapChildConstraints(const BoxConstraints &column)
{
    // Every other field keeps its default: a minimum of 0 and an unbounded height.
    return BoxConstraints{.maxWidth = column.maxWidth};
}

OverlapColumnLayout layOutOverlapColumn(std::span<const QSizeF> childSizes, std::span<const double> offsets,
                                        const BoxConstraints &constraints)
{
    const BoxConstraints child = overlapChildConstraints(constraints);
    OverlapColumnLayout layout;
    layout.positions.reserve(childSizes.size());
    layout.sizes.reserve(childSizes.size());
    double y = 0;
    double width = constraints.minWidth;
    for (std::size_t i = 0; i < childSizes.size(); ++i) {
        const QSizeF size = child.constrain(childSizes[i]);
        // With heights 20 and 30 and offsets {0, -6}, child 1 sits at y = 14 and the running end
        // is 44.
        const double offset = i < offsets.size() ? offsets[i] : 0;
        layout.positions.emplace_back(0, y + offset);
        layout.sizes.push_back(size);
        y += offset + size.height();
        width = std::max(width, size.width());
    }
    // Offsets that pull the children up past their own heights leave nothing (nor does a NaN).
    const double height = y > 0 ? y : 0;
    // The width starts at minWidth, so an empty column is minWidth wide and 0 high before
    // constraining.
    layout.size = constraints.constrain({width, height});
    return layout;
}

std::vector<int> overlapColumnHitOrder(const OverlapColumnLayout &layout, QPointF point)
{
    std::vector<int> order;
    if (!boxContains(QRectF(QPointF(0, 0), layout.size), point))
        return order;
    for (int i = int(layout.positions.size()) - 1; i >= 0; --i) {
        if (boxContains(QRectF(layout.positions[i], layout.sizes[i]), point))
            order.push_back(i);
    }
    return order;
}

} // namespace zemarill
