/*
 * Implements the interpreter's built-in functions and constants. findBuiltin maps a name to a
 * table entry whose lambda checks the argument count and forwards to a builtinX function. A wrong
 * count is the engine's unexpected error, while bad kinds or values in the program's arguments
 * raise PyRuntimeError-based errors. Functions that copy or walk whole sequences report the work
 * through countWalked so that a step bound or cancel can apply. map, filter and count call back
 * into the program through an InvokeValue and walk lists live with ItemWalker. rangeOf and
 * sortList do the range and sort work for range, its len and sum shortcuts, and sorted.
 */
#include "engine/values/builtins.h"

#include "engine/values/number_text.h"

#include "engine/base/messages.h"
#include "engine/base/py_runtime_error.h"
#include "engine/values/run_context.h"
#include "engine/values/value_messages.h"
#include "engine/values/value_ops.h"

#include <QRegularExpression>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>
#include <numbers>

namespace zemarill {

namespace {

// name(...) needs a list or tuple: its elements, else the TypeError naming the value's kind.
const ValueList &listOrTuple(const Value &v, const QString &name)
{
    // asItemsList gives the elements only for a list or tuple. Every other kind falls through to
    // the TypeError.
    if (const ValueList *items = asItemsList(v))
        return *items;
    throw needsKindError(name + QStringLiteral("(...)"), u"una lista o tupla", v);
}

[[noreturn]] void throwOnlyNumbers(const QString &name)
{
    throw numbersOnlyError(name);
}

[[noreturn]] void throwEmptyList(const QString &name)
{
    throw emptyListError(name);
}

// The value of a double that the program wants as an int; the caller has no PyRuntimeError for a
// value that has none, so it is the unexpected error.
std::int64_t doubleToInt(double d, const char *what)
{
    // The negated form also rejects NaN. 2^63 is excluded because it has no int64 value, while
    // -2^63 is allowed. For example, 9.3e18 fails here instead of reaching an undefined cast.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
        throw EngineError(QString::fromLatin1(what) + QStringLiteral("(...) no puede convertir ") + formatFloat(d)
                          + QStringLiteral(" en un número entero de 64 bits."));
    return std::int64_t(d);
}

Value extreme(Arguments args, const QString &name, bool wantMax)
{
    if (args.empty())
        throw atLeastOneArgumentError(name);
    Arguments candidates = args;
    // With one argument, that argument is the collection to search, as in max([3, 1]). With
    // several arguments, they are the candidates and must all be numbers, as in max(3, 1).
    if (args.size() == 1) {
        const ValueList &items = listOrTuple(args[0], name);
        if (items.empty())
            throwEmptyList(name);
        candidates = Arguments(items);
    } else if (!std::all_of(args.begin(), args.end(), [](const Value &v) { return v.isNumber(); })) {
        throwOnlyNumbers(name);
    }
    // A running best that only a strictly better number replaces: ties and NaNs keep the earlier.
    std::size_t best = 0;
    // This check repeats for the single-collection case, whose elements were not checked yet. For
    // example, max(nan, 5) stays nan, because comparing 5 with nan is unordered and so never beats
    // it. In contrast, max(2, nan, 5) gives 5: nan does not replace 2, and 5 > 2 does.
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!candidates[i].isNumber())
            throwOnlyNumbers(name);
        const auto order = compareNumbers(candidates[i], candidates[best]);
        if (wantMax ? order > 0 : order < 0)
            best = i;
    }
    return candidates[best];
}

std::vector<double> numbersOf(const Value &v, const QString &name)
{
    // Fails on an empty collection or on any element that is not a number. Callers such as meanOf
    // can therefore divide by a size that is at least 1.
    const ValueList &items = listOrTuple(v, name);
    if (items.empty())
        throwEmptyList(name);
    std::vector<double> numbers;
    numbers.reserve(items.size());
    for (const Value &item : items) {
        if (!item.isNumber())
            throwOnlyNumbers(name);
        numbers.push_back(item.numberAsDouble());
    }
    return numbers;
}

double meanOf(const std::vector<double> &numbers)
{
    double total = 0;
    for (const double x : numbers)
        total += x;
    return total / double(numbers.size());
}

