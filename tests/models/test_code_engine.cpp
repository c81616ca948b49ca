/*
 * Tests for CodeEngine, which turns placed blocks into Python text and judges it against a
 * challenge's solution lines. renderWorkspace and renderTemplate write the code, putting ___ in
 * empty holes and pass in empty bodies; isComplete must agree with that rendering. validate
 * compares a program with the solution and each alternative, every hole's answer standing for its
 * spellings. diagnose picks the nearest solution and words a Spanish hint. flattenAll,
 * flattenLines and buildTree convert between block trees and indented lines, and communityPoints
 * scores a program.
 */
#include "models/challenge_check.h"
#include "engine/base/model_error.h"
#include "support/block_builders.h"

#include <QTest>

using namespace zemarill;
using namespace zemarill::testing;

namespace {

// The literals are UTF-8 source text, and fromUtf8 keeps their accented characters intact.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The answers fill the holes in order. indent counts levels, not spaces. By default a line has no
// answers and sits at the top level.
SolutionLine line(const char *templateText, QStringList answers = {}, int indent = 0)
{
    return SolutionLine{text(templateText), std::move(answers), indent};
}

// Only the id, the solution and the alternatives are set; every other field keeps its default.
Challenge challengeOf(Solution solution, std::vector<Solution> alternatives = {})
{
    Challenge challenge;
    challenge.id = QStringLiteral("c");
    challenge.solution = std::move(solution);
    challenge.altSolutions = std::move(alternatives);
    return challenge;
}

// prints(n) and printLines(n) use the values 0 to n-1 alike. So prints(3) against printLines(4)
// differs only by one missing last line.
BlockList prints(int count)
{
    BlockList blocks;
    for (int i = 0; i < count; ++i)
        blocks.push_back(print(QString::number(i)));
    return blocks;
}

Solution printLines(int count)
{
    Solution solution;
    for (int i = 0; i < count; ++i)
        solution.push_back(line("print({0})", {QString::number(i)}));
    return solution;
}

} // namespace

Q_DECLARE_METATYPE(zemarill::Challenge)

