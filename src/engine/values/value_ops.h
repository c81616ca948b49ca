#pragma once

#include "engine/values/value.h"

#include <QString>
#include <QStringView>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace zemarill {

// The comparison and arithmetic operators, resolved from their text once, when an expression is
// compiled, so that evaluating it never compares operator texts.
enum class CompareOp : std::uint8_t { equal, notEqual, less, greater, lessEqual, greaterEqual };
enum class ArithmeticOp : std::uint8_t { add, subtract, multiply, divide, floorDivide, modulo };

// The operator that the text spells ("==" ... ">=", "+" ... "%"), or none.
std::optional<CompareOp> compareOperator(QStringView text);
std::optional<ArithmeticOp> arithmeticOperator(QStringView text);
QStringView operatorText(CompareOp op);
QStringView operatorText(ArithmeticOp op);

// The Spanish name of a value's kind, as messages use it ("un número", "una lista" ...).
QString typeName(const Value &v);
// The text that print and str show.
QString stringify(const Value &v);
// The text of a value inside a container: texts in single quotes.
QString reprValue(const Value &v);
// A float in the shortest form that reads back exactly: 0.1, 1e+21, 1e-7, -0.0, NaN, Infinity.
QString formatFloat(double v);
// An int in decimal digits, as str shows it.
QString formatInt(std::int64_t v);
// The same as a new text value, as str(v) gives it.
Value intText(std::int64_t v);

bool truthy(const Value &v);
// Two numbers (int or float in any mix) exactly, without rounding a large int; NaN is unordered.
std::partial_ordering compareNumbers(const Value &a, const Value &b);
// The meaning of ==. Fails with a RecursionError past a few hundred levels of nesting.
bool valuesEqual(const Value &a, const Value &b);
// Consistent with valuesEqual; lists and dictionaries inside a sequence add a constant, so a
// tuple key stays findable after a list inside it changes.
std::size_t valueHash(const Value &v);
// Dictionary keys: native equality and its hash (lists and dictionaries by identity).
bool keysEqual(const Value &a, const Value &b);
std::size_t keyHash(const Value &v);

bool compare(const Value &left, CompareOp op, const Value &right);
// op is one of "==", "!=", "<", ">", "<=", ">=".
bool compare(const Value &left, QStringView op, const Value &right);
// item in container.
bool contains(const Value &item, const Value &container);

Value index(const Value &target, const Value &key);
void setIndex(const Value &target, const Value &key, const Value &value);
// The TypeError of an index between [] that is not an int.
[[noreturn]] void throwIndexNotInt(const Value &key);
// target[start:end]; the bounds, when given, are ints.
Value slice(Value target, std::optional<std::int64_t> start, std::optional<std::int64_t> end);

// add or subtract.
Value addSub(const Value &left, ArithmeticOp op, const Value &right);
// multiply, divide, floorDivide or modulo.
Value mulDivMod(const Value &left, ArithmeticOp op, const Value &right);
// "+" or "-".
Value addSub(const Value &left, QStringView op, const Value &right);
// "*", "/", "//" or "%".
Value mulDivMod(const Value &left, QStringView op, const Value &right);
Value powValue(const Value &base, const Value &exponent);
// -v, for the unary minus.
Value negate(const Value &v);

// The items that a for over v visits: a list value itself (walk it live, see ItemWalker), a tuple
// itself, a new list of a text's characters or of a dictionary's keys. Anything else:
// "TypeError: " + description + " " + typeName(v) + ".".
Value iterableItems(const Value &v, const QString &description);
// The elements of a list or tuple, or null for any other value.
const ValueList *asItemsList(const Value &v);
bool isNum(const Value &v);
// An int or float as a double; anything else: "TypeError: " + what + " necesita un número, no ...".
double asDouble(const Value &v, const QString &what);

