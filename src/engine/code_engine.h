#pragma once

#include "engine/json_fields.h"
#include "engine/placed_block.h"
#include "models/challenge.h"

#include <QRegularExpression>
#include <QString>

#include <vector>

namespace zemarill {

// One line of a flattened program.
struct FlatLine {
    PlacedBlockPtr block;
    int indent = 0;
};

// The stateless operations on programs: rendering, checking against a challenge, hints,
// flattening, building from solution lines, scoring, and the workspace JSON form.
namespace CodeEngine {

// A hole of a template: "{", decimal digits (captured), "}".
const QRegularExpression &slotRegex();

// Hole n becomes values[n] when n is within values and not none, otherwise "___".
QString renderTemplate(const QString &templateText, const std::vector<RenderedText> &values);
QString renderWorkspace(const BlockList &blocks, int indentSize, int depth = 0);
// One line per solution line, trailing white space of the whole text removed.
QString renderSolution(const Solution &solution, int indentSize);

// The program's text equals one accepted solution's text (trailing white space aside).
bool validate(const BlockList &blocks, const Challenge &challenge, int indentSize);
// One Spanish hint about where the program first differs from the closest accepted solution.
QString diagnose(const BlockList &blocks, const Challenge &challenge);

std::vector<FlatLine> flattenLines(const BlockList &blocks, int indent = 0);
// Every statement block in reading order; reporters in holes are not included.
BlockList flattenAll(const BlockList &blocks);
int mismatchScore(const std::vector<FlatLine> &lines, const Solution &solution);
// Index into solutions of the lowest score; ties go to the earlier one. solutions is not empty.
std::size_t closestSolution(const std::vector<FlatLine> &lines, const std::vector<Solution> &solutions);
int maxNestingDepth(const BlockList &blocks, int depth = 0);

// The blocks that the lines describe, each taken from the first palette entry of its template.
// Throws StateError for a template the palette lacks, RangeError for surplus answers or an
// indent outside 0..(one deeper than an open container).
BlockList buildTree(const Solution &lines, const std::vector<BlockDefPtr> &palette);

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
