/*
 * Computes the pulse and ghost motion as pure functions of a phase the caller passes in, keeping
 * no state.
 */
#include "ui/screens/challenge/guidance/guidance_motion.h"

#include <QEasingCurve>

#include <algorithm>
#include <array>

namespace zemarill {
namespace {

struct Segment {
    double from;
    double to;
    QEasingCurve::Type curve;
    double weight;
};

// The weights sum to 100, so each is a share of the loop: rise, fall, a smaller rise, fall, then
// 56 % rest.
constexpr std::array<Segment, 5> beats{{
    {1.0, 1.22, QEasingCurve::OutCubic, 12},
    {1.22, 1.0, QEasingCurve::InCubic, 12},
    {1.0, 1.12, QEasingCurve::OutCubic, 10},
    {1.12, 1.0, QEasingCurve::InCubic, 10},
    {1.0, 1.0, QEasingCurve::Linear, 56},
}};

} // namespace

double heartbeatScale(double phase)
{
    double at = std::clamp(phase, 0.0, 1.0) * 100;
    for (const Segment &segment : beats) {
        // Phase 0.3 gives at = 30; past the first two segments 6 remains, OutCubic(0.6) is 0.936,
        // so the scale is 1 + 0.12 × 0.936 ≈ 1.11.
        if (at <= segment.weight) {
            const double progress = QEasingCurve(segment.curve).valueForProgress(at / segment.weight);
            return segment.from + (segment.to - segment.from) * progress;
        }
        at -= segment.weight;
    }
    return 1.0;
}

double buttonPulseScale(double heartbeat)
{
    // At the strong beat's 1.22 the buttons reach 1.352.
    return 1 + 1.6 * (heartbeat - 1);
}

QPointF ghostPosition(double phase, QSizeF overlay, std::optional<QPointF> start)
{
    const QPointF target(0.22 * overlay.width(), 0.10 * overlay.height());
    const QPointF from = start.value_or(QPointF(0.16 * overlay.width(), 0.72 * overlay.height()));
    double progress = 0;
    // Phase 0.45 lies halfway through the moving stretch; InOutCubic at 0.5 is 0.5, so the ghost
    // stands midway.
    if (phase >= 0.75)
        progress = 1;
    else if (phase > 0.15)
        progress = QEasingCurve(QEasingCurve::InOutCubic).valueForProgress((phase - 0.15) / 0.6);
    return from + (target - from) * progress;
}

double ghostOpacity(double phase)
{
    double opacity = 1;
    // Phase 0.03 gives opacity 0.5; the clamp keeps phases outside 0 to 1 within range.
    if (phase < 0.06)
        opacity = phase / 0.06;
    else if (phase > 0.94)
        opacity = (1 - phase) / 0.06;
    return std::clamp(opacity, 0.0, 1.0);
}

} // namespace zemarill
