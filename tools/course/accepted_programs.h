#pragma once

#include "models/challenge.h"
#include "tools/course/variant_rules.h"

#include <vector>

namespace zemarill::course {

// How a learner's spelling may vary a correct program: the main solution typed throughout in
// every consistent style, then built from the suggestions (which are in the course's style) with
// one value typed by hand in another style. None twice; for a main solution in the course's
// style, the main solution itself comes first.
std::vector<Solution> styleVariants(const Solution &main);

// The program with one hole typed in another of holeSpellings(), and with two holes typed in two
// different ones: how a learner who types each hole on its own may spell a correct program.
// Comments keep their text. None twice, and never the program itself.
std::vector<Solution> spellingVariants(const Solution &program);

// The programs that the rules allow (other lines, other orders, other names), the main solution
// first, none twice, all in the course's own style.
// Throws ContentError when a rule names a line or hole that the main solution lacks, when two
// rules claim the same line, or when an order group is not a run of neighbouring lines.
std::vector<Solution> basePrograms(const Solution &main, const VariantRules &rules);

// Every program the challenge accepts: the style variants of the main solution, then every other
// base program in each consistent style, then the spellingVariants of the main solution and every
// other base program with one hole typed in another spelling. The main solution comes first.
// Throws ContentError as basePrograms does, and when the main solution is not in the course's style.
std::vector<Solution> acceptedPrograms(const Solution &main, const VariantRules &rules);

} // namespace zemarill::course
