/*
 * Keeps one turtle's pose and drawing records, and charges every record to a DrawingBudget that
 * shareBudget can make common to several turtles. m_heldRecords counts what this turtle has taken,
 * so the destructor and shareBudget hand back exactly that. Each drawing step takes its records
 * before it changes any state, so a limit error leaves the turtle as it was. Trail segments beyond
 * fadeLimit are trimmed from the oldest end and their records returned.
 */
#include "engine/world/turtle_state.h"

#include "engine/base/messages.h"
#include "engine/world/turtle_geometry.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace zemarill {

double headingInDegrees(double degrees)
{
    return normalizeHeading(degrees);
}

TurtleState::TurtleState() : m_budget(std::make_shared<DrawingBudget>())
{
    // A fresh, unseeded generator: the program's random_seed must not fix the pictures.
    std::random_device device;
    // variant lies in the range 0 to 2^30 - 1.
    variant = std::uniform_int_distribution<std::int64_t>(0, (std::int64_t(1) << 30) - 1)(device);
}

TurtleState::~TurtleState()
{
    // Hands this turtle's records back, so the budget counts only turtles that still exist.
    m_budget->giveBack(m_heldRecords);
}

void TurtleState::shareBudget(std::shared_ptr<DrawingBudget> budget)
{
    // Takes from the new budget first: if that budget is full, take throws and the turtle stays on
    // its old budget with its count unchanged.
    budget->take(m_heldRecords);
    m_budget->giveBack(m_heldRecords);
    m_budget = std::move(budget);
}

void TurtleState::takeRecords(std::int64_t n)
{
    // Zero-cost steps, such as a segment at the fade limit, skip the budget entirely.
    if (n == 0)
        return;
    m_budget->take(n);
    m_heldRecords += n;
}

void TurtleState::giveBackRecords(std::int64_t n) noexcept
{
    m_budget->giveBack(n);
    m_heldRecords -= n;
}

void TurtleState::turn(double degrees)
{
    heading = normalizeHeading(heading + degrees);
}

void TurtleState::setHeading(double degrees)
{
    heading = normalizeHeading(degrees);
}

void TurtleState::setPosition(TurtlePoint point)
{
    // Charged before placeAt, which appends the point to a fill that is still open.
    takeRecords(fillPointCost());
    placeAt(point);
}

void TurtleState::placeAt(TurtlePoint point)
{
    position = point;
    if (filling && fillPoints)
        fillPoints->push_back(point);
}

std::int64_t TurtleState::segmentCost() const
{
    // At the fade limit a new segment replaces the oldest, so the count does not grow. For
    // example, with limit 3 a trail of 3 segments costs 0 and a trail of 2 costs 1.
    return fadeLimit && !trail.empty() && std::int64_t(trail.size()) >= *fadeLimit ? 0 : 1;
}

void TurtleState::addTrailSegment(const TurtleSegment &segment)
{
    takeRecords(segmentCost());
    appendSegment(segment);
}

void TurtleState::appendSegment(const TurtleSegment &segment)
{
    // Must be decided before push_back, so that the removal matches the cost that was charged.
    if (segmentCost() == 0) { // at the fade limit the oldest goes as the newest comes
        trail.erase(trail.begin());
        ++trimmedSegments;
    }
    trail.push_back(segment);
    trimTrail();
}

void TurtleState::lineTo(TurtlePoint target)
{
    // Segment and fill point are charged in one call, so a failure counts neither of them.
    takeRecords((penDown ? segmentCost() : 0) + fillPointCost());
    if (penDown)
        appendSegment({position, target, colorHex, penWidth});
    placeAt(target);
}

void TurtleState::trimTrail()
{
    if (!fadeLimit || std::int64_t(trail.size()) <= *fadeLimit)
        return;
    // A negative limit counts as 0, so the whole trail goes; for example limit 2 with 5 segments
    // trims 3.
    const std::int64_t excess = std::int64_t(trail.size()) - std::max<std::int64_t>(*fadeLimit, 0);
    trail.erase(trail.begin(), trail.begin() + excess);
    trimmedSegments += std::uint64_t(excess);
    giveBackRecords(excess);
}

void TurtleState::fadeTrail(std::int64_t limit)
{
    fadeLimit = limit;
    trimTrail();
}

void TurtleState::beginFill()
{
    // Charges the new fill's starting point and hands back the points of any unfinished fill that
    // is being dropped.
    takeRecords(1);
    if (fillPoints)
        giveBackRecords(std::int64_t(fillPoints->size()));
    filling = true;
    fillPoints = std::vector<TurtlePoint>{position};
}

void TurtleState::endFill()
{
    filling = false;
    std::optional<std::vector<TurtlePoint>> points = std::exchange(fillPoints, std::nullopt);
    if (!points)
        return;
    // Fewer than 3 points enclose no area, so they are dropped and their records returned; a kept
    // fill keeps its records.
    if (points->size() < 3) {
        giveBackRecords(std::int64_t(points->size()));
        return;
    }
    // Without its own fill colour, the fill takes the pen colour.
    fills.push_back({std::move(*points), fillColorHex.value_or(colorHex)});
}

void TurtleState::stamp()
{
    takeRecords(1);
    stamps.push_back({position, heading});
}

void TurtleState::clearStamps()
{
    giveBackRecords(std::int64_t(stamps.size()));
    stamps.clear();
}

void TurtleState::dot(double size)
{
    takeRecords(1);
    dots.push_back({position, size, colorHex});
}

void TurtleState::write(const QString &text)
{
    takeRecords(1);
    writings.push_back({position, text, colorHex});
}

void TurtleState::bounce(const TurtleState &other)
{
    const double ax = position.x - other.position.x;
    const double ay = position.y - other.position.y;
    const double length = std::hypot(ax, ay);
    // Turtles at the same point give no direction to reflect from, so the heading stays as it is.
    if (length == 0)
        return;
    const double nx = ax / length;
    const double ny = ay / length;
    const double h = degreesToRadians(heading);
    const double vx = std::sin(h);
    const double vy = std::cos(h);
    const double along = vx * nx + vy * ny;
    // Reflects the unit heading vector v across the normal n as v - 2(v·n)n. A turtle at the
    // origin heading 0 with the other turtle at (0, 10) has n = (0, -1) and turns to heading 180.
    heading = headingOfVector(vx - 2 * along * nx, vy - 2 * along * ny);
}

double TurtleState::distanceTo(const TurtleState &other) const
{
    return std::hypot(other.position.x - position.x, other.position.y - position.y);
}

double TurtleState::headingTowards(const TurtleState &other) const
{
    return headingOfVector(other.position.x - position.x, other.position.y - position.y);
}

bool TurtleState::isTouching(const TurtleState &other) const
{
    // Touching means within 20 world units, centre to centre, with the bound included.
    return distanceTo(other) <= 20.0;
}

void checkTurtleLimit(std::size_t turtleCount, std::int64_t maxTurtles)
{
    // A new turtle is refused once the count has reached maxTurtles.
    if (std::int64_t(turtleCount) >= maxTurtles)
        throw limitReachedError(maxTurtles, u"tortugas creadas con Turtle()",
                                u"evita crear tortugas nuevas dentro de un ciclo sin límite");
}

} // namespace zemarill
