/*
 * An animating fade entry decides how hovered a target looks, clamped to 0 to 1; without one, the
 * target is fully hovered if it is the hovered one and idle otherwise.
 */
#include "paint/blocks/block_targets.h"

#include <algorithm>

namespace zemarill {

double BlockCanvasState::hoverProgress(const DropTarget &target) const
{
    const auto fade = std::find_if(fading.begin(), fading.end(),
                                   [&](const HoverFade &candidate) { return candidate.target == target; });
    if (fade != fading.end())
        return std::clamp(fade->progress, 0.0, 1.0);
    return hovered == target ? 1.0 : 0.0;
}

double BlockCanvasState::opening(const SeamRef &seam) const
{
    // A held-open seam is fully open whatever its hover or fade says.
    return heldOpen == seam ? 1.0 : hoverProgress(seam);
}

} // namespace zemarill
