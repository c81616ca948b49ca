/*
 * Runs turtle and patch-grid methods as expressions through callMethod and checks each outcome as
 * text. The two `_data` tables hold deferred operations: `operationColumns` and `addRow` store
 * them, and `checkOperation` runs them and compares the printed result or error message.
 * `turtleAt` and `grid` build fresh receivers, so rows share no state. The other slots call
 * methods directly and check results through `sameObject`, `reprValue` or plain accessors. Some of
 * them first write into the `PatchGrid` behind a `PyPatches` value.
 */
#include "engine/world/patch_grid.h"
#include "engine/world/turtle_state.h"
#include "engine/world/world_values.h"
#include "engine/values/value_methods.h"

#include "support/value_builders.h"

#include <QtTest>

#include <cmath>

using namespace zemarill;
using namespace zemarill::testing;

namespace {

// Captures receiver, name and arguments by value, so the call happens only when the row is run by
// `checkOperation`, not while the table is built.
Operation method(Value receiver, const char *name, std::initializer_list<Value> args)
{
    const ValueList values(args);
    const QString methodName = QString::fromLatin1(name);
    return [=] { return callMethod(receiver, methodName, values); };
}

// Only the position is set; the heading is whatever a fresh `TurtleState` holds, which the heading
// row expects to be 0.0.
Value turtleAt(double x, double y)
{
    auto state = std::make_shared<TurtleState>();
    state->position = {x, y};
    return Value(makeRef<PyTurtle>(std::move(state)));
}

// Grids wrap at their edges unless a row asks for walls.
Value grid(int rows, int cols, PatchEdgeMode mode = PatchEdgeMode::wrap)
{
    return Value(makeRef<PyPatches>(std::make_shared<PatchGrid>(rows, cols, mode)));
}

} // namespace

// The methods of turtles and patch grids inside an expression.
class TestWorldMethods : public QObject {
    Q_OBJECT

private slots:
    void turtleMethods_data()
    {
        operationColumns();
        const Value t = turtleAt(3, 4);
        const Value origin = turtleAt(0, 0);
        addRow("xcor", method(t, "xcor", {}), "=> 3.0");
        addRow("heading", method(t, "heading", {}), "=> 0.0");
        addRow("xcor(1)", method(t, "xcor", {I(1)}), "TypeError: .xcor() no recibe argumentos.");
        // From (3, 4) to the origin: sqrt(3² + 4²) = 5.
        addRow("distance", method(t, "distance", {origin}), "=> 5.0");
        addRow("distance(5)", method(t, "distance", {I(5)}),
               "TypeError: .distance(...) necesita otra tortuga como argumento, ej. \"distance(t2)\".");
        // Headings run clockwise from straight up: a turtle to the left is at 270. The gradient
        // test below gets 90 for a rise to the right.
        addRow("towards straight left", method(origin, "towards", {turtleAt(-1, 0)}), "=> 270.0");
        // A target a hair left of straight up would give a heading just under 360; the row expects
        // it to print as 0.0.
        addRow("towards almost straight above", method(origin, "towards", {turtleAt(-1e-300, 1)}), "=> 0.0");
        // (12, 16) lies exactly 20 away, since sqrt(144 + 256) = 20, so a distance of 20 still
        // counts as touching. At 16.01 the distance passes 20 and the answer is False.
        addRow("touching at 20", method(origin, "touching", {turtleAt(12, 16)}), "=> True");
        addRow("touching beyond 20", method(origin, "touching", {turtleAt(12, 16.01)}), "=> False");
        // The turtle is skipped in its own list, so a list holding only itself leaves no
        // candidate.
        addRow("nearest of itself", method(t, "nearest", {L({t})}),
               "ValueError: .nearest(...) necesita al menos una tortuga en la lista (aparte de sí misma).");
        // Only a list is accepted; a tuple of turtles is a TypeError.
        addRow("nearest of a tuple", method(t, "nearest", {T({origin})}),
               "TypeError: .nearest(...) necesita una lista de tortugas, ej. \".nearest(lobos)\".");
        addRow("nearest with a number", method(t, "nearest", {L({origin, I(1)})}),
               "TypeError: .nearest(...) necesita una lista de tortugas — encontró un número adentro.");
        addRow("patch", method(turtleAt(-160, 159), "patch", {grid(10, 4)}), "=> (9, 0)");
        // Coordinates as far out as 1e300 still give a cell inside the 10x4 grid rather than an
        // error.
        addRow("patch far away", method(turtleAt(1e300, -1e300), "patch", {grid(10, 4)}), "=> (0, 3)");
        addRow("patch of list", method(t, "patch", {L()}), "TypeError: .patch(mundo) necesita una cuadrícula de Patches.");
        // Movement and drawing commands are statements, so calling one as an expression is an
        // AttributeError that lists the methods that are expressions.
        addRow("forward", method(t, "forward", {I(10)}),
               "AttributeError: una tortuga no tiene .forward() como expresión (¿quisiste decir xcor, ycor, heading, "
               "distance, towards, touching, nearest o patch? — forward/backward/right/left/penup/pendown/color/"
               "pensize/goto/setheading/stamp/clearstamps/circle/dot/write/fill son bloques sueltos en su propia "
               "línea, no expresiones).");
    }
    void turtleMethods() { checkOperation(); }

