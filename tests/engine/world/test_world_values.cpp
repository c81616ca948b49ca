/*
 * Checks how the generic value operations treat turtles, patch grids and patch rows. Those
 * operations are indexing, item assignment, text, type names, equality, truthiness and membership.
 * Turtles take text keys as attributes. Grids are indexed by row, and each indexing makes a new
 * row value that writes colours straight into the shared `PatchGrid`, whose `version` is checked
 * around writes. Turtles compare and hash by value identity, not by the state they share.
 */
#include "engine/world/patch_grid.h"
#include "engine/world/turtle_state.h"
#include "engine/world/world_values.h"
#include "engine/values/value_ops.h"

#include "support/value_builders.h"

#include <QtTest>

using namespace zemarill;
using namespace zemarill::testing;

namespace {

// Position (0, 0) by default, as the text test shows.
Value newTurtle()
{
    return Value(makeRef<PyTurtle>(std::make_shared<TurtleState>()));
}

} // namespace

// The turtle world's values as the value operations see them: indexing, item assignment, text,
// type names, equality.
class TestWorldValues : public QObject {
    Q_OBJECT

private slots:
    void setIndexChecksBeforeWriting_data()
    {
        QTest::addColumn<Value>("target");
        QTest::addColumn<Value>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("turtle number key")
            << Value(makeRef<PyTurtle>(std::make_shared<TurtleState>())) << I(0)
            << "TypeError: el atributo de una tortuga se asigna con un texto, ej. t[\"energia\"] = 10.";
        QTest::newRow("grid") << Value(makeRef<PyPatches>(std::make_shared<PatchGrid>(2, 2, PatchEdgeMode::wrap)))
                              << I(0)
                              << "TypeError: a una cuadrícula de parches no se le asigna con un solo índice — usa "
                                 "mundo[fila][columna] = color.";
    }
    void setIndexChecksBeforeWriting()
    {
        QFETCH(Value, target);
        QFETCH(Value, key);
        QFETCH(QString, expected);
        // The text before and after a rejected assignment must match, so the failing check happens
        // before anything is written. The lambda returns an empty Value because `outcome` expects
        // a result.
        const QString before = stringify(target);
        QCOMPARE(outcome([&] { setIndex(target, key, I(9)); return Value(); }), expected);
        QCOMPARE(stringify(target), before);
    }

    void turtleAttributes()
    {
        const Value turtle(makeRef<PyTurtle>(std::make_shared<TurtleState>()));
        // Reading an attribute that was never assigned is a KeyError, not a default value.
        QCOMPARE(outcome([&] { return index(turtle, S(u"energia")); }),
                 QStringLiteral("KeyError: la tortuga no tiene el atributo \"energia\" todavía — asignalo primero "
                                "con t[\"energia\"] = valor."));
        QCOMPARE(outcome([&] { return index(turtle, I(0)); }),
                 QStringLiteral("TypeError: el atributo de una tortuga se lee con un texto, ej. t[\"energia\"]."));
        setIndex(turtle, S(u"energia"), I(10));
        QCOMPARE(index(turtle, S(u"energia")).asInt(), 10);
    }

    void patchRows()
    {
        const auto grid = std::make_shared<PatchGrid>(2, 3, PatchEdgeMode::wrap);
        const Value patches(makeRef<PyPatches>(grid));
        // -1 is out of range; rows are not counted from the end.
        QCOMPARE(outcome([&] { return index(patches, I(-1)); }),
                 QStringLiteral("IndexError: la fila -1 está fuera de rango (la cuadrícula de parches tiene 2 "
                                "filas)."));
        const Value row = index(patches, I(1));
        // Two indexings of the same row are different values, since equality goes by value
        // identity.
        QVERIFY(!valuesEqual(row, index(patches, I(1)))); // a new row value by each indexing
        QCOMPARE(stringify(patches), QStringLiteral("Patches(2x3)"));
        QCOMPARE(outcome([&] { return index(row, I(0)); }), QStringLiteral("=> (232, 232, 232)"));
        // The colour name is resolved and written into cell (1, 2) of the shared grid. After this
        // one write, `version` reads 1.
        setIndex(row, I(2), S(u"red"));
        QCOMPARE(grid->color(1, 2), 0xFFE53935u);
        QCOMPARE(grid->version, 1);
        QCOMPARE(outcome([&] { setIndex(row, I(3), S(u"red")); return Value(); }),
                 QStringLiteral("IndexError: la columna 3 está fuera de rango (la cuadrícula de parches tiene 3 "
                                "columnas)."));
        // Only the start of the message is compared, up to the quote before the rejected name.
        QCOMPARE(outcome([&] { setIndex(row, I(0), S(u"rojo")); return Value(); }).left(36),
                 QStringLiteral("ValueError: color(...) no reconoce \""));
        // A failed write leaves `version` unchanged.
        QCOMPARE(grid->version, 1);
    }

