/*
 * Maps a block definition's exact template text to the StatementKind that the interpreter
 * dispatches on. The lookup is a plain string match against a fixed table, with no pattern
 * matching. For example, "{0} += {1}" has its own entry and is never taken as a case of "{0} =
 * {1}", and "{0}" matches only a template that is exactly that text. Any text that is not in the
 * table, including one that differs only in spacing, yields unknown.
 */
#include "engine/statement_kind.h"

#include <QHash>

namespace zemarill {

StatementKind statementKindOf(const QString &templateText)
{
    using enum StatementKind;
    // A function-local static, so the table is built once on the first call. C++ makes that
    // initialization happen only once even under concurrent first calls.
    static const QHash<QString, StatementKind> kinds = {
        {QStringLiteral("if {0}:"), ifChain},
        {QStringLiteral("elif {0}:"), elifAlone},
        {QStringLiteral("else:"), elseAlone},
        {QStringLiteral("for {0} in range({1}):"), forRange},
        {QStringLiteral("for {0} in {1}:"), forEach},
        {QStringLiteral("while {0}:"), whileLoop},
        {QStringLiteral("try:"), tryBlock},
        {QStringLiteral("except {0}:"), exceptAlone},
        {QStringLiteral("break"), breakLoop},
        {QStringLiteral("continue"), continueLoop},
        {QStringLiteral("def {0}({1}):"), def},
        {QStringLiteral("return {0}"), returnValue},
        {QStringLiteral("{0} = lambda {1}: {2}"), lambdaAssign},
        {QStringLiteral("{0} = {1}"), assign},
        {QStringLiteral("{0} += {1}"), addAssign},
        {QStringLiteral("{0} -= {1}"), subtractAssign},
        {QStringLiteral("{0} *= {1}"), multiplyAssign},
        {QStringLiteral("{0} /= {1}"), divideAssign},
        {QStringLiteral("{0} //= {1}"), floorDivideAssign},
        {QStringLiteral("{0} %= {1}"), moduloAssign},
        {QStringLiteral("{0} {1}= {2}"), operatorAssign},
        {QStringLiteral("{0} = [{1}]"), listLiteralAssign},
        {QStringLiteral("{0} = map({1}, {2})"), mapAssign},
        {QStringLiteral("{0} = filter({1}, {2})"), filterAssign},
        {QStringLiteral("{0}[{1}] = {2}"), indexAssign},
        {QStringLiteral("{0}[{1}][{2}] = {3}"), nestedIndexAssign},
        {QStringLiteral("print({0})"), print},
        {QStringLiteral("input({0})"), inputDiscarded},
        {QStringLiteral("{0} = input({1})"), inputAssign},
        {QStringLiteral("{0} = int(input({1}))"), intInputAssign},
        {QStringLiteral("{0} = float(input({1}))"), floatInputAssign},
        {QStringLiteral("{0}.append({1})"), listAppend},
        {QStringLiteral("{0}.sort()"), listSort},
        {QStringLiteral("{0}.reverse()"), listReverse},
        {QStringLiteral("{0}.remove({1})"), listRemove},
        {QStringLiteral("{0}.insert({1}, {2})"), listInsert},
        {QStringLiteral("{0}.{1}({2})"), methodWithArgument},
        {QStringLiteral("{0}.{1}()"), methodWithoutArgument},
        {QStringLiteral("plot({0}, {1})"), plot},
        {QStringLiteral("plot_xy({0}, {1}, {2})"), plotXY},
        {QStringLiteral("histogram({0}, {1})"), histogram},
        {QStringLiteral("monitor({0}, {1})"), monitor},
        {QStringLiteral("random_seed({0})"), randomSeed},
        {QStringLiteral("tick()"), tickCounter},
        {QStringLiteral("wait({0})"), waitSeconds},
        {QStringLiteral("play_note({0}, {1})"), playNote},
        {QStringLiteral("{0}"), expression},
        {QStringLiteral("# {0}"), comment},
    };
    // QHash::value returns the given default, unknown, for a text that is missing from the table.
    return kinds.value(templateText, unknown);
}

} // namespace zemarill
