/*
 * Exercises TerminalLines, the buffer that turns printed text into terminal lines. A print with no
 * final break leaves its line open for the next print, and a line added with add() closes it. The
 * buffer keeps a bounded number of lines and of characters, dropping whole oldest lines first and
 * cutting the front of one over-long line, and puts info notices before the kept lines saying what
 * was left out. QtTest runs the slots in declaration order, so the address-space test runs first;
 * it is skipped under the address sanitizer.
 */
#include "ui/screens/challenge/run/terminal_lines.h"

#include <QFile>
#include <QTest>

#include <malloc.h>
#include <sys/resource.h>

using namespace zemarill;

namespace {

// Reads back the text of every line through size() and at(), notices included, so a comparison
// also checks the info lines in front of the kept ones.
QStringList textsOf(const TerminalLines &lines)
{
    QStringList texts;
    for (qsizetype i = 0; i < lines.size(); ++i)
        texts << lines.at(i).text;
    return texts;
}

// Feeds each string to appendOutput in order, one print each; a string without a final break
// leaves its line open for the next one.
TerminalLines printed(const QStringList &texts)
{
    TerminalLines lines;
    for (const QString &text : texts)
        lines.appendOutput(text);
    return lines;
}

#if !defined(__SANITIZE_ADDRESS__)
// The address space the process has mapped, in bytes.
rlim_t mappedBytes()
{
    // Returns 0 when the status file can't be opened or holds no VmSize line, and the limit set
    // from it is then just the 256 KiB headroom.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // VmSize is in kibibytes after its 7-character label: "VmSize:  204800 kB" gives 204800 ×
        // 1024 = 209715200 bytes.
        if (line.startsWith("VmSize:"))
            return rlim_t(line.mid(7).trimmed().split(' ').front().toULongLong()) * 1024;
    }
    return 0;
}
#endif

// Test texts are sized relative to the character bound the buffer keeps.
constexpr qsizetype bound = TerminalLines::keptChars;

} // namespace

