#include "engine/world/patch_grid.h"
#include "engine/world/turtle_state.h"
#include "engine/values/value_methods.h"

#include "support/value_builders.h"

#include <QtTest>

using namespace zemarill;
using namespace zemarill::testing;

namespace {

Operation method(Value receiver, const char *name, std::initializer_list<Value> args)
{
    const ValueList values(args);
    const QString methodName = QString::fromLatin1(name);
    return [=] { return callMethod(receiver, methodName, values); };
}

Value turtleAt(double x, double y)
{
    auto state = std::make_shared<TurtleState>();
    state->position = {x, y};
    return Value(makeRef<PyTurtle>(std::move(state)));
}

Value grid(int rows, int cols, PatchEdgeMode mode = PatchEdgeMode::wrap)
{
    return Value(makeRef<PyPatches>(std::make_shared<PatchGrid>(rows, cols, mode)));
}

} // namespace

class TestValueMethods : public QObject {
    Q_OBJECT

private slots:
    void textMethods_data()
    {
        operationColumns();
        addRow("upper", method(S(u"Hola Mundo ñ"), "upper", {}), "=> 'HOLA MUNDO Ñ'");
        addRow("lower", method(S(u"ÁB"), "lower", {I(1)}), "=> 'áb'");
        addRow("strip", method(S(u" \t a b \n"), "strip", {}), "=> 'a b'");
        addRow("split on blanks", method(S(u"  a  b "), "split", {}), "=> ['a', 'b']");
        addRow("split of empty", method(S(u""), "split", {}), "=> []");
        addRow("split keeps empty pieces", method(S(u"a,,b"), "split", {S(u",")}), "=> ['a', '', 'b']");
        addRow("split on empty", method(S(u"a"), "split", {S(u"")}),
               "TypeError: .split(...) necesita un texto no vacío como separador.");
        addRow("split on number", method(S(u"a"), "split", {I(1)}),
               "TypeError: .split(...) necesita un texto no vacío como separador.");
        addRow("join", method(S(u"-"), "join", {L({S(u"a"), S(u"b")})}), "=> 'a-b'");
        addRow("join tuple", method(S(u", "), "join", {T({S(u"x")})}), "=> 'x'");
        addRow("join numbers", method(S(u"-"), "join", {L({I(1), I(2)})}),
               "TypeError: .join(...) solo funciona si todos los elementos son texto.");
        addRow("join text", method(S(u"-"), "join", {S(u"ab")}), "TypeError: .join(...) necesita una lista o tupla, no texto.");
        addRow("join nothing", method(S(u"-"), "join", {}), "TypeError: .join(...) necesita una lista o tupla de textos.");
        addRow("replace without overlap", method(S(u"aaa"), "replace", {S(u"aa"), S(u"b")}), "=> 'ba'");
        addRow("replace one argument", method(S(u"a"), "replace", {S(u"a")}),
               "TypeError: .replace(viejo, nuevo) necesita exactamente 2 argumentos.");
        addRow("replace number", method(S(u"a"), "replace", {S(u"a"), I(1)}),
               "TypeError: .replace(viejo, nuevo) necesita texto en ambos argumentos.");
        addRow("replace empty", method(S(u"a"), "replace", {S(u""), S(u"b")}),
               "TypeError: .replace(...) no acepta un texto vacío como lo que se busca.");
        addRow("find", method(S(u"abc"), "find", {S(u"b")}),
               "AttributeError: el texto no tiene .find() (¿quisiste decir upper, lower, strip, split, join o "
               "replace?).");
    }
    void textMethods() { checkOperation(); }

    void replaceThatWouldGrowTooLong()
    {
        const Value text = Value::fromText(QString(2'000'000, u'a'));
        QCOMPARE(outcome(method(text, "replace", {S(u"a"), S(u"aaaaaa")})),
                 QStringLiteral("MemoryError: el texto tendría 12000000 caracteres, más que el máximo de 10000000."));
    }

