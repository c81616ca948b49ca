#pragma once

#include "models/world.h"

#include <memory>
#include <vector>

namespace zemarill {

// The whole course as one load found it. Immutable; every load builds a new one.
struct ContentPack {
    int indentSize = 4; // spaces per nesting level when programs and solutions are rendered
    std::vector<WorldPtr> worlds{}; // ascending by World::order, ties in manifest order
};

using ContentPackPtr = std::shared_ptr<const ContentPack>;

} // namespace zemarill
