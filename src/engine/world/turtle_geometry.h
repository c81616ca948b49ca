#pragma once

namespace zemarill {

// Half the side of the square turtle world: x and y run from -worldHalfSide to worldHalfSide.
inline constexpr double worldHalfSide = 160.0;
// A coordinate this close beyond an edge still counts as on it, so rounding never moves a
// turtle that stands exactly on the edge across it.
inline constexpr double edgeTolerance = 1e-9;

double degreesToRadians(double degrees);
// Degrees in [0, 360): 360 (reached by rounding a tiny negative) becomes 0, and -0.0 becomes 0.0.
double normalizeHeading(double degrees);
// The turtle heading of a direction (0 up, 90 right), in [0, 360); atan2(dx, dy) in degrees.
double headingOfVector(double dx, double dy);

} // namespace zemarill
