/*
 * Builds the fixed palettes of blocks as shared, immutable definitions. The helpers in the
 * anonymous namespace make slot definitions (a hole with suggested options, or a drop-down) and
 * wrap them with a template and a category into a const BlockDef. Statement blocks take their
 * template from statementTemplateText and become containers when it ends in ':'. Reporters are
 * never containers. Each public function keeps its table in a function-local static, so it is
 * built on the first call and the same shared pointers are handed out from then on.
 */
#include "engine/program/block_tables.h"

#include "engine/program/statement_templates.h"

#include <memory>

namespace zemarill {

namespace {

// A Python string literal offered as an option: the word in double quotes.
QString lit(const char16_t *word) { return u'"' + QString::fromUtf16(word) + u'"'; }

// Returns a pointer to const, so one slot definition can be shared by every block that uses it and
// is never changed through it.
SlotDefPtr slot(QStringList options, bool isDropdown)
{
    // Aggregate initialisation: the options first, then the drop-down flag.
    return std::make_shared<const SlotDef>(SlotDef{std::move(options), isDropdown});
}

// A non-drop-down slot; with the default empty list it is a plain hole with no suggested options.
SlotDefPtr hole(QStringList options = {}) { return slot(std::move(options), false); }

// A slot whose options are offered as a drop-down.
SlotDefPtr dropdown(QStringList options) { return slot(std::move(options), true); }

// Moves every argument into the definition and freezes it as const; table entries cannot be
// altered afterwards through the pointer.
BlockDefPtr block(QString templateText, QString category, std::vector<SlotDefPtr> holes, bool container,
                  bool isReporter)
{
    BlockDef def;
    def.templateText = std::move(templateText);
    def.category = std::move(category);
    def.slotDefs = std::move(holes);
    def.isContainer = container;
    def.isReporter = isReporter;
    return std::make_shared<const BlockDef>(std::move(def));
}

// The block of a statement: its template from the statement table; a container when it ends in ':'.
BlockDefPtr statement(StatementKind kind, const char16_t *category, std::vector<SlotDefPtr> holes)
{
    // The text comes from the statement table, so a statement block and its rendered line always
    // use the same template.
    const QString templateText = statementTemplateText(kind);
    // A template ending in ':' opens a Python block, so the block holds children. Any other
    // template renders as a single line.
    const bool container = templateText.endsWith(u':');
    // Statement blocks are never reporters.
    return block(templateText, QString::fromUtf16(category), std::move(holes), container, false);
}

// A reporter whose slots are given one by one. The k-th entry of holes is the slot written as {k}
// in the template, e.g. "{0}.{1}()" with a hole and a drop-down.
BlockDefPtr reporterWith(const char16_t *templateText, const char16_t *category, std::vector<SlotDefPtr> holes)
{
    return block(QString::fromUtf16(templateText), QString::fromUtf16(category), std::move(holes), false, true);
}

// Shorthand for reporters with only plain slots. For example, reporterOf(u"count({0}, {1})", ...,
// 2) gives two empty holes.
BlockDefPtr reporterOf(const char16_t *templateText, const char16_t *category, int holes)
{
    return reporter(QString::fromUtf16(templateText), QString::fromUtf16(category), holes);
}

} // namespace

// Makes holes plain slots. Zero or a negative count makes no slots, because the loop never runs.
BlockDefPtr reporter(const QString &templateText, const QString &category, int holes)
{
    std::vector<SlotDefPtr> plain;
    for (int i = 0; i < holes; ++i)
        plain.push_back(hole());
    return block(templateText, category, std::move(plain), false, true);
}

// Turtle and patch statements, all in category "tortuga". Hole options such as "t1" and "mundo"
// suggest variable names. Options wrapped in lit become Python strings, e.g. lit(u"wrap") gives
// "\"wrap\"" with the quotes. The method drop-downs come from worldMethodNames: the kind with a
// trailing argument hole passes true, the kind without one passes false.
const BlockTable &turtleMethodBlocks()
{
    // Function-local static: initialised once, on the first call, and thread-safe under C++11
    // rules.
    static const BlockTable table{
        statement(StatementKind::turtleAssign, u"tortuga", {hole({"t1"})}),
        statement(StatementKind::patchesAssign, u"tortuga", {hole({"mundo"}), hole({"20"}), hole({"20"})}),
        statement(StatementKind::patchesAssignWithMode, u"tortuga",
                  {hole({"mundo"}), hole({"20"}), hole({"20"}), hole({lit(u"wrap"), lit(u"wall")})}),
        statement(StatementKind::methodWithArgument, u"tortuga",
                  {hole({"t1", "mundo"}), dropdown(worldMethodNames(true)), hole()}),
        statement(StatementKind::methodWithoutArgument, u"tortuga", {hole({"t1"}), dropdown(worldMethodNames(false))}),
        statement(StatementKind::turtleGoto, u"tortuga", {hole({"t1"}), hole({"0"}), hole({"0"})}),
        statement(StatementKind::turtleBounce, u"tortuga", {hole({"t1"}), hole({"t2"})}),
        statement(StatementKind::turtleFill, u"tortuga", {hole({"t1"})}),
        statement(StatementKind::patchesSetValue, u"tortuga",
                  {hole({"mundo"}), hole({"i"}), hole({"j"}), hole({"1.0"})}),
        statement(StatementKind::patchesSetAttr, u"tortuga",
                  {hole({"mundo"}), hole({"i"}), hole({"j"}), hole({lit(u"temperatura")}), hole({"20"})}),
        statement(StatementKind::patchesSetSealed, u"tortuga",
                  {hole({"mundo"}), hole({"i"}), hole({"j"}), hole({"True", "False"})}),
        statement(StatementKind::patchesLegend, u"tortuga",
                  {hole({"mundo"}), hole({lit(u"temperatura")}), hole({"0"}), hole({"100"})}),
    };
    // The reference stays valid for the rest of the process.
    return table;
}

// Reporters that call a method on a turtle or on patches. The method name is picked from a
// drop-down placed at {1}. For example, "{0}.{1}({2})" filled with t1, distance and t2 renders as
// t1.distance(t2).
const BlockTable &turtleMethodReporterBlocks()
{
    static const BlockTable table{
        reporterWith(u"{0}.{1}()", u"tortuga", {hole({"t1"}), dropdown({"xcor", "ycor", "heading"})}),
        reporterWith(u"{0}.{1}({2})", u"tortuga",
                     {hole({"t1"}), dropdown({"distance", "towards", "touching", "nearest", "patch"}), hole({"t2"})}),
        reporterWith(u"{0}.{1}({2}, {3})", u"tortuga",
                     {hole({"mundo"}),
                      dropdown({"neighbors", "neighbors4", "value", "neighborvalues", "neighborvalues4", "sealed",
                                "gradient"}),
                      hole({"i"}), hole({"j"})}),
        reporterWith(u"{0}.attr({1}, {2}, {3})", u"tortuga",
                     {hole({"mundo"}), hole({"i"}), hole({"j"}), hole({lit(u"temperatura")})}),
        reporterWith(u"{0}.heatcolor({1}, {2}, {3})", u"tortuga",
                     {hole({"mundo"}), hole({"valor"}), hole({"0"}), hole({"100"})}),
    };
    return table;
}

// Constructor reporters. Turtle() has no slots; the three-argument Patches offers the same quoted
// modes as the patchesAssignWithMode statement.
const BlockTable &turtleReporterBlocks()
{
    static const BlockTable table{
        reporterWith(u"Turtle()", u"tortuga", {}),
        reporterWith(u"Patches({0}, {1})", u"tortuga", {hole({"20"}), hole({"20"})}),
        reporterWith(u"Patches({0}, {1}, {2})", u"tortuga",
                     {hole({"20"}), hole({"20"}), hole({lit(u"wrap"), lit(u"wall")})}),
    };
    return table;
}

// One statement. Its first hole offers quoted note names plus a silence; its second hole offers a
// duration.
const BlockTable &soundBlocks()
{
    static const BlockTable table{
        statement(StatementKind::playNote, u"sonido",
                  {hole({lit(u"do4"), lit(u"re4"), lit(u"mi4"), lit(u"fa4"), lit(u"sol4"), lit(u"la4"), lit(u"si4"),
                         lit(u"silencio")}),
                   hole({"0.3"})}),
    };
    return table;
}

// Output statements in category "salida" and variable statements in category "variables". The
// first hole of each output statement suggests a quoted series name; tickCounter takes no slots.
const BlockTable &dataBlocks()
{
    static const BlockTable table{
        statement(StatementKind::plot, u"salida", {hole({lit(u"población")}), hole()}),
        statement(StatementKind::monitor, u"salida", {hole({lit(u"recolectada")}), hole()}),
        statement(StatementKind::plotXY, u"salida", {hole({lit(u"fase")}), hole(), hole()}),
        statement(StatementKind::randomSeed, u"variables", {hole({"1"})}),
        statement(StatementKind::tickCounter, u"variables", {}),
        statement(StatementKind::waitSeconds, u"variables", {hole({"0.5"})}),
        statement(StatementKind::histogram, u"salida", {hole({lit(u"energía")}), hole()}),
    };
    return table;
}

// Assignments of list literals. The nested-index form has four holes, with the two middle ones
// suggesting the indices i and j.
const BlockTable &listLiteralBlocks()
{
    static const BlockTable table{
        statement(StatementKind::listLiteralAssign, u"variables", {hole(), hole()}),
        statement(StatementKind::nestedIndexAssign, u"variables", {hole(), hole({"i"}), hole({"j"}), hole()}),
    };
    return table;
}

// Indexing and comprehensions. The filtered comprehension adds a fourth hole, for the condition
// after "if".
const BlockTable &listBlocks()
{
    static const BlockTable table{
        reporterOf(u"{0}[{1}]", u"reportero", 2),
        reporterWith(u"[{0} for {1} in {2}]", u"reportero", {hole(), hole({"x"}), hole()}),
        reporterWith(u"[{0} for {1} in {2} if {3}]", u"reportero", {hole(), hole({"x"}), hole(), hole()}),
    };
    return table;
}

// A string method chosen from a drop-down and called with no arguments.
const BlockTable &textBlocks()
{
    static const BlockTable table{
        reporterWith(u"{0}.{1}()", u"reportero", {hole(), dropdown({"upper", "lower", "strip"})}),
    };
    return table;
}

// Built-in calls, most with the function name picked from a drop-down at {0}. Zero-hole reporters
// such as random() always render as fixed text. The key functions offer quoted key names as
// options for their argument.
const BlockTable &valueBlocks()
{
    static const BlockTable table{
        reporterWith(u"{0}({1})", u"reportero",
                     {dropdown({"len", "int", "float", "str", "abs", "min", "max", "sum", "mean", "stdev", "count"}),
                      hole()}),
        reporterOf(u"count({0}, {1})", u"reportero", 2),
        reporterOf(u"random()", u"reportero", 0),
        reporterWith(u"{0}({1}, {2})", u"reportero", {dropdown({"randint", "gauss"}), hole(), hole()}),
        reporterOf(u"ticks()", u"reportero", 0),
        reporterOf(u"slider({0}, {1}, {2}, {3})", u"reportero", 4),
        reporterWith(u"{0}({1})", u"reportero",
                     {dropdown({"key_pressed", "key_just_pressed"}),
                      hole({lit(u"arriba"), lit(u"abajo"), lit(u"izquierda"), lit(u"derecha"), lit(u"espacio")})}),
        reporterOf(u"mouse_x()", u"reportero", 0),
        reporterOf(u"mouse_y()", u"reportero", 0),
        reporterOf(u"mouse_down()", u"reportero", 0),
        reporterOf(u"mouse_clicked()", u"reportero", 0),
    };
    return table;
}

// An arithmetic operator from a drop-down between two holes. For example, 3, "**" and 2 render as
// "3 ** 2".
const BlockTable &operatorBlocks()
{
    static const BlockTable table{
        reporterWith(u"{0} {1} {2}", u"operador", {hole(), dropdown({"+", "-", "*", "/", "//", "%", "**"}), hole()}),
    };
    return table;
}

// Comparisons and logic in category "booleano". and/or share the drop-down with the comparison
// operators; True and False take no slots.
const BlockTable &comparisonBlocks()
{
    static const BlockTable table{
        reporterWith(u"{0} {1} {2}", u"booleano",
                     {hole(), dropdown({"==", "!=", ">", "<", ">=", "<=", "and", "or"}), hole()}),
        reporterOf(u"not {0}", u"booleano", 1),
        reporterOf(u"True", u"booleano", 0),
        reporterOf(u"False", u"booleano", 0),
    };
    return table;
}

} // namespace zemarill