// Calls f on each item, walking a list live: a length changed by f fails at the next item.
template <class Visit>
void forEachCall(const Value &function, const Value &v, const QString &description, const InvokeValue &invoke,
                 Visit visit)
{
    // iterableItems turns a text or dictionary into a new list of characters or keys. A list is
    // walked as it stands, so changes that f makes to its elements are seen.
    ItemWalker walker(iterableItems(v, description));
    Value item;
    while (walker.next(item))
        visit(item, invoke(function, ValueList{item}));
}

double mathArgument(const Value &v, const char *name)
{
    if (!v.isNumber())
        throw needsKindError(QString::fromLatin1(name) + QStringLiteral("(...)"), u"un número", v);
    return v.numberAsDouble();
}

// The table's lambdas use this to enforce a single argument. A different count comes from the
// caller, not the program, so it is EngineError.
const Value &one(Arguments args)
{
    if (args.size() != 1)
        throw EngineError(QStringLiteral("Una función integrada recibió ") + QString::number(args.size())
                          + QStringLiteral(" argumentos en lugar de 1."));
    return args[0];
}

void expectCount(Arguments args, std::size_t count)
{
    if (args.size() != count)
        throw EngineError(QStringLiteral("Una función integrada recibió ") + QString::number(args.size())
                          + QStringLiteral(" argumentos en lugar de ") + QString::number(count) + u'.');
}

} // namespace

// Builds the start, stop, step and element count for range with one to three int arguments. With
// one argument only stop is set, and start and step keep IntRange's defaults. A zero step is
// rejected. When the direction of step does not lead from start toward stop, the code here sets no
// length.
IntRange rangeOf(Arguments args)
{
    if (args.empty() || args.size() > 3)
        throw PyRuntimeError(messages::rangeArguments.toString());
    // Every argument must be an int. A float such as 2.0 fails here.
    for (const Value &arg : args)
        if (!arg.isInt())
            throw needsKindError(u"range(...)", u"números", arg);
    IntRange range;
    if (args.size() == 1) {
        range.stop = args[0].asInt();
    } else {
        range.start = args[0].asInt();
        range.stop = args[1].asInt();
    }
    if (args.size() == 3) {
        range.step = args[2].asInt();
        if (range.step == 0)
            throw PyRuntimeError(messages::rangeZeroStep.toString());
    }
    // Distances in unsigned arithmetic: b - a always fits when b > a, even across the whole range.
    const auto a = std::uint64_t(range.start);
    const auto b = std::uint64_t(range.stop);
    // Example: range(0, 10, 3) gives (10 - 0 - 1) / 3 + 1 = 4 elements, which are 0, 3, 6, 9.
    // Counting down, range(5, 0, -2) gives (5 - 0 - 1) / 2 + 1 = 3 elements, which are 5, 3, 1.
    if (range.step > 0 && range.start < range.stop)
        range.length = (b - a - 1) / std::uint64_t(range.step) + 1;
    else if (range.step < 0 && range.start > range.stop)
        range.length = (a - b - 1) / (0 - std::uint64_t(range.step)) + 1;
    return range;
}

Value builtinLen(const Value &v)
{
    switch (v.kind()) {
    case ValueKind::list:
    case ValueKind::tuple:
        return Value::fromInt(std::int64_t(v.sequenceItems().size()));
    case ValueKind::text:
        // QString::size counts UTF-16 code units, so a character outside the Basic Multilingual
        // Plane counts as 2.
        return Value::fromInt(v.asText().size());
    case ValueKind::dict:
        return Value::fromInt(v.asDict().size());
    default:
        throw kindError(u"len(...) no funciona con", v);
    }
}

Value builtinStr(const Value &v)
{
    // Ints take the intText path. A text is returned as it is, and every other kind goes through
    // stringify.
    if (v.isInt())
        return intText(v.asInt());
    return v.isText() ? v : Value::fromText(stringify(v));
}

Value builtinRange(Arguments args)
{
    const IntRange range = rangeOf(args);
    // Its whole list is built, and the memory budget bounds it: a range too large for the budget
    // fails before its room is taken.
    if (range.length > std::uint64_t(std::numeric_limits<qint64>::max()) / sizeof(Value))
        throw std::bad_alloc();
    ValueHeap::checkRoom(qint64(range.length * sizeof(Value)));
    ValueList items;
    items.reserve(std::size_t(range.length));
    for (std::uint64_t i = 0; i < range.length; ++i)
        items.push_back(Value::fromInt(range.at(i)));
    return Value::newList(std::move(items));
}

