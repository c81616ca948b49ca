#pragma once

#include <QPointF>
#include <QSizeF>

#include <chrono>
#include <optional>

namespace zemarill {

// The heartbeat that makes the hint button, the book button and the pointing hand pulse, and the
// tutorial's drag ghost: pure functions of an animation's phase, 0 to 1.

inline constexpr std::chrono::milliseconds heartbeatPeriod{1300};
inline constexpr std::chrono::milliseconds ghostPeriod{2600};

// Two beats, a strong one to 1.22 and a weak one to 1.12, then rest at 1.
double heartbeatScale(double phase);
// The buttons beat harder than the hand: 1 + 1.6 × (scale − 1).
double buttonPulseScale(double heartbeat);

// Where the ghost stands: from start to the target (0.22 W, 0.10 H), held until 0.15, eased in
// and out until 0.75, held after. Without a measured start, from (0.16 W, 0.72 H).
QPointF ghostPosition(double phase, QSizeF overlay, std::optional<QPointF> start);
// Fades in over the first 6 % of the loop and out over the last 6 %.
double ghostOpacity(double phase);

} // namespace zemarill
