/*
 * Table-driven checks of the rule functions behind hole editing. commaGroupCapacity and
 * isIdentifierSlot are checked for a template, category and hole, and holeAccepts for a drag
 * payload against what a hole already holds. withPartStored is checked for how a new part joins a
 * held value, along with partCount and the knownVariables and knownFunctions gathered from a
 * program. The helpers build placed blocks, and shown renders any slot value through a one-hole
 * holder block so that every expectation reads as text.
 */
#include "editor/hole_rules.h"
#include "engine/program/variable_reference.h"
#include "support/block_builders.h"

#include <QTest>

using namespace zemarill;
using namespace zemarill::testing;

// QTest columns carry their data in QVariant, which needs these types registered as metatypes.
Q_DECLARE_METATYPE(zemarill::DragPayload)
Q_DECLARE_METATYPE(zemarill::SlotValue)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// Copies the definition and changes only its category, so the same template can be tried under a
// category that has its own identifier rules.
BlockDefPtr withCategory(const BlockDefPtr &def, const QString &category)
{
    BlockDef changed = *def;
    changed.category = category;
    return std::make_shared<const BlockDef>(std::move(changed));
}

PlacedBlockPtr variable(const QString &name)
{
    return PlacedBlock::create(variableReferenceDef(name));
}

PlacedBlockPtr operation()
{
    return sum(QStringLiteral("1"), QStringLiteral("2"));
}

// A group of count "True" parts, used to fill a hole to a given count; parts(3) renders as "True,
// True, True".
SlotGroup parts(int count)
{
    SlotGroup group;
    for (int i = 0; i < count; ++i)
        group.emplace_back(QStringLiteral("True"));
    return group;
}

// How a rendered hole value reads in the tables: "___" for none.
QString shown(const SlotValue &value)
{
    // Renders through hole 0 of x({0}): for example the group {"a", "x"} reads "a, x", and an
    // empty value reads "___".
    PlacedBlockPtr holder = block(statement(QStringLiteral("x({0})"), 1), {value});
    return holder->renderedValue(0).value_or(QStringLiteral("___"));
}

// A variable dragged by name, and a one-hole reporter dragged from its definition rather than as a
// placed block.
const DragPayload aVariable = VariableName{QStringLiteral("n")};
const DragPayload aStripReporter = ReporterDrag{reporter(QStringLiteral("len({0})"), 1)};

} // namespace

