#pragma once

#include "editor/drag_payload.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>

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

// A widget that lends its area to a provider it holds (a card's margin around its canvas): it
// tells which of that provider's targets a point of its own means, and the drag hovers and drops
// on the provider itself, so that a pointer that crosses from one to the other keeps its target.
class DropAreaLender {
public:
    struct Lent {
        QPointer<QWidget> widget; // the provider's widget
        DropTargetProvider *provider = nullptr;
        std::vector<DropTargetProvider::TargetId> targets;
    };

    virtual ~DropAreaLender() = default;
    virtual std::optional<Lent> lentTargetsAt(QPointF local) const = 0;
};

} // namespace zemarill
