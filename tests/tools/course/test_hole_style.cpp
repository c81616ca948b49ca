/*
 * Checks how a hole's text is respelled in a HoleStyle, built from a quote and three flags.
 * restyled changes quotes and the spaces around operators, commas and keyword '=', while the rows
 * keep text literals, signs, words, dictionary colons and slices in their place. renamed swaps a
 * name only where it stands on its own. consistentStyles and holeSpellings list the styles a hole
 * may be written in.
 */
#include "tools/course/hole_style.h"

#include <QTest>

using namespace zemarill;
using namespace zemarill::course;

namespace {

// By the rows below: double quotes, spaced operators and commas, tight keyword '=';
// consistentStyles lists it first.
const HoleStyle courseStyle{u'"', true, true, false};
// Single quotes, with every operator, comma and keyword '=' tight.
const HoleStyle singleTight{u'\'', false, false, false};
// Commas spaced, operators tight.
const HoleStyle commasOnly{u'"', false, true, false};
// Everything spaced, keyword '=' too.
const HoleStyle spaced{u'"', true, true, true};

} // namespace

// Lets HoleStyle serve as a column type of the data table.
Q_DECLARE_METATYPE(zemarill::course::HoleStyle)

class TestHoleStyle : public QObject {
    Q_OBJECT
private slots:
    void restylesAHole_data()
    {
        QTest::addColumn<QString>("hole");
        QTest::addColumn<HoleStyle>("style");
        QTest::addColumn<QString>("expected");
        QTest::newRow("texts and commas") << "\"Py tiene\", 3, \"amigos\"" << singleTight << "'Py tiene',3,'amigos'";
        QTest::newRow("operators") << "n % 7 == 0" << singleTight << "n%7==0";
        QTest::newRow("operators spaced again") << "n%7==0" << courseStyle << "n % 7 == 0";
        QTest::newRow("commas only") << "n, \"x\", i, \"=\", n * i" << commasOnly << "n, \"x\", i, \"=\", n*i";
        QTest::newRow("keyword argument tight in the course's style") << "i * j, end=\" \"" << courseStyle << "i * j, end=\" \"";
        QTest::newRow("keyword argument spaced") << "\"a\",sep=\"-\"" << spaced << "\"a\", sep = \"-\"";
        QTest::newRow("keyword argument tight") << "\"a\", sep = \"-\"" << singleTight << "'a',sep='-'";
        // A minus after '[' or ',' is a sign, so it stays on its number even where commas go
        // tight.
        QTest::newRow("signs stay on their number") << "[3, -1, 0]" << singleTight << "[3,-1,0]";
        QTest::newRow("sign after an operator") << "randint(-10, 15) * -2" << courseStyle << "randint(-10, 15) * -2";
        QTest::newRow("sign after a keyword") << "x if not -x else y" << singleTight << "x if not -x else y";
        QTest::newRow("words keep their spaces") << "anio % 4 == 0 and anio % 100 != 0 or anio % 400 == 0"
                                                 << singleTight << "anio%4==0 and anio%100!=0 or anio%400==0";
        // The dictionary's ':' keeps the space after it, while the comma before the next key loses
        // its own.
        QTest::newRow("dictionary colon keeps its space")
            << "{\"Py\": 12, \"Vor\": 300}" << singleTight << "{'Py': 12,'Vor': 300}";
        // Inside brackets ':' is a slice and loses both spaces, even in the spaced course style.
        QTest::newRow("slice colon has none") << "palabra[1 : 3]" << courseStyle << "palabra[1:3]";
        QTest::newRow("calls, methods and indexes")
            << "mundo.value(5,5)<100" << courseStyle << "mundo.value(5, 5) < 100";
        QTest::newRow("keyword before a bracket") << "x in(1,2)" << courseStyle << "x in (1, 2)";
        // A text holding a single quote keeps its double quotes; only the other text switches.
        QTest::newRow("text holding the other quote") << "\"it's\", \"ok\"" << singleTight << "\"it's\",'ok'";
        QTest::newRow("prefixed text") << "f\"{n}\" + \"!\"" << singleTight << "f'{n}'+'!'";
        QTest::newRow("spaces inside a text") << "\"a  +  b\" +\"c\"" << courseStyle << "\"a  +  b\" + \"c\"";
        QTest::newRow("decimals and powers") << "0.5*x**2" << courseStyle << "0.5 * x ** 2";
        // An empty hole stays empty.
        QTest::newRow("empty hole") << "" << singleTight << "";
    }

    void restylesAHole()
    {
        QFETCH(QString, hole);
        QFETCH(HoleStyle, style);
        QFETCH(QString, expected);
        QCOMPARE(restyled(hole, style), expected);
    }

    void renamesOnlyTheName()
    {
        // Only the standalone n changes; notas, the attribute t.n and the text "n" stay as they
        // are.
        QCOMPARE(renamed(QStringLiteral("n + notas[n] + t.n + \"n\""), QStringLiteral("n"), QStringLiteral("nota"),
                         courseStyle),
                 QStringLiteral("nota + notas[nota] + t.n + \"n\""));
    }

    void theStylesAreTheCoursesAndFiveOthers()
    {
        const std::vector<HoleStyle> &styles = consistentStyles();
        // The course's style plus five others.
        QCOMPARE(styles.size(), 6u);
        QCOMPARE(styles.front(), courseStyle);
        // Spaced commas with tight operators is a style; the reverse is not.
        QVERIFY(std::find(styles.begin(), styles.end(), HoleStyle{u'"', true, false, false}) == styles.end());
    }

    // A hole on its own: tight or spaced throughout in either quote, the course's spacing in the
    // other quote, or its places tight and spaced by turns (an operator's two sides alike).
    void aHoleIsSpelledSevenWays()
    {
        // Seven spellings of one hole, in holeSpellings' order. In the last two, places alternate
        // between tight and spaced, and each operator has the same space on both sides.
        const QString hole = QStringLiteral("\"a\", n * 2, end=\"\"");
        QStringList spellings;
        for (const HoleStyle &style : holeSpellings())
            spellings << restyled(hole, style);
        QCOMPARE(spellings, (QStringList{"\"a\",n*2,end=\"\"", "\"a\", n * 2, end = \"\"", "'a', n * 2, end=''",
                                         "'a',n*2,end=''", "'a', n * 2, end = ''", "\"a\",n * 2,end = \"\"",
                                         "\"a\", n*2, end=\"\""}));
    }
};

QTEST_GUILESS_MAIN(TestHoleStyle)
#include "test_hole_style.moc"
