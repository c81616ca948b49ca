#pragma once

#include "engine/program/block_def.h"

#include <QString>

#include <memory>
#include <vector>

namespace zemarill {

// The built-in blocks beside those of the content palettes. Each table is built on first use and
// shared for the rest of the process; every block placed from a table points to its definition.
using BlockTable = std::vector<BlockDefPtr>;

const BlockTable &turtleMethodBlocks();
const BlockTable &turtleMethodReporterBlocks();
const BlockTable &turtleReporterBlocks();
const BlockTable &soundBlocks();
const BlockTable &dataBlocks();
const BlockTable &listLiteralBlocks();
const BlockTable &listBlocks();
const BlockTable &textBlocks();
const BlockTable &valueBlocks();
const BlockTable &operatorBlocks();
const BlockTable &comparisonBlocks();

// A reporter (not a container) with `holes` plain slots: no options, no drop-down.
BlockDefPtr reporter(const QString &templateText, const QString &category, int holes);

} // namespace zemarill
