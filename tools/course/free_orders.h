#pragma once

#include "models/challenge.h"
#include "tools/course/variant_rules.h"

#include <vector>

namespace zemarill::course {

// The order groups that a program allows of itself: runs of neighbouring lines at one depth, each
// a plain assignment, that do not depend on one another (neither assigns a name the other assigns
// or reads) and of which at most one asks; none prints, draws or plays, so that either order does
// the same. A line that depends on an earlier one of its run follows it in one chain.
std::vector<VariantRules::OrderGroup> freeOrders(const Solution &program);

} // namespace zemarill::course
