/*
 * Tests the pure functions that decide what the palette offers. These are the grouping of block
 * definitions by category, category labels and icons, the reporter strips and header buttons each
 * mode shows, the call definitions built for user functions, and how header buttons switch the
 * console, turtle and data views. Small helpers build bare definitions from "category:template"
 * specs and flatten results back into strings or lists, so each data row compares in one line. No
 * widget is created, hence the GUI-less main.
 */
#include "engine/program/block_tables.h"
#include "ui/canvases/palette/palette_contents.h"

#include <QTest>

using namespace zemarill;

namespace {

// Sets only the template and category, leaving every other field at BlockDef's defaults; the
// grouping rows compare nothing else.
BlockDefPtr block(const QString &templateText, const QString &category)
{
    auto def = std::make_shared<BlockDef>();
    def->templateText = templateText;
    def->category = category;
    return def;
}

// "category:template" for each group's blocks, groups joined by " | ".
QString describe(const std::vector<CategoryGroup> &groups)
{
    // An empty group list gives an empty string, which the "empty" row expects.
    QStringList out;
    for (const CategoryGroup &group : groups) {
        QStringList blocks;
        for (const BlockDefPtr &def : group.blocks)
            blocks << def->templateText;
        // A group reads as its category, a colon, then its templates joined by commas, e.g.
        // control holding if and while gives "control:if,while".
        out << group.category + u':' + blocks.join(u',');
    }
    return out.join(QStringLiteral(" | "));
}

std::vector<BlockDefPtr> blocks(const QStringList &specs)
{
    std::vector<BlockDefPtr> out;
    // Splits each spec at its first colon: "control:if" becomes category "control" and template
    // "if"; section(u':', 1) keeps everything after that colon, so a template may hold colons of
    // its own.
    for (const QString &spec : specs)
        out.push_back(block(spec.section(u':', 1), spec.section(u':', 0, 0)));
    return out;
}

// Reduces strips to their kinds so a row compares order and presence only, not labels or chips.
QList<PaletteStripKind> kinds(const std::vector<PaletteStrip> &strips)
{
    QList<PaletteStripKind> out;
    for (const PaletteStrip &strip : strips)
        out << strip.kind;
    return out;
}

// Reduces button states to their buttons, leaving tooltips and active flags to
// tooltipsFollowTheViews.
QList<PaletteButton> buttonsOf(const std::vector<PaletteButtonState> &states)
{
    QList<PaletteButton> out;
    for (const PaletteButtonState &state : states)
        out << state.button;
    return out;
}

// The modes the rows reuse: every flag at its default, a challenge, and level zero.
const PaletteMode freeMode{};
const PaletteMode challenge{.hasChallenge = true};
const PaletteMode levelZero{.levelZero = true};

} // namespace

// Lets PaletteMode sit in a QTest data column.
Q_DECLARE_METATYPE(PaletteMode)

class TestPaletteContents : public QObject {
    Q_OBJECT
private slots:
    // Fixed categories come first in their own order (comentario, salida, variables, control),
    // whatever order the palette lists them in. Inside a group, blocks keep the palette's order,
    // and duplicates are not merged.
    void grouping_data()
    {
        QTest::addColumn<QStringList>("palette");
        QTest::addColumn<QString>("groups");
        QTest::newRow("fixed order, blocks keep theirs")
            << QStringList{"control:if", "salida:print", "comentario:#", "control:while", "variables:="}
            << "comentario:# | salida:print | variables:= | control:if,while";
        // "sonido" lands first here, so it is among the fixed categories; the other three are not,
        // and follow by code unit: booleano, general, reportero.
        QTest::newRow("others after the fixed ones, by code unit")
            << QStringList{"reportero:r", "general:g", "booleano:b", "sonido:s"}
            << "sonido:s | booleano:b | general:g | reportero:r";
        // The comparison is by code unit, not locale: 'A' (0x41) comes before every lower-case
        // letter, so "Alfa" precedes "zeta" whatever the letters after.
        QTest::newRow("upper case sorts before lower case")
            << QStringList{"zeta:z", "Alfa:a"} << "Alfa:a | zeta:z";
        QTest::newRow("the same block twice gives two chips") << QStringList{"salida:print", "salida:print"}
                                                              << "salida:print,print";
        QTest::newRow("empty") << QStringList{} << "";
    }
    // Each row runs its specs through blocks, groupByCategory and describe, so the expected string
    // has describe's "category:templates | ..." form.
    void grouping()
    {
        QFETCH(QStringList, palette);
        QFETCH(QString, groups);
        QCOMPARE(describe(groupByCategory(blocks(palette))), groups);
    }

