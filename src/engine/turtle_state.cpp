#include "engine/turtle_state.h"

#include <cmath>
#include <numbers>
#include <random>

namespace zemarill {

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
    return degrees < 0 ? degrees + 360.0 : degrees;
}

bool TurtleState::isTouching(const TurtleState &other) const
{
    return distanceTo(other) <= 20.0;
}

} // namespace zemarill
