/*
 * Starts a MiniPython run over a loop of three turns that asks for input, and while the run waits
 * for its first answer applies one edit to the document that holds the running blocks. The data
 * function names five edits. The test then answers every question with "a" until runEnded fires.
 * It checks that the run ended once and without an error, and that the loop block is still located
 * only when the edit kept it.
 */
#include "editor/block_editor.h"
#include "engine/run/mini_python.h"
#include "support/program_from_lines.h"

#include <QSignalSpy>
#include <QTest>

using namespace zemarill;
using namespace zemarill::testing;

// Every edit is safe while a run walks the very tree it changes: the run goes on with what it
// holds and ends; nothing is freed under it.
class TestEditsDuringRun : public QObject {
    Q_OBJECT
private slots:
    void editsWhileTheRunWaitsForInput_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("the running loop deleted with its body") << "delete loop";
        QTest::newRow("Limpiar") << "clear";
        QTest::newRow("the waiting block moved out of the loop") << "move input out";
        QTest::newRow("a block moved into the running body") << "move last in";
        QTest::newRow("the whole program replaced") << "replace";
    }

    void editsWhileTheRunWaitsForInput()
    {
        QFETCH(QString, edit);
        WorkspaceDocument document;
        BlockEditor editor(document, {});
        // The two indented lines become the loop's children, as the next lines rely on; the last
        // print stays at the top level after the loop.
        document.replaceAll(*program({"for {0} in range({1}): | i | 3", "  {0} = input({1}) | x | '?'",
                                      "  print({0}) | x", "print({0}) | 'fin'"}));
        const PlacedBlockPtr loop = document.blocks().front();
        const PlacedBlockPtr ask = loop->children.front();

        std::shared_ptr<MiniPython::PendingInput> pending;
        QStringList printed;
        MiniPython::Options options;
        // Each question replaces pending with a new PendingInput, so the test always resolves the
        // latest one.
        options.onInput = [&](const QString &) { return pending = std::make_shared<MiniPython::PendingInput>(); };
        options.onOutput = [&](const QString &text) { printed.append(text); };
        MiniPython run(options);
        QSignalSpy ended(&run, &MiniPython::runEnded);
        run.run(document.liveBlocks());
        // Waits on the event loop until the first question, so the edit lands while the run is
        // paused inside the loop body.
        QTRY_VERIFY(pending);

        // "move input out" drops ask at index 2 of the top-level list; "move last in" drops the
        // final top-level print at index 0 of the loop's body.
        if (edit == u"delete loop")
            editor.removeBlock(loop);
        else if (edit == u"clear")
            editor.clearAll();
        else if (edit == u"move input out")
            editor.onDrop(ListRef{}, 2, ask);
        else if (edit == u"move last in")
            editor.onDrop(ListRef{loop}, 0, document.blocks().back());
        else
            document.replaceAll(*program({"print({0}) | 'otro'"}));

        // Answer every question until the run ends; it always does, well within these turns.
        QVERIFY(QTest::qWaitFor([&] {
            if (pending && !pending->isResolved())
                pending->resolve(QStringLiteral("a"));
            return !ended.isEmpty();
        }));
        QTRY_COMPARE(ended.count(), 1);
        QVERIFY(!run.error());
        // Both moves keep the loop in the document; deleting it, clearing and replacing the
        // program take it out.
        QVERIFY(document.locate(loop).has_value() == (edit != u"delete loop" && edit != u"clear" && edit != u"replace"));
    }
};

QTEST_MAIN(TestEditsDuringRun)
#include "test_edits_during_run.moc"
