#pragma once

#include "engine/base/ordered_map.h"
#include "engine/values/value.h"

namespace zemarill {

// One finished run of a parameter sweep.
struct ExperimentRow {
    double value = 0;   // the swept slider's value
    int repetition = 1; // from 1 to the number of repetitions
    bool ok = false;    // the run ended without an error
    OrderedMap<Value> monitors; // as the run left them
};

} // namespace zemarill
