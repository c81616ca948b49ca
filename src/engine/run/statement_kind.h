#pragma once

#include <QString>

#include <cstdint>

namespace zemarill {

// What a block does, decided once per block definition from its exact template text.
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
    turtleCircle,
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

// Whether a kind is one of the turtle world's or the patch grids' statements.
constexpr bool isWorldStatement(StatementKind kind)
{
    return kind >= StatementKind::turtleAssign && kind <= StatementKind::patchesLegend;
}

StatementKind statementKindOf(const QString &templateText);

} // namespace zemarill