class TestCodeEngine : public QObject {
    Q_OBJECT
private slots:
    void rendersBlocks_data()
    {
        QTest::addColumn<BlockList>("program");
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("expected");

        // A container with one hole, used to show how an empty body is written.
        const auto fill = container(QStringLiteral("{0}.fill():"), 1, QStringLiteral("tortuga"));
        QTest::newRow("empty program") << BlockList{} << 0 << "";
        // An empty body renders as pass one level deeper, so the output stays valid Python.
        QTest::newRow("empty body") << BlockList{block(fill, {text("t1")})} << 0 << "t1.fill():\n    pass";
        // A starting depth of 1 adds four spaces, one indent of size 4, before every line, body
        // included.
        QTest::newRow("empty body deeper") << BlockList{block(fill, {text("t1")})} << 1
                                           << "    t1.fill():\n        pass";
        QTest::newRow("nested reporter") << BlockList{print(sum(text("x"), text("1")))} << 0 << "print(x + 1)";
        QTest::newRow("reporter with empty hole")
            << BlockList{print(sum(text("x"), {}))} << 0 << "print(x + ___)";
        QTest::newRow("comma group") << BlockList{print(SlotGroup{text("a"), text("b")})} << 0 << "print(a, b)";
        QTest::newRow("group with a block") << BlockList{print(SlotGroup{text("a"), sum(text("b"), text("c"))})} << 0
                                            << "print(a, b + c)";
        // One empty member turns the whole group into a single ___, not "a, ___".
        QTest::newRow("group with an empty text") << BlockList{print(SlotGroup{text("a"), text("")})} << 0
                                                  << "print(___)";
        QTest::newRow("group with none") << BlockList{print(SlotGroup{text("a"), std::monostate()})} << 0
                                         << "print(___)";
        // An empty group and an empty text both render as nothing. The completeness rows still
        // treat them differently.
        QTest::newRow("empty group") << BlockList{print(SlotGroup{})} << 0 << "print()";
        QTest::newRow("empty text") << BlockList{print(text(""))} << 0 << "print()";
        QTest::newRow("new plain slot") << BlockList{PlacedBlock::create(statement(QStringLiteral("print({0})"), 1))}
                                        << 0 << "print(___)";
        // The template has three holes but the definition gives two values, so the third hole
        // renders ___.
        QTest::newRow("hole past the values") << BlockList{block(statement(QStringLiteral("{0}{1}{2}"), 2),
                                                                 {text("a"), text("b")})}
                                              << 0 << "ab___";
        // Hole numbers that overflow int are still holes and render ___. Neither refers to the one
        // value given.
        QTest::newRow("hole number beyond int")
            << BlockList{block(statement(QStringLiteral("{4294967296}-{99999999999}"), 1), {text("a")})} << 0
            << "___-___";
        // A repeated hole repeats its value. Braces that are empty, spaced or hold a letter are
        // not holes and stay as written.
        QTest::newRow("same hole twice, not holes")
            << BlockList{block(statement(QStringLiteral("{0}={0} {} { 0} {x}"), 1), {text("v")})} << 0
            << "v=v {} { 0} {x}";
        QTest::newRow("body nests")
            << BlockList{loop(text("3"), {block(container(QStringLiteral("if {0}:"), 1), {text("x")}, {print(text("i"))})}),
                         print(text("fin"))}
            << 0 << "for i in range(3):\n    if x:\n        print(i)\nprint(fin)";
        // A statement block's children are never written; only containers output a body.
        QTest::newRow("children of a statement ignored")
            << BlockList{block(statement(QStringLiteral("pass"), 0), {}, {print(text("oculto"))})} << 0 << "pass";
    }
    void rendersBlocks()
    {
        QFETCH(BlockList, program);
        QFETCH(int, depth);
        QFETCH(QString, expected);
        QCOMPARE(CodeEngine::renderWorkspace(program, 4, depth), expected);
    }

    void newBlockStartsAtTheFirstOption()
    {
        BlockDef def{.templateText = QStringLiteral("t.color({0}, {1})")};
        // Three slots: a dropdown with two options, a dropdown with none, and a plain slot.
        def.slotDefs = {dropdownSlot({QStringLiteral("\"rojo\""), QStringLiteral("\"azul\"")}), dropdownSlot({}),
                        plainSlot()};
        const auto placed = PlacedBlock::create(std::make_shared<const BlockDef>(def));
        // A new block starts each dropdown at its first option. An empty dropdown and a plain slot
        // start with no value. Indices outside the slots, 3 and -1, give no value instead of
        // failing.
        QCOMPARE(placed->valueCount(), 3);
        QCOMPARE(placed->renderedValue(0), QStringLiteral("\"rojo\""));
        QVERIFY(!placed->renderedValue(1));
        QVERIFY(!placed->renderedValue(2));
        QVERIFY(!placed->renderedValue(3));
        QVERIFY(!placed->renderedValue(-1));
    }

