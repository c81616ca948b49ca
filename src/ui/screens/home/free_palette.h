#pragma once

#include "engine/program/block_def.h"
#include "models/content_pack.h"

#include <vector>

namespace zemarill {

// Free mode's palette: every block of the course's palettes, then the built-in lists, data, sound
// and turtle blocks, each once by its palette key; the first one met wins.
std::vector<BlockDefPtr> allBlocks(const ContentPack &pack);

} // namespace zemarill
