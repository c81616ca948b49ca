/*
 * Checks how BlockEditor fills holes by drops, picked text, variable names and drop-down choices.
 * The Program fixture places four top-level blocks and collects into one trace both the document's
 * changed signal and the entries from the logged editor hooks. Each test then compares the exact
 * sequence of effects, such as "changed", the join sound, "reset" and "tutorial filled". Tests
 * clear the log after their setup so that only the action under test is compared.
 */
#include "editor/block_editor.h"
#include "support/block_builders.h"
#include "support/logged_editor_hooks.h"

#include <QTest>

using namespace zemarill;
using namespace zemarill::testing;

namespace {

// print(len(r))  print(e)  items = [1, 2]  and a drop-down block, with every edit's trace.
struct Program {
    // Members initialize in declaration order, so document and log must come before editor, which
    // is built from both.
    WorkspaceDocument document;
    std::vector<QString> log;
    BlockEditor editor{document, testing::loggedEditorHooks(log)};
    const BlockDefPtr length = reporter(QStringLiteral("len({0})"), 1);
    const PlacedBlockPtr r = block(length, {QStringLiteral("r")});
    const PlacedBlockPtr a = print(r);
    const PlacedBlockPtr e = print(QStringLiteral("e"));
    const PlacedBlockPtr items = block(statement(QStringLiteral("{0} = [{1}]"), 2, QStringLiteral("listas")),
                                       {QStringLiteral("items"), SlotGroup{QStringLiteral("1"), QStringLiteral("2")}});
    // A drop-down with two options and no value given; choosingADropDownOption shows that it
    // starts out holding "turtle".
    const PlacedBlockPtr menu = PlacedBlock::create(std::make_shared<const BlockDef>(BlockDef{
        .templateText = QStringLiteral("t.shape({0})"),
        .slotDefs = {dropdownSlot({QStringLiteral("\"turtle\""), QStringLiteral("\"circle\"")})}}));

    Program()
    {
        // The blocks are placed before changed is connected, so setup leaves the log empty.
        document.replaceAll({a, e, items, menu});
        QObject::connect(&document, &WorkspaceDocument::changed, [this] { log.push_back(QStringLiteral("changed")); });
    }

    QString rendered(const PlacedBlockPtr &owner, int hole) const
    {
        return owner->renderedValue(hole).value_or(QStringLiteral("___"));
    }
};

const QString unir = QStringLiteral("sfx %1").arg(int(EditSound::unir));
// The whole trace of a fill that stores a value: one document change, the join sound, then the two
// hook entries.
const std::vector<QString> filledTrace{"changed", unir, "reset", "tutorial filled"};

} // namespace

class TestHoleFilling : public QObject {
    Q_OBJECT
private slots:
    void aPlacedReporterMovesAsOneChange()
    {
        Program program;
        // Dragging r out of a and dropping it on e is one change, leaves a's hole empty and ends
        // the drag.
        program.editor.startDrag(program.r);
        program.log.clear();
        program.editor.dropOnHole(program.e, 0, program.r);
        QCOMPARE(program.rendered(program.e, 0), QStringLiteral("len(r)"));
        QCOMPARE(program.rendered(program.a, 0), QStringLiteral("___"));
        QCOMPARE(program.log, filledTrace);
        QVERIFY(!program.editor.draggedBlock());
    }

    void aRefusedDropChangesAndPlaysNothing()
    {
        Program program;
        // Three refusals: a's hole is full, the drop-down takes no variable, and a already holds
        // r, so putting a inside r would make a cycle.
        program.editor.dropOnHole(program.a, 0, ReporterDrag{program.length});
        program.editor.dropOnHole(program.menu, 0, VariableName{QStringLiteral("x")});
        program.editor.dropOnHole(program.r, 0, program.a);
        QVERIFY(program.log.empty());
        QCOMPARE(program.rendered(program.a, 0), QStringLiteral("len(r)"));
    }

