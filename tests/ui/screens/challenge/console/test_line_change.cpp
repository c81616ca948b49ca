/*
 * Checks lineChange, which turns two texts into one splice: at position, remove removed characters
 * and insert added. Each row checks those three values and then applies the splice to before,
 * which must give after. A splice that only looks right still has to rebuild the text.
 */
#include "ui/screens/challenge/console/line_change.h"

#include <QTest>

using namespace zemarill;

class TestLineChange : public QObject {
    Q_OBJECT
private slots:
    void theChangedLinesOnly_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("added");
        QTest::newRow("same") << "a\nb" << "a\nb" << 0 << 0 << "";
        QTest::newRow("from nothing") << "" << "a\nb" << 0 << 0 << "a\nb";
        QTest::newRow("to nothing") << "a\nb" << "" << 0 << 3 << "";
        QTest::newRow("a line at the end") << "a\nb" << "a\nb\nc" << 3 << 0 << "\nc";
        QTest::newRow("a line at the start") << "b\nc" << "a\nb\nc" << 0 << 0 << "a\n";
        // Worked case: the change starts at 2, just after "a\n". It removes the two characters of
        // "xx" and adds all of "xyx", so the whole changed line is swapped, not only the inserted
        // letter.
        QTest::newRow("one line in the middle") << "a\nxx\nc" << "a\nxyx\nc" << 2 << 2 << "xyx";
        // Removing the last line takes the newline before it: position 1, two characters ("\nb").
        QTest::newRow("the last line removed") << "a\nb" << "a" << 1 << 2 << "";
        QTest::newRow("a line removed") << "a\nb\nc" << "a\nc" << 2 << 2 << "";
        // Repeated lines: the change is where the texts first differ.
        QTest::newRow("a repeated line") << "a\na" << "a\na\na" << 3 << 0 << "\na";
        // Positions and counts are in UTF-16 units, and each emoji is two units, so the one-line
        // text p("🐢🐢") is 3 + 4 + 2 = 9 units long.
        QTest::newRow("within a line of emoji") << "p(\"🐢🐢\")" << "p(\"🐢🦊🐢\")" << 0 << 9 << "p(\"🐢🦊🐢\")";
        // Position 3 is just after the first line "🐢\n", which is two units plus one.
        QTest::newRow("between emoji lines") << "🐢\n🦊" << "🐢\n🐝\n🦊" << 3 << 0 << "🐝\n";
    }

    void theChangedLinesOnly()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, position);
        QFETCH(int, removed);
        QFETCH(QString, added);
        const LineChange change = lineChange(before, after);
        QCOMPARE(change.position, position);
        QCOMPARE(change.removed, removed);
        QCOMPARE(change.added, added);
        // replace edits in place, so it works on a copy of before.
        QCOMPARE(QString(before).replace(change.position, change.removed, change.added), after);
    }
};

// lineChange works on strings only, so the tests run without an application object.
QTEST_APPLESS_MAIN(TestLineChange)
#include "test_line_change.moc"