class TestHoleRules : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the template text, category, reporter flag and hole index, then the expected
    // comma-group capacity (none where the hole forms no group) and whether the hole is an
    // identifier.
    void tables_data()
    {
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("isReporter");
        QTest::addColumn<int>("hole");
        QTest::addColumn<std::optional<int>>("capacity");
        QTest::addColumn<bool>("identifier");

        const auto none = std::optional<int>();
        // range's second hole takes up to three parts, while its first is a lone identifier.
        QTest::newRow("range count") << "for {0} in range({1}):" << "control" << false << 1 << std::optional(3) << false;
        QTest::newRow("range name") << "for {0} in range({1}):" << "control" << false << 0 << none << true;
        QTest::newRow("parameters") << "def {0}({1}):" << "funciones" << false << 1 << std::optional(4) << true;
        QTest::newRow("assigned names") << "{0} = {1}" << "variables" << false << 0 << std::optional(3) << true;
        QTest::newRow("assigned value") << "{0} = {1}" << "variables" << false << 1 << none << false;
        QTest::newRow("loop names") << "for {0} in {1}:" << "control" << false << 0 << std::optional(3) << true;
        QTest::newRow("list items") << "{0} = [{1}]" << "listas" << false << 1 << std::optional(8) << false;
        QTest::newRow("bounce both") << "{0}.bounce({1})" << "mundo" << false << 1 << none << true;
        QTest::newRow("augmented") << "{0} {1}= {2}" << "variables" << false << 0 << none << true;
        QTest::newRow("unlisted") << "print({0})" << "salida" << false << 0 << none << false;
        // The same template answers differently by category and reporter flag: as a listas
        // statement its hole 0 is an identifier, as a reportero reporter it is not.
        QTest::newRow("method statement") << "{0}.{1}()" << "listas" << false << 0 << none << true;
        QTest::newRow("method reporter override") << "{0}.{1}()" << "reportero" << true << 0 << none << false;
        // Under tortuga, holes 0 and 2 of this three-hole reporter are identifiers and hole 1 is
        // not.
        QTest::newRow("turtle reporter 0") << "{0}.{1}({2})" << "tortuga" << true << 0 << none << true;
        QTest::newRow("turtle reporter 1") << "{0}.{1}({2})" << "tortuga" << true << 1 << none << false;
        QTest::newRow("turtle reporter 2") << "{0}.{1}({2})" << "tortuga" << true << 2 << none << true;
        // A reporter without an override falls back to the main table.
        QTest::newRow("other reporter") << "{0}.{1}({2})" << "operador" << true << 0 << none << true;
    }

    void tables()
    {
        QFETCH(QString, templateText);
        QFETCH(QString, category);
        QFETCH(bool, isReporter);
        QFETCH(int, hole);
        QFETCH(std::optional<int>, capacity);
        QFETCH(bool, identifier);
        // Capacity is asked from the template text and hole alone; the identifier answer takes the
        // whole definition.
        QCOMPARE(commaGroupCapacity(templateText, hole), capacity);
        const BlockDef def{.templateText = templateText, .category = category, .isReporter = isReporter};
        QCOMPARE(isIdentifierSlot(def, hole), identifier);
    }

    // Each row gives an owner block, a hole index, a payload and whether holeAccepts should let
    // the payload in.
    void accepts_data()
    {
        QTest::addColumn<PlacedBlockPtr>("owner");
        QTest::addColumn<int>("hole");
        QTest::addColumn<DragPayload>("payload");
        QTest::addColumn<bool>("accepted");

        const BlockDefPtr say = statement(QStringLiteral("print({0})"), 1);
        const BlockDefPtr assign = statement(QStringLiteral("{0} = {1}"), 2, QStringLiteral("variables"));
        const BlockDefPtr list = statement(QStringLiteral("{0} = [{1}]"), 2, QStringLiteral("listas"));
        const BlockDefPtr call = reporter(QStringLiteral("{0}.{1}()"), 2);
        // An empty hole takes a variable, a strip reporter or a placed reporter, and typed text
        // gives way to a drop.
        QTest::newRow("empty takes a variable") << block(say) << 0 << aVariable << true;
        QTest::newRow("empty takes a strip reporter") << block(say) << 0 << aStripReporter << true;
        QTest::newRow("empty takes a placed reporter") << block(say) << 0 << DragPayload(operation()) << true;
        QTest::newRow("typed text is replaced") << block(say, {QStringLiteral("hola")}) << 0 << aStripReporter << true;
        // Once a hole holds a nested reporter it refuses further drops, even a variable.
        QTest::newRow("a nested reporter makes it full") << block(say, {operation()}) << 0 << aStripReporter << false;
        QTest::newRow("full refuses a variable") << block(say, {operation()}) << 0 << aVariable << false;
        // A statement is refused both from the palette and as a placed block.
        QTest::newRow("palette block") << block(say) << 0 << DragPayload(say) << false;
        QTest::newRow("placed statement") << block(say) << 0 << DragPayload(block(say)) << false;
        // An identifier hole takes names and variable reference blocks but refuses strip reporters
        // and operations.
        QTest::newRow("identifier refuses a strip reporter") << block(assign) << 0 << aStripReporter << false;
        QTest::newRow("identifier takes a name") << block(assign) << 0 << aVariable << true;
        QTest::newRow("identifier takes a reference") << block(assign) << 0 << DragPayload(variable("a")) << true;
        QTest::newRow("identifier refuses an operation") << block(assign) << 0 << DragPayload(operation()) << false;
        // Capacities at work: three assigned names fill hole 0, while seven list items leave room
        // for an eighth and eight refuse a ninth.
        QTest::newRow("three names fill it") << block(assign, {parts(3)}) << 0 << aVariable << false;
        QTest::newRow("two names take a third") << block(assign, {parts(2)}) << 0 << aVariable << true;
        QTest::newRow("eighth item") << block(list, {QString(), parts(7)}) << 1 << aStripReporter << true;
        QTest::newRow("ninth item") << block(list, {QString(), parts(8)}) << 1 << aStripReporter << false;
        // A list-items hole holding one block still takes a strip reporter, yet one holding the
        // text "1" refuses a placed reporter, which here only the empty group takes.
        QTest::newRow("group holding one takes a strip reporter")
            << block(list, {QString(), operation()}) << 1 << aStripReporter << true;
        QTest::newRow("group holding one refuses a placed reporter")
            << block(list, {QString(), QStringLiteral("1")}) << 1 << DragPayload(operation()) << false;
        QTest::newRow("empty group takes a placed reporter") << block(list) << 1 << DragPayload(operation()) << true;
        QTest::newRow("method reporter hole 0")
            << block(withCategory(call, QStringLiteral("reportero"))) << 0 << aStripReporter << true;
        QTest::newRow("method statement hole 0")
            << block(statement(QStringLiteral("{0}.{1}()"), 2, QStringLiteral("listas"))) << 0 << aStripReporter << false;
        const PlacedBlockPtr menu = PlacedBlock::create(std::make_shared<const BlockDef>(
            BlockDef{.templateText = QStringLiteral("f({0})"), .slotDefs = {dropdownSlot({QStringLiteral("a")})}}));
        // Even when emptied, a drop-down hole takes no variable.
        menu->setValue(0, std::monostate());
        QTest::newRow("dropdown refuses") << menu << 0 << aVariable << false;
        // print has one hole, so index 1 lies past its values and is refused.
        QTest::newRow("hole past the values") << block(say) << 1 << aVariable << false;

        // Cycle rows: a block may not go into its own hole, into a hole of a block nested inside
        // it, or into a block held by a part of its own group; a fresh block dropped beside a
        // grouped one is accepted.
        const PlacedBlockPtr inner = operation();
        const PlacedBlockPtr outer = sum(inner, QString());
        QTest::newRow("own hole") << outer << 2 << DragPayload(outer) << false;
        QTest::newRow("hole of a nested block") << inner << 2 << DragPayload(outer) << false;
        const PlacedBlockPtr inGroup = operation();
        const PlacedBlockPtr grouped = block(list, {QString(), SlotGroup{QStringLiteral("1"), inGroup}});
        const PlacedBlockPtr holder = sum(QString(), QString());
        holder->setValue(0, operation());
        const PlacedBlockPtr deep = block(reporter(QStringLiteral("[{0}]"), 1), {SlotGroup{QStringLiteral("1"), holder}});
        QTest::newRow("inside a group part") << holder << 2 << DragPayload(deep) << false;
        QTest::newRow("a sibling is no cycle") << inGroup << 2 << DragPayload(operation()) << true;
    }

    void accepts()
    {
        QFETCH(PlacedBlockPtr, owner);
        QFETCH(int, hole);
        QFETCH(DragPayload, payload);
        QFETCH(bool, accepted);
        QCOMPARE(holeAccepts(*owner, hole, payload), accepted);
    }

    // Each row gives the value held, the hole's capacity and how the hole reads after a reference
    // to x is stored.
    void storingAPart_data()
    {
        QTest::addColumn<SlotValue>("held");
        QTest::addColumn<std::optional<int>>("capacity");
        QTest::addColumn<QString>("stored");

        const auto none = std::optional<int>();
        // Without a capacity the new part replaces whatever is held, a group included.
        QTest::newRow("plain empty") << SlotValue() << none << "x";
        QTest::newRow("plain text replaced") << SlotValue(QStringLiteral("hola")) << none << "x";
        QTest::newRow("plain group replaced") << SlotValue(parts(2)) << none << "x";
        QTest::newRow("group empty") << SlotValue() << std::optional(3) << "x";
        // With a capacity the part is appended, so a single value becomes a pair; at capacity the
        // held group comes back unchanged.
        QTest::newRow("single becomes a pair") << SlotValue(QStringLiteral("a")) << std::optional(3) << "a, x";
        QTest::newRow("group appended") << SlotValue(SlotGroup{QStringLiteral("a"), QStringLiteral("b")})
                                        << std::optional(3) << "a, b, x";
        QTest::newRow("group at capacity") << SlotValue(parts(3)) << std::optional(3) << "True, True, True";
        // A typed empty text is no value to keep beside the new part.
        QTest::newRow("empty text") << SlotValue(QString()) << std::optional(3) << "x";
    }

    void storingAPart()
    {
        QFETCH(SlotValue, held);
        QFETCH(std::optional<int>, capacity);
        QFETCH(QString, stored);
        QCOMPARE(shown(withPartStored(held, variable(QStringLiteral("x")), capacity)), stored);
    }

    void partCounts()
    {
        // A single value counts as one, empty text included; an empty value counts as none, and a
        // group counts its parts.
        QCOMPARE(partCount(SlotValue()), 0);
        QCOMPARE(partCount(QString()), 1);
        QCOMPARE(partCount(operation()), 1);
        QCOMPARE(partCount(parts(5)), 5);
    }

    void knownNames()
    {
        const BlockDefPtr define = container(QStringLiteral("def {0}({1}):"), 2, QStringLiteral("funciones"));
        const BlockDefPtr assign = statement(QStringLiteral("{0} = {1}"), 2, QStringLiteral("variables"));
        const BlockDefPtr augment = statement(QStringLiteral("{0} += {1}"), 2, QStringLiteral("variables"));
        const BlockDefPtr shaped = statement(QStringLiteral("{0} {1}= {2}"), 3, QStringLiteral("variables"));
        const BlockDefPtr each = container(QStringLiteral("for {0} in range({1}):"), 2);
        const BlockDefPtr handler = container(QStringLiteral("except {0}:"), 1);
        // Names are trimmed and empty parameters skipped, so " f " and "a, , b " give f with
        // parameters a and b; the def with an empty name still yields its parameter p but no
        // function.
        const BlockList program{
            block(define, {QStringLiteral(" f "), QStringLiteral("a, , b ")},
                  {block(assign, {SlotGroup{variable(QStringLiteral("Zeta")), variable(QStringLiteral("total"))},
                                  QStringLiteral("1")})}),
            block(each, {QStringLiteral("i"), QStringLiteral("3")}, {block(augment, {QStringLiteral("cuenta")})}),
            block(shaped, {QStringLiteral("ignorado"), QStringLiteral("+")}),
            block(handler, {QStringLiteral("error")}),
            block(define, {QStringLiteral("g"), QStringLiteral("x")}),
            block(define, {QStringLiteral(""), QStringLiteral("p")}),
            // A name in a hole is no definition; only statements are walked.
            print(block(reporter(QStringLiteral("{0} = {1}"), 2), {QStringLiteral("oculto")})),
        };
        // Variables come in code-unit order, uppercase first, drawn from parameters, assigned
        // groups, loop names, augmented assignments and except names; ignorado, from the
        // three-hole template, is left out.
        QCOMPARE(knownVariables(program), (QStringList{"Zeta", "a", "b", "cuenta", "error", "i", "p", "total", "x"}));
        QCOMPARE(knownFunctions(program), (std::vector<KnownFunction>{{"f", 2}, {"g", 1}}));

        BlockList redefined = program;
        // A later def of f with a blank parameter list sets its count to 0, while f keeps its
        // first place in the list.
        redefined.push_back(block(define, {QStringLiteral("f"), QStringLiteral("  ")}));
        QCOMPARE(knownFunctions(redefined), (std::vector<KnownFunction>{{"f", 0}, {"g", 1}}));
    }
};

QTEST_MAIN(TestHoleRules)
#include "test_hole_rules.moc"