    // Fixed categories get their own label and icon, and "comentario" even changes its word.
    // Others, "general" included, are capitalised at the first letter and get the puzzle icon. The
    // "ñandú" row shows capitalising works beyond ASCII.
    void labels_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("label");
        QTest::addColumn<LineIcon>("icon");
        QTest::newRow("fixed") << "comentario" << "Comentarios" << LineIcon::stickyNote;
        QTest::newRow("fixed, same word") << "tortuga" << "Tortuga" << LineIcon::paw;
        QTest::newRow("data") << "variables" << "Variables" << LineIcon::braces;
        QTest::newRow("default category") << "general" << "General" << LineIcon::puzzle;
        QTest::newRow("other") << "booleano" << "Booleano" << LineIcon::puzzle;
        QTest::newRow("accented first letter") << "ñandú" << "Ñandú" << LineIcon::puzzle;
    }
    void labels()
    {
        QFETCH(QString, category);
        QFETCH(QString, label);
        QFETCH(LineIcon, icon);
        QCOMPARE(categoryLabel(category), label);
        QCOMPARE(categoryIcon(category), icon);
    }

    // The tortuga group is kept only while the turtle world is shown. In free mode it also carries
    // the turtle reporter and method-reporter tables; at level zero the group shows without them.
    void turtleGroupFollowsTheTurtleWorld_data()
    {
        QTest::addColumn<PaletteMode>("mode");
        QTest::addColumn<bool>("showTurtle");
        QTest::addColumn<QString>("groups");
        QTest::addColumn<int>("turtleReporters");
        // The expected count is the sum of both tables' sizes, so the row stays right when either
        // table changes length.
        const int reporters = int(turtleReporterBlocks().size() + turtleMethodReporterBlocks().size());
        QTest::newRow("free, world hidden") << freeMode << false << "salida:print" << 0;
        QTest::newRow("free, world shown") << freeMode << true << "salida:print | tortuga:t.forward" << reporters;
        QTest::newRow("level zero, world shown") << levelZero << true << "salida:print | tortuga:t.forward" << 0;
    }
    void turtleGroupFollowsTheTurtleWorld()
    {
        QFETCH(PaletteMode, mode);
        QFETCH(bool, showTurtle);
        QFETCH(QString, groups);
        QFETCH(int, turtleReporters);
        const auto shown = paletteGroups(blocks({"tortuga:t.forward", "salida:print"}), mode, showTurtle);
        QCOMPARE(describe(shown), groups);
        const auto turtle = std::find_if(shown.begin(), shown.end(),
                                         [](const CategoryGroup &g) { return g.category == u"tortuga"; });
        // A missing turtle group counts as zero reporters, which is how the hidden-world row
        // passes.
        QCOMPARE(turtle == shown.end() ? 0 : int(turtle->reporters.size()), turtleReporters);
        // The group's reporters start with the first plain turtle reporter, so that table comes
        // before the method table.
        if (turtleReporters > 0)
            QCOMPARE(turtle->reporters.front(), turtleReporterBlocks().front());
    }

    // In these rows, free mode shows five reporter strips in a set order. The variables and
    // functions strips join only when the program has names for them. A challenge and level zero
    // show just the variables strip, and only with a variable. The secret zone behaves as free
    // mode.
    void stripsPerMode_data()
    {
        using K = PaletteStripKind;
        QTest::addColumn<PaletteMode>("mode");
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QList<PaletteStripKind>>("strips");
        const QList<K> reporters{K::comparison, K::operators, K::values, K::text, K::lists};
        QTest::newRow("free, empty program") << freeMode << QStringList{} << reporters;
        QTest::newRow("free with a variable")
            << freeMode << QStringList{"x"} << (QList<K>(reporters) << K::variables << K::functions);
        QTest::newRow("challenge, empty program") << challenge << QStringList{} << QList<K>{};
        QTest::newRow("challenge with a variable") << challenge << QStringList{"x"} << QList<K>{K::variables};
        QTest::newRow("level zero with a variable") << levelZero << QStringList{"x"} << QList<K>{K::variables};
        QTest::newRow("secret zone is free mode")
            << PaletteMode{.secretZone = true} << QStringList{} << reporters;
    }
    void stripsPerMode()
    {
        QFETCH(PaletteMode, mode);
        QFETCH(QStringList, variables);
        QFETCH(QList<PaletteStripKind>, strips);
        // A function is offered only with a variable in these rows, so both strips come and go together.
        ProgramNames names{variables, {}};
        if (!variables.isEmpty())
            names.functions.push_back({QStringLiteral("f"), 2});
        const auto shown = paletteStrips(mode, names);
        QCOMPARE(kinds(shown), strips);
        // The variables strip must carry the program's names in the order given.
        for (const PaletteStrip &strip : shown)
            if (strip.kind == PaletteStripKind::variables)
                QCOMPARE(strip.variables, variables);
    }

    // With one variable and one function in free mode, there are eight strips: the five reporter
    // strips, variables at index 5, and functions last. The function strip's first chip is the
    // call built for f with arity 0, "f()".
    void stripLabelsAndChips()
    {
        const auto strips = paletteStrips(freeMode, {{"x"}, {{"f", 0}}});
        QCOMPARE(strips.front().label, QStringLiteral("Lógica — arrastra una comparación a un hueco"));
        QCOMPARE(strips.front().reporters, comparisonBlocks());
        QCOMPARE(strips[5].label, QStringLiteral("Arrastra una variable a un hueco"));
        QCOMPARE(strips.back().label, QStringLiteral("Funciones — arrastra una función que ya definiste a un hueco"));
        QCOMPARE(strips.back().reporters.front()->templateText, QStringLiteral("f()"));
    }

    // The template is the name, then parentheses holding holes {0} to {n-1} joined by ", "; the
    // eleven row checks two-digit hole numbers.
    void functionCall_data()
    {
        QTest::addColumn<int>("arity");
        QTest::addColumn<QString>("templateText");
        QTest::newRow("no parameter") << 0 << "f()";
        QTest::newRow("one") << 1 << "f({0})";
        QTest::newRow("two") << 2 << "f({0}, {1})";
        QTest::newRow("eleven") << 11 << "f({0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10})";
    }
    // Whatever the arity, the definition is a reporter, not a container, in category "reportero",
    // with one plain slot per parameter, without options or a dropdown.
    void functionCall()
    {
        QFETCH(int, arity);
        QFETCH(QString, templateText);
        const BlockDefPtr def = functionCallDef(QStringLiteral("f"), arity);
        QCOMPARE(def->templateText, templateText);
        QCOMPARE(def->category, QStringLiteral("reportero"));
        QCOMPARE(int(def->slotDefs.size()), arity);
        QVERIFY(def->isReporter);
        QVERIFY(!def->isContainer);
        for (const SlotDefPtr &slot : def->slotDefs)
            QVERIFY(slot->options.isEmpty() && !slot->dropdown);
    }

    // Free mode has six buttons, plus canvas settings and image export while the turtle world is
    // shown. Level zero drops save and open, and a challenge keeps only terminal and reference.
    // Order matters, since buttons are compared as a list.
    void headerButtonsPerMode_data()
    {
        using B = PaletteButton;
        QTest::addColumn<PaletteMode>("mode");
        QTest::addColumn<bool>("showTurtle");
        QTest::addColumn<QList<PaletteButton>>("buttons");
        QTest::newRow("free") << freeMode << false
                              << QList<B>{B::terminal, B::save, B::open, B::turtleWorld, B::dataPanel, B::reference};
        QTest::newRow("free, turtle world shown")
            << freeMode << true
            << QList<B>{B::terminal, B::save, B::open, B::turtleWorld, B::dataPanel, B::reference, B::canvasSettings,
                        B::exportImage};
        QTest::newRow("level zero") << levelZero << false
                                    << QList<B>{B::terminal, B::turtleWorld, B::dataPanel, B::reference};
        QTest::newRow("challenge") << challenge << false << QList<B>{B::terminal, B::reference};
    }
    void headerButtonsPerMode()
    {
        QFETCH(PaletteMode, mode);
        QFETCH(bool, showTurtle);
        QFETCH(QList<PaletteButton>, buttons);
        QCOMPARE(buttonsOf(paletteButtons(mode, PaletteViews{.showTurtle = showTurtle})), buttons);
    }

    // Indexes follow free mode's order: 0 terminal, 3 turtle world, 4 data panel, 6 canvas
    // settings. Each tooltip flips with its view, the turtle one to "Ver código/terminal" while
    // the world is shown.
    void tooltipsFollowTheViews()
    {
        const auto off = paletteButtons(freeMode, {});
        QCOMPARE(off[0].tooltip, QStringLiteral("Mostrar terminal"));
        QCOMPARE(off[3].tooltip, QStringLiteral("Ver mundo de la tortuga"));
        QCOMPARE(off[4].tooltip, QStringLiteral("Ver panel de datos"));
        // Index 6 exists only because showTurtle adds the canvas settings button; it is marked
        // active by turtleEdgesSet.
        const auto on = paletteButtons(freeMode, {.showConsole = true, .showTurtle = true, .turtleEdgesSet = true});
        QCOMPARE(on[0].tooltip, QStringLiteral("Ocultar terminal"));
        QVERIFY(on[0].active);
        QCOMPARE(on[3].tooltip, QStringLiteral("Ver código/terminal"));
        QVERIFY(on[6].active); // the canvas has an edge mode set
    }

    // Showing the turtle also shows the console and hides data, and showing data hides the turtle
    // and shows the console. Hiding either leaves the console as it was, and the reference button
    // changes no view.
    void viewToggles_data()
    {
        using B = PaletteButton;
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // console, turtle, data as three letters: C T D on, - off
        QTest::newRow("terminal on") << int(B::terminal) << "---" << "C--";
        QTest::newRow("terminal off keeps the world") << int(B::terminal) << "CT-" << "-T-";
        QTest::newRow("turtle on shows the console, hides data") << int(B::turtleWorld) << "--D" << "CT-";
        QTest::newRow("turtle off leaves the console") << int(B::turtleWorld) << "CT-" << "C--";
        QTest::newRow("data on hides the turtle") << int(B::dataPanel) << "-T-" << "C-D";
        QTest::newRow("data off") << int(B::dataPanel) << "C-D" << "C--";
        QTest::newRow("the book changes no view") << int(B::reference) << "CT-" << "CT-";
    }
    void viewToggles()
    {
        QFETCH(int, button);
        QFETCH(QString, before);
        QFETCH(QString, after);
        // parse reads positions 0, 1 and 2, so every row string must be exactly three characters;
        // show writes the same form back.
        const auto parse = [](const QString &text) {
            return PaletteViews{.showConsole = text[0] == u'C', .showTurtle = text[1] == u'T', .showData = text[2] == u'D'};
        };
        const auto show = [](const PaletteViews &views) {
            return QString(views.showConsole ? u'C' : u'-') + (views.showTurtle ? u'T' : u'-')
                   + (views.showData ? u'D' : u'-');
        };
        // The button travels through the data column as an int and is cast back to PaletteButton
        // here.
        QCOMPARE(show(toggledViews(parse(before), PaletteButton(button))), after);
    }
};

// Runs without a display, as no test here creates a widget.
QTEST_GUILESS_MAIN(TestPaletteContents)
#include "test_palette_contents.moc"