Value builtinLenOfRange(const IntRange &range)
{
    // Measures a range without building it. Only a count above int64's maximum, which a range
    // could never materialize anyway, fails.
    if (range.length > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        throw std::bad_alloc(); // its list could never be built to be measured
    return Value::fromInt(std::int64_t(range.length));
}

Value builtinSumOfRange(const IntRange &range)
{
    // start·n + step·n(n−1)/2 modulo 2⁶⁴, what adding the ints one by one gives as they wrap: the
    // halving is made on the even factor, before anything wraps.
    const std::uint64_t n = range.length;
    // Example: for range(0, 10, 3), n = 4 and pairs = 4 / 2 × 3 = 6, which gives 0·4 + 3·6 = 18 =
    // 0 + 3 + 6 + 9. For range(5, 0, -2), n = 3 and pairs = 2 / 2 × 3 = 3, which gives 5·3 +
    // (-2)·3 = 9. The negative step becomes a wrapped uint64, and the product still comes out
    // right modulo 2^64.
    const std::uint64_t pairs = n == 0 ? 0 : n % 2 == 0 ? n / 2 * (n - 1) : (n - 1) / 2 * n;
    return Value::fromInt(std::int64_t(std::uint64_t(range.start) * n + std::uint64_t(range.step) * pairs));
}

Value builtinMin(Arguments args)
{
    return extreme(args, QStringLiteral("min"), false);
}

Value builtinMax(Arguments args)
{
    return extreme(args, QStringLiteral("max"), true);
}

Value builtinSum(const Value &v)
{
    // Starting from int 0 means an empty list sums to 0. addSub keeps the total an int while every
    // item is an int.
    Value total = Value::fromInt(0);
    for (const Value &item : listOrTuple(v, QStringLiteral("sum"))) {
        if (!item.isNumber())
            throwOnlyNumbers(QStringLiteral("sum"));
        total = addSub(total, u"+", item);
    }
    return total;
}

Value builtinMean(const Value &v)
{
    return Value::fromFloat(meanOf(numbersOf(v, QStringLiteral("mean"))));
}

Value builtinStdev(const Value &v)
{
    const std::vector<double> numbers = numbersOf(v, QStringLiteral("stdev"));
    // Uses the sample deviation, which divides by n − 1 and so needs two values. For example, [2,
    // 4] has mean 3 and squares 1 + 1 = 2, which gives sqrt(2 / 1) ≈ 1.414.
    if (numbers.size() < 2)
        throw PyRuntimeError(messages::stdevTwoValues.toString());
    const double m = meanOf(numbers);
    double squares = 0;
    for (const double x : numbers)
        squares += (x - m) * (x - m);
    return Value::fromFloat(std::sqrt(squares / double(numbers.size() - 1)));
}

Value builtinEnumerate(const Value &v)
{
    const Value items = iterableItems(v, QStringLiteral("enumerate(...) no funciona con"));
    const ValueList &source = items.sequenceItems();
    // Reports the length before the pairs are built, so a bound or cancel can stop the run before
    // the work starts.
    countWalked(source.size());
    ValueList pairs;
    pairs.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i)
        pairs.push_back(Value::newTuple({Value::fromInt(std::int64_t(i)), source[i]}));
    return Value::newList(std::move(pairs));
}

Value builtinZip(const Value &a, const Value &b)
{
    for (const Value *v : {&a, &b})
        if (!asItemsList(*v))
            throw needsKindError(u"zip(...)", u"listas o tuplas", *v);
    const ValueList &left = a.sequenceItems();
    const ValueList &right = b.sequenceItems();
    ValueList pairs;
    // Pairs stop at the shorter input. For example, zip([1, 2, 3], (4, 5)) gives [(1, 4), (2, 5)].
    const std::size_t n = std::min(left.size(), right.size());
    countWalked(n);
    pairs.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        pairs.push_back(Value::newTuple({left[i], right[i]}));
    return Value::newList(std::move(pairs));
}

Value builtinMap(const Value &function, const Value &v, const InvokeValue &invoke)
{
    ValueList results;
    forEachCall(function, v, QStringLiteral("map(...) no funciona con"), invoke,
                [&](const Value &, Value result) { results.push_back(std::move(result)); });
    return Value::newList(std::move(results));
}

