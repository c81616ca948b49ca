/*
 * Tests TextRows, which breaks a string into rows that fit a measured width and gives the offset
 * where each row after the first begins. rowsOf turns those offsets back into row strings, so each
 * data row states the expected cut directly. The width is half a pixel past the advance of a
 * fitting text, so that text just fits. Further cases check that a break resumed from the start of
 * the last row matches a break of the whole text, and that a million characters break evenly.
 */
#include "support/build_data_services.h"
#include "paint/text_rows.h"
#include "paint/theme.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTest>

using namespace zemarill;

namespace {

// The offsets cut the text in order; the last row runs from the last offset to the end, and with
// no offsets the whole text is a single row.
QStringList rowsOf(const TextRows &rows, const QString &text, double width)
{
    std::vector<qsizetype> starts;
    rows.breakRows(text, width, 0, starts);
    QStringList texts;
    qsizetype start = 0;
    for (const qsizetype next : starts) {
        texts << text.mid(start, next - start);
        start = next;
    }
    return texts << text.mid(start);
}

} // namespace

class TestTextRows : public QObject {
    Q_OBJECT

    const testing::BuildDataServices m_services;

private slots:
    void rowsBreakAtWordsByMeasuredWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fitting");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("fits") << "Se detuvo" << "Se detuvo" << QStringList{"Se detuvo"};
        // The space after a word stays at the end of its row, so the next row begins with a word.
        QTest::newRow("between words, the space hangs")
            << "Se detuvo el programa" << "Se detuvo el" << QStringList{"Se detuvo el ", "programa"};
        QTest::newRow("accented words stay whole") << "ñandú ñandú ñandú" << "ñandú ñandú"
                                                   << QStringList{"ñandú ñandú ", "ñandú"};
        // A word wider than a row is cut between characters: ten characters at four a row give
        // rows of 4, 4 and 2.
        QTest::newRow("a word wider than a row") << "abcdefghij" << "abcd" << QStringList{"abcd", "efgh", "ij"};
        QTest::newRow("a long word after a short one")
            << "ab cdefghij" << "abcd" << QStringList{"ab ", "cdef", "ghij"};
        QTest::newRow("emoji fill their rows") << "😀😀😀😀😀😀😀😀😀😀" << "😀😀😀😀"
                                               << QStringList{"😀😀😀😀", "😀😀😀😀", "😀😀"};
        // Each e with its combining accent is one character to the breaker, so a break never falls
        // between them.
        QTest::newRow("an accent stays on its letter")
            << "e\u0301e\u0301e\u0301e\u0301" << "e\u0301e\u0301" << QStringList{"e\u0301e\u0301", "e\u0301e\u0301"};
        // The width is only 0.5 px, narrower than any character, yet each row still takes one, so
        // breaking always moves forward.
        QTest::newRow("narrower than one character") << "ab" << "" << QStringList{"a", "b"};
    }

    void rowsBreakAtWordsByMeasuredWidth()
    {
        QFETCH(QString, text);
        QFETCH(QString, fitting);
        QFETCH(QStringList, rows);
        const QFont font = monoStyle().font();
        // The half pixel keeps rounding in the measured advance from pushing the fitting text onto
        // a second row.
        const double width = QFontMetricsF(font).horizontalAdvance(fitting) + 0.5;
        QCOMPARE(rowsOf(TextRows(font), text, width), rows);
    }

    void aTextThatGrewBreaksFromItsLastRowAsAWhole()
    {
        const TextRows breaker(monoStyle().font());
        const double width = QFontMetricsF(monoStyle().font()).horizontalAdvance(QStringLiteral("0123456789")) + 0.5;
        const QString grown = QStringLiteral("uno dos tres cuatro cinco seis siete ocho nueve diez ") + QString(55, u'x');
        std::vector<qsizetype> whole;
        breaker.breakRows(grown, width, 0, whole);
        std::vector<qsizetype> resumed;
        // The first 30 characters are broken first; the grown text is then broken from the start
        // of their last row into the same vector.
        breaker.breakRows(grown.left(30), width, 0, resumed);
        breaker.breakRows(grown, width, resumed.back(), resumed);
        QCOMPARE(resumed, whole);
        QCOMPARE(whole.size(), std::size_t(11)); // six rows of words, six of the long one
    }

    void aMillionCharactersBreakIntoRowsOfTheWidth()
    {
        const TextRows breaker(monoStyle().font());
        const double cell = QFontMetricsF(monoStyle().font()).horizontalAdvance(u'*');
        std::vector<qsizetype> starts;
        breaker.breakRows(QString(1'000'000, u'*'), 40 * cell + 0.5, 0, starts);
        // 40 cells a row gives 25,000 rows, so 24,999 offsets, the last at 999,960.
        QCOMPARE(starts.size(), std::size_t(1'000'000 / 40 - 1));
        QCOMPARE(starts.back(), 1'000'000 - 40);
    }
};

QTEST_MAIN(TestTextRows)
#include "test_text_rows.moc"
