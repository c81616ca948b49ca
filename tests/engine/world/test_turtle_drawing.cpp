/*
 * Checks what TurtleState records while drawing: trail segments, fills, stamps, dots and writings.
 * It also checks the DrawingBudget, which counts those records against a limit and can be shared
 * between turtles. Clearing stamps, trimming with fadeTrail, dropping a short fill and destroying
 * a turtle all give counts back. A step that would go over the limit throws PyRuntimeError and
 * does not take effect. The last test covers the separate limit on the number of turtles.
 */
#include "engine/base/py_runtime_error.h"
#include "engine/world/turtle_state.h"

#include <QtTest>

#include <memory>

using namespace zemarill;
using Mode = TurtleWorldEdgeMode;

namespace {

// Moves along the sides of a square of side 10 from the origin, heading up first.
void square(TurtleState &turtle, int sides)
{
    // Heading 0 moves up and turn(90) turns clockwise. From the origin the corners come out as (0,
    // 10), (10, 10), (10, 0) and back to (0, 0), and a fifth side repeats the first.
    for (int i = 0; i < sides; ++i) {
        turtle.moveEdged(Mode::free, Mode::free, 10);
        turtle.turn(90);
    }
}

// Returns the PyRuntimeError message, or an empty string when the step does not throw. Exceptions
// of other types propagate to the test.
QString failureOf(const std::function<void()> &step)
{
    try {
        step();
    } catch (const PyRuntimeError &e) {
        return e.message();
    }
    return {};
}

} // namespace

class TestTurtleDrawing : public QObject {
    Q_OBJECT

private slots:
    void newTurtleStartsAtTheOrigin()
    {
        const TurtleState turtle;
        QCOMPARE(turtle.position.x, 0.0);
        QCOMPARE(turtle.position.y, 0.0);
        QCOMPARE(turtle.heading, 0.0);
        QVERIFY(turtle.penDown && turtle.visible && !turtle.filling && !turtle.fillPoints);
        QCOMPARE(turtle.colorHex, 0xFF1B5E20u);
        QCOMPARE(turtle.penWidth, 1.0);
        QVERIFY(!turtle.fillColorHex && !turtle.fadeLimit && !turtle.shape);
        // Each turtle draws a variant number, which only has to fall in 0 to 2^30 - 1.
        QVERIFY(turtle.variant >= 0 && turtle.variant < (std::int64_t(1) << 30));
    }

    // Each segment keeps the colour and width in force when it was drawn. The pen-up move adds no
    // segment but still advances 10, so the second segment starts at y = 20.
    void segmentsKeepThePenOfTheirTime()
    {
        TurtleState turtle;
        turtle.colorHex = 0xFFE53935;
        turtle.penWidth = 3;
        turtle.moveEdged(Mode::free, Mode::free, 10);
        turtle.penDown = false;
        turtle.moveEdged(Mode::free, Mode::free, 10);
        turtle.penDown = true;
        turtle.colorHex = 0xFF1E5FA8;
        turtle.penWidth = 1;
        turtle.moveEdged(Mode::wall, Mode::wall, 10);
        QCOMPARE(turtle.trail.size(), std::size_t(2));
        QCOMPARE(turtle.trail[0].colorHex, 0xFFE53935u);
        QCOMPARE(turtle.trail[0].width, 3.0);
        QCOMPARE(turtle.trail[1].from.y, 20.0);
        QCOMPARE(turtle.trail[1].colorHex, 0xFF1E5FA8u);
    }

