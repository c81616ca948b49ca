#include "tools/course/accepted_programs.h"

#include "engine/base/model_error.h"

#include <QTest>

#include <algorithm>

using namespace zemarill;
using namespace zemarill::course;

namespace {

SolutionLine line(const QString &templateText, const QStringList &answers, int indent = 0)
{
    return {templateText, answers, indent};
}

// One line per program line: its indent in spaces and its holes joined by " | ".
QStringList texts(const Solution &program)
{
    QStringList lines;
    for (const SolutionLine &l : program)
        lines << QString(l.indent * 2, u' ') + l.answers.join(QStringLiteral(" | "));
    return lines;
}

bool contains(const std::vector<Solution> &programs, const QStringList &wanted)
{
    return std::any_of(programs.begin(), programs.end(), [&](const Solution &p) { return texts(p) == wanted; });
}

VariantRules rulesFrom(const char *json)
{
    const Json parsed = Json::parse(json);
    return VariantRules::fromJson(&parsed);
}

const Solution guess{
    line(QStringLiteral("{0} = {1}"), {QStringLiteral("secreto"), QStringLiteral("4")}),
    line(QStringLiteral("{0} = {1}"), {QStringLiteral("intento"), QStringLiteral("0")}),
    line(QStringLiteral("while {0}:"), {QStringLiteral("intento != secreto")}),
    line(QStringLiteral("{0} = int(input({1}))"), {QStringLiteral("intento"), QStringLiteral("\"Adivina:\"")}, 1),
    line(QStringLiteral("print({0})"), {QStringLiteral("\"Bien\", intento")}),
};

} // namespace

class TestAcceptedPrograms : public QObject {
    Q_OBJECT
private slots:
    // Six whole styles; comments keep their text, and a hole with one spelling adds nothing.
    void styleVariantsOfOneHole()
    {
        const Solution main{line(QStringLiteral("# {0}"), {QStringLiteral("a, b + c")}),
                            line(QStringLiteral("print({0})"), {QStringLiteral("\"x\", n + 1")}),
                            line(QStringLiteral("{0} = {1}"), {QStringLiteral("n"), QStringLiteral("4")})};
        const std::vector<Solution> variants = styleVariants(main);
        QCOMPARE(variants.front(), main);
        QVERIFY(contains(variants, {"a, b + c", "'x',n+1", "n | 4"}));
        QVERIFY(contains(variants, {"a, b + c", "'x', n+1", "n | 4"}));
        QVERIFY(!contains(variants, {"a,b+c", "\"x\", n + 1", "n | 4"}));
        QCOMPARE(variants.size(), 6u);
    }

    // One value typed in another style among values in the course's style; never two.
    void styleVariantsTypeOneValueApart()
    {
        const Solution main{line(QStringLiteral("print({0})"), {QStringLiteral("\"a\", n * 2")}),
                            line(QStringLiteral("print({0})"), {QStringLiteral("\"b\", n - 1")}),
                            line(QStringLiteral("print({0})"), {QStringLiteral("\"c\"")})};
        const std::vector<Solution> variants = styleVariants(main);
        QVERIFY(contains(variants, {"'a',n*2", "\"b\", n - 1", "\"c\""}));
        QVERIFY(contains(variants, {"\"a\", n * 2", "'b', n-1", "\"c\""}));
        QVERIFY(contains(variants, {"\"a\", n * 2", "\"b\", n - 1", "'c'"}));
        QVERIFY(!contains(variants, {"'a',n*2", "'b', n-1", "'c'"}));
        QVERIFY(!contains(variants, {"'a',n*2", "'b',n-1", "\"c\""}));
        // 6 whole styles, and 5 others for each of the first two holes and 1 for the text alone.
        QCOMPARE(variants.size(), 6u + 5 + 5 + 1);
    }

    // Each hole alone in each spelling, and two holes in two different ones; comments and holes
    // with one spelling add nothing.
    void spellingVariantsTypeHolesApart()
    {
        const Solution main{line(QStringLiteral("# {0}"), {QStringLiteral("a, b + c")}),
                            line(QStringLiteral("print({0})"), {QStringLiteral("\"a\", sep=\"-\"")}),
                            line(QStringLiteral("{0} = {1}"), {QStringLiteral("n"), QStringLiteral("n - 8")})};
        const std::vector<Solution> variants = spellingVariants(main);
        QVERIFY(contains(variants, {"a, b + c", "\"a\", sep = \"-\"", "n | n - 8"}));
        QVERIFY(contains(variants, {"a, b + c", "\"a\",sep=\"-\"", "n | n - 8"}));
        QVERIFY(contains(variants, {"a, b + c", "'a', sep='-'", "n | n-8"}));
        QVERIFY(contains(variants, {"a, b + c", "\"a\", sep = \"-\"", "n | n-8"}));
        QVERIFY(!contains(variants, {"a, b + c", "\"a\",sep=\"-\"", "n | n-8"})); // the same spelling twice
        QVERIFY(!contains(variants, texts(main)));
        // Three spellings of the print, one other of the sum; two pairs in different spellings.
        QCOMPARE(variants.size(), 3u + 1 + 2);
    }

