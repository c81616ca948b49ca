#pragma once

#include "engine/program/code_engine.h"
#include "models/challenge.h"

#include <QString>

#include <vector>

namespace zemarill {

// Checking a program against a challenge's accepted solutions, the hints about where it differs,
// and building a program from solution lines.
namespace CodeEngine {

// One line per solution line, trailing white space of the whole text removed.
QString renderSolution(const Solution &solution, int indentSize);

// The program's text equals one accepted solution's text for one spelling of each of its answers
// (models/answer_spelling.h), trailing white space aside. Linear in the program's text for each
// accepted solution, whatever the number of holes.
bool validate(const BlockList &blocks, const Challenge &challenge, int indentSize);
// One Spanish hint about where the program first differs from the closest accepted solution.
QString diagnose(const BlockList &blocks, const Challenge &challenge);

// How many of the line's answers the block's holes miss: a hole is right when its value is one of
// the answer's spellings; a hole the block lacks is wrong.
int wrongAnswers(const PlacedBlock &block, const SolutionLine &line);

// A hole counts as right when its value is one of the answer's spellings.
int mismatchScore(const std::vector<FlatLine> &lines, const Solution &solution);
// Index into solutions of the lowest score; ties go to the earlier one. solutions is not empty.
std::size_t closestSolution(const std::vector<FlatLine> &lines, const std::vector<Solution> &solutions);
// The blocks that the lines describe, each taken from the first palette entry of its template.
// Throws StateError for a template the palette lacks, RangeError for surplus answers or an
// indent outside 0..(one deeper than an open container).
BlockList buildTree(const Solution &lines, const std::vector<BlockDefPtr> &palette);

} // namespace CodeEngine

} // namespace zemarill