    void listMethods_data()
    {
        operationColumns();
        addRow("pop(-3)", method(L({I(1), I(2), I(3)}), "pop", {I(-3)}), "=> 1");
        addRow("pop of empty first", method(L(), "pop", {I(5)}), "IndexError: no se puede hacer .pop() de una lista vacía.");
        addRow("pop(1.0)", method(L({I(1)}), "pop", {F(1.0)}), "TypeError: .pop(...) necesita un número como índice.");
        addRow("pop(1)", method(L({I(1)}), "pop", {I(1)}),
               "IndexError: el índice 1 está fuera de rango (la lista tiene 1 elementos).");
        addRow("count", method(L({I(1), F(1.0), B(true)}), "count", {I(1)}), "=> 2");
        addRow("count of none", method(L(), "count", {}), "TypeError: .count(...) necesita exactamente un valor.");
        addRow("index", method(L({I(3), I(4)}), "index", {F(4.0)}), "=> 1");
        addRow("index not found", method(L({I(3), I(4)}), "index", {I(5)}), "ValueError: 5 no está en la lista.");
        addRow("index of text", method(L(), "index", {S(u"a")}), "ValueError: 'a' no está en la lista.");
        addRow("index of two", method(L(), "index", {I(1), I(2)}), "TypeError: .index(...) necesita exactamente un valor.");
        addRow("append refused", method(L(), "append", {I(1)}),
               "TypeError: .append() no se puede usar dentro de una expresión (como \"x = lista.append()\") — en "
               "Python real modifica la lista pero no devuelve ningún valor útil, así que perderías tu variable. Usa "
               "el bloque .append() solo en su propia línea, sin asignarlo a nada.");
        addRow("other", method(L(), "clear", {}),
               "AttributeError: la lista no tiene .clear() (¿quisiste decir pop, count o index?).");
        addRow("tuple receiver", method(T({I(1), I(2)}), "count", {I(1)}), "AttributeError: una tupla no tiene .count().");
        addRow("number receiver", method(I(1), "upper", {}), "AttributeError: un número no tiene .upper().");
    }
    void listMethods() { checkOperation(); }

    void popShrinksTheListOnlyWhenItReturns()
    {
        const Value list = L({I(1), I(2), I(3)});
        QCOMPARE(callMethod(list, QStringLiteral("pop"), {}).asInt(), 3);
        QCOMPARE(reprValue(list), QStringLiteral("[1, 2]"));
        QVERIFY(outcome(method(list, "pop", {I(7)})).startsWith(u"IndexError"));
        QCOMPARE(reprValue(list), QStringLiteral("[1, 2]"));
    }

    void dictMethods_data()
    {
        operationColumns();
        const Value dict = D({{S(u"a"), I(1)}, {I(2), L()}});
        addRow("keys", method(dict, "keys", {}), "=> ['a', 2]");
        addRow("values", method(dict, "values", {}), "=> [1, []]");
        addRow("items are lists", method(D({{S(u"a"), I(1)}}), "items", {}), "=> [['a', 1]]");
        addRow("get present", method(dict, "get", {F(2.0), I(0)}), "=> []");
        addRow("get default", method(dict, "get", {S(u"b"), I(0)}), "=> 0");
        addRow("get without default", method(dict, "get", {S(u"b")}),
               "TypeError: .get(clave, valor_por_defecto) necesita la clave y un valor por defecto.");
        addRow("other", method(dict, "pop", {}),
               "AttributeError: el diccionario no tiene .pop() (¿quisiste decir keys, values, items o get?).");
    }
    void dictMethods() { checkOperation(); }

    void turtleMethods_data()
    {
        operationColumns();
        const Value t = turtleAt(3, 4);
        const Value origin = turtleAt(0, 0);
        addRow("xcor", method(t, "xcor", {}), "=> 3.0");
        addRow("heading", method(t, "heading", {}), "=> 0.0");
        addRow("xcor(1)", method(t, "xcor", {I(1)}), "TypeError: .xcor() no recibe argumentos.");
        addRow("distance", method(t, "distance", {origin}), "=> 5.0");
        addRow("distance(5)", method(t, "distance", {I(5)}),
               "TypeError: .distance(...) necesita otra tortuga como argumento, ej. \"distance(t2)\".");
        addRow("towards straight left", method(origin, "towards", {turtleAt(-1, 0)}), "=> 270.0");
        addRow("towards almost straight above", method(origin, "towards", {turtleAt(-1e-300, 1)}), "=> 0.0");
        addRow("touching at 20", method(origin, "touching", {turtleAt(12, 16)}), "=> True");
        addRow("touching beyond 20", method(origin, "touching", {turtleAt(12, 16.01)}), "=> False");
        addRow("nearest of itself", method(t, "nearest", {L({t})}),
               "ValueError: .nearest(...) necesita al menos una tortuga en la lista (aparte de sí misma).");
        addRow("nearest of a tuple", method(t, "nearest", {T({origin})}),
               "TypeError: .nearest(...) necesita una lista de tortugas, ej. \".nearest(lobos)\".");
        addRow("nearest with a number", method(t, "nearest", {L({origin, I(1)})}),
               "TypeError: .nearest(...) necesita una lista de tortugas — encontró un número adentro.");
        addRow("patch", method(turtleAt(-160, 159), "patch", {grid(10, 4)}), "=> (9, 0)");
        addRow("patch far away", method(turtleAt(1e300, -1e300), "patch", {grid(10, 4)}), "=> (0, 3)");
        addRow("patch of list", method(t, "patch", {L()}), "TypeError: .patch(mundo) necesita una cuadrícula de Patches.");
        addRow("forward", method(t, "forward", {I(10)}),
               "AttributeError: una tortuga no tiene .forward() como expresión (¿quisiste decir xcor, ycor, heading, "
               "distance, towards, touching, nearest o patch? — forward/backward/right/left/penup/pendown/color/"
               "pensize/goto/setheading/stamp/clearstamps/circle/dot/write/fill son bloques sueltos en su propia "
               "línea, no expresiones).");
    }
    void turtleMethods() { checkOperation(); }

