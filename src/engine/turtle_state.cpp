#include "engine/turtle_state.h"

#include <cmath>
#include <numbers>
#include <random>

namespace zemarill {

double headingInDegrees(double degrees)
{
    const double heading = degrees < 0 ? degrees + 360.0 : degrees;
    // A tiny negative angle plus 360 rounds to 360 itself, which is outside [0, 360).
    return heading >= 360.0 ? 0.0 : heading;
}

TurtleState::TurtleState()
{
    // A fresh, unseeded generator: the program's random_seed must not fix the pictures.
    std::random_device device;
    variant = std::uniform_int_distribution<std::int64_t>(0, (std::int64_t(1) << 30) - 1)(device);
}

double TurtleState::distanceTo(const TurtleState &other) const
{
    return std::hypot(other.position.x - position.x, other.position.y - position.y);
}

double TurtleState::headingTowards(const TurtleState &other) const
{
    const double degrees =
        std::atan2(other.position.x - position.x, other.position.y - position.y) * 180.0 / std::numbers::pi;
    return headingInDegrees(degrees);
}

bool TurtleState::isTouching(const TurtleState &other) const
{
    return distanceTo(other) <= 20.0;
}

} // namespace zemarill