    void completeness_data()
    {
        QTest::addColumn<PlacedBlockPtr>("block");
        QTest::addColumn<bool>("complete");

        QTest::newRow("empty hole") << PlacedBlock::create(statement(QStringLiteral("print({0})"), 1)) << false;
        QTest::newRow("no holes") << PlacedBlock::create(statement(QStringLiteral("t.penup()"), 0)) << true;
        // An empty text counts as filled, although print() shows nothing in the hole.
        QTest::newRow("empty text") << print(text("")) << true;
        QTest::newRow("group of texts") << print(SlotGroup{text("a"), text("b")}) << true;
        // Inside a group, an empty member leaves the hole incomplete, matching its ___ rendering.
        QTest::newRow("group with an empty text") << print(SlotGroup{text("a"), text("")}) << false;
        QTest::newRow("group with none") << print(SlotGroup{std::monostate(), text("b")}) << false;
        QTest::newRow("empty group") << print(SlotGroup{}) << false;
        QTest::newRow("reporter filled") << print(sum(text("x"), text("1"))) << true;
        QTest::newRow("reporter with a hole") << print(sum(text("x"), {})) << false;
        QTest::newRow("group with an incomplete reporter") << print(SlotGroup{text("a"), sum({}, text("1"))}) << false;
        // A reporter that renders as empty counts as a missing member of the group.
        QTest::newRow("group with a reporter rendering empty")
            << print(SlotGroup{text("a"), block(reporter(QStringLiteral("{0}"), 1), {text("")})}) << false;
        // Only the block's own holes count; a hole in its body does not make it incomplete.
        QTest::newRow("body not looked at") << loop(text("3"), {PlacedBlock::create(statement(QStringLiteral("f({0})"), 1))})
                                            << true;
    }
    void completeness()
    {
        QFETCH(PlacedBlockPtr, block);
        QFETCH(bool, complete);
        QCOMPARE(block->isComplete(), complete);
        // Completeness agrees with rendering: a complete block shows no empty hole.
        if (complete)
            QVERIFY(!CodeEngine::renderTemplate(block->def()->templateText, block->renderedValues())
                         .contains(QStringLiteral("___")));
    }