    void fillRecordsEveryPoint()
    {
        TurtleState turtle;
        turtle.beginFill();
        square(turtle, 3);
        QVERIFY(turtle.filling);
        // The fill holds the start point plus the end of each side, so three sides give four
        // points.
        QCOMPARE(turtle.fillPoints->size(), std::size_t(4));
        turtle.endFill();
        QVERIFY(!turtle.filling && !turtle.fillPoints);
        QCOMPARE(turtle.fills.size(), std::size_t(1));
        QCOMPARE(turtle.fills[0].points.size(), std::size_t(4));
        // With no fill colour set, the fill takes the pen colour in force at endFill.
        QCOMPARE(turtle.fills[0].colorHex, turtle.colorHex); // no fill colour: the pen's

        turtle.fillColorHex = 0xFFFDD835;
        turtle.beginFill();
        square(turtle, 2);
        turtle.endFill();
        QCOMPARE(turtle.fills.size(), std::size_t(2));
        QCOMPARE(turtle.fills[1].colorHex, 0xFFFDD835u);
    }

    // A start point and one end point cannot enclose an area, so endFill drops the fill and
    // returns both points to the budget.
    void fillOfFewerThanThreePointsIsDropped()
    {
        TurtleState turtle;
        turtle.beginFill();
        turtle.moveEdged(Mode::free, Mode::free, 10);
        turtle.endFill();
        QVERIFY(turtle.fills.empty());
        QCOMPARE(turtle.budget().held(), std::int64_t(1)); // only the segment stays counted
    }

    // Heading 90 from the origin for 200: the turtle meets the edge at 160, reappears at -160 and
    // goes 40 more to -120. Both edge points enter the fill, so it does not cut across the world.
    void wrapRecordsTheReentryPointInAFill()
    {
        TurtleState turtle;
        turtle.heading = 90;
        turtle.beginFill();
        turtle.moveEdged(Mode::wrap, Mode::free, 200);
        turtle.endFill();
        QCOMPARE(turtle.fills.size(), std::size_t(1));
        const auto &points = turtle.fills[0].points;
        QCOMPARE(points.size(), std::size_t(4)); // start, edge, opposite edge, end
        QCOMPARE(points[1].x, 160.0);
        QCOMPARE(points[2].x, -160.0);
    }

    void stampsDotsAndWritings()
    {
        TurtleState turtle;
        turtle.position = {5, 6};
        turtle.heading = 30;
        turtle.stamp();
        turtle.stamp();
        turtle.dot(-4);
        turtle.colorHex = 0xFF43A047;
        turtle.write(QStringLiteral("hola"));
        QCOMPARE(turtle.stamps.size(), std::size_t(2));
        QCOMPARE(turtle.stamps[0].heading, 30.0);
        QCOMPARE(turtle.dots[0].size, -4.0); // any number is accepted
        // A dot takes the pen colour at the moment it is made, so the colour set afterwards
        // applies only to the writing.
        QCOMPARE(turtle.dots[0].colorHex, 0xFF1B5E20u);
        QCOMPARE(turtle.writings[0].text, QStringLiteral("hola"));
        QCOMPARE(turtle.writings[0].colorHex, 0xFF43A047u);
        QCOMPARE(turtle.writings[0].position.y, 6.0);
        turtle.clearStamps();
        QVERIFY(turtle.stamps.empty());
        // Clearing the two stamps returns them to the budget, leaving the dot and the writing
        // counted.
        QCOMPARE(turtle.budget().held(), std::int64_t(2));
    }

    void fadeTrailKeepsTheNewest()
    {
        TurtleState turtle;
        square(turtle, 5);
        // Five square sides leave five segments. Keeping the newest two drops three, which
        // trimmedSegments counts, and the kept ones start at (10, 0) and (0, 0).
        turtle.fadeTrail(2);
        QCOMPARE(turtle.trail.size(), std::size_t(2));
        QCOMPARE(turtle.trail[0].from.x, 10.0); // segments 4 and 5 of the square walk
        QCOMPARE(turtle.trail[0].from.y, 0.0);
        QCOMPARE(turtle.trimmedSegments, std::uint64_t(3));
        square(turtle, 1);
        QCOMPARE(turtle.trail.size(), std::size_t(2));
        QCOMPARE(turtle.trail[1].to.y, 10.0);
        // The fade limit stays in force, so the next segment pushes out the oldest and raises the
        // trimmed count to 4 while the budget stays at 2.
        QCOMPARE(turtle.trimmedSegments, std::uint64_t(4));
        QCOMPARE(turtle.budget().held(), std::int64_t(2));
    }

