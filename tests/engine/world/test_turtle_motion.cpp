/*
 * Checks how TurtleState moves and turns. moveEdged and gotoEdged apply an edge mode to each axis
 * (free, wrap, bounce or wall) in a world whose edges lie at -160 and 160, and they add one trail
 * segment per leg between edges. Other tests cover keeping headings in 0 to 360 without negative
 * zero, drawing circles step by step, bouncing off another turtle, and distance, heading and
 * touching between two turtles.
 */
#include "engine/world/turtle_state.h"

#include <QtTest>

#include <cmath>

using namespace zemarill;
using Mode = TurtleWorldEdgeMode;

Q_DECLARE_METATYPE(TurtleWorldEdgeMode)

namespace {

// Positions and headings pass through trigonometry, so most checks compare within this absolute
// tolerance.
constexpr double tolerance = 1e-9;

bool near(double a, double b)
{
    return std::abs(a - b) <= tolerance;
}

// The last zero-length segment of a move that starts on an edge is part of the trace.
bool isZeroLength(const TurtleSegment &s)
{
    return s.from.x == s.to.x && s.from.y == s.to.y;
}

} // namespace

class TestTurtleMotion : public QObject {
    Q_OBJECT

private slots:
    void edgeModes_data()
    {
        QTest::addColumn<Mode>("modeX");
        QTest::addColumn<Mode>("modeY");
        QTest::addColumn<double>("startX");
        QTest::addColumn<double>("startY");
        QTest::addColumn<double>("heading");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("endX");
        QTest::addColumn<double>("endY");
        QTest::addColumn<double>("endHeading");
        QTest::addColumn<int>("segments");

        // Heading 0 is +y, 90 is +x and 180 is -y. Each row gives the end position, the end
        // heading and how many segments the move left in the trail.
        QTest::newRow("free right") << Mode::free << Mode::free << 0.0 << 0.0 << 90.0 << 100.0 << 100.0 << 0.0 << 90.0 << 1;
        QTest::newRow("free up") << Mode::free << Mode::free << 0.0 << 0.0 << 0.0 << 100.0 << 0.0 << 100.0 << 0.0 << 1;
        QTest::newRow("free leaves the square") << Mode::free << Mode::free << 0.0 << 0.0 << 90.0 << 1000.0 << 1000.0 << 0.0 << 90.0 << 1;
        QTest::newRow("backward is a negative move") << Mode::free << Mode::free << 0.0 << 0.0 << 0.0 << -30.0 << 0.0 << -30.0 << 0.0 << 1;
        // From 0 heading right for 200, the turtle reaches 160, reappears at -160 and covers the
        // last 40 to -120. That makes two segments.
        QTest::newRow("wrap x") << Mode::wrap << Mode::free << 0.0 << 0.0 << 90.0 << 200.0 << -120.0 << 0.0 << 90.0 << 2;
        QTest::newRow("wrap y") << Mode::free << Mode::wrap << 0.0 << 0.0 << 180.0 << 200.0 << 0.0 << 120.0 << 180.0 << 2;
        // From 150 the turtle meets the edge after 10, its heading reflects from 90 to 270, and it
        // goes 10 back to 150.
        QTest::newRow("bounce x") << Mode::bounce << Mode::free << 150.0 << 0.0 << 90.0 << 20.0 << 150.0 << 0.0 << 270.0 << 2;
        QTest::newRow("bounce y") << Mode::free << Mode::bounce << 0.0 << 150.0 << 0.0 << 20.0 << 0.0 << 150.0 << 180.0 << 2;
        // A wall stops the rest of the move at the edge and leaves the heading unchanged.
        QTest::newRow("wall x") << Mode::wall << Mode::free << 150.0 << 0.0 << 90.0 << 20.0 << 160.0 << 0.0 << 90.0 << 1;
        QTest::newRow("wall y") << Mode::free << Mode::wall << 0.0 << -150.0 << 180.0 << 20.0 << 0.0 << -160.0 << 180.0 << 1;
        QTest::newRow("edge of the other axis is ignored") << Mode::free << Mode::wall << 150.0 << 0.0 << 90.0 << 20.0 << 170.0 << 0.0 << 90.0 << 1;
        // At 45 degrees, 20√2 moves 20 on each axis, so both axes reach 160 together. The corner
        // counts as one edge for both axes, giving two segments. Wrapping both gives (-150, -150);
        // bouncing both reverses both components, giving heading 225; bouncing x and wrapping y
        // reverses only x, giving 315 at (150, -150).
        QTest::newRow("wrap corner") << Mode::wrap << Mode::wrap << 150.0 << 150.0 << 45.0 << 20 * std::sqrt(2.0) << -150.0 << -150.0 << 45.0 << 2;
        QTest::newRow("bounce corner") << Mode::bounce << Mode::bounce << 150.0 << 150.0 << 45.0 << 20 * std::sqrt(2.0) << 150.0 << 150.0 << 225.0 << 2;
        QTest::newRow("bounce then wrap") << Mode::bounce << Mode::wrap << 150.0 << 150.0 << 45.0 << 20 * std::sqrt(2.0) << 150.0 << -150.0 << 315.0 << 2;
        // The wall on x halts the whole move at the corner, so the bounce on y never happens.
        QTest::newRow("wall stops a corner bounce") << Mode::wall << Mode::bounce << 150.0 << 150.0 << 45.0 << 20 * std::sqrt(2.0) << 160.0 << 160.0 << 45.0 << 1;
        // A turtle exactly on an edge moving along it must not leave through rounding (sin 180 is not 0).
        QTest::newRow("wall, along the edge") << Mode::wall << Mode::free << 160.0 << 0.0 << 180.0 << 10.0 << 160.0 << -10.0 << 180.0 << 1;
        // On the edge y = 160, moving along x: cos 90 in floating point is a tiny nonzero number,
        // which must not count as crossing the y edge.
        QTest::newRow("wrap, along the edge") << Mode::wrap << Mode::wrap << -160.0 << 160.0 << 90.0 << 10.0 << -150.0 << 160.0 << 90.0 << 1;
        QTest::newRow("bounce, along the edge") << Mode::bounce << Mode::free << 160.0 << 0.0 << 180.0 << 10.0 << 160.0 << -10.0 << 180.0 << 1;
        // Outside a wall, moving along it: one segment, not one per remaining leg.
        QTest::newRow("beyond a wall, parallel") << Mode::wall << Mode::free << 200.0 << 0.0 << 0.0 << 10.0 << 200.0 << 10.0 << 0.0 << 1;
        QTest::newRow("beyond a wall, inwards") << Mode::wall << Mode::free << 200.0 << 0.0 << 270.0 << 10.0 << 190.0 << 0.0 << 270.0 << 1;
        // Already beyond the wall and heading further out, the turtle does not move but still
        // records one segment.
        QTest::newRow("beyond a wall, outwards") << Mode::wall << Mode::free << 200.0 << 0.0 << 90.0 << 10.0 << 200.0 << 0.0 << 90.0 << 1;
        // 256 edges at most; the rest of the move is dropped.
        QTest::newRow("256 bounces") << Mode::free << Mode::bounce << 0.0 << 0.0 << 0.0 << 1e6 << 0.0 << -160.0 << 0.0 << 256;
    }

