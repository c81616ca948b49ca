/*
 * Tests BlockEditor on one fixed program: moving, removing, ignoring stale blocks, inserting from
 * the palette, clearing everything and clearing a drag. Program builds the tree and records in
 * log, in order, every hook call and every changed signal of the document, so each test compares
 * what happened with the sequence of entries it expects.
 */
#include "editor/block_editor.h"
#include "support/block_builders.h"
#include "support/logged_editor_hooks.h"

#include <QTest>

#include <map>

using namespace zemarill;
using namespace zemarill::testing;

namespace {

// The program  a  L(b M(e))  d  where a holds the reporter r and d the comma group (x, y).
struct Program {
    std::map<QString, PlacedBlockPtr> named;
    WorkspaceDocument document;
    std::vector<QString> log;
    // Declared after document and log, so both exist when the editor is built with references to
    // them.
    BlockEditor editor{document, testing::loggedEditorHooks(log)};

    Program()
    {
        const BlockDefPtr say = statement(QStringLiteral("print({0})"), 1);
        const BlockDefPtr loop = container(QStringLiteral("for i in range({0}):"), 1);
        const BlockDefPtr value = reporter(QStringLiteral("len({0})"), 1);
        // Each leaf block takes its own name as its one argument.
        for (const char *name : {"r", "x", "y"})
            named[QString::fromLatin1(name)] = block(value, {QString::fromLatin1(name)});
        for (const char *name : {"b", "e"})
            named[QString::fromLatin1(name)] = block(say, {QString::fromLatin1(name)});
        named["a"] = block(say, {named["r"]});
        named["d"] = block(say, {SlotGroup{named["x"], named["y"]}});
        // The containers' argument is their name too, which is how the Python text comes to hold
        // for i in range(L):.
        named["M"] = block(loop, {QStringLiteral("M")}, {named["e"]});
        named["L"] = block(loop, {QStringLiteral("L")}, {named["b"], named["M"]});
        document.replaceAll({named["a"], named["L"], named["d"]});
        // Connected after replaceAll, so building the program logs nothing.
        QObject::connect(&document, &WorkspaceDocument::changed, [this] { log.push_back(QStringLiteral("changed")); });
    }

    // "top" is the top-level list; any other name is that container's body.
    ListRef list(const QString &name) { return name == u"top" ? ListRef{} : ListRef{named.at(name)}; }

    // The names of the blocks in reading order, bodies in brackets: "a L(b M(e)) d".
    QString shape(const BlockList &list) const
    {
        QStringList parts;
        for (const PlacedBlockPtr &block : list) {
            QString name;
            // Found by pointer; a block outside named, such as one from the palette, gets an empty
            // name.
            for (const auto &[key, value] : named) {
                if (value == block)
                    name = key;
            }
            if (block->def()->isContainer)
                name += u'(' + shape(block->children) + u')';
            parts.append(name);
        }
        return parts.join(u' ');
    }
    QString shape() const { return shape(document.blocks()); }
};

// The log entries the sound hook writes for joining and deleting.
const QString unir = QStringLiteral("sfx %1").arg(int(EditSound::unir));
const QString eliminar = QStringLiteral("sfx %1").arg(int(EditSound::eliminar));

} // namespace