    void validates_data()
    {
        QTest::addColumn<BlockList>("program");
        QTest::addColumn<Challenge>("challenge");
        QTest::addColumn<int>("indentSize");
        QTest::addColumn<bool>("valid");

        const Solution loopSolution{line("for i in range({0}):", {"3"}), line("print({0})", {"i"}, 1)};
        const BlockList loopProgram{loop(text("3"), {print(text("i"))})};
        QTest::newRow("exact") << loopProgram << challengeOf(loopSolution) << 4 << true;
        // An indent size of 2 validates too, so the width used does not set the program apart from
        // its solution.
        QTest::newRow("indent size counts") << loopProgram << challengeOf(loopSolution) << 2 << true;
        // Trailing blanks at the very end of the program are ignored, including an em space.
        QTest::newRow("trailing space at the end of the program")
            << BlockList{print(text("1")), block(statement(QStringLiteral("{0}"), 1), {text(" \u2003")})}
            << challengeOf({line("print({0})", {"1"})}) << 4 << true;
        // Trailing solution lines that are empty or only blanks do not count.
        QTest::newRow("trailing blank lines of the solution")
            << BlockList{print(text("1"))} << challengeOf({line("print({0})", {"1"}), line(""), line("   ")}) << 4
            << true;
        // A blank at the start of a hole is kept, so " 1" is not "1".
        QTest::newRow("extra space inside a line")
            << BlockList{print(text(" 1"))} << challengeOf({line("print({0})", {"1"})}) << 4 << false;
        QTest::newRow("case counts") << BlockList{print(text("X"))} << challengeOf({line("print({0})", {"x"})}) << 4
                                     << false;
        QTest::newRow("an alternative") << BlockList{print(text("2"))}
                                        << challengeOf({line("print({0})", {"1"})}, {{line("print({0})", {"2"})}}) << 4
                                        << true;
        // The match is on text: a block with no holes whose template already reads print(1)
        // matches the solution line.
        QTest::newRow("different blocks, same text")
            << BlockList{block(statement(QStringLiteral("print(1)"), 0))} << challengeOf({line("print({0})", {"1"})})
            << 4 << true;
        // An empty body is written as pass, so it matches a solution that spells pass out.
        QTest::newRow("empty body against pass")
            << BlockList{loop(text("3"), {})}
            << challengeOf({line("for i in range({0}):", {"3"}), line("pass", {}, 1)}) << 4 << true;
        QTest::newRow("empty body against a line")
            << BlockList{loop(text("3"), {})} << challengeOf(loopSolution) << 4 << false;
        // The solution's hole has no answer, so print(1) does not match it.
        QTest::newRow("unanswered hole renders empty") << BlockList{print(text("1"))}
                                                       << challengeOf({line("print({0})")}) << 4 << false;

        // Each answer stands for its spellings, every hole on its own.
        const Solution parity{line("{0} = int(input({1}))", {"n", "\"Número:\""}), line("if {0}:", {"n % 2 == 0"}),
                              line("print({0})", {"\"par\""}, 1), line("else:"), line("print({0})", {"\"impar\""}, 1)};
        // Builds the parity program from the four hole texts that vary between rows. The first
        // hole, n, is fixed.
        const auto parityProgram = [](const char *question, const char *test, const char *even, const char *odd) {
            const auto input = statement(QStringLiteral("{0} = int(input({1}))"), 2);
            const auto ifBlock = container(QStringLiteral("if {0}:"), 1);
            const auto elseBlock = container(QStringLiteral("else:"), 0);
            return BlockList{block(input, {text("n"), text(question)}),
                             block(ifBlock, {text(test)}, {print(text(even))}),
                             block(elseBlock, {}, {print(text(odd))})};
        };
        QTest::newRow("two holes in the other quote")
            << parityProgram("\"Número:\"", "n % 2 == 0", "'par'", "'impar'") << challengeOf(parity) << 4 << true;
        QTest::newRow("every hole spelled its own way")
            << parityProgram("'Número:'", "n%2 == 0", "'par'", "\"impar\"") << challengeOf(parity) << 4 << true;
        // One changed value fails the program, even when the other holes are only respelled.
        QTest::newRow("a spelling beside a changed value")
            << parityProgram("'Número:'", "n%2 == 0", "'par'", "'Impar'") << challengeOf(parity) << 4 << false;
        QTest::newRow("blanks after a line's last hole")
            << BlockList{block(statement(QStringLiteral("{0} = {1}"), 2), {text("manzanas"), text("5 ")}),
                         print(text("manzanas"))}
            << challengeOf({line("{0} = {1}", {"manzanas", "5"}), line("print({0})", {"manzanas"})}) << 4 << true;
        QTest::newRow("a blank after a hole inside its line")
            << BlockList{print(text("x "))} << challengeOf({line("print({0})", {"x"})}) << 4 << false;
        // A comment hole is free text, so "a,b" fails where a code hole would accept it.
        QTest::newRow("a comment keeps its text")
            << BlockList{block(statement(QStringLiteral("# {0}"), 1), {text("a,b")})}
            << challengeOf({line("# {0}", {"a, b"})}) << 4 << false;
        // Spellings are also accepted against an alternative.
        QTest::newRow("a spelling of an alternative")
            << BlockList{print(text("2*n"))}
            << challengeOf({line("print({0})", {"n * 2"})}, {{line("print({0})", {"2 * n"})}}) << 4 << true;
    }
    void validates()
    {
        QFETCH(BlockList, program);
        QFETCH(Challenge, challenge);
        QFETCH(int, indentSize);
        QFETCH(bool, valid);
        QCOMPARE(CodeEngine::validate(program, challenge, indentSize), valid);
    }

