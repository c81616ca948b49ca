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
};

StatementKind statementKindOf(const QString &templateText);

} // namespace zemarill