class TestBlockEditor : public QObject {
    Q_OBJECT
private slots:
    void movingABlock_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        // The top list is a L d, so index 3 is after d.
        QTest::newRow("first to after the last of its list") << "a" << "top" << 3 << "L(b M(e)) d a";
        // Seams 0 and 1 sit on either side of a itself: the order stays, but the move still
        // happens and logs.
        QTest::newRow("onto the seam before itself") << "a" << "top" << 0 << "a L(b M(e)) d";
        QTest::newRow("onto the seam after itself") << "a" << "top" << 1 << "a L(b M(e)) d";
        QTest::newRow("last up to the first") << "d" << "top" << 0 << "d a L(b M(e))";
        QTest::newRow("into a body") << "d" << "L" << 0 << "a L(d b M(e))";
        // Taking e out leaves M with an empty body.
        QTest::newRow("out of a nested body") << "e" << "top" << 0 << "e a L(b M()) d";
        QTest::newRow("a container into another list") << "M" << "top" << 1 << "a M(e) L(b) d";
        QTest::newRow("index past the end is clamped") << "b" << "M" << 99 << "a L(M(e b)) d";
        // An empty expected shape means the drop is refused.
        QTest::newRow("container into its own body: refused") << "L" << "L" << 0 << "";
        QTest::newRow("container into a body inside it: refused") << "L" << "M" << 0 << "";
        QTest::newRow("nested reporter onto a seam: stays") << "r" << "top" << 0 << "";
    }

    void movingABlock()
    {
        QFETCH(QString, block);
        QFETCH(QString, target);
        QFETCH(int, index);
        QFETCH(QString, expected);
        Program program;
        const QString before = program.shape();
        // Starting the drag logs its own entries; clearing after it leaves only the drop's.
        program.editor.startDrag(program.named.at(block));
        program.log.clear();
        program.editor.onDrop(program.list(target), index, program.named.at(block));
        if (expected.isEmpty()) {
            QCOMPARE(program.shape(), before);
            QVERIFY(program.log.empty()); // refused: nothing changes and nothing plays
            // A refused drop keeps the block dragged.
            QCOMPARE(program.editor.draggedBlock(), program.named.at(block));
            return;
        }
        QCOMPARE(program.shape(), expected);
        // The tree changes first, then the sound, then the idle hook; no tutorial event for a move.
        QCOMPARE(program.log, (std::vector<QString>{"changed", unir, "reset"}));
        // A completed drop ends the drag.
        QVERIFY(!program.editor.draggedBlock());
    }

    void removingABlock_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("holeOfA"); // how a's hole and d's hole render afterwards
        // Removing L removes b, M and e with it.
        QTest::newRow("a container goes with its body") << "L" << "a d" << "len(r) | len(x), len(y)";
        QTest::newRow("a block in a nested body") << "e" << "a L(b M()) d" << "len(r) | len(x), len(y)";
        QTest::newRow("a nested reporter leaves its hole empty") << "r" << "a L(b M(e)) d" << "- | len(x), len(y)";
        QTest::newRow("a part of a comma group of two leaves one value") << "x" << "a L(b M(e)) d" << "len(r) | len(y)";
    }

    void removingABlock()
    {
        QFETCH(QString, block);
        QFETCH(QString, expected);
        QFETCH(QString, holeOfA);
        Program program;
        program.editor.removeBlock(program.named.at(block));
        QCOMPARE(program.shape(), expected);
        // An empty first value renders as -.
        const auto rendered = [](const PlacedBlockPtr &owner) { return owner->renderedValue(0).value_or(QStringLiteral("-")); };
        QCOMPARE(rendered(program.named.at("a")) + QStringLiteral(" | ") + rendered(program.named.at("d")), holeOfA);
        QCOMPARE(program.log, (std::vector<QString>{"changed", eliminar, "reset"}));
        // Removing one of two grouped values leaves d holding the other as a single block, no
        // longer a group.
        if (block == u"y" || block == u"x")
            QVERIFY(std::holds_alternative<PlacedBlockPtr>(program.named.at("d")->values()[0]));
    }

    void aStaleBlockIsIgnored()
    {
        Program program;
        const PlacedBlockPtr gone = program.named.at("b");
        program.editor.removeBlock(gone);
        program.log.clear();
        // Taken after b's removal, hence the L(M(e)) checked at the end.
        const QString before = program.shape();
        program.editor.removeBlock(gone);
        // A block already gone is neither removed again nor dropped.
        program.editor.onDrop(ListRef{}, 0, gone);
        // A list whose owner left the program takes nothing either.
        program.editor.onDrop(ListRef{program.named.at("M")}, 0, statement(QStringLiteral("pass"), 0));
        program.editor.removeBlock(program.named.at("L"));
        program.log.clear();
        // M left the program with L, so this drop into its body changes and logs nothing.
        program.editor.onDrop(ListRef{program.named.at("M")}, 0, statement(QStringLiteral("pass"), 0));
        QCOMPARE(program.shape(), QStringLiteral("a d"));
        QVERIFY(program.log.empty());
        QCOMPARE(before, QStringLiteral("a L(M(e)) d"));
    }

    void insertingFromThePalette()
    {
        Program program;
        const BlockDefPtr pass = statement(QStringLiteral("pass"), 0);
        // A negative index puts pass at the front of M's body, before e.
        program.editor.onDrop(ListRef{program.named.at("M")}, -5, pass);
        QCOMPARE(program.named.at("M")->children.size(), std::size_t(2));
        QCOMPARE(program.named.at("M")->children.front()->def(), pass);
        program.editor.appendAtEnd(pass); // a tap: always the top level, even after a container
        QCOMPARE(program.document.blocks().back()->def(), pass);
        // A palette insertion logs like a move and then a tutorial placed entry.
        QCOMPARE(program.log, (std::vector<QString>{"changed", unir, "reset", "tutorial placed", "changed", unir,
                                                    "reset", "tutorial placed"}));
        // A reporter or a variable's name dropped on a seam is taken and ignored.
        program.log.clear();
        program.editor.onDrop(ListRef{}, 0, ReporterDrag{pass});
        program.editor.onDrop(ListRef{}, 0, VariableName{QStringLiteral("edad")});
        QVERIFY(program.log.empty());
    }

    void limpiarEmptiesWithoutSoundAndTheTextFollows()
    {
        Program program;
        QVERIFY(program.document.pythonText().contains(QStringLiteral("for i in range(L):")));
        // Held before clearing: the same list object must be emptied, since a run executes from
        // it.
        const std::shared_ptr<const BlockList> live = program.document.liveBlocks();
        program.editor.clearAll();
        QVERIFY(live->empty()); // the very list a run executes
        QCOMPARE(program.document.pythonText(), QString());
        // Clearing logs only the change: no sound and no reset.
        QCOMPARE(program.log, (std::vector<QString>{"changed"}));
    }

    void draggedBlockIsClearedOnlyByItsOwnDrag()
    {
        Program program;
        program.editor.startDrag(program.named.at("a"));
        // Starting a drag plays despegar, then resets.
        QCOMPARE(program.log, (std::vector<QString>{QStringLiteral("sfx %1").arg(int(EditSound::despegar)), "reset"}));
        // Another block's clear leaves the drag untouched.
        program.editor.clearIfMine(program.named.at("d"));
        QCOMPARE(program.editor.draggedBlock(), program.named.at("a"));
        program.editor.clearIfMine(program.named.at("a"));
        QVERIFY(!program.editor.draggedBlock());
    }
};

QTEST_MAIN(TestBlockEditor)
#include "test_block_editor.moc"
