#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zemarill {

// What a block does, decided once per block definition from its exact template text. Each kind
// but unknown has its row in statementTemplates below, in this order; a kind without its row, or a
// row out of order, does not build. A turtle command that the method blocks reach by name needs
// nothing more in the program layer: the method name in its row puts it in their drop-down.
enum class StatementKind : std::uint8_t {
    unknown,
    // control flow
    ifChain,
    elifAlone,
    elseAlone,
    forRange,
    forEach,
    whileLoop,
    tryBlock,
    exceptAlone,
    breakLoop,
    continueLoop,
    // functions
    def,
    returnValue,
    lambdaAssign,
    // assignments
    assign,
    addAssign,
    subtractAssign,
    multiplyAssign,
    divideAssign,
    floorDivideAssign,
    moduloAssign,
    operatorAssign,
    listLiteralAssign,
    mapAssign,
    filterAssign,
    indexAssign,
    nestedIndexAssign,
    // printing and input
    print,
    inputDiscarded,
    inputAssign,
    intInputAssign,
    floatInputAssign,
    // list statements
    listAppend,
    listSort,
    listReverse,
    listRemove,
    listInsert,
    // methods by name
    methodWithArgument,
    methodWithoutArgument,
    // data, sound and random
    plot,
    plotXY,
    histogram,
    monitor,
    randomSeed,
    tickCounter,
    waitSeconds,
    playNote,
    // others
    expression,
    comment,
    // the turtle world
    turtleAssign,
    turtleForward,
    turtleBackward,
    turtleRight,
    turtleLeft,
    turtleGoto,
    turtlePenUp,
    turtlePenDown,
    turtleColor,
    turtleFillColor,
    turtlePenSize,
    turtleSetHeading,
    turtleFadeTrail,
    turtleShape,
    turtleHide,
    turtleShow,
    turtleStamp,
    turtleClearStamps,
    turtleDot,
    turtleWrite,
    turtleCircle,
    turtleBounce,
    turtleFill,
    // patch grids
    patchesAssign,
    patchesAssignWithMode,
    patchesDiffuse,
    patchesDiffuseValue,
    patchesSetValue,
    patchesSetAttr,
    patchesSetSealed,
    patchesLegend,
};

// One statement: its kind, its exact template and, for a statement that the method blocks
// "{0}.{1}({2})" and "{0}.{1}()" also reach by the name in hole 1, that name. A statement reached
// by name takes one argument unless its template ends in "()".
struct StatementTemplate {
    StatementKind kind;
    std::u16string_view text;
    std::u16string_view method = {};

    constexpr bool takesArgument() const { return !text.ends_with(u"()"); }
};

