#pragma once

#include <chrono>

namespace zemarill {

// The longest wait or note: the event loop's timers count milliseconds in an int.
inline constexpr double maxWaitSeconds = 2'000'000;

// Seconds (already checked to be a number not below 0) as whole microseconds. A non-finite or
// longer duration is the engine's unexpected error: no integer conversion may overflow.
std::chrono::microseconds waitDurationFromSeconds(double seconds);

} // namespace zemarill