// The unexpected error of a list whose length changed while a loop or a built-in walked it.
[[noreturn]] void throwListChangedDuringWalk();
// MemoryError unless a text of that length may be built; what names it ("el texto") and unit
// counts it ("caracteres").
// Inline, and the words as plain pointers: a length within the bound costs one comparison, never
// the measuring of the message's words.
[[noreturn]] void throwSequenceTooLong(std::uint64_t length, const char16_t *what, const char16_t *unit);
inline void checkSequenceLength(std::uint64_t length, const char16_t *what, const char16_t *unit = u"elementos")
{
    if (length > std::uint64_t(maxTextLength)) [[unlikely]]
        throwSequenceTooLong(length, what, unit);
}

// Appends, or fails as memory runs out when the room the list takes would pass the run's budget:
// for the code that grows a list one item at a time.
void appendItem(ValueList &items, Value item);

// Walks the elements of a list or tuple by position. A list is read live: a changed element is
// seen, and a length that changed since the walk began fails with the unexpected error at the next
// step instead of reading freed or missing elements.
class ItemWalker {
public:
    explicit ItemWalker(Value sequence);
    // The next element, or false at the end.
    bool next(Value &item);

private:
    Value m_sequence;
    std::size_t m_length;
    std::size_t m_position = 0;
};

// Truthiness, the operators' common cases (ints, floats and their mixes) and indexing a list or
// tuple by an int in range are inline. Each general function below is the whole operation, which
// the fast paths only shortcut.
namespace detail {

bool compareGeneral(const Value &left, CompareOp op, const Value &right);
Value addSubGeneral(const Value &left, ArithmeticOp op, const Value &right);
Value mulDivModGeneral(const Value &left, ArithmeticOp op, const Value &right);
Value indexGeneral(const Value &target, const Value &key);

// A position counted from the end when negative; -1 when it stays outside 0..length-1.
inline std::int64_t position(std::int64_t key, std::size_t length)
{
    const std::int64_t n = std::int64_t(length);
    const std::int64_t i = key < 0 ? key + n : key;
    return i >= 0 && i < n ? i : -1;
}

inline std::int64_t wrappingAdd(std::int64_t a, std::int64_t b)
{
    return std::int64_t(std::uint64_t(a) + std::uint64_t(b));
}

inline std::int64_t wrappingSub(std::int64_t a, std::int64_t b)
{
    return std::int64_t(std::uint64_t(a) - std::uint64_t(b));
}

inline std::int64_t wrappingMul(std::int64_t a, std::int64_t b)
{
    return std::int64_t(std::uint64_t(a) * std::uint64_t(b));
}

// a // b, truncated toward zero; b is not 0. The smallest int divided by -1 traps in hardware; its
// quotient wraps to itself.
inline std::int64_t intQuotient(std::int64_t a, std::int64_t b)
{
    return b == -1 ? wrappingSub(0, a) : a / b;
}

// a % b, the remainder r with 0 <= r < |b|; b is not 0.
inline std::int64_t intRemainder(std::int64_t a, std::int64_t b)
{
    if (b == -1)
        return 0;
    const std::int64_t r = a % b;
    if (r >= 0)
        return r;
    return std::int64_t(std::uint64_t(r) + (b < 0 ? 0 - std::uint64_t(b) : std::uint64_t(b)));
}

// Two numbers of one C++ type; a NaN is unordered, so only != holds for it.
template <class Number>
bool holds(CompareOp op, Number a, Number b)
{
    switch (op) {
    case CompareOp::equal:
        return a == b;
    case CompareOp::notEqual:
        return a != b;
    case CompareOp::less:
        return a < b;
    case CompareOp::greater:
        return a > b;
    case CompareOp::lessEqual:
        return a <= b;
    case CompareOp::greaterEqual:
        return a >= b;
    }
    Q_UNREACHABLE();
}

} // namespace detail

inline bool truthy(const Value &v)
{
    switch (v.kind()) {
    case ValueKind::boolean:
    case ValueKind::integer:
        return v.asInt() != 0;
    case ValueKind::real:
        return v.asFloat() != 0.0;
    case ValueKind::text:
        return !v.asText().isEmpty();
    case ValueKind::list:
    case ValueKind::tuple:
        return !v.sequenceItems().empty();
    case ValueKind::dict:
        return !v.asDict().isEmpty();
    default:
        return true;
    }
}

