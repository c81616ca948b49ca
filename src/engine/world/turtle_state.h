#pragma once

#include "engine/world/drawing_budget.h"

#include <QString>

#include <cstdint>
#include <memory>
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

// One turtle and everything it has drawn. The drawing lists are read by the painters; the
// interpreter changes them only through the operations below, which keep the drawing budget.
struct TurtleState {
    TurtleState();
    ~TurtleState();
    TurtleState(const TurtleState &) = delete;
    TurtleState &operator=(const TurtleState &) = delete;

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
    // Segments ever trimmed from the front of the trail: lets a painter that caches the trail
    // tell a trim from a plain append while the trail's length stays at the fade limit.
    std::uint64_t trimmedSegments = 0;

    // Counts this turtle's records in the run's budget from now on (a new turtle has its own).
    void shareBudget(std::shared_ptr<DrawingBudget> budget);
    const DrawingBudget &budget() const { return *m_budget; }

    // Moves d along the heading, obeying the edge mode of each axis (turtle_motion.cpp).
    void moveEdged(TurtleWorldEdgeMode modeX, TurtleWorldEdgeMode modeY, double distance);
    // A straight move to (x, y) that wraps, bounces or stops at walls on its way.
    void gotoEdged(TurtleWorldEdgeMode modeX, TurtleWorldEdgeMode modeY, double x, double y);
    void traceEdged(TurtleWorldEdgeMode modeX, TurtleWorldEdgeMode modeY, double dx, double dy);
    // One of the circleSteps legs of a circle: a radius of 0 or more turns left, a negative one right.
    static constexpr int circleSteps = 36;
    void circleStep(TurtleWorldEdgeMode modeX, TurtleWorldEdgeMode modeY, double radius);

    void turn(double degrees);
    void setHeading(double degrees);
    // Replaces the position; while filling, the new point joins the fill.
    void setPosition(TurtlePoint point);

    void addTrailSegment(const TurtleSegment &segment);
    void trimTrail();
    void fadeTrail(std::int64_t limit);

    void beginFill();
    // Closes the fill; fewer than 3 recorded points make no fill.
    void endFill();

    void stamp();
    void clearStamps();
    void dot(double size);
    void write(const QString &text);

    // Reflects the heading off the other turtle; nothing happens when both stand on one point.
    void bounce(const TurtleState &other);
    double distanceTo(const TurtleState &other) const;
    // Degrees in [0, 360) towards the other turtle; 0 when straight above.
    double headingTowards(const TurtleState &other) const;
    bool isTouching(const TurtleState &other) const;

private:
    void takeRecords(std::int64_t n);
    void giveBackRecords(std::int64_t n) noexcept;
    // 0 when a new segment only replaces the oldest one under the fade limit, else 1.
    std::int64_t segmentCost() const;
    std::int64_t fillPointCost() const { return filling && fillPoints ? 1 : 0; }
    // The unchecked halves of addTrailSegment and setPosition: their records are taken already.
    void appendSegment(const TurtleSegment &segment);
    void placeAt(TurtlePoint point);
    // Draws (pen down) and moves to the target as one change: both records or neither.
    void lineTo(TurtlePoint target);
    // traceEdged; a move that meets no edge ends exactly on exactEnd when one is given.
    void trace(TurtleWorldEdgeMode modeX, TurtleWorldEdgeMode modeY, double dx, double dy,
               std::optional<TurtlePoint> exactEnd);

    std::shared_ptr<DrawingBudget> m_budget;
    std::int64_t m_heldRecords = 0;
};

// Fails with the learner's RuntimeError when the run already holds maxTurtles turtles.
void checkTurtleLimit(std::size_t turtleCount, std::int64_t maxTurtles);

} // namespace zemarill
