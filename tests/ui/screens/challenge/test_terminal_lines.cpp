/*
 * Checks TerminalLines, which turns printed text into terminal lines. appendOutput takes the lines
 * by move and returns them, splitting text at line breaks and leaving the last line open when the
 * text does not end in a break, so the next print continues it. An echoed input line closes that
 * continuation. The store keeps only the newest keptLines lines and puts an info line first that
 * counts how many were left out.
 */
#include "ui/screens/challenge/terminal_lines.h"

#include <QTest>

using namespace zemarill;

namespace {

QStringList textsOf(const TerminalLines &lines)
{
    QStringList texts;
    // Reads the lines only through size() and at().
    for (qsizetype i = 0; i < lines.size(); ++i)
        texts << lines.at(i).text;
    return texts;
}

TerminalLines printed(const QStringList &texts)
{
    TerminalLines lines;
    for (const QString &text : texts)
        lines = appendOutput(std::move(lines), text);
    return lines;
}

} // namespace

class TestTerminalLines : public QObject {
    Q_OBJECT
private slots:
    void printedTextBecomesLines_data()
    {
        QTest::addColumn<QStringList>("prints");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("open");
        // "a" leaves an open line, and "b\n" continues it and then closes it.
        QTest::newRow("end=\"\" joins the next print") << QStringList{"a", "b\n"} << QStringList{"ab"} << false;
        QTest::newRow("two lines in one text") << QStringList{"a\nb\n"} << QStringList{"a", "b"} << false;
        // Only the text before the first break joins the open line. "c" starts a new line that
        // stays open.
        QTest::newRow("only the first piece continues") << QStringList{"a", "b\nc"} << QStringList{"ab", "c"} << true;
        QTest::newRow("an empty text adds nothing, the line stays open") << QStringList{"a", ""} << QStringList{"a"} << true;
        QTest::newRow("an empty text on an empty terminal") << QStringList{""} << QStringList{} << false;
        // The break after "a" closes it, so "b" starts a new open line.
        QTest::newRow("a trailing break closes its line") << QStringList{"a\n", "b"} << QStringList{"a", "b"} << true;
        QTest::newRow("one break is one empty line") << QStringList{"\n"} << QStringList{""} << false;
        // Of "a\n\n", the first break ends "a" and the second ends an empty line. No line stays
        // open.
        QTest::newRow("only the last break is dropped") << QStringList{"a\n\n"} << QStringList{"a", ""} << false;
        QTest::newRow("an empty line inside") << QStringList{"a\n\nb\n"} << QStringList{"a", "", "b"} << false;
    }

    void printedTextBecomesLines()
    {
        QFETCH(QStringList, prints);
        QFETCH(QStringList, lines);
        QFETCH(bool, open);
        const TerminalLines terminal = printed(prints);
        QCOMPARE(textsOf(terminal), lines);
        QCOMPARE(terminal.outputLineOpen(), open);
        // Printed text always yields output lines, never info or echo lines.
        for (qsizetype i = 0; i < terminal.size(); ++i)
            QCOMPARE(terminal.at(i).kind, TermLineKind::output);
    }

    void aPrintAfterAnEchoedAnswerStartsItsOwnLine()
    {
        TerminalLines terminal = printed({"¿Nombre? "});
        // The echoed answer follows the prompt, which is still open, so "Hola" must start a new
        // line instead of joining "¿Nombre? ".
        terminal.add({QStringLiteral("> Ana"), TermLineKind::echoInput});
        terminal = appendOutput(std::move(terminal), u"Hola\n");
        QCOMPARE(textsOf(terminal), (QStringList{"¿Nombre? ", "> Ana", "Hola"}));
        QCOMPARE(terminal.at(1).kind, TermLineKind::echoInput);
    }

    void onlyTheNewestLinesAreKeptAfterAnInfoLine()
    {
        TerminalLines terminal;
        // The loop runs keptLines + 1 times, one line more than the bound allows.
        for (int i = 0; i <= TerminalLines::keptLines; ++i)
            terminal = appendOutput(std::move(terminal), QString::number(i) + u'\n');
        // Line "0" is dropped and the info line at index 0 takes its place, so the size is the
        // kept lines plus one.
        QCOMPARE(terminal.size(), TerminalLines::keptLines + 1);
        QCOMPARE(terminal.leftOut(), 1);
        QCOMPARE(terminal.at(0), (TermLine{QStringLiteral("… 1 línea anterior no se muestra"), TermLineKind::info}));
        QCOMPARE(terminal.at(1).text, QStringLiteral("1"));
        QCOMPARE(terminal.at(terminal.size() - 1).text, QString::number(TerminalLines::keptLines));

        // An open line still continues at the bound, and an end line counts like any other.
        for (int i = 0; i < 12342; ++i) // with the two lines below, 12344 more are left out
            terminal = appendOutput(std::move(terminal), u"x\n");
        // "a" and "b\n" still merge into "ab" at the bound. With the end line after it, 1 + 12344
        // = 12345 lines are left out, and the plural wording is used.
        terminal = appendOutput(std::move(terminal), u"a");
        terminal = appendOutput(std::move(terminal), u"b\n");
        terminal.add({QStringLiteral("— programa terminado —"), TermLineKind::info});
        QCOMPARE(terminal.size(), TerminalLines::keptLines + 1);
        QCOMPARE(terminal.at(0).text, QStringLiteral("… 12345 líneas anteriores no se muestran"));
        QCOMPARE(terminal.at(terminal.size() - 2).text, QStringLiteral("ab"));

        // clear resets the lines, the left-out count and the open-line flag together.
        terminal.clear();
        QCOMPARE(terminal.size(), 0);
        QCOMPARE(terminal.leftOut(), 0);
        QVERIFY(!terminal.outputLineOpen());
    }
};

QTEST_MAIN(TestTerminalLines)
#include "test_terminal_lines.moc"