    void diagnoses_data()
    {
        QTest::addColumn<BlockList>("program");
        QTest::addColumn<Challenge>("challenge");
        QTest::addColumn<QString>("hint");

        // The hint compares line counts. One line off gives the singular wording, more give the
        // plural, and "1 línea" drops the plural ending.
        QTest::newRow("one missing") << prints(3) << challengeOf(printLines(4))
                                     << "Te falta un bloque: tu programa tiene 3 líneas y se necesitan 4.";
        QTest::newRow("several missing, one line") << prints(1) << challengeOf(printLines(3))
                                                   << "Te faltan algunos bloques: tu programa tiene 1 línea y se necesitan 3.";
        // An empty program counts 0 lines and gets the hint for one missing block.
        QTest::newRow("empty program") << prints(0) << challengeOf(printLines(1))
                                       << "Te falta un bloque: tu programa tiene 0 líneas y se necesitan 1.";
        QTest::newRow("one extra") << prints(3) << challengeOf(printLines(2))
                                   << "Sobra un bloque: tu programa tiene 3 líneas y solo se necesitan 2.";
        QTest::newRow("several extra") << prints(4) << challengeOf(printLines(1))
                                       << "Sobran algunos bloques: tu programa tiene 4 líneas y solo se necesitan 1.";

        const Solution loopThenPrint{line("for i in range({0}):", {"3"}), line("print({0})", {"1"}, 1),
                                     line("print({0})", {"2"})};
        // The second line uses another template, so the hint names that line, counted from 1, as
        // the wrong block.
        QTest::newRow("wrong block")
            << BlockList{print(text("0")), block(statement(QStringLiteral("input({0})"), 1), {text("1")})}
            << challengeOf(printLines(2)) << "En la línea 2, ese no es el bloque correcto. Revisa cuál va ahí.";
        // print(2) sits inside the loop but belongs at the top level, so the hint asks for it less
        // deep.
        QTest::newRow("too deep")
            << BlockList{loop(text("3"), {print(text("1")), print(text("2"))})} << challengeOf(loopThenPrint)
            << "En la línea 3, la posición no es correcta: debería estar menos adentro (revisa dentro de qué bloque "
               "la colocaste).";
        QTest::newRow("too shallow")
            << BlockList{loop(text("3"), {}), print(text("1")), print(text("2"))} << challengeOf(loopThenPrint)
            << "En la línea 2, la posición no es correcta: debería estar más adentro (revisa dentro de qué bloque la "
               "colocaste).";
        // Same block and place, but the hole's value differs.
        QTest::newRow("wrong hole")
            << BlockList{print(text("0")), print(text("9"))} << challengeOf(printLines(2))
            << "En la línea 2, revisa el valor que elegiste en el hueco \u2014 no es el que se espera ahí.";
        // The block declares no values, so the solution's answer falls past its holes and is
        // reported as a hole difference.
        QTest::newRow("answer past the block's holes")
            << BlockList{block(statement(QStringLiteral("print({0})"), 0))} << challengeOf(printLines(1))
            << "En la línea 1, revisa el valor que elegiste en el hueco \u2014 no es el que se espera ahí.";
        // The only difference is the solution's unanswered hole, so no single line is blamed and
        // the general hint is given.
        QTest::newRow("no difference found")
            << BlockList{print(text("1"))} << challengeOf({line("print({0})")})
            << "Aún no. Revisa el orden y dentro de qué bloque colocaste cada cosa.";
        // print(2) and input(1) are both one step away from print(1): the main solution wins.
        QTest::newRow("tie keeps the main solution")
            << BlockList{print(text("1"))}
            << challengeOf({line("print({0})", {"2"})}, {{line("input({0})", {"1"})}})
            << "En la línea 1, revisa el valor que elegiste en el hueco \u2014 no es el que se espera ahí.";
        // The main solution differs in two ways, a value and a missing line. The alternative
        // differs in one, its block, so the alternative's hint wins.
        QTest::newRow("closer alternative wins")
            << BlockList{print(text("1"))}
            << challengeOf({line("print({0})", {"2"}), line("print({0})", {"3"})}, {{line("input({0})", {"1"})}})
            << "En la línea 1, ese no es el bloque correcto. Revisa cuál va ahí.";
        // A hole typed in another spelling is right: the hint names the hole that differs, in the
        // solution the learner meant.
        QTest::newRow("respelled holes are not the difference")
            << BlockList{print(text("'a'")), print(text("'b'")), print(text("\"q\""))}
            << challengeOf({line("print({0})", {"\"a\""}), line("print({0})", {"\"b\""}), line("print({0})", {"\"c\""})},
                           {{line("print({0})", {"\"a\""}), line("input({0})", {"\"x\""}), line("print({0})", {"\"q\""})}})
            << "En la línea 3, revisa el valor que elegiste en el hueco \u2014 no es el que se espera ahí.";
        // Both alternatives are one difference away, while the main solution is further off. The
        // earlier alternative decides, giving the wrong-block hint.
        QTest::newRow("tie between alternatives keeps the earlier")
            << BlockList{print(text("1"))}
            << challengeOf(printLines(3), {{line("input({0})", {"1"})}, {line("print({0})", {"2"})}})
            << "En la línea 1, ese no es el bloque correcto. Revisa cuál va ahí.";
    }
    void diagnoses()
    {
        QFETCH(BlockList, program);
        QFETCH(Challenge, challenge);
        QFETCH(QString, hint);
        QCOMPARE(CodeEngine::diagnose(program, challenge), hint);
    }

