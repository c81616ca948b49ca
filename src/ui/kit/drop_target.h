#pragma once

#include "ui/kit/drag_payload.h"

#include <QPointF>

#include <cstdint>
#include <optional>
#include <vector>

namespace zemarill {

// A widget that holds drop targets (a canvas with its seams and holes, the trash). The drag
// controller finds providers from the widget under the pointer upwards and asks each for its
// targets there, innermost first; the first that accepts the payload is hovered and takes the drop.
class DropTargetProvider {
public:
    using TargetId = std::uint64_t;

    virtual ~DropTargetProvider() = default;
    virtual std::vector<TargetId> dropTargetsAt(QPointF local) const = 0;
    virtual bool acceptsDrop(TargetId target, const DragPayload &payload) const = 0;
    // The provider's hovered target changed; none when the pointer left its targets.
    virtual void setDropHover(std::optional<TargetId> target) = 0;
    virtual void dropOn(TargetId target, const DragPayload &payload) = 0;
};

} // namespace zemarill
