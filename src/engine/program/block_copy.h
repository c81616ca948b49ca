#pragma once

#include "engine/program/placed_block.h"

namespace zemarill {

// A program of new blocks with the same definitions, holes and bodies: what a run that must not
// see later edits of the workspace executes. Definitions are shared, being immutable.
BlockList copyBlockTree(const BlockList &blocks);
PlacedBlockPtr copyBlock(const PlacedBlock &block);

} // namespace zemarill