    void flattensStatementsInReadingOrder()
    {
        // flattenAll lists statement blocks in reading order, each container before its body. It
        // leaves out reporters, such as the sum, and a statement's children.
        const auto inner = print(sum(text("i"), text("1")));
        const auto hidden = print(text("oculto"));
        const auto statementWithChildren = block(statement(QStringLiteral("pass"), 0), {}, {hidden});
        const auto outer = loop(text("3"), {inner, statementWithChildren});
        const auto last = print(text("fin"));
        QCOMPARE(CodeEngine::flattenAll({outer, last}), BlockList({outer, inner, statementWithChildren, last}));

        // flattenLines makes the same list with indent levels: the loop's body at 1, the last
        // print at 0.
        const auto lines = CodeEngine::flattenLines({outer, last});
        QCOMPARE(lines.size(), 4u);
        QCOMPARE(lines[1].indent, 1);
        QCOMPARE(lines[3].indent, 0);
        QVERIFY(CodeEngine::flattenAll({}).empty());
    }

    void buildsTreeFromLines()
    {
        // Two definitions share the print template; buildTree takes the first listed one,
        // printDef.
        const auto forLoop = container(QStringLiteral("for {0} in range({1}):"), 2);
        const auto printDef = statement(QStringLiteral("print({0})"), 1);
        const auto otherPrint = statement(QStringLiteral("print({0})"), 1, QStringLiteral("otra"));
        const BlockList tree = CodeEngine::buildTree(
            {line("for {0} in range({1}):", {"i", "3"}), line("print({0})", {"i"}, 1), line("print({0})", {}, 0)},
            {printDef, forLoop, otherPrint});

        QCOMPARE(tree.size(), 2u);
        QCOMPARE(tree[0]->def(), forLoop);
        QCOMPARE(tree[0]->children.size(), 1u);
        QCOMPARE(tree[0]->children[0]->def(), printDef);
        QCOMPARE(tree[1]->def(), printDef);
        // The last line has no answers, so its hole stays empty and renders ___.
        QVERIFY(!tree[1]->renderedValue(0));
        QCOMPARE(CodeEngine::renderWorkspace(tree, 4), "for i in range(3):\n    print(i)\nprint(___)");
    }

    void buildTreeKeepsInitialValuesOfUnansweredHoles()
    {
        // An unanswered dropdown keeps its first option, and an unanswered plain slot renders ___.
        BlockDef def{.templateText = QStringLiteral("t.{0}({1})")};
        def.slotDefs = {dropdownSlot({QStringLiteral("forward"), QStringLiteral("back")}), plainSlot()};
        const BlockList tree = CodeEngine::buildTree({line("t.{0}({1})")}, {std::make_shared<const BlockDef>(def)});
        QCOMPARE(CodeEngine::renderWorkspace(tree, 4), "t.forward(___)");
    }

