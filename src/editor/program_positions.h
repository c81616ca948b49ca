#pragma once

#include "engine/program/placed_block.h"

#include <memory>
#include <optional>
#include <variant>

namespace zemarill {

// The places of the workspace, named so that they outlive a rebuild of the laid-out tree and
// never keep a deleted block alive. Two names are the same place when they name the same block
// objects (an expired block is still told apart from the program's own top level).
using BlockHandle = std::weak_ptr<PlacedBlock>;

bool sameBlock(const BlockHandle &a, const BlockHandle &b);

// A block list: a container's body, or the program itself when owner is empty.
struct ListRef {
    BlockHandle owner;
    friend bool operator==(const ListRef &a, const ListRef &b) { return sameBlock(a.owner, b.owner); }
};

// The gap in front of block index of a list (index = its length: after the last block).
struct SeamRef {
    ListRef list;
    int index = 0;
    friend bool operator==(const SeamRef &a, const SeamRef &b) { return a.list == b.list && a.index == b.index; }
};

// Hole number hole of owner; part names one part of its comma group, or none for the whole hole.
struct HoleRef {
    BlockHandle owner;
    int hole = 0;
    std::optional<int> part;
    friend bool operator==(const HoleRef &a, const HoleRef &b)
    {
        return sameBlock(a.owner, b.owner) && a.hole == b.hole && a.part == b.part;
    }
};

// The drop target of a container's empty body.
struct EmptyBodyRef {
    BlockHandle container;
    friend bool operator==(const EmptyBodyRef &a, const EmptyBodyRef &b) { return sameBlock(a.container, b.container); }
};

// The drop target of the empty program.
struct EmptyZoneRef {
    friend bool operator==(const EmptyZoneRef &, const EmptyZoneRef &) = default;
};

using DropTarget = std::variant<SeamRef, HoleRef, EmptyBodyRef, EmptyZoneRef>;

} // namespace zemarill
