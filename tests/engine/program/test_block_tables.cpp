/*
 * Checks the built-in block tables: each table's size, category and reporter flag, one slot per
 * template hole, that fill is the only container, and that a table is built once. It also checks
 * selected rows as one-line descriptions, the palette keys of rows that share a template, the
 * starting values of new PlacedBlocks, and the reporter() helper. Data rows name tables by string,
 * and allTables maps each string to its accessor.
 */
#include "engine/program/block_tables.h"
#include "engine/program/code_engine.h"
#include "engine/program/placed_block.h"

#include <QTest>

#include <set>

using namespace zemarill;

namespace {

// Pairs a printable table name with the function that returns the table.
struct NamedTable {
    const char *name;
    const BlockTable &(*table)();
};

const NamedTable allTables[] = {
    {"turtleMethodBlocks", turtleMethodBlocks}, {"turtleMethodReporterBlocks", turtleMethodReporterBlocks},
    {"turtleReporterBlocks", turtleReporterBlocks}, {"soundBlocks", soundBlocks},
    {"dataBlocks", dataBlocks}, {"listLiteralBlocks", listLiteralBlocks},
    {"listBlocks", listBlocks}, {"textBlocks", textBlocks},
    {"valueBlocks", valueBlocks}, {"operatorBlocks", operatorBlocks},
    {"comparisonBlocks", comparisonBlocks},
};

// A linear search by name; an unknown name calls qFatal, which aborts the whole test run instead
// of failing a single row.
const BlockTable &tableNamed(const QString &name)
{
    for (const NamedTable &entry : allTables) {
        if (name == QLatin1String(entry.name))
            return entry.table();
    }
    qFatal("no table %s", qPrintable(name));
}

// A row as one line: template, category, kind, then each slot's options ("|" between them, "*"
// in front of a drop-down), so that a wrong quote or option shows in the failure.
QString describe(const BlockDef &def)
{
    // The kind is "container" when the block is a container, otherwise "reporter" or "statement".
    QStringList parts{def.templateText, def.category,
                      def.isContainer ? QStringLiteral("container")
                                      : def.isReporter ? QStringLiteral("reporter") : QStringLiteral("statement")};
    for (const SlotDefPtr &slot : def.slotDefs)
        parts << (slot->dropdown ? QStringLiteral("*") : QString()) + slot->options.join(u'|');
    return parts.join(QStringLiteral(" ; "));
}

} // namespace

class TestBlockTables : public QObject {
    Q_OBJECT
private slots:
    void sizes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("category"); // empty: mixed
        QTest::addColumn<bool>("reporters");