    void edgeModes()
    {
        QFETCH(Mode, modeX);
        QFETCH(Mode, modeY);
        QFETCH(double, startX);
        QFETCH(double, startY);
        QFETCH(double, heading);
        QFETCH(double, distance);
        TurtleState turtle;
        turtle.position = {startX, startY};
        turtle.heading = heading;
        turtle.moveEdged(modeX, modeY, distance);
        QFETCH(double, endX);
        QFETCH(double, endY);
        QFETCH(double, endHeading);
        QFETCH(int, segments);
        QVERIFY2(near(turtle.position.x, endX) && near(turtle.position.y, endY),
                 qPrintable(QStringLiteral("at (%1, %2)").arg(turtle.position.x, 0, 'g', 17).arg(turtle.position.y, 0, 'g', 17)));
        QVERIFY2(near(turtle.heading, endHeading), qPrintable(QString::number(turtle.heading, 'g', 17)));
        QCOMPARE(int(turtle.trail.size()), segments);
        // Whatever the edge mode, the heading after a move must lie in 0 to 360.
        QVERIFY(turtle.heading >= 0 && turtle.heading < 360);
    }

    void wrapNeverDrawsAcrossTheWorld()
    {
        TurtleState turtle;
        turtle.heading = 90;
        turtle.moveEdged(Mode::wrap, Mode::free, 200);
        QCOMPARE(turtle.trail.size(), std::size_t(2));
        // The first segment ends exactly on the edge and the second starts on the opposite edge,
        // so no segment spans the world.
        QCOMPARE(turtle.trail[0].to.x, 160.0); // exactly on the edge
        QCOMPARE(turtle.trail[1].from.x, -160.0);
    }

