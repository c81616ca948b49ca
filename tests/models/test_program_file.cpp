/*
 * Tests the exported program file format. readProgramFile turns bytes into a proposed name and the
 * blocks JSON, and refuses malformed, truncated or oversized input. programFileBytes writes an
 * object out in a fixed indented form, and programName trims a typed name and bounds its length.
 * Files are assembled by hand or from a one-print workspace converted by
 * CodeEngine::workspaceToJson, so the blocks read back can be compared with what went in.
 */
#include "engine/program/code_engine.h"
#include "models/program_file.h"
#include "support/program_from_lines.h"

#include <QTest>

using namespace zemarill;

namespace {

// Dumps without indentation, so the byte count is exactly the size of the serialized object; the
// size-limit test relies on this.
QByteArray fileOf(const Json &object)
{
    return QByteArray::fromStdString(object.dump());
}

// Builds the same one-print workspace on every call, so two calls give equal JSON to compare
// against what a file read returns.
Json printProgram()
{
    return CodeEngine::workspaceToJson(*zemarill::testing::program({"print({0}) | 'hola'"}));
}

} // namespace

class TestProgramFile : public QObject {
    Q_OBJECT
private slots:
    void theProposedNameIsTheTrimmedNameOrADefault_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("trimmed") << QByteArray("\"  Mi espiral \"") << QStringLiteral("Mi espiral");
        QTest::newRow("only spaces") << QByteArray("\"   \"") << QStringLiteral("Programa importado");
        QTest::newRow("not a text") << QByteArray("7") << QStringLiteral("Programa importado");
        QTest::newRow("absent") << QByteArray() << QStringLiteral("Programa importado");
        // A file is accepted whatever its name's length; the name is kept to the bound.
        QTest::newRow("a million characters") << "\"" + QByteArray(1'000'000, 'a') + "\""
                                              << QString(maxProgramNameLength, u'a');
        // Sixty-two characters cut to the bound of sixty leave fifty-nine letters and one space,
        // and trimming then drops the space, giving fifty-nine letters.
        QTest::newRow("cut before a space") << "\"" + QByteArray(59, 'a') + "  b\"" << QString(59, u'a');
    }

    // The bound counts UTF-16 units, as every text of the system does, and never splits a pair.
    void aNameIsKeptWithinItsBound_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        const QString emoji = QStringLiteral("😀");
        QTest::newRow("short, trimmed") << QStringLiteral("  Mi espiral  ") << QStringLiteral("Mi espiral");
        QTest::newRow("exactly the bound") << QString(60, u'x') << QString(60, u'x');
        // The emoji takes two UTF-16 units, so 59 + 2 = 61 goes past the bound; taking only its
        // first unit would split the pair, so the whole emoji is dropped.
        QTest::newRow("a pair across the bound") << QString(59, u'x') + emoji << QString(59, u'x');
        // 58 + 2 = 60 units fills the bound exactly, so the emoji stays and only the trailing
        // letter is cut.
        QTest::newRow("a pair within the bound") << QString(58, u'x') + emoji + u'y' << QString(58, u'x') + emoji;
        // Forty emoji are 80 units, and keeping whole pairs within 60 units leaves thirty.
        QTest::newRow("emoji only") << emoji.repeated(40) << emoji.repeated(30);
    }

    void aNameIsKeptWithinItsBound()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(programName(typed), kept);
    }

    void theProposedNameIsTheTrimmedNameOrADefault()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, proposed);
        // The name field is left out entirely for an empty row, and an unrelated nested object
        // sits beside the blocks to show that unknown keys are ignored.
        const QByteArray bytes = "{" + (name.isEmpty() ? QByteArray() : "\"name\": " + name + ", ")
            + "\"other\": {\"ignored\": true}, \"blocks\": " + QByteArray::fromStdString(printProgram().dump()) + "}";
        const std::optional<ProgramFileContents> contents = readProgramFile(bytes);
        QVERIFY(contents);
        QCOMPARE(contents->proposedName, proposed);
        // The blocks come back equal to those written, whatever the name field held.
        QVERIFY(contents->blocks == printProgram());
    }

    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Each row breaks the file in a different way: no bytes at all, missing or wrongly typed
        // blocks, a block without its definition, invalid UTF-8, or text after the closing brace.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("blocks absent") << QByteArray("{\"name\": \"a\"}");
        QTest::newRow("blocks an object") << QByteArray("{\"blocks\": {}}");
        QTest::newRow("a block without def") << QByteArray("{\"blocks\": [{\"children\": []}]}");
        // The text ends in a UTF-8 lead byte with no continuation byte after it.
        QTest::newRow("a cut UTF-8 sequence") << QByteArray("{\"blocks\": [], \"x\": \"\xc3\"}");
        QTest::newRow("trailing text") << QByteArray("{\"blocks\": []} x");
    }

    void refusedFiles()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!readProgramFile(bytes));
    }

    // Texts hide brackets from the depth count, and an escaped quote does not end a text.
    void bracketsInsideTextsDoNotCountAsNesting()
    {
        // The name opens with an escaped quote and then holds 4,000 brackets; a scanner that ended
        // the text at that quote would count them as nesting and reject the file.
        const QByteArray bytes = "{\"name\": \"\\\"" + QByteArray("[{").repeated(2000) + "\", \"blocks\": []}";
        QVERIFY(readProgramFile(bytes));
    }

    // Measures the file with an empty padding string first, so the padding can then be sized to
    // reach the cap exactly, and one byte more must be refused.
    void theSizeLimitIsSixteenMebibytes()
    {
        Json object = Json::object();
        object["blocks"] = Json::array();
        object["padding"] = "";
        const qsizetype frame = fileOf(object).size();
        object["padding"] = std::string(std::size_t(maxProgramFileBytes - frame), 'x');
        QCOMPARE(fileOf(object).size(), maxProgramFileBytes);
        QVERIFY(readProgramFile(fileOf(object)));
        object["padding"] = std::string(std::size_t(maxProgramFileBytes - frame + 1), 'x');
        QVERIFY(!readProgramFile(fileOf(object)));
    }

    // Whatever the application exports, it reads back: a workspace as large as the cap allows,
    // tens of thousands of blocks, far past what a learner drags in.
    void anExportAtTheCapImportsBack()
    {
        const auto fileOfBlocks = [](int count) {
            QStringList lines;
            for (int i = 0; i < count; ++i)
                lines << QStringLiteral("print({0}) | 'vuelta %1'").arg(i);
            Json saved = Json::object();
            saved["name"] = "Enorme";
            saved["blocks"] = CodeEngine::workspaceToJson(*zemarill::testing::program(lines));
            return std::make_pair(programFileBytes(saved), saved["blocks"]);
        };
        const qsizetype perThousand = fileOfBlocks(1000).first.size();
        // Scales the block count from the size of a thousand blocks. For example, if a thousand
        // blocks took one hundredth of the cap, this gives 1000 × 100 × 0.99 = 99,000 blocks. The
        // 1% margin absorbs the longer numbers in the later labels.
        const int count = int(1000 * (maxProgramFileBytes / double(perThousand)) * 0.99);
        QVERIFY(count > 30000);
        const auto [bytes, blocks] = fileOfBlocks(count);
        QVERIFY(bytes.size() <= maxProgramFileBytes);
        // Keeps the test honest: the file must actually come close to the cap, not just fit under
        // it.
        QVERIFY(bytes.size() > maxProgramFileBytes * 0.97);
        const std::optional<ProgramFileContents> read = readProgramFile(bytes);
        QVERIFY(read);
        QCOMPARE(read->proposedName, QStringLiteral("Enorme"));
        QVERIFY(read->blocks == blocks);
    }

    void aFileIsIndentedByTwoSpacesWithoutAFinalLineBreak()
    {
        Json object = Json::object();
        object["name"] = "ñandú 🐢";
        object["savedAt"] = "2026-03-11T14:05:09.120";
        object["blocks"] = Json::array();
        object["blocks"].push_back(Json::object({{"values", Json::array()}, {"children", Json::array({1})}}));
        // Keys are written in the order they were set, non-ASCII text is written as raw UTF-8
        // rather than escaped, each level is indented two more spaces, and no line break follows
        // the closing brace.
        QCOMPARE(programFileBytes(object),
                 QByteArray("{\n  \"name\": \"ñandú 🐢\",\n  \"savedAt\": \"2026-03-11T14:05:09.120\",\n  \"blocks\": [\n"
                            "    {\n      \"values\": [],\n      \"children\": [\n        1\n      ]\n    }\n  ]\n}"));
    }
};

QTEST_GUILESS_MAIN(TestProgramFile)
#include "test_program_file.moc"