    // Self is skipped even when it is not first. Both a and b are 10 away, and the earlier one in
    // the list, a, is returned.
    void nearestSkipsItselfAndKeepsTheFirstOfTies()
    {
        const Value self = turtleAt(0, 0);
        const Value a = turtleAt(0, 10);
        const Value b = turtleAt(10, 0);
        const Value far = turtleAt(50, 50);
        QVERIFY(callMethod(self, QStringLiteral("nearest"), ValueList{L({far, self, a, b})}).sameObject(a));
        // Another value for the same turtle counts as the turtle itself.
        const Value alias(makeRef<PyTurtle>(asTurtle(self)->state));
        // The alias shares self's state and is skipped too, so `far` is the only candidate left.
        QVERIFY(callMethod(self, QStringLiteral("nearest"), ValueList{L({alias, far})}).sameObject(far));
    }

    void gridMethods_data()
    {
        operationColumns();
        const Value g = grid(3, 3, PatchEdgeMode::wall);
        addRow("value", method(g, "value", {I(0), I(0)}), "=> 0.0");
        // Negative indexes are out of range, not counted from the end.
        addRow("value(-1, 0)", method(g, "value", {I(-1), I(0)}),
               "IndexError: (-1, 0) está fuera de rango en .value(...) (la cuadrícula es de 3x3).");
        addRow("value(0)", method(g, "value", {I(0)}), "TypeError: .value(fila, columna) necesita exactamente 2 números.");
        // A float is rejected even when it holds a whole number.
        addRow("value(0, 1.0)", method(g, "value", {I(0), F(1.0)}),
               "TypeError: .value(fila, columna) necesita dos números enteros.");
        // With walls, corner (0, 0) has only two in-grid 4-neighbours. Both show the default
        // colour (232, 232, 232).
        addRow("neighbors4 of a wall corner", method(g, "neighbors4", {I(0), I(0)}), "=> [(232, 232, 232), (232, 232, 232)]");
        addRow("neighborvalues of a wall corner", method(g, "neighborvalues", {I(0), I(0)}), "=> [0.0, 0.0, 0.0]");
        // On a 1x2 wrapping grid all four 4-neighbours exist, even though they repeat the same two
        // cells.
        addRow("neighborvalues4 wraps", method(grid(1, 2), "neighborvalues4", {I(0), I(0)}), "=> [0.0, 0.0, 0.0, 0.0]");
        addRow("sealed", method(g, "sealed", {I(2), I(2)}), "=> False");
        addRow("gradient flat", method(g, "gradient", {I(1), I(1)}), "=> 0.0");
        addRow("attr before setattr", method(g, "attr", {I(0), I(0), S(u"x")}),
               "KeyError: la celda (0, 0) no tiene el atributo \"x\" todavía — asignalo primero con mundo.setattr(0, "
               "0, \"x\", valor).");
        addRow("attr of two", method(g, "attr", {I(0), I(0)}),
               "TypeError: .attr(fila, columna, clave) necesita exactamente 3 argumentos.");
        addRow("attr float row", method(g, "attr", {F(0), I(0), S(u"x")}),
               "TypeError: .attr(fila, columna, clave) necesita fila y columna enteras.");
        // The range is checked before the key's type: column 3 is out of range, so the number key
        // never gets its own TypeError.
        addRow("attr out of range", method(g, "attr", {I(0), I(3), I(1)}),
               "IndexError: (0, 3) está fuera de rango en .attr(...) (la cuadrícula es de 3x3).");
        addRow("attr number key", method(g, "attr", {I(0), I(0), I(1)}), "TypeError: .attr(...) necesita un texto como clave.");
        // The scale goes from (20, 60, 220) at the minimum, through white at the middle, to (220,
        // 30, 20) at the maximum.
        addRow("heatcolor middle", method(g, "heatcolor", {I(5), I(0), I(10)}), "=> (255, 255, 255)");
        addRow("heatcolor bottom", method(g, "heatcolor", {I(0), I(0), I(10)}), "=> (20, 60, 220)");
        addRow("heatcolor top", method(g, "heatcolor", {F(10), I(0), I(10)}), "=> (220, 30, 20)");
        // When minimum equals maximum, the bottom colour comes back for any value, here 7, with no
        // division by the empty range.
        addRow("heatcolor flat scale", method(g, "heatcolor", {I(7), I(3), I(3)}), "=> (20, 60, 220)");
        // NaN also falls to the bottom colour.
        addRow("heatcolor of NaN", method(g, "heatcolor", {F(std::nan("")), I(0), I(1)}), "=> (20, 60, 220)");
        addRow("heatcolor of two", method(g, "heatcolor", {I(1), I(2)}),
               "TypeError: .heatcolor(valor, mínimo, máximo) necesita exactamente 3 números.");
        addRow("heatcolor of text", method(g, "heatcolor", {I(1), I(2), S(u"3")}),
               "TypeError: .heatcolor(valor, mínimo, máximo) necesita 3 números.");
        addRow("diffuse", method(g, "diffuse", {F(0.5)}),
               "AttributeError: una cuadrícula de parches no tiene .diffuse() como expresión (¿quisiste decir "
               "neighbors, neighbors4, value, neighborvalues, neighborvalues4, attr, sealed, heatcolor o gradient? — "
               "diffuse/setvalue/diffusevalue/setattr/setsealed/legend son bloques sueltos en su propia línea, no "
               "expresiones).");
    }
    void gridMethods() { checkOperation(); }