    void buildTreeRefusesBadLines_data()
    {
        QTest::addColumn<Solution>("lines");
        QTest::addColumn<bool>("rangeError");
        // Indentation that no open container allows, and answers beyond a line's holes, raise
        // RangeError. A template missing from the palette raises StateError.
        QTest::newRow("deeper after a statement") << Solution{line("print({0})"), line("print({0})", {}, 1)} << true;
        QTest::newRow("two levels deeper") << Solution{line("if {0}:"), line("print({0})", {}, 2)} << true;
        QTest::newRow("first line indented") << Solution{line("print({0})", {}, 1)} << true;
        QTest::newRow("negative indent") << Solution{line("print({0})", {}, -1)} << true;
        QTest::newRow("surplus answers") << Solution{line("print({0})", {"1", "2"})} << true;
        QTest::newRow("unknown template") << Solution{line("input({0})")} << false;
    }
    void buildTreeRefusesBadLines()
    {
        QFETCH(Solution, lines);
        QFETCH(bool, rangeError);
        const std::vector<BlockDefPtr> palette{statement(QStringLiteral("print({0})"), 1),
                                               container(QStringLiteral("if {0}:"), 1)};
        if (rangeError) {
            QVERIFY_THROWS_EXCEPTION(RangeError, CodeEngine::buildTree(lines, palette));
            return;
        }
        // A try block is used because the StateError's message is checked as well as its type.
        try {
            CodeEngine::buildTree(lines, palette);
            QFAIL("built");
        } catch (const StateError &error) {
            QCOMPARE(error.message(), "No hay bloque de paleta para \"input({0})\"");
        }
    }

    void buildTreeDedentsToAnyOpenLevel()
    {
        const std::vector<BlockDefPtr> palette{statement(QStringLiteral("print({0})"), 1),
                                               container(QStringLiteral("if {0}:"), 1)};
        // Going from level 2 back to level 1, then to 0, closes one open container at each step.
        // The tree is rendered with indent size 2.
        const BlockList tree = CodeEngine::buildTree(
            {line("if {0}:", {"a"}), line("if {0}:", {"b"}, 1), line("print({0})", {"1"}, 2),
             line("print({0})", {"2"}, 1), line("print({0})", {"3"}, 0)},
            palette);
        QCOMPARE(CodeEngine::renderWorkspace(tree, 2), "if a:\n  if b:\n    print(1)\n  print(2)\nprint(3)");
    }

    void communityPoints_data()
    {
        QTest::addColumn<BlockList>("program");
        QTest::addColumn<int>("points");
        // Gives a new print block at each use.
        const auto salida = [] { return print(text("x")); };
        QTest::newRow("empty") << BlockList{} << 10;
        QTest::newRow("loop of two prints") << BlockList{loop(text("3"), {salida(), salida()})} << 35;
        QTest::newRow("empty loop adds no level") << BlockList{loop(text("3"), {})} << 21;
        // This row scores the same as a single print, so the print under the statement adds
        // nothing.
        QTest::newRow("statement children ignored")
            << BlockList{block(statement(QStringLiteral("pass"), 0, QStringLiteral("salida")), {}, {salida()})} << 16;
        QTest::newRow("reporters not counted") << BlockList{print(sum(text("1"), text("2")))} << 16;
        QTest::newRow("two levels")
            << BlockList{loop(text("3"), {loop(text("2"), {salida()})})} << 10 + 6 + 10 + 8 + 12;
        // A hundred prints are scored at the cap of 150.
        QTest::newRow("clamped") << prints(100) << 150;
    }
    void communityPoints()
    {
        QFETCH(BlockList, program);
        QFETCH(int, points);
        QCOMPARE(CodeEngine::communityPoints(program), points);
    }
};

QTEST_GUILESS_MAIN(TestCodeEngine)
#include "test_code_engine.moc"