    void aStripReporterJoinsAGroupAndAFullGroupStillSounds()
    {
        Program program;
        // The strip reporter joins the two items as a third part, with an empty hole of its own.
        program.editor.dropOnHole(program.items, 1, ReporterDrag{program.length});
        QCOMPARE(program.rendered(program.items, 1), QStringLiteral("1, 2, len(___)"));
        QCOMPARE(program.log, filledTrace);
        SlotGroup eight;
        for (int i = 1; i <= 8; ++i)
            eight.emplace_back(QString::number(i));
        // Set before the log is cleared, so filling the group to eight items, the capacity of a
        // list-items hole, stays out of the compared trace.
        program.document.setHoleValue(program.items, 1, eight);
        program.log.clear();
        program.editor.fillSlotWithVariable(program.items, 1, QStringLiteral("x"));
        QCOMPARE(program.rendered(program.items, 1), QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8"));
        // A full group keeps its items and logs no "changed", yet the sound and the hook entries
        // still come.
        QCOMPARE(program.log, (std::vector<QString>{unir, "reset", "tutorial filled"}));
    }

    void anEmptyTextJoinedByADropLeavesTheDropAlone()
    {
        Program program;
        // An empty picked text is stored: the block counts as complete, and no join sound plays.
        program.editor.storePickedText(program.items, 1, QString());
        QCOMPARE(program.log, (std::vector<QString>{"changed", "tutorial filled"}));
        QVERIFY(program.items->isComplete());
        program.editor.dropOnHole(program.items, 1, ReporterDrag{reporter(QStringLiteral("True"), 0)});
        // The dropped reporter takes the hole alone instead of forming a group with the empty
        // text.
        QVERIFY(std::holds_alternative<PlacedBlockPtr>(program.items->values()[1]));
        QVERIFY(program.items->isComplete());
    }

    void aPickedTextReplacesAWholeGroup()
    {
        Program program;
        program.editor.storePickedText(program.items, 1, QStringLiteral("7"));
        QCOMPARE(program.items->values()[1], SlotValue(QStringLiteral("7")));
        program.editor.storePickedText(program.a, 0, QStringLiteral("hola"));
        QCOMPARE(program.rendered(program.a, 0), QStringLiteral("hola"));
    }

    void aPickedValueReachesABlockThatLeftTheProgram()
    {
        Program program;
        program.document.removeBlock(program.e);
        program.log.clear();
        // Both edits still reach e after it left the document, and the document keeps its three
        // other blocks without e coming back.
        program.editor.storePickedText(program.e, 0, QStringLiteral("tarde"));
        program.editor.fillSlotWithVariable(program.e, 0, QStringLiteral("x"));
        QCOMPARE(program.rendered(program.e, 0), QStringLiteral("x"));
        QCOMPARE(program.document.blocks().size(), std::size_t(3));
    }

    void choosingADropDownOption_data()
    {
        // emptyFirst clears the drop-down before choosing; stores says whether the choice should
        // produce the full fill trace.
        QTest::addColumn<bool>("emptyFirst");
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("stores");
        QTest::newRow("the option it holds") << false << "\"turtle\"" << false;
        QTest::newRow("another option") << false << "\"circle\"" << true;
        QTest::newRow("the shown option of an empty drop-down") << true << "\"turtle\"" << true;
    }

    void choosingADropDownOption()
    {
        QFETCH(bool, emptyFirst);
        QFETCH(QString, option);
        QFETCH(bool, stores);
        Program program;
        if (emptyFirst)
            program.document.setHoleValue(program.menu, 0, std::monostate());
        program.log.clear();
        program.editor.chooseOption(program.menu, 0, option);
        QCOMPARE(program.log, stores ? filledTrace : std::vector<QString>{});
        QCOMPARE(program.menu->values()[0], SlotValue(option));
        // The same choice again does nothing.
        program.log.clear();
        program.editor.chooseOption(program.menu, 0, option);
        QVERIFY(program.log.empty());
        QVERIFY(program.menu->isComplete());
    }
};

QTEST_MAIN(TestHoleFilling)
#include "test_hole_filling.moc"