        QTest::newRow("turtle methods") << "turtleMethodBlocks" << 12 << "tortuga" << false;
        QTest::newRow("turtle method reporters") << "turtleMethodReporterBlocks" << 5 << "tortuga" << true;
        QTest::newRow("turtle reporters") << "turtleReporterBlocks" << 3 << "tortuga" << true;
        QTest::newRow("sound") << "soundBlocks" << 1 << "sonido" << false;
        // The data table mixes categories, so the empty string skips the category check.
        QTest::newRow("data") << "dataBlocks" << 7 << "" << false;
        QTest::newRow("list literals") << "listLiteralBlocks" << 2 << "variables" << false;
        QTest::newRow("lists") << "listBlocks" << 3 << "reportero" << true;
        QTest::newRow("text") << "textBlocks" << 1 << "reportero" << true;
        QTest::newRow("values") << "valueBlocks" << 11 << "reportero" << true;
        QTest::newRow("operators") << "operatorBlocks" << 1 << "operador" << true;
        QTest::newRow("comparisons") << "comparisonBlocks" << 4 << "booleano" << true;
    }

    void sizes()
    {
        QFETCH(QString, table);
        QFETCH(int, size);
        QFETCH(QString, category);
        QFETCH(bool, reporters);
        const BlockTable &blocks = tableNamed(table);
        // The expected sizes pin each table's length, so adding or removing a row fails here.
        QCOMPARE(int(blocks.size()), size);
        for (const BlockDefPtr &def : blocks) {
            QVERIFY(def);
            if (!category.isEmpty())
                QCOMPARE(def->category, category);
            // Every row of a table has the same reporter flag.
            QCOMPARE(def->isReporter, reporters);
            // Only the fill block has a body.
            QCOMPARE(def->isContainer, def->templateText == u"{0}.fill():");
            // One slot per hole of the template.
            QCOMPARE(qsizetype(def->slotDefs.size()), def->templateText.count(u'{'));
        }
        // Built once: a second call hands out the same definitions.
        QCOMPARE(tableNamed(table).front().get(), blocks.front().get());
    }

    void rows_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");

        // Row numbers are zero-based indexes into the table; the quoted edge modes carry no "*"
        // because they are not a drop-down.
        QTest::newRow("patches with edge mode")
            << "turtleMethodBlocks" << 2
            << R"({0} = Patches({1}, {2}, {3}) ; tortuga ; statement ; mundo ; 20 ; 20 ; "wrap"|"wall")";
        QTest::newRow("turtle method with argument")
            << "turtleMethodBlocks" << 3
            << "{0}.{1}({2}) ; tortuga ; statement ; t1|mundo ; *forward|backward|right|left|color|fillcolor|"
               "pensize|setheading|fadetrail|shape|dot|write|circle|diffuse|diffusevalue ; ";
        QTest::newRow("fill") << "turtleMethodBlocks" << 7 << "{0}.fill(): ; tortuga ; container ; t1";
        QTest::newRow("setattr")
            << "turtleMethodBlocks" << 9
            << R"({0}.setattr({1}, {2}, {3}, {4}) ; tortuga ; statement ; mundo ; i ; j ; "temperatura" ; 20)";
        QTest::newRow("grid reporters")
            << "turtleMethodReporterBlocks" << 2
            << "{0}.{1}({2}, {3}) ; tortuga ; reporter ; mundo ; *neighbors|neighbors4|value|neighborvalues|"
               "neighborvalues4|sealed|gradient ; i ; j";
        QTest::newRow("turtle") << "turtleReporterBlocks" << 0 << "Turtle() ; tortuga ; reporter";
        QTest::newRow("note")
            << "soundBlocks" << 0
            << R"(play_note({0}, {1}) ; sonido ; statement ; "do4"|"re4"|"mi4"|"fa4"|"sol4"|"la4"|"si4"|"silencio" ; 0.3)";
        QTest::newRow("plot") << "dataBlocks" << 0 << QString::fromUtf8(R"(plot({0}, {1}) ; salida ; statement ; "población" ; )");
        QTest::newRow("tick") << "dataBlocks" << 4 << "tick() ; variables ; statement";
        QTest::newRow("histogram")
            << "dataBlocks" << 6 << QString::fromUtf8(R"(histogram({0}, {1}) ; salida ; statement ; "energía" ; )");
        QTest::newRow("nested item") << "listLiteralBlocks" << 1
                                     << "{0}[{1}][{2}] = {3} ; variables ; statement ;  ; i ; j ; ";
        QTest::newRow("filtered comprehension")
            << "listBlocks" << 2 << "[{0} for {1} in {2} if {3}] ; reportero ; reporter ;  ; x ;  ; ";
        QTest::newRow("text methods") << "textBlocks" << 0 << "{0}.{1}() ; reportero ; reporter ;  ; *upper|lower|strip";
        QTest::newRow("edge mode reporter")
            << "turtleReporterBlocks" << 2 << R"(Patches({0}, {1}, {2}) ; tortuga ; reporter ; 20 ; 20 ; "wrap"|"wall")";
        QTest::newRow("value functions")
            << "valueBlocks" << 0
            << "{0}({1}) ; reportero ; reporter ; *len|int|float|str|abs|min|max|sum|mean|stdev|count ; ";
        QTest::newRow("keys")
            << "valueBlocks" << 6
            << R"({0}({1}) ; reportero ; reporter ; *key_pressed|key_just_pressed ; "arriba"|"abajo"|"izquierda"|"derecha"|"espacio")";
        QTest::newRow("slider") << "valueBlocks" << 5
                                << "slider({0}, {1}, {2}, {3}) ; reportero ; reporter ;  ;  ;  ; ";
        QTest::newRow("arithmetic") << "operatorBlocks" << 0
                                    << "{0} {1} {2} ; operador ; reporter ;  ; *+|-|*|/|//|%|** ; ";
        QTest::newRow("comparison")
            << "comparisonBlocks" << 0 << "{0} {1} {2} ; booleano ; reporter ;  ; *==|!=|>|<|>=|<=|and|or ; ";
        QTest::newRow("false") << "comparisonBlocks" << 3 << "False ; booleano ; reporter";
    }

    void rows()
    {
        QFETCH(QString, table);
        QFETCH(int, row);
        QFETCH(QString, expected);
        QCOMPARE(describe(*tableNamed(table).at(std::size_t(row))), expected);
    }

    // Three rows in three tables share the template "{0}.{1}()", and their palette keys must still
    // stay distinct.
    void sameTemplateStaysThreeBlocks()
    {
        std::set<QString> keys;
        for (const BlockTable *table : {&turtleMethodBlocks(), &turtleMethodReporterBlocks(), &textBlocks()}) {
            for (const BlockDefPtr &def : *table) {
                if (def->templateText == u"{0}.{1}()")
                    keys.insert(def->paletteKey());
            }
        }
        QCOMPARE(keys.size(), std::size_t(3));
    }

    void newBlocksStartAsTheTablesSay()
    {
        // Row 3's drop-down hole starts at its first option, "forward", while the other holes
        // start unset.
        const PlacedBlock method(turtleMethodBlocks().at(3));
        QCOMPARE(method.renderedValues(),
                 (std::vector<RenderedText>{std::nullopt, QStringLiteral("forward"), std::nullopt}));
        // The edge mode is a suggestion, not a drop-down: the hole starts empty.
        const PlacedBlock patches(turtleMethodBlocks().at(2));
        // Slot 3 of the Patches row has suggestions but is not a drop-down, so it starts unset.
        QCOMPARE(patches.renderedValue(3), RenderedText());
        // Rows without holes are complete at once and render as their template.
        for (const BlockDefPtr &def : {dataBlocks().at(4), valueBlocks().at(2), comparisonBlocks().at(2)}) {
            const PlacedBlock placed(def);
            // With no holes, a new block is complete, and rendering it with no values gives back
            // its template text unchanged.
            QVERIFY(placed.isComplete());
            QCOMPARE(CodeEngine::renderTemplate(def->templateText, placed.renderedValues()), def->templateText);
        }
    }

    void reporterMakesPlainHoles()
    {
        // Builds a reporter with two plain holes: no options and no drop-down, so both option
        // parts come out empty.
        const BlockDefPtr def = reporter(QStringLiteral("f({0}, {1})"), QStringLiteral("reportero"), 2);
        QCOMPARE(describe(*def), QStringLiteral("f({0}, {1}) ; reportero ; reporter ;  ; "));
    }
};

QTEST_GUILESS_MAIN(TestBlockTables)
#include "test_block_tables.moc"
