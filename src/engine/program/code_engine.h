#pragma once

#include "engine/base/json_fields.h"
#include "engine/program/placed_block.h"

#include <QRegularExpression>
#include <QString>

#include <vector>

namespace zemarill {

// One line of a flattened program.
struct FlatLine {
    PlacedBlockPtr block;
    int indent = 0;
};

// The stateless operations on programs: rendering, flattening, scoring and the workspace JSON
// form. Checking a program against a challenge is in models/challenge_check.h.
namespace CodeEngine {

// A hole of a template: "{", decimal digits (captured), "}".
const QRegularExpression &slotRegex();

// Hole n becomes values[n] when n is within values and not none, otherwise "___".
QString renderTemplate(const QString &templateText, const std::vector<RenderedText> &values);
QString renderWorkspace(const BlockList &blocks, int indentSize, int depth = 0);
std::vector<FlatLine> flattenLines(const BlockList &blocks, int indent = 0);
// Every statement block in reading order; reporters in holes are not included.
BlockList flattenAll(const BlockList &blocks);
int maxNestingDepth(const BlockList &blocks, int depth = 0);

// The score told to the community when a program is shared: 10..150.
int communityPoints(const BlockList &blocks);

// The JSON form in which programs are saved and exported: one object per top-level block with
// "def", "values" and "children", in this order.
Json workspaceToJson(const BlockList &blocks);
// Throws StateError or ContentError on any shape it cannot read; nesting deeper than
// maxWorkspaceNesting blocks is refused.
BlockList workspaceFromJson(const Json &json);

inline constexpr int maxWorkspaceNesting = 200;

} // namespace CodeEngine

Json placedBlockToJson(const PlacedBlock &block);
PlacedBlockPtr placedBlockFromJson(const Json &json);
Json slotValueToJson(const SlotValue &value);
SlotValue slotValueFromJson(const Json &json);

} // namespace zemarill
