/*
 * Runs short turtle and patch-grid programs through the interpreter and checks the world state
 * each one leaves behind. The World helper holds the interpreter options, counts every
 * onTurtleChanged callback, runs one program to its end on a fresh MiniPython and turns any
 * failure into one message string, prefixed with "unexpected: " when the failure is flagged that
 * way. Data-driven slots pair a _data table of program lines and expected results with a body that
 * builds a new World for each row, so no state carries from one row to the next. Other slots set
 * stepDelay, call cancel or swap the change callback while a run is going, to test timing and who
 * owns the turtles.
 */
#include "engine/run/mini_python.h"
#include "engine/world/patch_grid.h"
#include "engine/run/run_failure.h"
#include "engine/world/turtle_state.h"
#include "support/program_from_lines.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace zemarill;
using zemarill::testing::program;
using Mode = TurtleWorldEdgeMode;

// Registers the edge-mode enum with Qt's meta-type system so that QTest data columns can hold it.
Q_DECLARE_METATYPE(TurtleWorldEdgeMode)

namespace {

// The turtles and grids are read after run() has destroyed its interpreter, so they live behind
// the option pointers, outside the interpreter.
struct World {
    MiniPython::Options options;
    QString error;
    bool cancelled = false;
    // Counts each call of onTurtleChanged; a test that replaces the callback stops this count.
    int turtleChanges = 0;

    World()
    {
        // Captures this, so a copied or moved World would keep counting into the object it came
        // from.
        options.onTurtleChanged = [this] { ++turtleChanges; };
    }

    TurtleList &turtles() { return *options.turtles; }
    PatchGridList &grids() { return *options.patchGrids; }
    // at() checks the index and throws std::out_of_range when fewer than i + 1 turtles exist.
    TurtleState &turtle(std::size_t i = 0) { return *turtles().at(i); }