    void recordsAreBoundedAcrossTheRun()
    {
        // A budget of 4 shared by two turtles: a's stamp and dot and b's segment and writing fill
        // it exactly.
        const auto budget = std::make_shared<DrawingBudget>(4);
        TurtleState a;
        a.shareBudget(budget);
        auto b = std::make_unique<TurtleState>();
        b->shareBudget(budget);
        a.stamp();
        a.dot(1);
        b->moveEdged(Mode::free, Mode::free, 10);
        b->write(QStringLiteral("x"));
        QCOMPARE(budget->held(), std::int64_t(4));

        const QString message = QStringLiteral("RuntimeError: ya hay 4 trazos dibujados por las tortugas (el máximo) "
                                               "— usa .fadetrail(...) o evita dibujar dentro de un ciclo sin límite.");
        QCOMPARE(failureOf([&] { a.stamp(); }), message);
        QCOMPARE(failureOf([&] { a.moveEdged(Mode::wrap, Mode::free, 10); }), message);
        // The wrap move would have drawn a segment, so it is refused as a whole and the turtle
        // stays at the origin.
        QCOMPARE(a.position.y, 0.0); // a move that cannot draw does not happen
        QCOMPARE(failureOf([&] { a.beginFill(); }), message);
        // beginFill is refused because it would record a start point.
        QVERIFY(!a.filling);
        a.penDown = false;
        a.moveEdged(Mode::free, Mode::free, 10); // pen up draws nothing, so it may move
        QCOMPARE(a.position.y, 10.0);

        // Given back by clearing, trimming and the turtle's end.
        a.clearStamps();
        b->fadeTrail(1);
        b->moveEdged(Mode::free, Mode::free, 10); // replaces its only segment
        // Clearing a's stamp frees one count, leaving 3. b's new segment replaces the one kept by
        // fadeTrail(1), so the total does not grow.
        QCOMPARE(budget->held(), std::int64_t(3));
        b.reset();
        // Destroying b returns its segment and its writing, leaving only a's dot.
        QCOMPARE(budget->held(), std::int64_t(1));
        a.penDown = true;
        a.beginFill();
        square(a, 1);
        QCOMPARE(budget->held(), std::int64_t(4)); // the dot, two fill points and a segment
        // The next side would add a segment and a fill point, which goes over 4.
        QCOMPARE(failureOf([&] { a.moveEdged(Mode::free, Mode::free, 10); }), message);
    }

    void defaultLimitIsOneMillion()
    {
        TurtleState turtle;
        QCOMPARE(turtle.budget().limit(), std::int64_t(1'000'000));
        turtle.fadeTrail(1);
        // Even when a wrap splits a move into two segments, fadeTrail(1) trims back to one, so
        // held stays at 1.
        for (int i = 0; i < 1000; ++i) // a long animation under fadetrail stays far from the limit
            turtle.moveEdged(Mode::wrap, Mode::wrap, 7);
        QCOMPARE(turtle.budget().held(), std::int64_t(1));
    }

    void turtleLimit()
    {
        // The first argument is the number of turtles already made. 149 of 150 leaves room for one
        // more, while 150 throws.
        checkTurtleLimit(149, 150);
        QCOMPARE(failureOf([] { checkTurtleLimit(150, 150); }),
                 QStringLiteral("RuntimeError: ya hay 150 tortugas creadas con Turtle() (el máximo) — evita crear "
                                "tortugas nuevas dentro de un ciclo sin límite."));
    }
};

QTEST_GUILESS_MAIN(TestTurtleDrawing)
#include "test_turtle_drawing.moc"
