/*
 * Checks how CodeEngine turns a list of placed blocks into JSON and reads it back. Each block is
 * written as an object with def, values and children. The tests pin the exact key order, a round
 * trip that loses nothing, how read values are fitted to the definition's slots, which shapes are
 * refused with EngineError, a nesting limit of 200 levels raised as StateError, and the refusal to
 * write a null block inside a slot group. Blocks come from the support builders, and JSON is
 * compared through its dumped text, so key order and spacing both matter.
 */
#include "engine/program/code_engine.h"
#include "engine/base/model_error.h"
#include "support/block_builders.h"

#include <QTest>

using namespace zemarill;
using namespace zemarill::testing;

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

BlockList fromText(const QString &json)
{
    // Every read in these tests goes through parsing and then workspaceFromJson, so the exceptions
    // the tests catch come out of this call.
    return CodeEngine::workspaceFromJson(Json::parse(json.toStdString()));
}

QString dumped(const Json &json)
{
    return QString::fromStdString(json.dump());
}

// A chain of `depth` blocks, each the only child of the one before, or (throughValues) each
// the value of the one before.
Json chain(int depth, bool throughValues)
{
    // All levels share one definition, a container built from "if {0}:" with one slot. It is taken
    // through the container's own toJson, so the def has exactly the written shape.
    const Json def = container(QStringLiteral("if {0}:"), 1)->toJson();
    Json inner = {{"def", def}, {"values", Json::array()}, {"children", Json::array()}};
    // Builds from the innermost block outward. For a depth of 3, the loop runs at levels 1 and 2
    // and wraps the innermost block twice, giving three nested blocks. Each wrap moves the
    // previous block into the new one instead of copying the deep tree.
    for (int level = 1; level < depth; ++level) {
        Json outer = {{"def", def}, {"values", Json::array()}, {"children", Json::array()}};
        (throughValues ? outer["values"] : outer["children"]).push_back(std::move(inner));
        inner = std::move(outer);
    }
    // The workspace is a JSON array with one top-level block, so an accepted chain reads back as a
    // list of size 1.
    return Json::array({std::move(inner)});
}

} // namespace

class TestWorkspaceJson : public QObject {
    Q_OBJECT
private slots:
    void writesKeysInOrder()
    {
        // The dropdown's options, the empty options of the plain slots and both false flags all
        // appear in the written def, even where they hold defaults.
        BlockDef def{.templateText = QStringLiteral("t.{0}({1}, {2})"), .category = QStringLiteral("tortuga")};
        def.slotDefs = {dropdownSlot({QStringLiteral("goto")}), plainSlot(), plainSlot()};
        // Two values for three slots. The text stays a string, the group's empty entry becomes
        // null inside its array, and the third slot, which was never given, is written as null.
        const auto placed = block(std::make_shared<const BlockDef>(def), {text("goto"), SlotGroup{text("1"), std::monostate()}});
        // The expected text fixes the key order: def, values, children at block level, and
        // template, category, slots, isContainer, isReporter inside the def. A change in write
        // order fails here even when the data is the same.
        QCOMPARE(dumped(CodeEngine::workspaceToJson({placed})),
                 R"j([{"def":{"template":"t.{0}({1}, {2})","category":"tortuga","slots":[{"options":["goto"],)j"
                 R"j("dropdown":true},{"options":[],"dropdown":false},{"options":[],"dropdown":false}],)j"
                 R"j("isContainer":false,"isReporter":false},"values":["goto",["1",null],null],"children":[]}])j");
    }

    void roundTripGivesAnEqualTree()
    {
        const auto hidden = print(text("oculto"));
        // The program mixes a loop with two children, a slot group holding a nested block and an
        // empty entry, a sum nested inside a sum's slot, a missing slot written as {}, a statement
        // carrying a child, and an empty slot group.
        const BlockList program{
            loop(text("3"), {print(SlotGroup{text("a"), sum(text("i"), text("1")), std::monostate()}),
                             print(sum(sum(text("x"), {}), text("2")))}),
            block(statement(QStringLiteral("pass"), 0), {}, {hidden}),
            print(SlotGroup{}),
        };
        const Json written = CodeEngine::workspaceToJson(program);
        const BlockList read = CodeEngine::workspaceFromJson(written);
        // Writing the read tree again must give the same text as the first write, which checks
        // every value and nesting level without walking the tree by hand.
        QCOMPARE(dumped(CodeEngine::workspaceToJson(read)), dumped(written));

        QCOMPARE(read.size(), 3u);
        QVERIFY(*read[0]->def() == *program[0]->def());
        QCOMPARE(read[0]->children.size(), 2u);
        // Children of a statement travel with it although nothing renders them.
        QCOMPARE(read[1]->children.size(), 1u);
        const auto &group = std::get<SlotGroup>(read[0]->children[0]->values()[0]);
        QCOMPARE(group.size(), 3u);
        QVERIFY(std::holds_alternative<PlacedBlockPtr>(group[1]));
        QVERIFY(std::holds_alternative<std::monostate>(group[2]));
        QVERIFY(std::get<SlotGroup>(read[2]->values()[0]).empty());
        // Rendering the original and the read tree with the same argument must give the same code.
        QCOMPARE(CodeEngine::renderWorkspace(read, 4), CodeEngine::renderWorkspace(program, 4));
    }

