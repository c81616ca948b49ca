/*
 * Checks the table that functionReference() returns: its categories in a fixed order with fixed
 * entry counts, chosen signatures at fixed positions, the exact description of a few entries, and
 * two rules that every row must keep. The findEntry helper looks rows up by category title and
 * signature, so those tests don't depend on position, while entryOrder pins positions by index.
 * All strings are compared exactly, so any edit to a title, signature or description in the table
 * must be repeated here.
 */
#include "engine/program/function_reference.h"

#include <QSet>
#include <QTest>

using namespace zemarill;

namespace {

// Linear search over every category and its entries. It returns a pointer to the first entry whose
// category title and signature both match exactly, or nullptr when either the title or the
// signature is not found.
const FunctionRefEntry *findEntry(QStringView title, QStringView signature)
{
    for (const FunctionRefCategory &category : functionReference())
        if (category.title == title)
            for (const FunctionRefEntry &entry : category.entries)
                if (entry.signature == signature)
                    return &entry;
    return nullptr;
}

} // namespace

class TestFunctionReference : public QObject {
    Q_OBJECT
private slots:
    void categoriesInOrder()
    {
        // Pairs of title and entry count, in the order the table must list them. The counts add up
        // to 157, and the test checks that sum after the loop, which catches a mistyped count.
        const QList<std::pair<QString, int>> expected = {
            {"Texto", 10},
            {"Listas", 28},
            {"Diccionarios", 9},
            {"Números", 14},
            {"Decimales y Math", 11},
            {"Tuplas", 6},
            {"Manejo de errores", 1},
            {"Expresiones avanzadas", 7},
            {"Funciones propias", 1},
            {"Tortuga (Modo libre)", 28},
            {"Varias tortugas (Modo libre)", 6},
            {"Ambiente / Patches (Modo libre)", 20},
            {"Teclado y mouse (Modo libre)", 5},
            {"Panel de datos (Modo libre)", 9},
            {"Sonido (Modo libre)", 2},
        };
        const auto reference = functionReference();
        // Comparing the sizes first keeps the indexed loop below from reading past the end of the
        // reference when a category is dropped.
        QCOMPARE(int(reference.size()), int(expected.size()));
        int total = 0;
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(reference[std::size_t(i)].title.toString(), expected[i].first);
            QCOMPARE(int(reference[std::size_t(i)].entries.size()), expected[i].second);
            total += expected[i].second;
        }
        QCOMPARE(total, 157);
        // Index 9 is "Tortuga (Modo libre)", so this ties the shared turtleReferenceTitle constant
        // to that position.
        QCOMPARE(reference[9].title, turtleReferenceTitle);
    }

    // The order within a category is the one shown; a few rows pin it at both ends and inside.
    void entryOrder_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("signature");
        // Indices are zero-based, and the "last" rows agree with the counts above: index 9 of 10
        // texts, 27 of 28 lists and of 28 turtle rows, 19 of 20 patch rows, and 8 of 9 data rows.
        QTest::newRow("first text") << 0 << 0 << ".upper()";
        QTest::newRow("join keeps its quotes") << 0 << 4 << "\"-\".join(lista)";
        QTest::newRow("last text") << 0 << 9 << "\"x\" in texto";
        QTest::newRow("count by function") << 1 << 11 << "count(función, lista)";
        QTest::newRow("last list") << 1 << 27 << "list(texto)";
        QTest::newRow("tuple as key") << 2 << 2 << "visitado[(fila, columna)] = True";
        QTest::newRow("gauss") << 3 << 13 << "gauss(media, desvío)";
        QTest::newRow("atan2") << 4 << 10 << "atan2(y, x)";
        QTest::newRow("one-element tuple") << 5 << 1 << "(5,)";
        // The "{0}" placeholder is part of the stored signature and is compared as it stands.
        QTest::newRow("try") << 6 << 0 << "try: / except {0}:";
        QTest::newRow("conditional expression") << 7 << 6 << "\"Adulto\" if edad >= 18 else \"Menor\"";
        QTest::newRow("turtle fill") << 9 << 25 << "t1.fill():";
        QTest::newRow("last turtle") << 9 << 27 << "t1[\"energia\"]";
        QTest::newRow("two turtles, two spaces around the slash") << 10 << 1 << "t1.forward(50)  /  t2.forward(50)";
        QTest::newRow("last patch") << 11 << 19 << "mundo.gradient(fila, columna)";
        QTest::newRow("mouse, two spaces around the slash") << 12 << 2 << "mouse_x()  /  mouse_y()";
        QTest::newRow("last data") << 13 << 8 << "wait(turtle_speed())";
        QTest::newRow("silence") << 14 << 1 << "play_note(\"silencio\", 0.3)";
    }
    void entryOrder()
    {
        QFETCH(int, category);
        QFETCH(int, index);
        QFETCH(QString, signature);
        // Indexes straight into the table with no bounds check, so it relies on the sizes that
        // categoriesInOrder pins.
        QCOMPARE(functionReference()[std::size_t(category)].entries[std::size_t(index)].signature.toString(), signature);
    }

    void givenExplanations_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QString>("description");
        QTest::newRow("join") << "Texto" << "\"-\".join(lista)"
                              << "Une una lista de textos en uno solo, pegando \"-\" entre cada uno (lo contrario de .split()).";
        QTest::newRow("stdev") << "Listas" << "stdev(lista)"
                               << "Qué tan dispersa está una lista de números respecto a su promedio (desviación estándar) — necesita al menos 2 valores.";
        QTest::newRow("int") << "Números" << "int(texto)"
                             << "Convierte texto o un decimal a número entero (trunca, no redondea: int(3.9) es 3).";
        QTest::newRow("str in text") << "Texto" << "str(numero)"
                                     << "Convierte un número a texto, para poder unirlo con + a otro texto.";
        QTest::newRow("division") << "Decimales y Math" << "/"
                                  << "División real: 7 / 2 es 3.5 (siempre da decimal, a diferencia de //).";
        QTest::newRow("own function") << "Funciones propias" << "miFuncion()"
                                      << "Llama a una función que tú definiste con def, sin usar lo que devuelve.";
        QTest::newRow("setheading") << "Tortuga (Modo libre)" << "t1.setheading(90)"
                                    << "Apunta directo a ese ángulo (0 = arriba, aumenta en sentido horario) en vez de girar relativo a donde ya miraba.";
    }
    void givenExplanations()
    {
        QFETCH(QString, title);
        QFETCH(QString, signature);
        QFETCH(QString, description);
        // The lookup goes by title and signature rather than position, so these rows survive a
        // reordering. QVERIFY stops the test before a null entry would be used.
        const FunctionRefEntry *entry = findEntry(title, signature);
        QVERIFY(entry);
        QCOMPARE(entry->description.toString(), description);
    }

    // Every row is explained as sentences, and no category repeats a signature.
    void everyRowIsExplained()
    {
        for (const FunctionRefCategory &category : functionReference()) {
            // The set is made fresh for each category, so the same signature may appear in two
            // categories; only a repeat within one category fails.
            QSet<QString> seen;
            for (const FunctionRefEntry &entry : category.entries) {
                const QString signature = entry.signature.toString();
                QVERIFY2(!seen.contains(signature), qPrintable(signature));
                seen.insert(signature);
                const QString description = entry.description.toString();
                // A description must start with an uppercase letter and end with a period. The
                // failure message is the signature, which names the offending row.
                QVERIFY2(description.at(0).isUpper() && description.endsWith(u'.'), qPrintable(signature));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestFunctionReference)
#include "test_function_reference.moc"