// Every statement, in the order of StatementKind. The method names of the turtle world come in the
// order that the drop-downs of the method blocks offer them.
inline constexpr StatementTemplate statementTemplates[] = {
    {StatementKind::ifChain, u"if {0}:"},
    {StatementKind::elifAlone, u"elif {0}:"},
    {StatementKind::elseAlone, u"else:"},
    {StatementKind::forRange, u"for {0} in range({1}):"},
    {StatementKind::forEach, u"for {0} in {1}:"},
    {StatementKind::whileLoop, u"while {0}:"},
    {StatementKind::tryBlock, u"try:"},
    {StatementKind::exceptAlone, u"except {0}:"},
    {StatementKind::breakLoop, u"break"},
    {StatementKind::continueLoop, u"continue"},
    {StatementKind::def, u"def {0}({1}):"},
    {StatementKind::returnValue, u"return {0}"},
    {StatementKind::lambdaAssign, u"{0} = lambda {1}: {2}"},
    {StatementKind::assign, u"{0} = {1}"},
    {StatementKind::addAssign, u"{0} += {1}"},
    {StatementKind::subtractAssign, u"{0} -= {1}"},
    {StatementKind::multiplyAssign, u"{0} *= {1}"},
    {StatementKind::divideAssign, u"{0} /= {1}"},
    {StatementKind::floorDivideAssign, u"{0} //= {1}"},
    {StatementKind::moduloAssign, u"{0} %= {1}"},
    {StatementKind::operatorAssign, u"{0} {1}= {2}"},
    {StatementKind::listLiteralAssign, u"{0} = [{1}]"},
    {StatementKind::mapAssign, u"{0} = map({1}, {2})"},
    {StatementKind::filterAssign, u"{0} = filter({1}, {2})"},
    {StatementKind::indexAssign, u"{0}[{1}] = {2}"},
    {StatementKind::nestedIndexAssign, u"{0}[{1}][{2}] = {3}"},
    {StatementKind::print, u"print({0})"},
    {StatementKind::inputDiscarded, u"input({0})"},
    {StatementKind::inputAssign, u"{0} = input({1})"},
    {StatementKind::intInputAssign, u"{0} = int(input({1}))"},
    {StatementKind::floatInputAssign, u"{0} = float(input({1}))"},
    {StatementKind::listAppend, u"{0}.append({1})", u"append"},
    {StatementKind::listSort, u"{0}.sort()", u"sort"},
    {StatementKind::listReverse, u"{0}.reverse()", u"reverse"},
    {StatementKind::listRemove, u"{0}.remove({1})", u"remove"},
    {StatementKind::listInsert, u"{0}.insert({1}, {2})"},
    {StatementKind::methodWithArgument, u"{0}.{1}({2})"},
    {StatementKind::methodWithoutArgument, u"{0}.{1}()"},
    {StatementKind::plot, u"plot({0}, {1})"},
    {StatementKind::plotXY, u"plot_xy({0}, {1}, {2})"},
    {StatementKind::histogram, u"histogram({0}, {1})"},
    {StatementKind::monitor, u"monitor({0}, {1})"},
    {StatementKind::randomSeed, u"random_seed({0})"},
    {StatementKind::tickCounter, u"tick()"},
    {StatementKind::waitSeconds, u"wait({0})"},
    {StatementKind::playNote, u"play_note({0}, {1})"},
    {StatementKind::expression, u"{0}"},
    {StatementKind::comment, u"# {0}"},
    {StatementKind::turtleAssign, u"{0} = Turtle()"},
    {StatementKind::turtleForward, u"{0}.forward({1})", u"forward"},
    {StatementKind::turtleBackward, u"{0}.backward({1})", u"backward"},
    {StatementKind::turtleRight, u"{0}.right({1})", u"right"},
    {StatementKind::turtleLeft, u"{0}.left({1})", u"left"},
    {StatementKind::turtleGoto, u"{0}.goto({1}, {2})"},
    {StatementKind::turtlePenUp, u"{0}.penup()", u"penup"},
    {StatementKind::turtlePenDown, u"{0}.pendown()", u"pendown"},
    {StatementKind::turtleColor, u"{0}.color({1})", u"color"},
    {StatementKind::turtleFillColor, u"{0}.fillcolor({1})", u"fillcolor"},
    {StatementKind::turtlePenSize, u"{0}.pensize({1})", u"pensize"},
    {StatementKind::turtleSetHeading, u"{0}.setheading({1})", u"setheading"},
    {StatementKind::turtleFadeTrail, u"{0}.fadetrail({1})", u"fadetrail"},
    {StatementKind::turtleShape, u"{0}.shape({1})", u"shape"},
    {StatementKind::turtleHide, u"{0}.hideturtle()", u"hideturtle"},
    {StatementKind::turtleShow, u"{0}.showturtle()", u"showturtle"},
    {StatementKind::turtleStamp, u"{0}.stamp()", u"stamp"},
    {StatementKind::turtleClearStamps, u"{0}.clearstamps()", u"clearstamps"},
    {StatementKind::turtleDot, u"{0}.dot({1})", u"dot"},
    {StatementKind::turtleWrite, u"{0}.write({1})", u"write"},
    {StatementKind::turtleCircle, u"{0}.circle({1})", u"circle"},
    {StatementKind::turtleBounce, u"{0}.bounce({1})"},
    {StatementKind::turtleFill, u"{0}.fill():"},
    {StatementKind::patchesAssign, u"{0} = Patches({1}, {2})"},
    {StatementKind::patchesAssignWithMode, u"{0} = Patches({1}, {2}, {3})"},
    {StatementKind::patchesDiffuse, u"{0}.diffuse({1})", u"diffuse"},
    {StatementKind::patchesDiffuseValue, u"{0}.diffusevalue({1})", u"diffusevalue"},
    {StatementKind::patchesSetValue, u"{0}.setvalue({1}, {2}, {3})"},
    {StatementKind::patchesSetAttr, u"{0}.setattr({1}, {2}, {3}, {4})"},
    {StatementKind::patchesSetSealed, u"{0}.setsealed({1}, {2}, {3})"},
    {StatementKind::patchesLegend, u"{0}.legend({1}, {2}, {3})"},
};

// The row of a kind other than unknown.
constexpr const StatementTemplate &statementTemplate(StatementKind kind)
{
    return statementTemplates[std::size_t(kind) - 1];
}

// True when a kind is one of the turtle world's or the patch grids' statements.
constexpr bool isWorldStatement(StatementKind kind)
{
    return kind >= StatementKind::turtleAssign && kind <= StatementKind::patchesLegend;
}

// The exact template of a kind other than unknown, as text.
QString statementTemplateText(StatementKind kind);
// The kind whose template is exactly that text; unknown for any other text.
StatementKind statementKindOf(const QString &templateText);
// The statement that "{0}.{1}({2})" (withArgument) or "{0}.{1}()" reaches by the method name in
// hole 1; unknown for any other name.
StatementKind statementKindOfMethod(QStringView method, bool withArgument);
// The names by which the method blocks reach the statements of the turtle world and the patch
// grids, in the order of the table: those that take an argument, or those that take none.
QStringList worldMethodNames(bool withArgument);

} // namespace zemarill
