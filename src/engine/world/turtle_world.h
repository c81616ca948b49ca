#pragma once

#include "engine/world/patch_grid.h"
#include "engine/world/turtle_state.h"

#include <memory>
#include <vector>

namespace zemarill {

// The run's turtle world, shared between the workspace and its interpreter. The elements are
// shared too: emptying a list never frees a turtle or grid that a suspended statement still uses.
using TurtleList = std::vector<std::shared_ptr<TurtleState>>;
using PatchGridList = std::vector<std::shared_ptr<PatchGrid>>;

} // namespace zemarill