Value builtinFilter(const Value &function, const Value &v, const InvokeValue &invoke)
{
    ValueList kept;
    forEachCall(function, v, QStringLiteral("filter(...) no funciona con"), invoke,
                [&](const Value &item, const Value &result) {
                    // The original item is kept, not the function's result. The result only
                    // decides whether the item stays.
                    if (truthy(result))
                        kept.push_back(item);
                });
    return Value::newList(std::move(kept));
}

Value builtinCount(Arguments args, const InvokeValue &invoke)
{
    const QString description = QStringLiteral("count(...) no funciona con");
    std::int64_t count = 0;
    // With one argument, counts the truthy items. With two, counts the items for which the
    // function returns a truthy result. Any other count fails in expectCount.
    if (args.size() == 1) {
        ItemWalker walker(iterableItems(args[0], description));
        Value item;
        while (walker.next(item))
            count += truthy(item) ? 1 : 0;
    } else {
        expectCount(args, 2);
        forEachCall(args[0], args[1], description, invoke,
                    [&](const Value &, const Value &result) { count += truthy(result) ? 1 : 0; });
    }
    return Value::fromInt(count);
}

namespace {

bool allInts(const ValueList &items)
{
    return std::all_of(items.begin(), items.end(), [](const Value &v) { return v.isInt(); });
}

// Sorts in place, block by block and then merging the blocks pairwise. Each block and each merge
// is over within milliseconds and counted before it starts, so that a long sort gives way between
// them and a cancel or the run's bound falls there too, leaving every element in the list.
template <class Less>
void sortInBlocks(ValueList &items, std::size_t block, Less less, bool stable)
{
    const std::size_t length = items.size();
    const auto at = [&items](std::size_t i) { return items.begin() + std::ptrdiff_t(i); };
    for (std::size_t from = 0; from < length; from += block) {
        const std::size_t to = std::min(length, from + block);
        // A block's cost is counted as n × bit_width(n). For example, a full block of 65,536 items
        // has bit_width 17 and counts 1,114,112.
        countWalked(std::uint64_t(to - from) * std::uint64_t(std::bit_width(to - from)));
        if (stable)
            std::stable_sort(at(from), at(to), less);
        else
            std::sort(at(from), at(to), less);
    }
    // Merges sorted runs of width, 2·width and so on. A tail shorter than one run has no partner
    // at that width and is left for a later, wider pass.
    for (std::size_t width = block; width < length; width *= 2) {
        for (std::size_t from = 0; from + width < length; from += 2 * width) {
            const std::size_t to = std::min(length, from + 2 * width);
            countWalked(to - from);
            std::inplace_merge(at(from), at(from + width), at(to), less);
        }
    }
}

} // namespace

void sortList(ValueList &items)
{
    if (items.empty())
        return;
    // All-int lists take the larger 2^20 block and the unstable sort. Otherwise, mixed numbers and
    // texts use 2^16 blocks with a stable sort.
    if (allInts(items)) {
        // Equal ints cannot be told apart, so stability buys nothing here.
        sortInBlocks(items, std::size_t(1) << 20, [](const Value &a, const Value &b) { return a.asInt() < b.asInt(); },
                     false);
        return;
    }
    constexpr std::size_t block = std::size_t(1) << 16;
    if (std::all_of(items.begin(), items.end(), [](const Value &v) { return v.isNumber(); })) {
        // A total order: NaN after every number, so the sort never sees an inconsistent comparison.
        sortInBlocks(items, block,
                     [](const Value &a, const Value &b) {
                         const bool aNan = a.isFloat() && std::isnan(a.asFloat());
                         const bool bNan = b.isFloat() && std::isnan(b.asFloat());
                         // When one side is NaN, the number is less than the NaN. When both are
                         // NaN, neither is less than the other, so all NaNs end up together at the
                         // end.
                         if (aNan || bNan)
                             return !aNan;
                         return compareNumbers(a, b) < 0;
                     },
                     true);
        return;
    }
    if (std::all_of(items.begin(), items.end(), [](const Value &v) { return v.isText(); })) {
        sortInBlocks(items, block,
                     [](const Value &a, const Value &b) {
                         // QStringView::compare orders by UTF-16 code unit, case-sensitively, so
                         // "Z" comes before "a".
                         return QStringView(a.asText()).compare(QStringView(b.asText())) < 0;
                     },
                     true);
        return;
    }
    // The kind checks all run before any sorting. A list that mixes kinds, such as numbers with
    // texts, is left as it was.
    throw PyRuntimeError(messages::sortKinds.toString());
}