    // Runs the program to its end and keeps its error message, if any.
    World &run(const QStringList &lines)
    {
        // A fresh interpreter for each run, so only the options carry over between runs on the
        // same World.
        MiniPython interpreter(options);
        // The spy is attached before run() starts, so an early runEnded is still recorded.
        QSignalSpy ended(&interpreter, &MiniPython::runEnded);
        interpreter.run(program(lines));
        // Only a hang may stop it: a million drawing records take a while under the sanitizers.
        if (!ended.wait(600'000))
            qFatal("the program did not end");
        // Cleared first so that a second run on the same World does not keep the previous message.
        error.clear();
        if (const std::optional<RunFailure> failure = describeRunError(interpreter.error()))
            error = (failure->unexpected ? QStringLiteral("unexpected: ") : QString()) + failure->message;
        // Read while the interpreter still exists; it goes out of scope when this method returns.
        cancelled = interpreter.wasCancelled();
        return *this;
    }
};

// Absolute tolerance of 1e-9 absorbs rounding in computed positions and headings, and is far below
// any distance the tests use.
bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-9;
}

} // namespace

class TestTurtleStatements : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the edge mode for each axis, the program, and the expected final x, y,
    // heading, trail segment count and pen state. The expected numbers put the world edges at
    // ±160: a wall stops a move at 160, and a wrap that starts at 0 and goes 200 lands at 200 −
    // 320 = −120.
    void movements_data()
    {
        QTest::addColumn<Mode>("modeX");
        QTest::addColumn<Mode>("modeY");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("heading");
        QTest::addColumn<int>("segments");
        QTest::addColumn<bool>("penDown");

        // Right 90 then forward 100 moves along +x to (100, 0). Left 90 restores heading 0, and
        // backward 30 moves along −y to (100, −30). Both moves draw, which gives two segments.
        QTest::newRow("forward and turns")
            << Mode::free << Mode::free
            << QStringList{"{0} = Turtle() | t", "{0}.right({1}) | t | 90", "{0}.forward({1}) | t | 100",
                           "{0}.left({1}) | t | 90", "{0}.backward({1}) | t | 30"}
            << 100.0 << -30.0 << 0.0 << 2 << true;
        // A full turn must read 0.0, not 360 and not −0.0; the body also checks the sign bit.
        QTest::newRow("left(360) gives 0.0") << Mode::free << Mode::free
                                             << QStringList{"{0} = Turtle() | t", "{0}.left({1}) | t | 360"}
                                             << 0.0 << 0.0 << 0.0 << 0 << true;
        // A negative heading is brought into the positive range: −90 becomes 270.
        QTest::newRow("setheading(-90)") << Mode::free << Mode::free
                                         << QStringList{"{0} = Turtle() | t", "{0}.setheading({1}) | t | -90"}
                                         << 0.0 << 0.0 << 270.0 << 0 << true;
        // The goto to (30, −40) is done pen up and leaves no segment. Only the return to the
        // origin after pendown draws, so there is one segment.
        QTest::newRow("pen up moves without drawing")
            << Mode::free << Mode::free
            << QStringList{"{0} = Turtle() | t", "{0}.penup() | t", "{0}.goto({1}, {2}) | t | 30 | -40",
                           "{0}.pendown() | t", "{0}.goto({1}, {2}) | t | 0 | 0"}
            << 0.0 << 0.0 << 0.0 << 1 << true;
        // Heading 90 runs along +x. A move of 200 passes the edge at 160 by 40 and reappears at
        // −160 + 40 = −120, and the crossing splits the line into two segments.
        QTest::newRow("wrap on x") << Mode::wrap << Mode::free
                                   << QStringList{"{0} = Turtle() | t", "{0}.right({1}) | t | 90",
                                                  "{0}.forward({1}) | t | 200"}
                                   << -120.0 << 0.0 << 90.0 << 2 << true;
        QTest::newRow("wrap on y") << Mode::free << Mode::wrap
                                   << QStringList{"{0} = Turtle() | t", "{0}.forward({1}) | t | 200"}
                                   << 0.0 << -120.0 << 0.0 << 2 << true;
        // From x = 150 facing +x, 20 units reach the edge after 10 and come back 10 to 150, and
        // the heading flips from 90 to 270. The goto is done pen up, so both segments come from
        // the bounce.
        QTest::newRow("bounce on x") << Mode::bounce << Mode::free
                                     << QStringList{"{0} = Turtle() | t", "{0}.penup() | t",
                                                    "{0}.goto({1}, {2}) | t | 150 | 0", "{0}.pendown() | t",
                                                    "{0}.right({1}) | t | 90", "{0}.forward({1}) | t | 20"}
                                     << 150.0 << 0.0 << 270.0 << 2 << true;
        // Forward 170 from the origin reaches y = 160 after 160 units and returns 10 to 150, which
        // turns heading 0 into 180.
        QTest::newRow("bounce on y") << Mode::free << Mode::bounce
                                     << QStringList{"{0} = Turtle() | t", "{0}.forward({1}) | t | 170"}
                                     << 0.0 << 150.0 << 180.0 << 2 << true;
        // The first forward stops at 160, and the second cannot go any further.
        QTest::newRow("wall on x holds") << Mode::wall << Mode::free
                                         << QStringList{"{0} = Turtle() | t", "{0}.right({1}) | t | 90",
                                                        "{0}.forward({1}) | t | 170", "{0}.forward({1}) | t | 20"}
                                         << 160.0 << 0.0 << 90.0 << 2 << true;
        // Backward 500 from the origin stops at y = −160 in a single segment.
        QTest::newRow("wall on y") << Mode::free << Mode::wall
                                   << QStringList{"{0} = Turtle() | t", "{0}.backward({1}) | t | 500"}
                                   << 0.0 << -160.0 << 0.0 << 1 << true;
        // Starting exactly on x = 160 and moving +x must still wrap. The goto draws one segment,
        // and the 10-unit move adds two more, ending at −160 + 10 = −150.
        QTest::newRow("wrap from exactly the edge")
            << Mode::wrap << Mode::wrap
            << QStringList{"{0} = Turtle() | t", "{0}.goto({1}, {2}) | t | 160 | 0", "{0}.right({1}) | t | 90",
                           "{0}.forward({1}) | t | 10"}
            << -150.0 << 0.0 << 90.0 << 3 << true;
        // With free edges there is no limit on either axis.
        QTest::newRow("free leaves the square") << Mode::free << Mode::free
                                                << QStringList{"{0} = Turtle() | t", "{0}.forward({1}) | t | 1000"}
                                                << 0.0 << 1000.0 << 0.0 << 1 << true;
        // The circle is drawn as 36 straight legs and ends back at the origin with heading 0.
        QTest::newRow("circle closes in 36 legs")
            << Mode::free << Mode::free << QStringList{"{0} = Turtle() | t", "{0}.circle({1}) | t | 50"} << 0.0 << 0.0
            << 0.0 << 36 << true;
        // The method name is one of the substituted values here. Right 90, then forward 10 to x =
        // 10, then penup, then backward 4 to x = 6 with the pen up, so only the forward draws.
        QTest::newRow("methods by name")
            << Mode::free << Mode::free
            << QStringList{"{0} = Turtle() | t", "{0}.{1}({2}) | t | right | 90", "{0}.{1}({2}) | t | forward | 10",
                           "{0}.{1}() | t | penup", "{0}.{1}({2}) | t | backward | 4"}
            << 6.0 << 0.0 << 90.0 << 1 << false;
    }