    void wallHoldsOnSecondMove()
    {
        TurtleState turtle;
        turtle.position = {150, 0};
        turtle.heading = 90;
        turtle.moveEdged(Mode::wall, Mode::free, 20);
        turtle.moveEdged(Mode::wall, Mode::free, 20);
        QCOMPARE(turtle.position.x, 160.0);
        QCOMPARE(turtle.trail.size(), std::size_t(2));
        // Already at the wall, the second move goes nowhere but still adds a segment of zero
        // length.
        QVERIFY(isZeroLength(turtle.trail[1]));
    }

    void gotoObeysTheEdges()
    {
        TurtleState wrapped;
        // Exactly 160 counts as inside, so the goto keeps 160 instead of wrapping to -160. The
        // next move to the right then wraps to -150.
        wrapped.gotoEdged(Mode::wrap, Mode::wrap, 160, 0); // exactly on the edge: not out
        QCOMPARE(wrapped.position.x, 160.0);
        wrapped.heading = 90;
        wrapped.moveEdged(Mode::wrap, Mode::wrap, 10);
        QVERIFY(near(wrapped.position.x, -150) && near(wrapped.position.y, 0));

        TurtleState bounced;
        bounced.gotoEdged(Mode::bounce, Mode::free, 200, 0);
        QVERIFY(near(bounced.position.x, 120));
        // Going towards +x, the turtle meets the edge at 160 and bounces back 40 to 120. Its
        // heading becomes 270, the reflected direction of travel, even though it started at 0.
        QCOMPARE(bounced.heading, 270.0); // a bounced goto turns the turtle

        TurtleState walled;
        walled.heading = 33;
        walled.gotoEdged(Mode::free, Mode::wall, 0, -400);
        QCOMPARE(walled.position.y, -160.0);
        // A wall stops the goto at -160 and, since nothing bounced, leaves the heading as it was.
        QCOMPARE(walled.heading, 33.0);

        // A goto that meets no edge ends on the very point asked for.
        TurtleState exact;
        exact.position = {0.1, 0.7};
        exact.gotoEdged(Mode::wall, Mode::wall, 0.3, 0.2);
        // Exact comparisons: when no edge is met the position is set to the target itself, not
        // rebuilt from an angle and a distance.
        QCOMPARE(exact.position.x, 0.3);
        QCOMPARE(exact.position.y, 0.2);
        exact.gotoEdged(Mode::free, Mode::free, -0.1, 0.9);
        QCOMPARE(exact.position.x, -0.1);
        QCOMPARE(exact.position.y, 0.9);
    }