    void indexesAreIntsBeforeRanges()
    {
        const Value patches(makeRef<PyPatches>(std::make_shared<PatchGrid>(2, 3, PatchEdgeMode::wrap)));
        // The type is checked before the range: 0.0 names a row that exists, yet it is still
        // rejected as a decimal.
        QCOMPARE(outcome([&] { return index(patches, F(0.0)); }),
                 QStringLiteral("TypeError: el índice entre [] debe ser un número, no un número decimal."));
        const Value row = index(patches, I(0));
        QCOMPARE(outcome([&] { return index(row, S(u"a")); }),
                 QStringLiteral("TypeError: el índice entre [] debe ser un número, no texto."));
        QCOMPARE(outcome([&] { setIndex(row, B(true), S(u"red")); return Value(); }),
                 QStringLiteral("TypeError: el índice entre [] debe ser un número, no un booleano."));
    }

    void texts()
    {
        QCOMPARE(stringify(newTurtle()), QStringLiteral("Turtle(x=0.0, y=0.0)"));
        const Value patches(makeRef<PyPatches>(std::make_shared<PatchGrid>(2, 3, PatchEdgeMode::wall)));
        const Value row = index(patches, I(1));
        // A row prints as its grid's size followed by its row index; inside a list it prints the
        // same way.
        QCOMPARE(stringify(row), QStringLiteral("Patches(2x3)[1]"));
        QCOMPARE(reprValue(L({patches, row})), QStringLiteral("[Patches(2x3), Patches(2x3)[1]]"));
    }

    void typeNames()
    {
        QCOMPARE(typeName(index(Value(makeRef<PyPatches>(std::make_shared<PatchGrid>(1, 1, PatchEdgeMode::wall))), I(0))),
                 QStringLiteral("una fila de parches"));
        QCOMPARE(typeName(newTurtle()), QStringLiteral("una tortuga"));
        QCOMPARE(typeName(Value(makeRef<PyPatches>(std::make_shared<PatchGrid>(1, 1, PatchEdgeMode::wall)))),
                 QStringLiteral("una cuadrícula de parches"));
    }

    void equalOnlyToThemselvesAndKeysByIdentity()
    {
        const Value turtle = newTurtle();
        // The twin shares the turtle's state but is a separate value. It is unequal to the turtle,
        // and the dictionary keeps the two as separate keys.
        const Value twin(makeRef<PyTurtle>(asTurtle(turtle)->state)); // the same turtle, another value
        QVERIFY(valuesEqual(turtle, turtle));
        QVERIFY(!valuesEqual(turtle, twin));
        QVERIFY(truthy(turtle));
        const Value dict = D({{turtle, I(1)}});
        setIndex(dict, twin, I(2));
        QCOMPARE(index(dict, turtle).asInt(), 1);
        QCOMPARE(index(dict, twin).asInt(), 2);
        // Membership uses the same identity equality, so it succeeds only because the turtle
        // itself is in the list.
        QVERIFY(contains(turtle, L({twin, turtle})));
    }

    void worldValuesTellTheirKinds()
    {
        const Value turtle = newTurtle();
        const Value patches(makeRef<PyPatches>(std::make_shared<PatchGrid>(1, 1, PatchEdgeMode::wall)));
        QVERIFY(asTurtle(turtle) && !asPatches(turtle));
        QVERIFY(asPatches(patches) && !asTurtle(patches));
        // A row is neither kind, so code that asks for a turtle or a grid gets null for it.
        QVERIFY(!asTurtle(index(patches, I(0))) && !asPatches(index(patches, I(0))));
        QVERIFY(!asTurtle(I(1)) && !asTurtle(L()));
    }
};

QTEST_GUILESS_MAIN(TestWorldValues)
#include "test_world_values.moc"