// Each slot builds its own TerminalLines, so no state passes between slots; only the address-space
// limit is process-wide, and the first slot restores it.
class TestTerminalLines : public QObject {
    Q_OBJECT
private slots:
    // First, while the heap holds little that a large allocation could reuse.
    void aFailingAppendKeepsTheLines()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer needs the address space that this test takes away");
#else
        // One closed line "guardada" and one open line "abierta", so the failed append must leave
        // both the lines and the open state as they were.
        TerminalLines terminal = printed({"guardada\n", "abierta"});
        // Three times the bound, far more than the 256 KiB of headroom allowed below, so building
        // the line must fail.
        const QString huge(3 * bound, u'x');
        rlimit unlimited{};
        QVERIFY(getrlimit(RLIMIT_AS, &unlimited) == 0);
        // Free heap memory goes back to the system first, so VmSize is close to what is in use and
        // the limit leaves only the stated headroom.
        malloc_trim(0);
        rlimit tight = unlimited;
        tight.rlim_cur = mappedBytes() + 256 * 1024; // less than the bound's tail takes
        // RLIMIT_AS caps the whole address space, so an allocation past it fails and operator new
        // throws std::bad_alloc.
        QVERIFY(setrlimit(RLIMIT_AS, &tight) == 0);
        bool failed = false;
        try {
            // The leading break would close "abierta" before the huge line; after the throw the
            // checks expect "abierta" still open and no third line.
            terminal.appendOutput(u'\n' + huge);
        } catch (const std::bad_alloc &) {
            failed = true;
        }
        // Restored before any QVERIFY, which returns from the slot on failure and would leave the
        // tight limit on for every later slot.
        setrlimit(RLIMIT_AS, &unlimited);
        QVERIFY(failed);
        QCOMPARE(textsOf(terminal), (QStringList{"guardada", "abierta"}));
        QVERIFY(terminal.outputLineOpen());
        // The open line still takes continuation after the failure: " y sigue" joins it and the
        // break closes it.
        terminal.appendOutput(u" y sigue\n");
        QCOMPARE(textsOf(terminal), (QStringList{"guardada", "abierta y sigue"}));
#endif
    }

    // Each row gives the prints in order, the line texts expected afterwards and whether the last
    // line is left open.
    void printedTextBecomesLines_data()
    {
        QTest::addColumn<QStringList>("prints");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("open");
        QTest::newRow("end=\"\" joins the next print") << QStringList{"a", "b\n"} << QStringList{"ab"} << false;
        QTest::newRow("two lines in one text") << QStringList{"a\nb\n"} << QStringList{"a", "b"} << false;
        // Only "b" joins the open "a"; after the break "c" starts a new line that stays open.
        QTest::newRow("only the first piece continues") << QStringList{"a", "b\nc"} << QStringList{"ab", "c"} << true;
        QTest::newRow("an empty text adds nothing, the line stays open") << QStringList{"a", ""} << QStringList{"a"} << true;
        QTest::newRow("an empty text on an empty terminal") << QStringList{""} << QStringList{} << false;
        QTest::newRow("a trailing break closes its line") << QStringList{"a\n", "b"} << QStringList{"a", "b"} << true;
        // A break closes the current line, here an empty one, and opens none after it, so "a\n\n"
        // gives "a" and one empty line.
        QTest::newRow("one break is one empty line") << QStringList{"\n"} << QStringList{""} << false;
        QTest::newRow("only the last break is dropped") << QStringList{"a\n\n"} << QStringList{"a", ""} << false;
        QTest::newRow("an empty line inside") << QStringList{"a\n\nb\n"} << QStringList{"a", "", "b"} << false;
    }

    // Besides the texts, every line made by appendOutput must have the output kind; the rows are
    // too short for any notice line to appear.
    void printedTextBecomesLines()
    {
        QFETCH(QStringList, prints);
        QFETCH(QStringList, lines);
        QFETCH(bool, open);
        const TerminalLines terminal = printed(prints);
        QCOMPARE(textsOf(terminal), lines);
        QCOMPARE(terminal.outputLineOpen(), open);
        for (qsizetype i = 0; i < terminal.size(); ++i)
            QCOMPARE(terminal.at(i).kind, TermLineKind::output);
    }

    void aPrintAfterAnEchoedAnswerStartsItsOwnLine()
    {
        // The prompt has no break, so its line stays open with its trailing space; the echoed
        // answer must still get its own line, and so must the print after it.
        TerminalLines terminal = printed({"¿Nombre? "});
        terminal.add({QStringLiteral("> Ana"), TermLineKind::echoInput});
        terminal.appendOutput(u"Hola\n");
        QCOMPARE(textsOf(terminal), (QStringList{"¿Nombre? ", "> Ana", "Hola"}));
        QCOMPARE(terminal.at(1).kind, TermLineKind::echoInput);
    }

    void onlyTheNewestLinesAreKeptAfterAnInfoLine()
    {
        TerminalLines terminal;
        // keptLines + 1 closed lines, "0" up to keptLines: one more than the buffer keeps, so only
        // "0" is left out.
        for (int i = 0; i <= TerminalLines::keptLines; ++i)
            terminal.appendOutput(QString::number(i) + u'\n');
        QCOMPARE(terminal.size(), TerminalLines::keptLines + 1);
        QCOMPARE(terminal.leftOut(), 1);
        // The notice takes the first place and uses the singular form for one line.
        QCOMPARE(terminal.at(0), (TermLine{QStringLiteral("… 1 línea anterior no se muestra"), TermLineKind::info}));
        QCOMPARE(terminal.at(1).text, QStringLiteral("1"));
        QCOMPARE(terminal.at(terminal.size() - 1).text, QString::number(TerminalLines::keptLines));

        // An open line still continues at the bound, and an end line counts like any other.
        for (int i = 0; i < 12342; ++i) // with the two lines below, 12344 more are left out
            terminal.appendOutput(u"x\n");
        // The buffer is full here, yet "a" stays open and "b\n" still joins it into "ab".
        terminal.appendOutput(u"a");
        terminal.appendOutput(u"b\n");
        terminal.add({QStringLiteral("— programa terminado —"), TermLineKind::info});
        QCOMPARE(terminal.size(), TerminalLines::keptLines + 1);
        // 1 line earlier, 12342 "x" lines, the "ab" line and the end line make 12345 left out, in
        // the plural form.
        QCOMPARE(terminal.at(0).text, QStringLiteral("… 12345 líneas anteriores no se muestran"));
        // The info line added last counts as a kept line, so "ab" is second to last.
        QCOMPARE(terminal.at(terminal.size() - 2).text, QStringLiteral("ab"));

        // clear() empties the lines, the counts and the open state, and raises clearings by
        // exactly one.
        const quint64 clearings = terminal.clearings();
        terminal.clear();
        QCOMPARE(terminal.size(), 0);
        QCOMPARE(terminal.leftOut(), 0);
        QCOMPARE(terminal.charCount(), 0);
        QVERIFY(!terminal.outputLineOpen());
        QCOMPARE(terminal.clearings(), clearings + 1);
    }

    // s = s + "*" printed at every turn: the lines grow longer, and only the newest characters stay.
    void everLongerLinesAreBoundedInCharacters()
    {
        TerminalLines terminal;
        QString s;
        for (int i = 0; i < 1000; ++i) {
            // Line i is 500 × (i + 1) stars, so the last of the 1000 prints is 500000 characters
            // long.
            s += QString(500, u'*');
            terminal.appendOutput(s + u'\n');
            // The bound may be overshot, but never by more than trimMargin; this is checked after
            // each print.
            QVERIFY(terminal.charCount() <= bound + TerminalLines::trimMargin);
        }
        // Trimming drops only old lines, so at least half the bound stays.
        QVERIFY(terminal.charCount() >= bound / 2);
        QCOMPARE(terminal.cutChars(), 0); // whole lines go first
        QCOMPARE(terminal.noticeCount(), 1);
        QCOMPARE(terminal.at(0).text, QStringLiteral("… %1 líneas anteriores no se muestran").arg(terminal.leftOut()));
        // Each of the 1000 prints is either left out or kept.
        QCOMPARE(terminal.leftOut() + terminal.keptCount(), 1000);
        QCOMPARE(terminal.at(terminal.size() - 1).text, s);
    }

    // Each row gives the prints, the length the last line has as printed, how many of its
    // characters are cut and how the kept text ends.
    void oneLineLongerThanTheBoundKeepsItsEnd_data()
    {
        QTest::addColumn<QStringList>("prints");
        QTest::addColumn<qsizetype>("length"); // of the line as printed
        QTest::addColumn<qsizetype>("cut");
        QTest::addColumn<QString>("end");
        const QString tail = QString(bound - 3, u'x') + QStringLiteral("fin");
        // 3 × bound characters in one line: cutting 2 × bound leaves exactly tail, which ends in
        // "fin".
        QTest::newRow("one print") << QStringList{QString(2 * bound, u'y') + tail + u'\n'} << 3 * bound << 2 * bound
                                   << "fin";
        // "abc" is open, so the next print joins it into 3 + bound + bound characters; cutting
        // bound + 3 leaves tail, and the closed "antes" line is gone.
        QTest::newRow("continuing an open line") << QStringList{"antes\n", "abc", QString(bound, u'y') + tail + u'\n'}
                                                 << 2 * bound + 3 << bound + 3 << "fin";
        // Cut back to the bound once past its margin, at the 96154th piece.
        QTest::newRow("an open line grown a piece at a time")
            << QStringList(100'000, QStringLiteral("trozo-13-uds.")) << qsizetype(1'300'000) << qsizetype(250'002)
            << "uds.";
        // Never half of a surrogate pair: the whole emoji goes.
        QTest::newRow("an emoji at the cut")
            << QStringList{QStringLiteral("a😀") + QString(bound - 1, u'z')} << bound + 2 << qsizetype(3) << "zzz";
    }

    void oneLineLongerThanTheBoundKeepsItsEnd()
    {
        QFETCH(QStringList, prints);
        QFETCH(qsizetype, length);
        QFETCH(qsizetype, cut);
        QFETCH(QString, end);
        TerminalLines terminal = printed(prints);
        QCOMPARE(terminal.keptCount(), 1);
        // For the piecewise row: 96154 pieces of 13 characters make 1250002 when 250002 are cut;
        // the 3846 later pieces add 49998, so 1049998 are kept.
        QCOMPARE(terminal.cutChars(), cut);
        QCOMPARE(terminal.charCount(), length - cut);
        QVERIFY(terminal.charCount() <= bound + TerminalLines::trimMargin);
        QVERIFY(terminal.kept(0).text.endsWith(end));
        // For the emoji row: "a", the two-unit emoji and bound − 1 z's make bound + 2 units; a cut
        // of 2 would leave the emoji's low half first, so the cut takes 3.
        QVERIFY(!terminal.kept(0).text.front().isLowSurrogate());
        // The character-cut notice is the last notice, right before the line it speaks of.
        QCOMPARE(terminal.at(terminal.noticeCount() - 1),
                 (TermLine{QStringLiteral("… %1 caracteres anteriores de la línea siguiente no se muestran").arg(cut),
                           TermLineKind::info}));
    }

    void aCutLineGoesLikeAnyOtherOnceNewerLinesFill()
    {
        // The 2 × bound line loses bound characters, so place 0 holds its notice, place 1 its kept
        // end and place 2 "fin".
        TerminalLines terminal = printed({QString(2 * bound, u'x') + u'\n', "fin\n"});
        QCOMPARE(textsOf(terminal).mid(2), (QStringList{"fin"}));
        QCOMPARE(terminal.at(0).text, QStringLiteral("… %1 caracteres anteriores de la línea siguiente no se muestran").arg(bound));
        // A line of trimMargin characters pushes the total past the bound and its margin, so the
        // oldest whole line, the cut one, goes, and its notice becomes a one-line notice.
        terminal.appendOutput(QString(TerminalLines::trimMargin, u'y') + u'\n');
        QCOMPARE(terminal.cutChars(), 0);
        QCOMPARE(textsOf(terminal).mid(0, 2), (QStringList{"… 1 línea anterior no se muestra", "fin"}));
        // Lines added with add() are cut like printed ones: bound + 1 characters lose one, in the
        // singular, and that notice comes after the lines notice.
        terminal.add({QString(bound + 1, u'z'), TermLineKind::echoInput});
        QCOMPARE(terminal.at(1).text, QStringLiteral("… 1 carácter anterior de la línea siguiente no se muestra"));
        QCOMPARE(terminal.at(2).kind, TermLineKind::echoInput);
    }
};

QTEST_MAIN(TestTerminalLines)
#include "test_terminal_lines.moc"