    void headings_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("turn");
        QTest::addColumn<double>("expected");
        // Headings are normalised into 0 to 360. So 10 - 30 = -20 becomes 340, and 350 + 30 = 380
        // becomes 20.
        QTest::newRow("left 30 from 10") << 10.0 << -30.0 << 340.0;
        QTest::newRow("right 30 from 350") << 350.0 << 30.0 << 20.0;
        QTest::newRow("left 360 is 0.0, not -0.0") << 0.0 << -360.0 << 0.0;
        QTest::newRow("right 720.5") << 0.0 << 720.5 << 0.5;
        // 360 - 1e-14 rounds to exactly 360.0 in a double, which must still come out as 0.
        QTest::newRow("a tiny left turn rounds to 360: 0") << 0.0 << -1e-14 << 0.0;
        QTest::newRow("left 370 from 0") << 0.0 << -370.0 << 350.0;
    }

    void headings()
    {
        QFETCH(double, start);
        QFETCH(double, turn);
        QFETCH(double, expected);
        TurtleState turtle;
        turtle.heading = start;
        turtle.turn(turn);
        QCOMPARE(turtle.heading, expected);
        QVERIFY(!std::signbit(turtle.heading));
    }

    void setHeadingWraps()
    {
        TurtleState turtle;
        // setHeading normalises like turn: -90 becomes 270, -0.0 becomes +0.0 and 360 becomes 0.
        turtle.setHeading(-90);
        QCOMPARE(turtle.heading, 270.0);
        turtle.setHeading(-0.0);
        QVERIFY(!std::signbit(turtle.heading));
        turtle.setHeading(360);
        QCOMPARE(turtle.heading, 0.0);
    }

    void circleClosesAndTurnsBySign()
    {
        for (const double radius : {50.0, -50.0}) {
            TurtleState turtle;
            for (int i = 0; i < 9; ++i)
                turtle.circleStep(Mode::free, Mode::free, radius);
            // A positive radius turns left (counter-clockwise), a negative one right.
            QCOMPARE(turtle.heading, radius > 0 ? 270.0 : 90.0);
            QVERIFY(near(turtle.position.x, radius > 0 ? -45.50968845960048 : 45.509688459600476));
            QVERIFY(near(turtle.position.y, 54.23633471957211));
            for (int i = 9; i < TurtleState::circleSteps; ++i)
                turtle.circleStep(Mode::free, Mode::free, radius);
            // After all circleSteps steps the turtle is back at the origin with heading 0, having
            // drawn 36 segments.
            QVERIFY(near(turtle.position.x, 0) && near(turtle.position.y, 0));
            QCOMPARE(turtle.heading, 0.0);
            QCOMPARE(turtle.trail.size(), std::size_t(36));
        }
    }

    void bounceOffAnotherTurtle_data()
    {
        QTest::addColumn<double>("heading");
        QTest::addColumn<double>("otherX");
        QTest::addColumn<double>("otherY");
        QTest::addColumn<double>("expected");
        // The heading is reflected about the line joining the two turtles, so the component
        // towards the other turtle reverses. Heading 45 with the other to the right becomes 315.
        // The reflection happens even when the turtle is moving away.
        QTest::newRow("head-on from the right") << 90.0 << 10.0 << 0.0 << 270.0;
        QTest::newRow("head-on from above") << 0.0 << 0.0 << 10.0 << 180.0;
        QTest::newRow("glancing") << 45.0 << 10.0 << 0.0 << 315.0;
        QTest::newRow("moving away is still reflected") << 270.0 << 10.0 << 0.0 << 90.0;
        // When both turtles are on the same point there is no line to reflect about, so the
        // heading is left as it was.
        QTest::newRow("same point: unchanged") << 123.0 << 0.0 << 0.0 << 123.0;
    }

    void bounceOffAnotherTurtle()
    {
        QFETCH(double, heading);
        QFETCH(double, otherX);
        QFETCH(double, otherY);
        QFETCH(double, expected);
        TurtleState turtle;
        turtle.heading = heading;
        TurtleState other;
        other.position = {otherX, otherY};
        turtle.bounce(other);
        QVERIFY2(near(turtle.heading, expected), qPrintable(QString::number(turtle.heading, 'g', 17)));
        // Bouncing changes only the heading, never the position.
        QCOMPARE(turtle.position.x, 0.0);
    }

    void queriesBetweenTurtles()
    {
        TurtleState a;
        TurtleState b;
        b.position = {-0.0, 5};
        QCOMPARE(a.headingTowards(b), 0.0);
        // b at (-0.0, 5) would give atan2(-0.0, 5) = -0.0. headingTowards must return +0.0.
        QVERIFY(!std::signbit(a.headingTowards(b))); // -0.0 would print as "-0.0"
        b.position = {-3, -4};
        QCOMPARE(a.distanceTo(b), 5.0);
        // From the origin to (-3, -4) the distance is 5 and the heading is atan2(-3, -4) = -143.13
        // degrees, normalised to 216.87, which is 180 + 36.87.
        QVERIFY(near(a.headingTowards(b), 180 + 36.86989764584402));
        b.position = {20, 0};
        // Touching means a distance of at most 20: exactly 20 counts, 20.000001 does not.
        QVERIFY(a.isTouching(b));
        b.position = {20.000001, 0};
        QVERIFY(!a.isTouching(b));
    }
};

QTEST_GUILESS_MAIN(TestTurtleMotion)
#include "test_turtle_motion.moc"
