#pragma once

#include "engine/program/block_def.h"
#include "engine/program/placed_block.h"

#include <QString>

#include <variant>

namespace zemarill {

// A reporter chip of the palette: its block is only ever put into a hole.
struct ReporterDrag {
    BlockDefPtr def;
};

// A variable's name, dragged from the palette's variable strip.
struct VariableName {
    QString name;
};

// What can be dragged over the workspace: a palette block, a reporter, a variable's name, or a
// block already placed (after a long press).
using DragPayload = std::variant<BlockDefPtr, ReporterDrag, VariableName, PlacedBlockPtr>;

// True when the payload is a block that stands in a list rather than in a hole.
inline bool isStatement(const DragPayload &payload)
{
    if (const auto *def = std::get_if<BlockDefPtr>(&payload))
        return *def && !(*def)->isReporter;
    if (const auto *block = std::get_if<PlacedBlockPtr>(&payload))
        return *block && !(*block)->def()->isReporter;
    return false;
}

} // namespace zemarill
