#pragma once

#include "engine/run/linspace.h"

#include <QString>

#include <variant>

namespace zemarill {

// The most runs one sweep may make: each run is a whole program, and the rows are kept.
inline constexpr qint64 maxSweepRuns = 100'000;

// The runs of a sweep: every value of the slider, each repeated.
struct SweepPlan {
    Linspace values;
    qint64 repetitions = 0; // 0 or more
    qint64 total() const { return values.size() * repetitions; }
};

// The plan, or the Spanish message that refuses a sweep of more than maxSweepRuns runs.
std::variant<SweepPlan, QString> planSweep(qint64 valueCount, double lowest, double highest, qint64 repetitions);

} // namespace zemarill
