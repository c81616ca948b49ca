#include "tools/course/spelling_measure.h"

#include <QTest>

using namespace zemarill;
using namespace zemarill::course;

namespace {

SolutionLine line(const QString &templateText, const QStringList &answers)
{
    return {templateText, answers, 0};
}

} // namespace

class TestSpellingMeasure : public QObject {
    Q_OBJECT
private slots:
    // Inside its line a hole gets no blank after it; at the end of its line it does.
    void spellingsOfAHole()
    {
        const QStringList inside = spelledAnswers(line(QStringLiteral("print({0})"), {"\"a\", n * 2"}), 0);
        QVERIFY(inside.contains(QStringLiteral("'a',n*2")));
        QVERIFY(inside.contains(QStringLiteral("\"a\",n * 2")));
        QVERIFY(!inside.contains(QStringLiteral("\"a\", n * 2 ")));
        QVERIFY(!inside.contains(QStringLiteral("\"a\", n * 2")));
        QCOMPARE(spelledAnswers(line(QStringLiteral("{0} = {1}"), {"manzanas", "5"}), 1), QStringList{"5 "});
        QVERIFY(spelledAnswers(line(QStringLiteral("# {0}"), {"a, b + c"}), 0).isEmpty());
    }

    void changesOfAHole()
    {
        const QStringList call = changedAnswers(line(QStringLiteral("{0}"), {"cuadrado(7) + 1"}), 0);
        QCOMPARE(call, (QStringList{"zuadrado(7) + 1", "cuadrado(8) + 1", "cuadrado(7)  + 1", "cuadrado (7) + 1",
                                    "cuadrado( 7) + 1"}));
        QVERIFY(changedAnswers(line(QStringLiteral("print({0})"), {"x"}), 0).contains(QStringLiteral("x ")));
        QVERIFY(changedAnswers(line(QStringLiteral("# {0}"), {"x"}), 0).isEmpty());
    }

    // One hole alone, two and three together in every combination, then the changes one at a time.
    void triesEveryCombination()
    {
        const Solution program{line(QStringLiteral("print({0})"), {"a + b"}), line(QStringLiteral("print({0})"), {"c + d"}),
                               line(QStringLiteral("print({0})"), {"e"})};
        std::size_t acceptable = 0;
        std::size_t changed = 0;
        forEachTry(program, [&](const Solution &tried, bool ok) {
            QVERIFY(tried != program);
            (ok ? acceptable : changed) += 1;
        });
        // "a + b" has one other spelling (tight), as has "c + d"; "e" has none.
        QCOMPARE(acceptable, 1u + 1 + 1);
        QCOMPARE(changed, 3u + 3 + 2);
    }
};

QTEST_GUILESS_MAIN(TestSpellingMeasure)
#include "test_spelling_measure.moc"
