/*
 * Checks how a main solution and its variant rules grow into the programs a course accepts. Each
 * test builds a Solution from line() calls and parses rules from JSON text. It passes both to
 * acceptedPrograms, basePrograms or freeOrders. It compares the result whole, or through texts(),
 * which reads a program as its holes per line under its indentation. The tests show that
 * basePrograms multiplies hole, line and name alternatives with the given orders, and that
 * acceptedPrograms adds each base program's own free orders. Faulty rules, or a main solution out
 * of style, throw ContentError.
 */
#include "tools/course/accepted_programs.h"
#include "tools/course/free_orders.h"

#include "engine/base/model_error.h"

#include <QTest>

#include <algorithm>

using namespace zemarill;
using namespace zemarill::course;

namespace {

// Indent counts levels: texts() prints each level as two spaces, so guess's body line at indent 1
// reads "  intento | \"Adivina:\"".
SolutionLine line(const QString &templateText, const QStringList &answers, int indent = 0)
{
    return {templateText, answers, indent};
}

// One line per program line: its indent in spaces and its holes joined by " | ".
QStringList texts(const Solution &program)
{
    QStringList lines;
    // Templates are left out, so two programs that differ only in a template read alike; guess's
    // first line gives "secreto | 4".
    for (const SolutionLine &l : program)
        lines << QString(l.indent * 2, u' ') + l.answers.join(QStringLiteral(" | "));
    return lines;
}

// True when any program reads, line for line, exactly as wanted; indentation counts, so a body
// line must carry its two spaces.
bool contains(const std::vector<Solution> &programs, const QStringList &wanted)
{
    return std::any_of(programs.begin(), programs.end(), [&](const Solution &p) { return texts(p) == wanted; });
}

// The rule text comes in as a raw string, so its JSON quotes need no escaping.
VariantRules rulesFrom(const char *json)
{
    const Json parsed = Json::parse(json);
    return VariantRules::fromJson(&parsed);
}

// Five lines: the fourth is the while's body at indent 1, and the fifth is back at the top. Tests
// below take lines from it by index, so reordering it changes what they cover.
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
    // The list holds other programs only: each answer stands for its spellings.
    void acceptedProgramsListNoSpellings()
    {
        // Empty rules: only main itself comes back, though its holes could be spaced or quoted
        // other ways.
        const Solution main{line(QStringLiteral("# {0}"), {QStringLiteral("a, b + c")}),
                            line(QStringLiteral("print({0})"), {QStringLiteral("\"x\", n + 1")})};
        QCOMPARE(acceptedPrograms(main, {}), std::vector<Solution>{main});
    }

    // Neighbouring assignments that neither read nor assign each other's names may come in either
    // order; one that reads an earlier one follows it in its chain; at most one of them asks.
    void freeOrdersOfIndependentLines_data()
    {
        // orders gives freeOrders' groups as text. Each group is in brackets with its chains of
        // line indexes inside, groups are one space apart, and an empty text means no group.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("orders");
        QTest::newRow("two values") << QStringList{"pasteles = 17", "amigos = 5", "print: pasteles // amigos"}
                                    << "[[0], [1]]";
        QTest::newRow("a list and a total") << QStringList{"notas = [7, 9]", "total = 0"} << "[[0], [1]]";
        QTest::newRow("a value and a question")
            << QStringList{"secreto = 7", "n = int(input(\"Adivina:\"))"} << "[[0], [1]]";
        QTest::newRow("two questions") << QStringList{"a = input(\"A:\")", "b = input(\"B:\")"} << "";
        QTest::newRow("one reads the other") << QStringList{"a = 3", "b = a + 1"} << "";
        QTest::newRow("both assign one name") << QStringList{"a = 3", "a = 4"} << "";
        QTest::newRow("a chain beside a line")
            << QStringList{"a = 3", "b = 4", "c = a * 2"} << "[[0, 2], [1]]";
        // c reads both chains, so the first group ends before it, and c and d start a second one.
        QTest::newRow("a line that reads two chains ends the run")
            << QStringList{"a = 3", "b = 4", "c = a + b", "d = 1"} << "[[0], [1]] [[2], [3]]";
        QTest::newRow("a swap assigns both") << QStringList{"a = 1", "a, b = b, a"} << "";
        // The Turtle() and azar(3) calls keep every neighbouring pair out of a group.
        QTest::newRow("a call that may do more") << QStringList{"a = 1", "t = Turtle()", "b = azar(3)"} << "";
        // The print splits the lines: only b and c, after it, form a group, and the len call does
        // not stop them.
        QTest::newRow("a print between") << QStringList{"a = 1", "print: a", "b = 2", "c = len(\"ab\")"}
                                         << "[[2], [3]]";
    }

