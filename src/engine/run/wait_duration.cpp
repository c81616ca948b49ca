/*
 * Converts a wait length in seconds into whole microseconds. Values that are not finite, are
 * negative or exceed maxWaitSeconds are rejected as the engine's unexpected error, so the rounding
 * never overflows.
 */
#include "engine/run/wait_duration.h"

#include "engine/base/py_runtime_error.h"

#include <cmath>

namespace zemarill {

std::chrono::microseconds waitDurationFromSeconds(double seconds)
{
    if (!std::isfinite(seconds) || seconds > maxWaitSeconds || seconds < 0)
        throw EngineError(QStringLiteral("La duración de una espera está fuera de rango."));
    // llround rounds to the nearest microsecond, with halves going away from zero. For example,
    // 1.5 s becomes 1,500,000 µs and 0.0000005 s becomes 1 µs. The largest accepted value,
    // 2,000,000 s, gives 2e12 µs, which fits easily in the 64-bit count.
    return std::chrono::microseconds(std::llround(seconds * 1e6));
}

} // namespace zemarill