    void valuesFitTheDefinition_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("rendered");
        // Each row is appended to one block whose def has a plain slot and a dropdown of "uno" and
        // "dos". Extra values are dropped, and a missing dropdown value takes the first option. A
        // missing plain value renders as "___", and null values or children count as missing.
        QTest::newRow("surplus values ignored") << R"j(, "values": ["a", "b", "c"])j" << "a-b";
        QTest::newRow("fewer values keep the rest") << R"j(, "values": ["a"])j" << "a-uno";
        QTest::newRow("no values") << "" << "___-uno";
        QTest::newRow("null values") << R"j(, "values": null, "children": null)j" << "___-uno";
    }
    void valuesFitTheDefinition()
    {
        QFETCH(QString, values);
        QFETCH(QString, rendered);
        const BlockList read = fromText(QStringLiteral(R"j([{"def": {"template": "{0}-{1}",
            "slots": [{}, {"options": ["uno", "dos"], "dropdown": true}]}%1}])j").arg(values));
        // The value count always equals the slot count, 2, whatever the JSON held.
        QCOMPARE(read.at(0)->valueCount(), 2);
        QCOMPARE(CodeEngine::renderWorkspace(read, 4), rendered);
    }

    void refusesBadShapes_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("message"); // empty: any error will do

        const QString def = QStringLiteral(R"j("def": {"template": "f({0})", "slots": [{}]})j");
        // A number or a bool is refused as a slot value, and so is a number or a list inside a
        // group. Each message quotes the JSON value as it was written.
        QTest::newRow("number value") << "[{" + def + R"j(, "values": [5]}])j" << "Valor de hueco no reconocible: 5";
        QTest::newRow("bool value") << "[{" + def + R"j(, "values": [true]}])j"
                                    << "Valor de hueco no reconocible: true";
        QTest::newRow("number in a group") << "[{" + def + R"j(, "values": [["a", 2.5]]}])j"
                                           << "Valor de hueco no reconocible: 2.5";
        QTest::newRow("list in a group") << "[{" + def + R"j(, "values": [["a", ["b"]]]}])j"
                                         << R"j(Valor de hueco no reconocible: ["b"])j";
        // Rows with an empty message only check that an EngineError is thrown, because their texts
        // are not fixed here.
        QTest::newRow("bad nested block") << "[{" + def + R"j(, "values": [{"values": []}]}])j" << "";
        QTest::newRow("no def") << R"j([{"values": []}])j" << "";
        QTest::newRow("def not an object") << R"j([{"def": "print"}])j" << "";
        QTest::newRow("def without template") << R"j([{"def": {"slots": []}}])j" << "";
        QTest::newRow("values not a list") << "[{" + def + R"j(, "values": "a"}])j" << "";
        QTest::newRow("children not a list") << "[{" + def + R"j(, "children": {}}])j" << "";
        QTest::newRow("child not an object") << "[{" + def + R"j(, "children": [null]}])j" << "";
        QTest::newRow("block not an object") << R"j(["print(1)"])j" << "";
        QTest::newRow("program not a list") << "{" + def + "}" << "";
    }
    void refusesBadShapes()
    {
        QFETCH(QString, json);
        QFETCH(QString, message);
        try {
            fromText(json);
            // Getting here means the read accepted a shape it should refuse.
            QFAIL("read");
        } catch (const EngineError &error) {
            if (!message.isEmpty())
                QCOMPARE(error.message(), message);
        }
    }

    void boundsNesting_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("throughValues");
        QTest::addColumn<bool>("accepted");
        // The limit falls between 200 and 201 levels, both for nesting through children and
        // through slot values, and the top-level block counts as a level. A chain of 20000 gets
        // the same error.
        QTest::newRow("200 bodies") << 200 << false << true;
        QTest::newRow("201 bodies") << 201 << false << false;
        QTest::newRow("200 values") << 200 << true << true;
        QTest::newRow("201 values") << 201 << true << false;
        QTest::newRow("20000 bodies") << 20000 << false << false;
    }
    void boundsNesting()
    {
        QFETCH(int, depth);
        QFETCH(bool, throughValues);
        QFETCH(bool, accepted);
        const Json json = chain(depth, throughValues);
        if (accepted) {
            QCOMPARE(CodeEngine::workspaceFromJson(json).size(), 1u);
            return;
        }
        try {
            CodeEngine::workspaceFromJson(json);
            QFAIL("read");
        } catch (const StateError &error) {
            QCOMPARE(error.message(), "El programa anida bloques a más de 200 niveles");
        }
    }

    void refusesToWriteANullBlock()
    {
        // A slot group holding a null block pointer can be built but not written. The message has
        // a fixed prefix followed by text that is not checked here.
        const auto placed = print(SlotGroup{text("a"), PlacedBlockPtr()});
        try {
            CodeEngine::workspaceToJson({placed});
            QFAIL("written");
        } catch (const StateError &error) {
            QVERIFY(error.message().startsWith(QStringLiteral("Valor de hueco no serializable: ")));
        }
    }
};

QTEST_GUILESS_MAIN(TestWorkspaceJson)
#include "test_workspace_json.moc"