    void movements()
    {
        QFETCH(Mode, modeX);
        QFETCH(Mode, modeY);
        QFETCH(QStringList, lines);
        World world;
        world.options.worldEdgeModeX = modeX;
        world.options.worldEdgeModeY = modeY;
        // An empty error string means the run ended without a failure; positions are only worth
        // checking after that.
        QCOMPARE(world.run(lines).error, QString());
        const TurtleState &t = world.turtle();
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, heading);
        QFETCH(int, segments);
        QFETCH(bool, penDown);
        // The failure message prints the actual position, so a failing row shows where the turtle
        // ended.
        QVERIFY2(near(t.position.x, x) && near(t.position.y, y),
                 qPrintable(QStringLiteral("(%1, %2)").arg(t.position.x).arg(t.position.y)));
        QVERIFY2(near(t.heading, heading), qPrintable(QString::number(t.heading, 'g', 17)));
        // near() treats −0.0 and 0.0 as equal, so the sign bit is checked on its own.
        QVERIFY(!std::signbit(t.heading));
        // The trail holds one entry per drawn segment.
        QCOMPARE(int(t.trail.size()), segments);
        QCOMPARE(t.penDown, penDown);
    }

    // print of a heading must show 0.0 in three cases: after a full turn, after setheading(−0.0),
    // and for towards() a point straight above at x = −0.0.
    void headingsPrintWithoutNegativeZero()
    {
        World world;
        QString output;
        world.options.onOutput = [&output](const QString &text) { output += text; };
        // The onOutput callback joins the text of the three print lines, one per line.
        world.run({"{0} = Turtle() | t", "{0}.left({1}) | t | 360", "print({0}) | t.heading()",
                   "{0}.setheading({1}) | t | -0.0", "print({0}) | t.heading()", "{0} = Turtle() | u",
                   "{0}.goto({1}, {2}) | u | -0.0 | 5", "print({0}) | t.towards(u)"});
        QCOMPARE(world.error, QString());
        QCOMPARE(output, QStringLiteral("0.0\n0.0\n0.0\n"));
    }

    // One run uses each drawing statement once, then checks what each one recorded on the turtle.
    void drawingStatements()
    {
        World world;
        world.run({"{0} = Turtle() | t", "{0}.color({1}) | t | 'red'", "{0}.pensize({1}) | t | 2.5",
                   "{0}.forward({1}) | t | 10", "{0}.fillcolor({1}) | t | (1, 2, 3)", "{0}.dot({1}) | t | 0",
                   "{0}.write({1}) | t | [1, 'a']", "{0}.stamp() | t", "{0}.shape({1}) | t | 'Wolf'",
                   "{0}.hideturtle() | t", "{0}.fadetrail({1}) | t | 1"});
        QCOMPARE(world.error, QString());
        const TurtleState &t = world.turtle();
        QCOMPARE(t.trail.at(0).colorHex, 0xFFE53935u);
        QCOMPARE(t.trail.at(0).width, 2.5);
        // The fill colour is optional and is set here from an (r, g, b) tuple.
        QCOMPARE(*t.fillColorHex, 0xFF010203u);
        // The dot takes the pen colour that color() set earlier.
        QCOMPARE(t.dots.at(0).colorHex, 0xFFE53935u);
        QCOMPARE(t.writings.at(0).text, QStringLiteral("[1, 'a']"));
        QCOMPARE(t.stamps.size(), std::size_t(1));
        // The shape name is stored in lower case: 'Wolf' is kept as "wolf".
        QCOMPARE(*t.shape, QStringLiteral("wolf"));
        QVERIFY(!t.visible);
        // fadeLimit is optional; fadetrail(1) sets it to 1.
        QCOMPARE(*t.fadeLimit, std::int64_t(1));
    }

    // Five forwards draw five segments, and the fadetrail(2) that follows trims the trail to the
    // last two.
    void fadetrailKeepsTheLastSegments()
    {
        World world;
        world.run({"{0} = Turtle() | t", "for {0} in range({1}): | i | 5", "  {0}.forward({1}) | t | 10",
                   "  {0}.left({1}) | t | 72", "{0}.fadetrail({1}) | t | 2"});
        QCOMPARE(world.error, QString());
        QCOMPARE(world.turtle().trail.size(), std::size_t(2));
    }

    // Each program opens a fill block and draws inside it. The rows check that a block left by
    // reaching its end, by break, by return or by an exception still closes the fill.
    void fills_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("fills");
        QTest::addColumn<QString>("error");
        const QString square = QStringLiteral("  {0}.forward({1}) | t | 10");
        const QString turn = QStringLiteral("  {0}.left({1}) | t | 90");
        // The block records the start point plus one point per forward, three points in all, which
        // is enough for one filled triangle.
        QTest::newRow("a triangle") << QStringList{"{0} = Turtle() | t", "{0}.fill(): | t", square, turn, square}
                                    << 1 << "";
        // Only two points are recorded, so the fill is dropped without raising an error.
        QTest::newRow("too few points") << QStringList{"{0} = Turtle() | t", "{0}.fill(): | t", square} << 0 << "";
        QTest::newRow("break inside a loop")
            << QStringList{"{0} = Turtle() | t", "while {0}: | True", "  {0}.fill(): | t", "    {0}.forward({1}) | t | 10",
                           "    {0}.left({1}) | t | 90", "    {0}.forward({1}) | t | 10", "    break"}
            << 1 << "";
        QTest::newRow("return from a function")
            << QStringList{"{0} = Turtle() | t", "def {0}({1}): | f", "  {0}.fill(): | t",
                           "    {0}.forward({1}) | t | 10", "    {0}.left({1}) | t | 90",
                           "    {0}.forward({1}) | t | 10", "    return {0} | 1", "{0} = {1} | x | f()"}
            << 1 << "";
        // The division by zero leaves the block through the exception after the triangle's three
        // points are in, and the forward after the except must not be added to the fill.
        QTest::newRow("an error caught outside")
            << QStringList{"{0} = Turtle() | t", "try:", "  {0}.fill(): | t", "    {0}.forward({1}) | t | 10",
                           "    {0}.left({1}) | t | 90", "    {0}.forward({1}) | t | 10", "    {0} = {1} | x | 1 / 0",
                           "except {0}: | e", "{0}.forward({1}) | t | 10"}
            << 1 << "";
    }

    void fills()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, fills);
        QFETCH(QString, error);
        World world;
        QCOMPARE(world.run(lines).error, error);
        const TurtleState &t = world.turtle();
        QCOMPARE(int(t.fills.size()), fills);
        QVERIFY(!t.filling && !t.fillPoints); // later moves are not recorded into a fill
        // With no fillcolor() call, the fill takes the pen colour.
        if (fills > 0)
            QCOMPARE(t.fills[0].colorHex, t.colorHex);
    }

    // Each row is a program that fails; the expected text is the whole message, type prefix
    // included.
    void errors_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("error");
        const QString turtle = QStringLiteral("{0} = Turtle() | t");
        QTest::newRow("not a turtle")
            << QStringList{"{0} = {1} | t | 5", "{0}.forward({1}) | t | 10"}
            << "AttributeError: \"t\" es un número, no es una tortuga (usa \"t = Turtle()\" primero).";
        QTest::newRow("forward needs a number")
            << QStringList{turtle, "{0}.forward({1}) | t | 'x'"} << "TypeError: .forward(...) necesita un número, no texto.";
        QTest::newRow("goto names itself") << QStringList{turtle, "{0}.goto({1}, {2}) | t | 1 | 'y'"}
                                           << "TypeError: .goto(...) necesita un número, no texto.";
        QTest::newRow("pensize 0") << QStringList{turtle, "{0}.pensize({1}) | t | 0"}
                                   << "ValueError: .pensize(...) necesita un número mayor que 0.";
        // The name after the bad argument is never defined, yet the pensize error is what gets
        // reported, so the argument is checked before the turtle is looked up.
        QTest::newRow("pensize is read before the turtle")
            << QStringList{"{0}.pensize({1}) | nadie | -1"} << "ValueError: .pensize(...) necesita un número mayor que 0.";
        // 2.0 is a float and is rejected even though its value is a whole number.
        QTest::newRow("fadetrail 2.0") << QStringList{turtle, "{0}.fadetrail({1}) | t | 2.0"}
                                       << "TypeError: .fadetrail(...) necesita un número entero.";
        QTest::newRow("fadetrail 0") << QStringList{turtle, "{0}.fadetrail({1}) | t | 0"}
                                     << "ValueError: .fadetrail(...) necesita un número mayor que 0.";
        QTest::newRow("bounce off a number") << QStringList{turtle, "{0}.bounce({1}) | t | 3"}
                                             << "TypeError: .bounce(...) necesita otra tortuga como argumento.";
        QTest::newRow("unknown method") << QStringList{turtle, "{0}.{1}({2}) | t | jump | 3"}
                                        << "AttributeError: método desconocido \".jump()\".";
        // A method that takes no argument, when called with one, is reported as unknown rather
        // than as a wrong argument count.
        QTest::newRow("penup with an argument") << QStringList{turtle, "{0}.{1}({2}) | t | penup | 3"}
                                                << "AttributeError: método desconocido \".penup()\".";
        // A statement method used inside an expression fails with a hint that lists the methods
        // allowed there.
        QTest::newRow("statement methods reach callMethod")
            << QStringList{turtle, "{0} = {1} | x | t.forward(10)"}
            << "AttributeError: una tortuga no tiene .forward() como expresión (¿quisiste decir xcor, ycor, heading, distance, towards, touching, nearest o patch? — forward/backward/right/left/penup/pendown/color/pensize/goto/setheading/stamp/clearstamps/circle/dot/write/fill son bloques sueltos en su propia línea, no expresiones).";
        QTest::newRow("colour") << QStringList{turtle, "{0}.color({1}) | t | 'lila'"}
                                << "ValueError: color(...) no reconoce \"lila\" — usa un nombre como \"red\"/\"blue\"/"
                                   "\"green\", un texto \"#RRGGBB\", o una tupla (r, g, b).";
    }

    // Only the message is compared; the state of the world after the failure is not checked.
    void errors()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, error);
        World world;
        QCOMPARE(world.run(lines).error, error);
    }

    // Turtle a faces +x toward b at (10, 0) and bounces back to heading 270. b bouncing off itself
    // shares its own point and keeps heading 0.
    void bounceOffAnotherTurtle()
    {
        World world;
        world.run({"{0} = Turtle() | a", "{0} = Turtle() | b", "{0}.right({1}) | a | 90", "{0}.penup() | b",
                   "{0}.goto({1}, {2}) | b | 10 | 0", "{0}.bounce({1}) | a | b", "{0}.bounce({1}) | b | b"});
        QCOMPARE(world.error, QString());
        QVERIFY(near(world.turtle(0).heading, 270));
        QCOMPARE(world.turtle(1).heading, 0.0); // the same point: unchanged
    }

    // The limit stops the loop at its fourth Turtle() call: three turtles exist and the run fails.
    void turtleLimit()
    {
        World world;
        world.options.maxTurtles = 3;
        world.run({"for {0} in range({1}): | i | 10", "  {0} = Turtle() | t"});
        QCOMPARE(world.error, QStringLiteral("RuntimeError: ya hay 3 tortugas creadas con Turtle() (el máximo) — "
                                             "evita crear tortugas nuevas dentro de un ciclo sin límite."));
        QCOMPARE(world.turtles().size(), std::size_t(3));
    }

    // The loop never ends by itself; the cap of one million drawing records stops it, and exactly
    // that many dots stay recorded.
    void drawingRecordsAreBounded()
    {
        World world;
        world.run({"{0} = Turtle() | t", "while {0}: | True", "  {0}.dot({1}) | t | 1"});
        QVERIFY(world.error.startsWith(QStringLiteral("RuntimeError: ya hay 1000000 trazos")));
        QCOMPARE(world.turtle().dots.size(), std::size_t(1'000'000));
    }

    // With a 30-second pause after each step, cancel() must wake the pause instead of waiting it
    // out.
    void stepDelayIsWokenByCancel()
    {
        World world;
        world.options.stepDelay = std::chrono::seconds(30);
        MiniPython interpreter(world.options);
        QSignalSpy ended(&interpreter, &MiniPython::runEnded);
        // Cleared after the interpreter is built; this test polls the trail size instead of
        // counting changes.
        world.options.onTurtleChanged = {};
        interpreter.run(program({"{0} = Turtle() | t", "{0}.circle({1}) | t | 20", "print({0}) | 1"}));
        // Polls until the turtle exists and has its first circle leg.
        QTRY_COMPARE(world.turtles().size() == 1 && world.turtle().trail.size() == 1, true);
        interpreter.cancel();
        QVERIFY(ended.wait(5000)); // far less than the 30 s delay
        QVERIFY(interpreter.wasCancelled());
        // No leg is added after the cancel.
        QCOMPARE(world.turtle().trail.size(), std::size_t(1));
    }

    // The change callback empties the turtle list after the first circle leg, while the
    // interpreter is still inside circle().
    void theOwnerMayEmptyTheWorldDuringAStatement()
    {
        World world;
        std::shared_ptr<TurtleState> kept;
        world.options.stepDelay = std::chrono::milliseconds(1);
        // Runs on every change. Once the list is empty the first test fails, so it acts only once.
        world.options.onTurtleChanged = [&] {
            if (!world.turtles().empty() && world.turtle().trail.size() == 1) {
                kept = world.turtles().front();
                world.turtles().clear(); // as the workspace does before a new run
            }
        };
        world.run({"{0} = Turtle() | t", "{0}.circle({1}) | t | 20", "{0}.forward({1}) | t | 5"});
        QCOMPARE(world.error, QString());
        QVERIFY(world.turtles().empty());
        // The kept turtle still receives all 36 circle legs and the 5-unit forward, 37 segments,
        // even though it is no longer in the list.
        QCOMPARE(kept->trail.size(), std::size_t(37));
    }

    // Builds a 3 × 3 grid with the default mode and a 1 × 2 'WALL' grid. It then seals (0, 0),
    // puts 8 on (1, 1), spreads it with rate 1 and sets a legend.
    void patchStatements()
    {
        World world;
        world.run({"{0} = Patches({1}, {2}) | g | 3 | 3", "{0} = Patches({1}, {2}, {3}) | h | 1 | 2 | 'WALL'",
                   "{0}.setvalue({1}, {2}, {3}) | g | 1 | 1 | 8", "{0}.setsealed({1}, {2}, {3}) | g | 0 | 0 | True",
                   "{0}.setattr({1}, {2}, {3}, {4}) | g | 2 | 2 | 'comida' | [1]",
                   "{0}.diffusevalue({1}) | g | 1", "{0}.{1}({2}) | h | diffuse | 0.5",
                   "{0}.legend({1}, {2}, {3}) | g | 'calor' | 0 | 1"});
        QCOMPARE(world.error, QString());
        QCOMPARE(world.grids().size(), std::size_t(2));
        const PatchGrid &g = *world.grids()[0];
        // A grid created without a mode argument wraps.
        QCOMPARE(g.edgeMode, PatchEdgeMode::wrap);
        // The mode name is accepted in capitals: 'WALL' gives wall.
        QCOMPARE(world.grids()[1]->edgeMode, PatchEdgeMode::wall);
        QVERIFY(g.isSealed(0, 0));
        // A sealed cell receives nothing from diffusion.
        QCOMPARE(g.value(0, 0), 0.0);
        // A rate of 1 passes the whole value of the cell on to its neighbours.
        QCOMPARE(g.value(1, 1), 0.0);
        QCOMPARE(g.value(2, 2), 8.0 / 7); // its 7 unsealed neighbours hold the 8 of (1, 1)
        QVERIFY(g.hasAttr(2, 2, QStringLiteral("comida")));
        QCOMPARE(g.legend->label, QStringLiteral("calor"));
        QCOMPARE(g.legend->max, 1.0);
        QCOMPARE(g.legend->min, 0.0);
    }

    // Each row pairs a failing grid program with its exact message; a 2 × 3 grid serves the rows
    // that need an existing one.
    void patchErrors_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("error");
        const QString grid = QStringLiteral("{0} = Patches({1}, {2}) | g | 2 | 3");
        QTest::newRow("not a grid") << QStringList{"{0} = {1} | g | [1]", "{0}.diffuse({1}) | g | 0.5"}
                                    << "AttributeError: \"g\" es una lista, no es una cuadrícula de parches (usa "
                                       "\"g = Patches(...)\" primero).";
        QTest::newRow("float size") << QStringList{"{0} = Patches({1}, {2}) | g | 2.0 | 3"}
                                    << "TypeError: Patches(filas, columnas) necesita dos números enteros.";
        QTest::newRow("zero size") << QStringList{"{0} = Patches({1}, {2}) | g | 0 | 3"}
                                   << "ValueError: Patches(filas, columnas) necesita números mayores que 0.";
        QTest::newRow("unknown mode") << QStringList{"{0} = Patches({1}, {2}, {3}) | g | 2 | 3 | 'bounce'"}
                                      << "ValueError: Patches(filas, columnas, modo) no reconoce \"bounce\" — usa "
                                         "\"wrap\" o \"wall\".";
        // The 2500-cell cap counts all grids together: 50 × 50 fills it, so even a 1 × 1 grid
        // after that is refused.
        QTest::newRow("beyond the cell limit")
            << QStringList{"{0} = Patches({1}, {2}) | a | 50 | 50", "{0} = Patches({1}, {2}) | b | 1 | 1"}
            << "RuntimeError: esta cuadrícula (1 x 1) pasaría el máximo de 2500 celdas de parches en total — usa "
               "una cuadrícula más chica.";
        // 2^32 × 2^32 = 2^64 does not fit in 64 bits. The check still refuses it, and the message
        // keeps both sides as written.
        QTest::newRow("sides whose product overflows")
            << QStringList{"{0} = Patches({1}, {2}) | a | 4294967296 | 4294967296"}
            << "RuntimeError: esta cuadrícula (4294967296 x 4294967296) pasaría el máximo de 2500 celdas de parches "
               "en total — usa una cuadrícula más chica.";
        QTest::newRow("diffuse above 1") << QStringList{grid, "{0}.diffuse({1}) | g | 1.5"}
                                         << "ValueError: .diffuse(...) necesita un número entre 0 y 1.";
        // NaN fails the 0-to-1 check like any out-of-range value.
        QTest::newRow("diffusevalue NaN") << QStringList{grid, "{0}.diffusevalue({1}) | g | float('NaN')"}
                                          << "ValueError: .diffusevalue(...) necesita un número entre 0 y 1.";
        QTest::newRow("diffuse NaN by name") << QStringList{grid, "{0}.{1}({2}) | g | diffuse | float('NaN')"}
                                             << "ValueError: .diffuse(...) necesita un número entre 0 y 1.";
        // Rows count from 0, so row 2 lies outside a grid with 2 rows.
        QTest::newRow("setvalue outside") << QStringList{grid, "{0}.setvalue({1}, {2}, {3}) | g | 2 | 0 | 1"}
                                          << "IndexError: (2, 0) está fuera de rango en .setvalue(...) (la cuadrícula "
                                             "es de 2x3).";
        // 1.0 is rejected as a row index even though its value is whole.
        QTest::newRow("setvalue with a float row") << QStringList{grid, "{0}.setvalue({1}, {2}, {3}) | g | 1.0 | 0 | 1"}
                                                   << "TypeError: .setvalue(fila, columna, valor) necesita fila y "
                                                      "columna enteras.";
        QTest::newRow("setattr with a number key")
            << QStringList{grid, "{0}.setattr({1}, {2}, {3}, {4}) | g | 0 | 0 | 1 | 2"}
            << "TypeError: .setattr(...) necesita un texto como clave.";
        QTest::newRow("setattr outside") << QStringList{grid, "{0}.setattr({1}, {2}, {3}, {4}) | g | 0 | -1 | 'k' | 2"}
                                         << "IndexError: (0, -1) está fuera de rango en .setattr(...) (la cuadrícula "
                                            "es de 2x3).";
        QTest::newRow("setsealed with 1") << QStringList{grid, "{0}.setsealed({1}, {2}, {3}) | g | 0 | 0 | 1"}
                                          << "TypeError: .setsealed(...) necesita True o False como tercer argumento.";
        QTest::newRow("legend min equal to max") << QStringList{grid, "{0}.legend({1}, {2}, {3}) | g | 'x' | 10 | 10"}
                                                 << "ValueError: .legend(...) necesita máximo mayor que mínimo.";
    }

    void patchErrors()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, error);
        World world;
        QCOMPARE(world.run(lines).error, error);
    }

    // Counts change reports for one program; the total shows which statements report a change.
    void changesAreReported()
    {
        World world;
        world.run({"{0} = Turtle() | t", "{0}.penup() | t", "{0}.forward({1}) | t | 1", "{0}.circle({1}) | t | 1",
                   "{0} = Patches({1}, {2}) | g | 1 | 1", "{0}.setsealed({1}, {2}, {3}) | g | 0 | 0 | True"});
        QCOMPARE(world.error, QString());
        QCOMPARE(world.turtleChanges, 1 + 1 + 36 + 1); // creation, forward, each leg, the grid
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestTurtleStatements)
#include "test_turtle_statements.moc"