    void freeOrdersOfIndependentLines()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, orders);
        Solution program;
        // Each row text becomes a line. "print: x" becomes a print of x, and a text naming
        // Turtle() becomes a Turtle assignment to its first word. Any other is split at its first
        // " = ", so "a, b = b, a" has the holes "a, b" and "b, a".
        for (const QString &text : lines) {
            if (text.startsWith(QStringLiteral("print: ")))
                program.push_back(line(QStringLiteral("print({0})"), {text.mid(7)}));
            else if (text.contains(QStringLiteral("Turtle()")))
                program.push_back(line(QStringLiteral("{0} = Turtle()"), {text.section(u' ', 0, 0)}));
            else
                program.push_back(line(QStringLiteral("{0} = {1}"), {text.section(QStringLiteral(" = "), 0, 0),
                                                                     text.section(QStringLiteral(" = "), 1)}));
        }
        QStringList groups;
        // Formats the groups as the orders column spells them.
        for (const VariantRules::OrderGroup &group : freeOrders(program)) {
            QStringList chains;
            for (const std::vector<int> &chain : group) {
                QStringList heads;
                for (const int head : chain)
                    heads << QString::number(head);
                chains << u'[' + heads.join(QStringLiteral(", ")) + u']';
            }
            groups << u'[' + chains.join(QStringLiteral(", ")) + u']';
        }
        QCOMPARE(groups.join(u' '), orders);
    }

    // Every program the rules allow gets its own free orders, unless the prompt fixes the order.
    void freeOrdersFollowEachProgram()
    {
        const Solution notas{line(QStringLiteral("{0} = [{1}]"), {"notas", "7, 9"}),
                             line(QStringLiteral("{0} = {1}"), {"total", "0"}),
                             line(QStringLiteral("for {0} in {1}:"), {"n", "notas"}),
                             line(QStringLiteral("{0} += {1}"), {"total", "n"}, 1),
                             line(QStringLiteral("print({0})"), {"total"})};
        const VariantRules rules = rulesFrom(R"({"lines": [{"first": 3, "last": 3, "also": [[
            {"template": "{0} = {1}", "answers": ["total", "total + n"], "indent": 1}]]}]})");
        const std::vector<Solution> accepted = acceptedPrograms(notas, rules);
        QCOMPARE(accepted.size(), 4u);
        QCOMPARE(accepted.front(), notas);
        QVERIFY(contains(accepted, {"total | 0", "notas | 7, 9", "n | notas", "  total | total + n", "total"}));
        VariantRules fixed = rules;
        // With fixedOrder set, only the two base programs remain.
        fixed.fixedOrder = true;
        QCOMPARE(acceptedPrograms(notas, fixed).size(), 2u);
        const Json fixedJson = Json::parse(R"({"fixedOrder": true})");
        QVERIFY(VariantRules::fromJson(&fixedJson).fixedOrder);
    }

    // Three free lines give six orders; chains keep their own order.
    void ordersInterleaveChains()
    {
        const Solution three{guess[0], guess[1], line(QStringLiteral("{0} = {1}"), {"n", "0"}), guess[4]};
        // Three single-line chains in one group give 3! = 6 orders.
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
        // Three rules of two choices each: print's hole 0, the first line's text, and intento
        // renamed n.
        const VariantRules rules = rulesFrom(R"({
            "holes": [{"line": 4, "hole": 0, "also": ["secreto, intento"]}],
            "lines": [{"first": 0, "last": 0, "also": [[{"template": "{0} = {1}", "answers": ["secreto", "2 + 2"]}]]}],
            "names": {"intento": ["n"]}
        })");
        const std::vector<Solution> bases = basePrograms(guess, rules);
        // 2 × 2 × 2 = 8; the rename reaches every hole holding intento, including the while's
        // condition and the print.
        QCOMPARE(bases.size(), 8u);
        QVERIFY(contains(bases, {"secreto | 2 + 2", "n | 0", "n != secreto", "  n | \"Adivina:\"", "secreto, n"}));
        const std::vector<Solution> all = acceptedPrograms(guess, rules);
        QCOMPARE(all.front(), guess);
        // Each of them in its lines' own orders too: the first two lines are independent.
        QCOMPARE(all.size(), 16u);
        QVERIFY(contains(all, {"n | 0", "secreto | 2 + 2", "n != secreto", "  n | \"Adivina:\"", "secreto, n"}));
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
        // Each rule text must throw ContentError, not just yield fewer programs.
        QVERIFY_THROWS_EXCEPTION(ContentError, basePrograms(guess, rulesFrom(rules.toUtf8().constData())));
    }

    void aMainSolutionOutOfStyleIsRefused()
    {
        // The hole n+1 has no spaces around its operator, and acceptedPrograms refuses it even
        // with empty rules.
        QVERIFY_THROWS_EXCEPTION(ContentError,
                                 acceptedPrograms({line(QStringLiteral("print({0})"), {QStringLiteral("n+1")})}, {}));
    }
};

QTEST_GUILESS_MAIN(TestAcceptedPrograms)
#include "test_accepted_programs.moc"