inline bool compare(const Value &left, CompareOp op, const Value &right)
{
    if (left.isInt() && right.isInt())
        return detail::holds(op, left.asInt(), right.asInt());
    if (left.isFloat() && right.isFloat())
        return detail::holds(op, left.asFloat(), right.asFloat());
    return detail::compareGeneral(left, op, right);
}

// add or subtract, fixed where it is called: a compiled operator's common cases are a few
// instructions.
template <ArithmeticOp op>
inline Value addSub(const Value &left, const Value &right)
{
    constexpr bool plus = op == ArithmeticOp::add;
    if (left.isInt() && right.isInt())
        return Value::fromInt(plus ? detail::wrappingAdd(left.asInt(), right.asInt())
                                   : detail::wrappingSub(left.asInt(), right.asInt()));
    if (left.isNumber() && right.isNumber()) {
        const double a = left.numberAsDouble();
        const double b = right.numberAsDouble();
        return Value::fromFloat(plus ? a + b : a - b);
    }
    return detail::addSubGeneral(left, op, right);
}

inline Value addSub(const Value &left, ArithmeticOp op, const Value &right)
{
    return op == ArithmeticOp::add ? addSub<ArithmeticOp::add>(left, right)
                                   : addSub<ArithmeticOp::subtract>(left, right);
}

// multiply, divide, floorDivide or modulo, fixed where it is called, likewise. Zero divisors and
// the operators that refuse floats go to the general function, which fails.
template <ArithmeticOp op>
inline Value mulDivMod(const Value &left, const Value &right)
{
    if (left.isInt() && right.isInt()) {
        const std::int64_t a = left.asInt();
        const std::int64_t b = right.asInt();
        if constexpr (op == ArithmeticOp::multiply)
            return Value::fromInt(detail::wrappingMul(a, b));
        if (b != 0) {
            if constexpr (op == ArithmeticOp::divide)
                return Value::fromFloat(double(a) / double(b));
            else if constexpr (op == ArithmeticOp::floorDivide)
                return Value::fromInt(detail::intQuotient(a, b));
            else
                return Value::fromInt(detail::intRemainder(a, b));
        }
    } else if (left.isNumber() && right.isNumber()) {
        const double a = left.numberAsDouble();
        const double b = right.numberAsDouble();
        if constexpr (op == ArithmeticOp::multiply)
            return Value::fromFloat(a * b);
        if (op == ArithmeticOp::divide && b != 0.0)
            return Value::fromFloat(a / b);
    }
    return detail::mulDivModGeneral(left, op, right);
}

inline Value mulDivMod(const Value &left, ArithmeticOp op, const Value &right)
{
    switch (op) {
    case ArithmeticOp::multiply:
        return mulDivMod<ArithmeticOp::multiply>(left, right);
    case ArithmeticOp::divide:
        return mulDivMod<ArithmeticOp::divide>(left, right);
    case ArithmeticOp::floorDivide:
        return mulDivMod<ArithmeticOp::floorDivide>(left, right);
    default:
        return mulDivMod<ArithmeticOp::modulo>(left, right);
    }
}

inline Value index(const Value &target, const Value &key)
{
    if ((target.isList() || target.isTuple()) && key.isInt()) {
        const ValueList &items = target.sequenceItems();
        if (const std::int64_t i = detail::position(key.asInt(), items.size()); i >= 0)
            return items[std::size_t(i)];
    }
    return detail::indexGeneral(target, key);
}

// The statements pass "+" or "-" as text; one character decides without comparing strings.
inline Value addSub(const Value &left, QStringView op, const Value &right)
{
    const bool plus = op.size() == 1 && op.front() == u'+';
    return addSub(left, plus ? ArithmeticOp::add : ArithmeticOp::subtract, right);
}

} // namespace zemarill