    void gridMethodsReadTheCells()
    {
        const Value g = grid(3, 3);
        // A reference into the grid shared with g: the writes below are what the methods read.
        PatchGrid &cells = *asPatches(g)->grid;
        cells.setValue(0, 2, 4.0);
        // An ARGB value with full alpha; its RGB part shows up as (1, 2, 3) in `neighbors4`.
        cells.setColor(2, 0, 0xFF010203);
        cells.setAttr(1, 1, QStringLiteral("comida"), I(3));
        cells.setSealed(1, 1, true);
        // Wrap: the 8 neighbours of (0, 0) include the last row and the last column.
        QCOMPARE(reprValue(callMethod(g, QStringLiteral("neighborvalues"), ValueList{I(0), I(0)})),
                 QStringLiteral("[0.0, 0.0, 0.0, 4.0, 0.0, 0.0, 0.0, 0.0]"));
        // (2, 0) is a neighbour of (0, 0) only because row -1 wraps to row 2. Its colour comes
        // second. Likewise 4.0 at (0, 2) above appears fourth, by column -1 wrapping to 2.
        QCOMPARE(reprValue(callMethod(g, QStringLiteral("neighbors4"), ValueList{I(0), I(0)})),
                 QStringLiteral("[(232, 232, 232), (1, 2, 3), (232, 232, 232), (232, 232, 232)]"));
        QCOMPARE(callMethod(g, QStringLiteral("attr"), ValueList{I(1), I(1), S(u"comida")}).asInt(), 3);
        QVERIFY(callMethod(g, QStringLiteral("sealed"), ValueList{I(1), I(1)}).asBool());
        // Values that grow with the column point right.
        cells.setValue(1, 0, 1.0);
        cells.setValue(1, 2, 5.0);
        QCOMPARE(callMethod(g, QStringLiteral("gradient"), ValueList{I(1), I(1)}).asFloat(), 90.0);
    }

    void rowsHaveNoMethods()
    {
        // Indexing the grid gives a row value, which supports no method calls.
        QCOMPARE(outcome(method(index(grid(1, 1), I(0)), "value", {I(0)})),
                 QStringLiteral("AttributeError: una fila de parches no tiene .value()."));
    }
};

QTEST_GUILESS_MAIN(TestWorldMethods)
#include "test_world_methods.moc"
