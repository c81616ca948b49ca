#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace zemarill {

// A point of the turtle world: x from -160 (left) to 160 (right), y from -160 (bottom) to 160 (top).
struct TurtlePoint {
    double x = 0;
    double y = 0;
};

struct TurtleSegment {
    TurtlePoint from;
    TurtlePoint to;
    std::uint32_t colorHex = 0;
    double width = 1;
};

struct TurtleStamp {
    TurtlePoint position;
    double heading = 0;
};

struct TurtleDot {
    TurtlePoint position;
    double size = 0;
    std::uint32_t colorHex = 0;
};

struct TurtleWriting {
    TurtlePoint position;
    QString text;
    std::uint32_t colorHex = 0;
};

struct TurtleFill {
    std::vector<TurtlePoint> points;
    std::uint32_t colorHex = 0;
};

// What a moving turtle does at the edge of one axis of the world.
enum class TurtleWorldEdgeMode { free, wrap, bounce, wall };

// An angle from atan2, in degrees from -180 to 180, as a heading in [0, 360).
double headingInDegrees(double degrees);

// One turtle and everything it has drawn.
struct TurtleState {
    TurtleState();

    TurtlePoint position;
    double heading = 0; // degrees, 0 up, 90 right, in [0, 360)
    bool penDown = true;
    std::uint32_t colorHex = 0xFF1B5E20;
    std::optional<std::uint32_t> fillColorHex;
    double penWidth = 1;
    std::vector<TurtleSegment> trail;
    std::optional<std::int64_t> fadeLimit;
    std::vector<TurtleStamp> stamps;
    std::vector<TurtleFill> fills;
    std::vector<TurtleDot> dots;
    std::vector<TurtleWriting> writings;
    bool filling = false;
    std::optional<std::vector<TurtlePoint>> fillPoints;
    bool visible = true;
    std::optional<QString> shape;
    std::int64_t variant = 0; // picks among a shape's pictures; drawn at random on creation

    double distanceTo(const TurtleState &other) const;
    // Degrees in [0, 360) towards the other turtle; 0 when straight above.
    double headingTowards(const TurtleState &other) const;
    bool isTouching(const TurtleState &other) const;
};

} // namespace zemarill
