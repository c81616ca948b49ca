#pragma once

#include "engine/run/run_options.h"

namespace zemarill {

// The limits of a run started from the workspace, far above the interpreter's own defaults (which
// the parameter sweep keeps): the screen and the command-line runner use these alike, so that a
// program behaves the same in both.
struct WorkspaceLimits {
    qint64 maxSteps;
    qint64 maxTurtles;
    qint64 maxPatchCells;
    qsizetype maxPlotPoints;
    qsizetype maxHistogramValues;
};

inline constexpr WorkspaceLimits workspaceLimits{
    .maxSteps = 20'000'000,
    .maxTurtles = 10'000,
    .maxPatchCells = 40'000,
    .maxPlotPoints = 20'000,
    .maxHistogramValues = 20'000,
};

// Options for one workspace run: the limits above, everything else as given.
inline RunOptions withWorkspaceLimits(RunOptions options)
{
    options.maxSteps = workspaceLimits.maxSteps;
    options.maxTurtles = workspaceLimits.maxTurtles;
    options.maxPatchCells = workspaceLimits.maxPatchCells;
    options.dataLimits = {.maxPlotPoints = workspaceLimits.maxPlotPoints,
                          .maxHistogramValues = workspaceLimits.maxHistogramValues};
    return options;
}

} // namespace zemarill
