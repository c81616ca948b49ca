// How a turtle moves through the world's edges.
#include "engine/world/turtle_geometry.h"
#include "engine/world/turtle_state.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace zemarill {

namespace {

using Mode = TurtleWorldEdgeMode;

constexpr int maxLegs = 256;
constexpr double never = std::numeric_limits<double>::infinity();

bool isOut(Mode mode, double coordinate)
{
    return mode != Mode::free
        && (coordinate > worldHalfSide + edgeTolerance || coordinate < -worldHalfSide - edgeTolerance);
}

// One axis of one leg: where its edge lies and when the leg reaches it (never when it cannot).
struct AxisHit {
    double edge = 0;
    double time = never;
    bool startedBeyond = false;
};

AxisHit axisHit(bool out, double from, double delta)
{
    if (!out || delta == 0)
        return {};
    const double edge = delta > 0 ? worldHalfSide : -worldHalfSide;
    const bool beyond = delta > 0 ? from > edge + edgeTolerance : from < edge - edgeTolerance;
    // A leg that starts on the edge, or beyond it, and points outwards hits the edge at once.
    return {edge, std::max((edge - from) / delta, 0.0), beyond};
}

} // namespace

void TurtleState::moveEdged(Mode modeX, Mode modeY, double distance)
{
    const double h = degreesToRadians(heading);
    trace(modeX, modeY, distance * std::sin(h), distance * std::cos(h), std::nullopt);
}

void TurtleState::gotoEdged(Mode modeX, Mode modeY, double x, double y)
{
    trace(modeX, modeY, x - position.x, y - position.y, TurtlePoint{x, y});
}

void TurtleState::traceEdged(Mode modeX, Mode modeY, double dx, double dy)
{
    trace(modeX, modeY, dx, dy, std::nullopt);
}

void TurtleState::circleStep(Mode modeX, Mode modeY, double radius)
{
    moveEdged(modeX, modeY, std::abs(radius) * 2 * std::numbers::pi / circleSteps);
    turn(radius >= 0 ? -10.0 : 10.0);
}

void TurtleState::trace(Mode modeX, Mode modeY, double dx, double dy, std::optional<TurtlePoint> exactEnd)
{
    if (modeX == Mode::free && modeY == Mode::free) {
        lineTo(exactEnd.value_or(TurtlePoint{position.x + dx, position.y + dy}));
        return;
    }
    bool bounced = false;
    for (int leg = 0; leg < maxLegs; ++leg) {
        const TurtlePoint from = position;
        const TurtlePoint target{from.x + dx, from.y + dy};
        const bool outX = isOut(modeX, target.x);
        const bool outY = isOut(modeY, target.y);
        if (!outX && !outY) {
            lineTo(leg == 0 && exactEnd ? *exactEnd : target);
            break;
        }
        const AxisHit hx = axisHit(outX, from.x, dx);
        const AxisHit hy = axisHit(outY, from.y, dy);
        const double t = std::clamp(std::min(hx.time, hy.time), 0.0, 1.0);
        const bool hitX = hx.time <= t + 1e-9;
        const bool hitY = hy.time <= t + 1e-9;
        TurtlePoint at{from.x + dx * t, from.y + dy * t};
        // Exactly on the edge, so that rounding never lets the next leg start outside it.
        if (hitX && !hx.startedBeyond)
            at.x = hx.edge;
        if (hitY && !hy.startedBeyond)
            at.y = hy.edge;
        lineTo(at);
        // An axis outside its edge that does not move towards it is no hit: the move is done.
        if (!hitX && !hitY)
            break;
        if ((hitX && modeX == Mode::wall) || (hitY && modeY == Mode::wall))
            return;
        dx *= 1 - t;
        dy *= 1 - t;
        const bool wrapX = hitX && modeX == Mode::wrap;
        const bool wrapY = hitY && modeY == Mode::wrap;
        if (hitX && modeX == Mode::bounce) {
            dx = -dx;
            bounced = true;
        }
        if (hitY && modeY == Mode::bounce) {
            dy = -dy;
            bounced = true;
        }
        // Back at the opposite edge, with no segment drawn across the world.
        if (wrapX || wrapY)
            setPosition({wrapX ? -position.x : position.x, wrapY ? -position.y : position.y});
    }
    if (bounced)
        heading = headingOfVector(dx, dy);
}

} // namespace zemarill
