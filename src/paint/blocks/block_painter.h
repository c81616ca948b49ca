#pragma once

#include "paint/blocks/block_layout.h"
#include "paint/blocks/block_targets.h"

#include <QRectF>

class QPainter;

namespace zemarill {

// Paints the laid-out program in the layout's coordinates: only the nodes that meet exposed,
// clipped to it, in the looks the state gives them (hovered targets, the dragged block at 30 %,
// the step block's dot).
void paintBlocks(QPainter &painter, const BlockLayout &layout, const BlockCanvasState &state, const QRectF &exposed);

// Whether a chip's holes take edits (the workspace's) or only show them (the palette's, a hint's),
// which its drop-downs' chevrons tell apart.
enum class ChipUse { editable, shown };

// The chip a long press picked up (a container's header, not its body), undimmed, its top-left
// corner at the painter's origin: the picture that follows the pointer, and the palette's chip.
void paintGrabbedChip(QPainter &painter, const BlockLayout &layout, const PlacedBlock &block, ChipUse use);

// The card behind the workspace: white with a light border, or night blue with a cyan one in a
// secret zone.
void paintWorkspaceCard(QPainter &painter, const QRectF &card, bool secretZone);

} // namespace zemarill
