#pragma once

#include "models/challenge.h"
#include "tools/course/variant_rules.h"

#include <vector>

namespace zemarill::course {

// The programs that the rules allow (other lines, other orders, other names), the main solution
// first, none twice, all in the course's own style.
// Throws ContentError when a rule names a line or hole that the main solution lacks, when two
// rules claim the same line, or when an order group is not a run of neighbouring lines.
std::vector<Solution> basePrograms(const Solution &main, const VariantRules &rules);

// Every program the challenge lists as accepted: the base programs, each followed by the free
// orders that it allows of itself (freeOrders) unless the rules fix the order. The main solution
// comes first. The spellings of each are not listed: each answer stands for them.
// Throws ContentError as basePrograms does, and when the main solution is not in the course's style.
std::vector<Solution> acceptedPrograms(const Solution &main, const VariantRules &rules);

} // namespace zemarill::course