    // After the alternatives that the styles give: the main solution with holes typed apart in
    // pairs, and every other program the rules allow with one hole typed apart.
    void holesTypedApartFollowTheStyles()
    {
        const Solution two{line(QStringLiteral("{0} = {1}"), {QStringLiteral("n"), QStringLiteral("n - 8")}),
                           line(QStringLiteral("print({0})"), {QStringLiteral("\"b\", n + 1")})};
        const std::vector<Solution> accepted = acceptedPrograms(two, rulesFrom(R"({"orders": [[[0], [1]]]})"));
        const std::vector<Solution> styles = styleVariants(two);
        QVERIFY(std::equal(styles.begin(), styles.end(), accepted.begin()));
        QVERIFY(contains(accepted, {"'b',n+1", "n | n-8"}));       // the other order in a consistent style
        QVERIFY(contains(accepted, {"\"b\",n+1", "n | n - 8"})); // and with one hole typed apart
        QVERIFY(!contains(accepted, {"'b', n + 1", "n | n-8"}));   // but not two
        QVERIFY(contains(accepted, {"n | n-8", "'b', n + 1"}));    // which the main solution allows
        for (const Solution &program : spellingVariants(two))
            QVERIFY(std::find(accepted.begin(), accepted.end(), program) != accepted.end());
    }

    // Three free lines give six orders; chains keep their own order.
    void ordersInterleaveChains()
    {
        const Solution three{guess[0], guess[1], line(QStringLiteral("{0} = {1}"), {"n", "0"}), guess[4]};
        QCOMPARE(basePrograms(three, rulesFrom(R"({"orders": [[[0], [1], [2]]]})")).size(), 6u);
        const std::vector<Solution> chained = basePrograms(three, rulesFrom(R"({"orders": [[[0, 2], [1]]]})"));
        QCOMPARE(chained.size(), 3u);
        QCOMPARE(chained.front(), three);
        QVERIFY(contains(chained, {"intento | 0", "secreto | 4", "n | 0", "\"Bien\", intento"}));
        QVERIFY(!contains(chained, {"n | 0", "secreto | 4", "intento | 0", "\"Bien\", intento"}));
    }

    // A line moves with the lines nested under it.
    void orderedLinesCarryTheirBodies()
    {
        const Solution program{guess[2], guess[3], guess[0]};
        const std::vector<Solution> orders = basePrograms(program, rulesFrom(R"({"orders": [[[0], [2]]]})"));
        QCOMPARE(orders.size(), 2u);
        QVERIFY(contains(orders, {"secreto | 4", "intento != secreto", "  intento | \"Adivina:\""}));
    }

    void holesLinesAndNamesMultiply()
    {
        const VariantRules rules = rulesFrom(R"({
            "holes": [{"line": 4, "hole": 0, "also": ["secreto, intento"]}],
            "lines": [{"first": 0, "last": 0, "also": [[{"template": "{0} = {1}", "answers": ["secreto", "2 + 2"]}]]}],
            "names": {"intento": ["n"]}
        })");
        const std::vector<Solution> bases = basePrograms(guess, rules);
        QCOMPARE(bases.size(), 8u);
        QVERIFY(contains(bases, {"secreto | 2 + 2", "n | 0", "n != secreto", "  n | \"Adivina:\"", "secreto, n"}));
        const std::vector<Solution> all = acceptedPrograms(guess, rules);
        QCOMPARE(all.front(), guess);
        QVERIFY(contains(all, {"secreto | 2+2", "n | 0", "n!=secreto", "  n | 'Adivina:'", "secreto, n"}));
    }

    void faultyRulesAreRefused_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::newRow("missing line") << R"({"holes": [{"line": 9, "hole": 0, "also": ["x"]}]})";
        QTest::newRow("missing hole") << R"({"holes": [{"line": 0, "hole": 2, "also": ["x"]}]})";
        QTest::newRow("two rules on a line") << R"({"holes": [{"line": 0, "hole": 0, "also": ["x"]}],
                                                   "lines": [{"first": 0, "last": 1, "also": []}]})";
        QTest::newRow("lines apart") << R"({"orders": [[[0], [4]]]})";
        QTest::newRow("different depths") << R"({"orders": [[[2], [3]]]})";
        QTest::newRow("choice across a group")
            << R"({"orders": [[[0], [1]]], "lines": [{"first": 1, "last": 2, "also": []}]})";
    }

    void faultyRulesAreRefused()
    {
        QFETCH(QString, rules);
        QVERIFY_THROWS_EXCEPTION(ContentError, basePrograms(guess, rulesFrom(rules.toUtf8().constData())));
    }

    void aMainSolutionOutOfStyleIsRefused()
    {
        QVERIFY_THROWS_EXCEPTION(ContentError,
                                 acceptedPrograms({line(QStringLiteral("print({0})"), {QStringLiteral("n+1")})}, {}));
    }
};

QTEST_GUILESS_MAIN(TestAcceptedPrograms)
#include "test_accepted_programs.moc"