Value builtinSorted(const Value &v)
{
    // Sorts a copy, so the argument list or tuple is unchanged. Copying is counted as walking its
    // length.
    ValueList copy = listOrTuple(v, QStringLiteral("sorted"));
    countWalked(copy.size());
    sortList(copy);
    return Value::newList(std::move(copy));
}

Value builtinAll(const Value &v)
{
    ItemWalker walker(iterableItems(v, QStringLiteral("all(...) no funciona con")));
    Value item;
    // Stops at the first falsy item. An empty input gives true here and false in any.
    while (walker.next(item))
        if (!truthy(item))
            return Value::fromBool(false);
    return Value::fromBool(true);
}

Value builtinAny(const Value &v)
{
    ItemWalker walker(iterableItems(v, QStringLiteral("any(...) no funciona con")));
    Value item;
    while (walker.next(item))
        if (truthy(item))
            return Value::fromBool(true);
    return Value::fromBool(false);
}

Value builtinAbs(const Value &v)
{
    // For an int, negate is applied only to negative values, and a non-negative int is returned as
    // the same value. A float goes through fabs, so -0.0 becomes 0.0.
    if (v.isInt()) // the smallest int wraps to itself, as its negation does
        return v.asInt() < 0 ? negate(v) : v;
    if (v.isFloat())
        return Value::fromFloat(std::fabs(v.asFloat()));
    throw needsKindError(u"abs(...)", u"un número", v);
}

Value builtinPow(const Value &base, const Value &exponent)
{
    return powValue(base, exponent);
}

Value builtinFloat(const Value &v)
{
    if (v.isFloat())
        return v;
    if (v.isInt())
        return Value::fromFloat(double(v.asInt()));
    if (v.isText()) {
        // Surrounding whitespace is trimmed before parsing, so " 3.5 " is accepted. A text that
        // still does not parse is a conversion error that shows the original text.
        if (const auto number = parseRealText(v.asText().trimmed()))
            return Value::fromFloat(*number);
        throw conversionError(v.asText(), u"un número decimal");
    }
    throw kindError(u"float(...) no funciona con", v);
}

Value builtinInt(const Value &v)
{
    if (v.isInt())
        return v;
    // trunc rounds toward zero, so int(-2.7) is -2. A float outside int64's range, or NaN, becomes
    // the EngineError from doubleToInt.
    if (v.isFloat())
        return Value::fromInt(doubleToInt(std::trunc(v.asFloat()), "int"));
    if (v.isText()) {
        if (const auto number = parseIntegerText(v.asText().trimmed()))
            return Value::fromInt(*number);
        throw conversionError(v.asText(), u"un número entero");
    }
    throw kindError(u"int(...) no funciona con", v);
}

Value builtinList(const Value &v)
{
    const Value items = iterableItems(v, QStringLiteral("list(...) no funciona con"));
    // Counts the items before the new list is made. A list, a tuple, a text and a dictionary all
    // go through iterableItems first.
    countWalked(items.sequenceItems().size());
    return Value::newList(items.sequenceItems());
}

Value builtinRound(const Value &v)
{
    if (v.isInt())
        return v;
    // std::round sends halves away from zero, so round(2.5) is 3 and round(-2.5) is -3.
    if (v.isFloat())
        return Value::fromInt(doubleToInt(std::round(v.asFloat()), "round"));
    throw needsKindError(u"round(...)", u"un número", v);
}

Value builtinSqrt(const Value &v)
{
    const double x = mathArgument(v, "sqrt");
    // Only a negative number is rejected. NaN fails x < 0, so it passes through and gives NaN.
    if (x < 0)
        throw PyRuntimeError(messages::sqrtNegative.toString());
    return Value::fromFloat(std::sqrt(x));
}

Value builtinSin(const Value &v)
{
    return Value::fromFloat(std::sin(mathArgument(v, "sin")));
}

