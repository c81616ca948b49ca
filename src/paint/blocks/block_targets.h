#pragma once

#include "editor/program_positions.h"

#include <optional>
#include <vector>

namespace zemarill {

// A target on its way to or from its hovered look: 0 idle, 1 fully hovered.
struct HoverFade {
    DropTarget target;
    double progress = 0;
};

// What the workspace shows besides the program. Only the seams' openings change the layout;
// the rest is painting.
struct BlockCanvasState {
    std::optional<DropTarget> hovered{};
    // A seam kept open while a hole that it pushed down is hovered: closing it would pull the
    // hole away from the pointer.
    std::optional<SeamRef> heldOpen{};
    // Targets the canvas is animating; the hovered target, when not listed, is fully hovered.
    std::vector<HoverFade> fading{};
    // The block being dragged after a long press, drawn at 30 % wherever it stands.
    BlockHandle dragged{};
    // The block at which a paused or stepping run stands, marked by a dot at its left.
    BlockHandle stepBlock{};

    // How far target shows as hovered, 0 to 1.
    double hoverProgress(const DropTarget &target) const;
    // How far a seam stands open, 0 to 1.
    double opening(const SeamRef &seam) const;
};

} // namespace zemarill
