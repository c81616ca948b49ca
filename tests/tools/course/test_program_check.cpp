/*
 * Tests reading a saved workspace and judging a learner's program against a challenge. The helpers
 * build a one-block program that prints a given text and turn JSON into bytes. The first test
 * feeds both workspace forms to readWorkspace and compares the rendered code; the second compares
 * checkProgram's verdict and hint with CodeEngine::diagnose.
 */
#include "tools/course/program_check.h"

#include "engine/program/code_engine.h"
#include "models/challenge_check.h"
#include "models/program_file.h"

#include <QTest>

using namespace zemarill;
using namespace zemarill::course;

namespace {

// Builds a one-block list whose only hole holds value exactly as written, quotes included.
BlockList printOf(const QString &value)
{
    const BlockDefPtr def = std::make_shared<const BlockDef>(BlockDef{QStringLiteral("print({0})"),
                                                                      QStringLiteral("salida"),
                                                                      {std::make_shared<const SlotDef>()},
                                                                      false,
                                                                      false});
    const PlacedBlockPtr block = PlacedBlock::create(def);
    block->setValue(0, value);
    return {block};
}

QByteArray bytes(const Json &json)
{
    return QByteArray::fromStdString(json.dump());
}

} // namespace

class TestProgramCheck : public QObject {
    Q_OBJECT
private slots:
    // A program file as exported, and the bare list that run_program reads, give the same program.
    void readsBothWorkspaceForms()
    {
        const Json list = CodeEngine::workspaceToJson(printOf(QStringLiteral("'hola'")));
        const Json file = {{"name", "Hola"}, {"savedAt", "2026-01-01T00:00:00"}, {"blocks", list}};
        for (const QByteArray &form : {bytes(list), programFileBytes(file)}) {
            const std::optional<BlockList> blocks = readWorkspace(form);
            QVERIFY(blocks);
            QCOMPARE(CodeEngine::renderWorkspace(*blocks, 4), QStringLiteral("print('hola')"));
        }
        // Three kinds of malformed input each give no workspace.
        QVERIFY(!readWorkspace("{\"blocks\": 3}"));
        QVERIFY(!readWorkspace("[{\"values\": []}]"));
        QVERIFY(!readWorkspace("no es JSON"));
    }

    void verdictIsTheDialogs()
    {
        Challenge challenge;
        challenge.id = QStringLiteral("hola");
        // The solution spells the text with double quotes and the right program with single ones,
        // yet the verdict is valid; 'Hola' differs only in case and is refused.
        challenge.solution = {{QStringLiteral("print({0})"), {QStringLiteral("\"hola\"")}, 0}};
        const ProgramVerdict right = checkProgram(printOf(QStringLiteral("'hola'")), challenge, 4);
        QVERIFY(right.valid);
        QVERIFY(right.hint.isEmpty());
        const ProgramVerdict wrong = checkProgram(printOf(QStringLiteral("'Hola'")), challenge, 4);
        QVERIFY(!wrong.valid);
        // The wrong verdict's hint is exactly what diagnose returns for the same program.
        QCOMPARE(wrong.hint, CodeEngine::diagnose(printOf(QStringLiteral("'Hola'")), challenge));
    }
};

QTEST_GUILESS_MAIN(TestProgramCheck)
#include "test_program_check.moc"