Value builtinCos(const Value &v)
{
    return Value::fromFloat(std::cos(mathArgument(v, "cos")));
}

Value builtinTan(const Value &v)
{
    return Value::fromFloat(std::tan(mathArgument(v, "tan")));
}

Value builtinAtan2(const Value &y, const Value &x)
{
    // The order follows the atan2 convention, y before x. Each argument is checked in that order,
    // so a bad y is reported first.
    const double dy = mathArgument(y, "atan2");
    return Value::fromFloat(std::atan2(dy, mathArgument(x, "atan2")));
}

// A linear search over a fixed table. A name that is not in the table gives nullptr, which callers
// can test. Every lambda takes the same (Arguments, InvokeValue) form, and the ones that do not
// call back into the program ignore the InvokeValue.
BuiltinFunction findBuiltin(QStringView name)
{
    struct Entry {
        const char16_t *name;
        BuiltinFunction function;
    };
    static const Entry table[] = {
        {u"len", [](Arguments a, const InvokeValue &) { return builtinLen(one(a)); }},
        {u"str", [](Arguments a, const InvokeValue &) { return builtinStr(one(a)); }},
        {u"range", [](Arguments a, const InvokeValue &) { return builtinRange(a); }},
        {u"min", [](Arguments a, const InvokeValue &) { return builtinMin(a); }},
        {u"max", [](Arguments a, const InvokeValue &) { return builtinMax(a); }},
        {u"sum", [](Arguments a, const InvokeValue &) { return builtinSum(one(a)); }},
        {u"mean", [](Arguments a, const InvokeValue &) { return builtinMean(one(a)); }},
        {u"stdev", [](Arguments a, const InvokeValue &) { return builtinStdev(one(a)); }},
        {u"enumerate", [](Arguments a, const InvokeValue &) { return builtinEnumerate(one(a)); }},
        {u"zip", [](Arguments a, const InvokeValue &) { expectCount(a, 2); return builtinZip(a[0], a[1]); }},
        {u"map", [](Arguments a, const InvokeValue &call) { expectCount(a, 2); return builtinMap(a[0], a[1], call); }},
        {u"filter",
         [](Arguments a, const InvokeValue &call) { expectCount(a, 2); return builtinFilter(a[0], a[1], call); }},
        {u"count", [](Arguments a, const InvokeValue &call) { return builtinCount(a, call); }},
        {u"sorted", [](Arguments a, const InvokeValue &) { return builtinSorted(one(a)); }},
        {u"all", [](Arguments a, const InvokeValue &) { return builtinAll(one(a)); }},
        {u"any", [](Arguments a, const InvokeValue &) { return builtinAny(one(a)); }},
        {u"abs", [](Arguments a, const InvokeValue &) { return builtinAbs(one(a)); }},
        {u"pow", [](Arguments a, const InvokeValue &) { expectCount(a, 2); return builtinPow(a[0], a[1]); }},
        {u"float", [](Arguments a, const InvokeValue &) { return builtinFloat(one(a)); }},
        {u"int", [](Arguments a, const InvokeValue &) { return builtinInt(one(a)); }},
        {u"list", [](Arguments a, const InvokeValue &) { return builtinList(one(a)); }},
        {u"round", [](Arguments a, const InvokeValue &) { return builtinRound(one(a)); }},
        {u"sqrt", [](Arguments a, const InvokeValue &) { return builtinSqrt(one(a)); }},
        {u"sin", [](Arguments a, const InvokeValue &) { return builtinSin(one(a)); }},
        {u"cos", [](Arguments a, const InvokeValue &) { return builtinCos(one(a)); }},
        {u"tan", [](Arguments a, const InvokeValue &) { return builtinTan(one(a)); }},
        {u"atan2", [](Arguments a, const InvokeValue &) { expectCount(a, 2); return builtinAtan2(a[0], a[1]); }},
    };
    for (const Entry &entry : table)
        if (name == QStringView(entry.name))
            return entry.function;
    return nullptr;
}

// The two names give std::numbers::pi and std::numbers::e. Any other name gives no value.
std::optional<double> builtinConstant(QStringView name)
{
    if (name == u"pi")
        return std::numbers::pi;
    if (name == u"e")
        return std::numbers::e;
    return std::nullopt;
}

} // namespace zemarill
