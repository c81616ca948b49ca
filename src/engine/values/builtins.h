#pragma once

#include "engine/values/value.h"

#include <QStringView>

#include <functional>
#include <optional>

namespace zemarill {

// The call of a function value with its arguments: the interpreter's invokeValue. map, filter
// and count call user functions through it; it may throw whatever the call throws.
using InvokeValue = std::function<Value(const Value &function, const ValueList &arguments)>;

// range(...) without its list: for loops walk it directly. The length is exact near the 64-bit
// limits.
struct IntRange {
    std::int64_t start = 0;
    std::int64_t stop = 0;
    std::int64_t step = 1;
    std::uint64_t length = 0;

    std::int64_t at(std::uint64_t i) const { return std::int64_t(std::uint64_t(start) + i * std::uint64_t(step)); }
};
// Checks range's arguments (1 to 3 ints, step not 0) and measures it.
IntRange rangeOf(Arguments args);
// len and sum of a range's list, worked out without the list: what they give of it once built.
Value builtinLenOfRange(const IntRange &range);
Value builtinSumOfRange(const IntRange &range);

// The built-in functions. "str", "int", "float", "list" ... are C++ words or std names, so every
// one carries the builtin prefix.
Value builtinLen(const Value &v);
Value builtinStr(const Value &v);
Value builtinRange(Arguments args);
Value builtinMin(Arguments args);
Value builtinMax(Arguments args);
Value builtinSum(const Value &v);
Value builtinMean(const Value &v);
Value builtinStdev(const Value &v);
Value builtinEnumerate(const Value &v);
Value builtinZip(const Value &a, const Value &b);
Value builtinMap(const Value &function, const Value &v, const InvokeValue &invoke);
Value builtinFilter(const Value &function, const Value &v, const InvokeValue &invoke);
// count(v) or count(f, v).
Value builtinCount(Arguments args, const InvokeValue &invoke);
Value builtinSorted(const Value &v);
Value builtinAll(const Value &v);
Value builtinAny(const Value &v);
Value builtinAbs(const Value &v);
Value builtinPow(const Value &base, const Value &exponent);
Value builtinFloat(const Value &v);
Value builtinInt(const Value &v);
Value builtinList(const Value &v);
Value builtinRound(const Value &v);
Value builtinSqrt(const Value &v);
Value builtinSin(const Value &v);
Value builtinCos(const Value &v);
Value builtinTan(const Value &v);
Value builtinAtan2(const Value &y, const Value &x);

// Sorts in place: numbers ascending (NaN last), or texts by UTF-16 code units; stable. A cancel
// or the run's bound that falls within a long sort leaves every element in the list.
void sortList(ValueList &items);

// The built-in of that name as one entry point over its argument values, or null. The parser
// checks the counts it owns first; a count the function cannot take is an EngineError.
using BuiltinFunction = Value (*)(Arguments args, const InvokeValue &invoke);
BuiltinFunction findBuiltin(QStringView name);

// pi and e, which a variable of the same name hides.
std::optional<double> builtinConstant(QStringView name);

} // namespace zemarill
