/*
 * Table tests for the answer-spelling rules. isSpelling decides whether typed text stands for a
 * hole's answer, given the hole's place in its line (HolePlace). holePlace derives that place from
 * a template and a hole number. matchedLength measures how much of a longer text a spelling takes
 * up. nextHole finds holes the way the code engine does. Quotes, and the spacing at operators and
 * commas, may vary within set limits. Names, case, the contents of texts and any free-text hole
 * must match exactly.
 */
#include "models/answer_spelling.h"

#include <QTest>

using namespace zemarill;
using namespace zemarill::AnswerSpelling;

namespace {

// The three hole places the rows use, each an aggregate of HolePlace's two flags.
constexpr HolePlace insideLine{false, false};
constexpr HolePlace endsLine{false, true};
constexpr HolePlace freeText{true, true};

} // namespace

// Needed before HolePlace can be a QTest data column.
Q_DECLARE_METATYPE(zemarill::AnswerSpelling::HolePlace)

class TestAnswerSpelling : public QObject {
    Q_OBJECT
private slots:
    void spellings_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<HolePlace>("place");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("its own text") << "n % 2 == 0" << "n % 2 == 0" << insideLine << true;
        QTest::newRow("operators tight") << "n % 2 == 0" << "n%2==0" << insideLine << true;
        // Each operator is judged on its own: tight, or one blank on both sides. Here % is tight
        // while == is spaced.
        QTest::newRow("operators mixed, each alike on both sides") << "n % 2 == 0" << "n%2 == 0" << insideLine << true;
        QTest::newRow("an operator spaced on one side") << "n < 0" << "n <0" << insideLine << false;
        // A single blank is the only spaced form, so doubled blanks around an operator fail.
        QTest::newRow("two spaces at an operator") << "n < 0" << "n  <  0" << insideLine << false;
        QTest::newRow("commas tight and spaced in one hole")
            << "\"Py tiene\", 3, \"amigos\"" << "\"Py tiene\",3, \"amigos\"" << insideLine << true;
        // Commas follow their own rule: no blank before one, and at most one blank after it.
        QTest::newRow("two spaces after a comma") << "a, b" << "a,  b" << insideLine << false;
        QTest::newRow("a space before a comma") << "a, b" << "a , b" << insideLine << false;
        // A keyword's = may be spaced although the answer has it tight, as long as both sides
        // match. The other row shows one side alone fails.
        QTest::newRow("keyword equals spaced, other quote")
            << "\"Ondre\", end=\"\"" << "'Ondre', end = ''" << insideLine << true;
        QTest::newRow("keyword equals on one side") << "\"a\", sep=\"-\"" << "\"a\", sep =\"-\"" << insideLine << false;
        // Each text may take its own quote, independent of the texts beside it. It must still open
        // and close with the same quote.
        QTest::newRow("quotes differ from text to text")
            << "\"do4\", \"mi4\", \"sol4\"" << "'do4',\"mi4\",'sol4'" << insideLine << true;
        QTest::newRow("a text opened and closed by different quotes") << "\"a\"" << "'a\"" << insideLine << false;
        // A text holding a quote or a backslash must keep the answer's quoting, so escapes are
        // never rewritten.
        QTest::newRow("a text holding a quote keeps its own") << "\"it's\"" << "'it\\'s'" << insideLine << false;
        QTest::newRow("a text holding a backslash keeps its own") << "\"a\\nb\"" << "'a\\nb'" << insideLine << false;
        QTest::newRow("spaces inside a text count") << "\"a b\"" << "'a  b'" << insideLine << false;
        // A sign before a number must stay on it. A binary minus may drop its blanks, as with any
        // operator.
        QTest::newRow("signs stay on their number") << "[3, -1, 0]" << "[3,-1,0]" << insideLine << true;
        QTest::newRow("a space after a sign") << "[3, -1, 0]" << "[3, - 1, 0]" << insideLine << false;
        QTest::newRow("a binary minus after a bracket") << "len(a) - 1" << "len(a)-1" << insideLine << true;
        // Nothing may be added just inside brackets or before a call's opening bracket.
        QTest::newRow("a space inside brackets") << "[3, -1, 0]" << "[ 3, -1, 0]" << insideLine << false;
        QTest::newRow("a space before a call's bracket") << "cuadrado(7)" << "cuadrado (7)" << insideLine << false;
        QTest::newRow("words keep their one space") << "x if not y else z" << "x if not  y else z" << insideLine
                                                    << false;
        QTest::newRow("a changed name") << "total + n" << "total + m" << insideLine << false;
        QTest::newRow("case counts") << "\"Par\"" << "'par'" << insideLine << false;
        // Trailing blanks are accepted only after the last hole of a line, and leading blanks
        // never.
        QTest::newRow("a blank after a hole inside its line") << "x" << "x " << insideLine << false;
        QTest::newRow("blanks after a line's last hole") << "5" << "5  \t" << endsLine << true;
        QTest::newRow("blanks before a line's last hole") << "5" << " 5" << endsLine << false;
        // An empty answer accepts only empty typing.
        QTest::newRow("an empty hole inside its line") << "" << "" << insideLine << true;
        QTest::newRow("a blank in an empty hole") << "" << " " << insideLine << false;
        // A free-text hole is compared exactly, with no spacing leeway.
        QTest::newRow("free text is exact") << "a, b + c" << "a,b+c" << freeText << false;
        QTest::newRow("free text as it is") << "a, b + c" << "a, b + c" << freeText << true;
        // An answer that cannot be split into tokens (here because of !) is compared exactly.
        QTest::newRow("an answer that is not tokens is exact") << "a ! b" << "a ! b" << insideLine << true;
        QTest::newRow("an answer that is not tokens is exact, tight") << "a ! b" << "a!b" << insideLine << false;
        // Leeway applies only where the answer itself is spaced alike on both sides. Here the
        // answer has a blank on one side only, so that spacing must be kept as it is.
        QTest::newRow("an answer spaced on one side keeps that place") << "n* 2" << "n*2" << insideLine << false;
        QTest::newRow("decimals and powers") << "0.5 * x ** 2" << "0.5*x**2" << insideLine << true;
        // A line break is not a blank, so it is never accepted in place of one.
        QTest::newRow("a line break") << "a, b" << "a,\nb" << insideLine << false;
    }

    void spellings()
    {
        QFETCH(QString, answer);
        QFETCH(QString, typed);
        QFETCH(HolePlace, place);
        QFETCH(bool, accepted);
        QCOMPARE(isSpelling(typed, answer, place), accepted);
    }

    // The walk stops where the spelling ends, so that the rest of a line can follow it.
    void matchesThePrefixThatIsASpelling()
    {
        // The results are lengths of the typed text. "n<0" is 3 characters, "n < 0" is 5, and -1
        // means no prefix is a spelling.
        QCOMPARE(matchedLength(u"n<0:", u"n < 0", insideLine), 3);
        QCOMPARE(matchedLength(u"n < 0):", u"n < 0", insideLine), 5);
        // A line's last hole also takes its trailing blanks, up to the line break: "5" plus three
        // blanks is 4 characters.
        QCOMPARE(matchedLength(u"5   \nprint(x)", u"5", endsLine), 4);
        QCOMPARE(matchedLength(u"m < 0", u"n < 0", insideLine), -1);
    }

    void placesOfHoles_data()
    {
        QTest::addColumn<QString>("templateText");
        QTest::addColumn<int>("hole");
        QTest::addColumn<bool>("free");
        QTest::addColumn<bool>("last");
        // A hole after # is free text, as is one inside quotes. A # inside a closed text starts no
        // comment, and a hole the template lacks gets both flags false.
        QTest::newRow("a comment") << "# {0}" << 0 << true << true;
        QTest::newRow("inside quotes") << "print(\"{0}\")" << 0 << true << false;
        QTest::newRow("after a closed text") << "print(\"#\", {0})" << 0 << false << false;
        QTest::newRow("the line's last hole") << "{0} = {1}" << 1 << false << true;
        QTest::newRow("a hole inside its line") << "{0} = {1}" << 0 << false << false;
        QTest::newRow("a hole the template lacks") << "print({0})" << 3 << false << false;
    }

    void placesOfHoles()
    {
        QFETCH(QString, templateText);
        QFETCH(int, hole);
        QFETCH(bool, free);
        QFETCH(bool, last);
        const HolePlace place = holePlace(templateText, hole);
        QCOMPARE(place.freeText, free);
        QCOMPARE(place.endsLine, last);
    }

    void findsHolesAsTheCodeEngineDoes()
    {
        // The doubled braces do not escape the hole: {0} is found at index 1, inside them. {x} is
        // skipped because it has no digits, so the next hole is {12}.
        const TemplateHole first = nextHole(u"{{0}} {x} {12}", 0);
        QCOMPARE(first.start, 1);
        QCOMPARE(first.number, 0);
        const TemplateHole second = nextHole(u"{{0}} {x} {12}", first.end);
        QCOMPARE(second.number, 12);
        // A number too large for int still makes a hole, but with number -1. Empty braces are no
        // hole at all, so start is -1.
        QCOMPARE(nextHole(u"{99999999999}", 0).number, -1);
        QCOMPARE(nextHole(u"{}", 0).start, -1);
    }
};

QTEST_GUILESS_MAIN(TestAnswerSpelling)
#include "test_answer_spelling.moc"
