/*
 * Converts degrees to radians and turns direction vectors into turtle headings normalised into [0,
 * 360).
 */
#include "engine/world/turtle_geometry.h"

#include <cmath>
#include <numbers>

namespace zemarill {

double degreesToRadians(double degrees)
{
    return degrees * (std::numbers::pi / 180.0);
}

double normalizeHeading(double degrees)
{
    double r = std::fmod(degrees, 360.0);
    if (r < 0)
        r += 360.0;
    if (r >= 360.0 || r == 0)
        return 0.0;
    return r;
}

double headingOfVector(double dx, double dy)
{
    // atan2 takes dx first, so the vector (1, 0) gives 90 and (0, 1) gives 0.
    return normalizeHeading(std::atan2(dx, dy) * (180.0 / std::numbers::pi));
}

} // namespace zemarill