    void nearestSkipsItselfAndKeepsTheFirstOfTies()
    {
        const Value self = turtleAt(0, 0);
        const Value a = turtleAt(0, 10);
        const Value b = turtleAt(10, 0);
        const Value far = turtleAt(50, 50);
        QVERIFY(callMethod(self, QStringLiteral("nearest"), {L({far, self, a, b})}).sameObject(a));
        // Another value for the same turtle counts as the turtle itself.
        const Value alias(makeRef<PyTurtle>(self.asTurtle().state));
        QVERIFY(callMethod(self, QStringLiteral("nearest"), {L({alias, far})}).sameObject(far));
    }

    void gridMethods_data()
    {
        operationColumns();
        const Value g = grid(3, 3, PatchEdgeMode::wall);
        addRow("value", method(g, "value", {I(0), I(0)}), "=> 0.0");
        addRow("value(-1, 0)", method(g, "value", {I(-1), I(0)}),
               "IndexError: (-1, 0) está fuera de rango en .value(...) (la cuadrícula es de 3x3).");
        addRow("value(0)", method(g, "value", {I(0)}), "TypeError: .value(fila, columna) necesita exactamente 2 números.");
        addRow("value(0, 1.0)", method(g, "value", {I(0), F(1.0)}),
               "TypeError: .value(fila, columna) necesita dos números enteros.");
        addRow("neighbors4 of a wall corner", method(g, "neighbors4", {I(0), I(0)}), "=> [(232, 232, 232), (232, 232, 232)]");
        addRow("neighborvalues of a wall corner", method(g, "neighborvalues", {I(0), I(0)}), "=> [0.0, 0.0, 0.0]");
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
        addRow("attr out of range", method(g, "attr", {I(0), I(3), I(1)}),
               "IndexError: (0, 3) está fuera de rango en .attr(...) (la cuadrícula es de 3x3).");
        addRow("attr number key", method(g, "attr", {I(0), I(0), I(1)}), "TypeError: .attr(...) necesita un texto como clave.");
        addRow("heatcolor middle", method(g, "heatcolor", {I(5), I(0), I(10)}), "=> (255, 255, 255)");
        addRow("heatcolor bottom", method(g, "heatcolor", {I(0), I(0), I(10)}), "=> (20, 60, 220)");
        addRow("heatcolor top", method(g, "heatcolor", {F(10), I(0), I(10)}), "=> (220, 30, 20)");
        addRow("heatcolor flat scale", method(g, "heatcolor", {I(7), I(3), I(3)}), "=> (20, 60, 220)");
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
        PatchGrid &cells = *g.asPatches().grid;
        cells.setValue(0, 2, 4.0);
        cells.setColor(2, 0, 0xFF010203);
        cells.setAttr(1, 1, QStringLiteral("comida"), I(3));
        cells.setSealed(1, 1, true);
        // Wrap: the 8 neighbours of (0, 0) include the last row and the last column.
        QCOMPARE(reprValue(callMethod(g, QStringLiteral("neighborvalues"), {I(0), I(0)})),
                 QStringLiteral("[0.0, 0.0, 0.0, 4.0, 0.0, 0.0, 0.0, 0.0]"));
        QCOMPARE(reprValue(callMethod(g, QStringLiteral("neighbors4"), {I(0), I(0)})),
                 QStringLiteral("[(232, 232, 232), (1, 2, 3), (232, 232, 232), (232, 232, 232)]"));
        QCOMPARE(callMethod(g, QStringLiteral("attr"), {I(1), I(1), S(u"comida")}).asInt(), 3);
        QVERIFY(callMethod(g, QStringLiteral("sealed"), {I(1), I(1)}).asBool());
        // Values that grow with the column point right.
        cells.setValue(1, 0, 1.0);
        cells.setValue(1, 2, 5.0);
        QCOMPARE(callMethod(g, QStringLiteral("gradient"), {I(1), I(1)}).asFloat(), 90.0);
    }
};

QTEST_GUILESS_MAIN(TestValueMethods)
#include "test_value_methods.moc"
