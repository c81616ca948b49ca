/*
 * Carries out the value operations other than equality: indexing and item assignment, slicing,
 * walking a sequence, and the arithmetic operators. The general arithmetic and indexing paths
 * check operand kinds first and raise errors in the learner's wording before any value is made.
 * Integer arithmetic goes through the wrapping helpers, and any mix of int and float is done in
 * double. Growth is checked before allocating: appendItem asks the heap budget, and text joining
 * checks the combined length.
 */
#include "engine/values/value_ops.h"

#include "engine/base/messages.h"
#include "engine/base/py_runtime_error.h"
#include "engine/values/run_context.h"
#include "engine/values/text_methods.h"
#include "engine/values/value_messages.h"

#include <algorithm>
#include <cmath>

namespace zemarill {

using detail::intQuotient;
using detail::position;
using detail::intRemainder;
using detail::wrappingAdd;
using detail::wrappingMul;
using detail::wrappingSub;

namespace {

PyRuntimeError indexOutOfRangeError(std::int64_t key, QStringView container, std::size_t length, QStringView unit)
{
    return outOfRangeError(u"el índice", key, container, std::int64_t(length), unit);
}

[[noreturn]] void throwDivisionByZero()
{
    throw PyRuntimeError(messages::divisionByZero.toString());
}

PyRuntimeError operandKindsError(QStringView op, const Value &left, const Value &right, QStringView remark = {})
{
    return zemarill::operandKindsError(op, typeName(left), typeName(right), remark);
}

} // namespace

void throwIndexNotInt(const Value &key)
{
    throw kindError(u"el índice entre [] debe ser un número, no", key);
}

void throwSequenceTooLong(std::uint64_t length, const char16_t *what, const char16_t *unit)
{
    throw PyRuntimeError(QStringLiteral("MemoryError: ") + QStringView(what).toString() + QStringLiteral(" tendría ")
                         + QString::number(length) + u' ' + QStringView(unit).toString()
                         + QStringLiteral(", más que el máximo de ") + QString::number(maxTextLength)
                         + QStringLiteral("."));
}

// Checks the budget only when the vector is full and must grow: it asks room for max(4, size) more
// values, so a full 10-item list asks for 10 * sizeof(Value) bytes and an empty one for 4. A throw
// leaves the list unchanged.
void appendItem(ValueList &items, Value item)
{
    if (items.size() == items.capacity())
        ValueHeap::checkRoom(qint64(std::max<std::size_t>(4, items.size()) * sizeof(Value)));
    items.push_back(std::move(item));
}

void throwListChangedDuringWalk()
{
    throw EngineError(QStringLiteral("La lista cambió de largo mientras se recorría."));
}

// Keeps the sequence value itself and its starting length for the whole walk.
ItemWalker::ItemWalker(Value sequence)
    : m_sequence(std::move(sequence)), m_length(m_sequence.sequenceItems().size())
{
}

bool ItemWalker::next(Value &item)
{
    const ValueList &items = m_sequence.sequenceItems();
    // The length check comes before the end test, so a list that grew or shrank is reported even
    // on the call that would otherwise end the walk.
    if (items.size() != m_length)
        throwListChangedDuringWalk();
    if (m_position >= m_length)
        return false;
    item = items[m_position++];
    return true;
}

bool isNum(const Value &v)
{
    return v.isNumber();
}

double asDouble(const Value &v, const QString &what)
{
    if (!v.isNumber())
        throw needsKindError(what, u"un número", v);
    return v.numberAsDouble();
}

const ValueList *asItemsList(const Value &v)
{
    // Null for anything but a list or a tuple.
    return v.isList() || v.isTuple() ? &v.sequenceItems() : nullptr;
}

Value iterableItems(const Value &v, const QString &description)
{
    // Lists and tuples come back as they are. A text becomes a list of one-unit texts, one per
    // UTF-16 code unit, so a character outside the BMP gives two items. A dictionary becomes a
    // list of its keys in entry order.
    switch (v.kind()) {
    case ValueKind::list:
    case ValueKind::tuple:
        return v;
    case ValueKind::text: {
        const QString &text = v.asText();
        countWalked(std::uint64_t(text.size()));
        ValueList items;
        items.reserve(std::size_t(text.size()));
        for (const QChar unit : text)
            items.push_back(Value::textOf(QStringView(&unit, 1)));
        return Value::newList(std::move(items));
    }
    case ValueKind::dict: {
        countWalked(std::uint64_t(v.asDict().size()));
        ValueList keys;
        keys.reserve(std::size_t(v.asDict().size()));
        for (const PyDict::Entry &entry : v.asDict().entries())
            keys.push_back(entry.key);
        return Value::newList(std::move(keys));
    }
    default:
        throw kindError(description, v);
    }
}

Value detail::indexGeneral(const Value &target, const Value &key)
{
    // Dictionaries look up a key of any kind, and foreign objects answer for themselves; lists,
    // tuples and texts need an int key, which position turns into a slot, a negative result
    // meaning out of range. The error reports the key as written.
    if (target.isDict()) {
        if (const Value *found = target.asDict().find(key))
            return *found;
        throw missingKeyError(reprValue(key));
    }
    if (target.isForeign())
        return target.asForeign().item(key);
    if (!key.isInt())
        throwIndexNotInt(key);
    const std::int64_t k = key.asInt();
    switch (target.kind()) {
    case ValueKind::list:
    case ValueKind::tuple: {
        const ValueList &items = target.sequenceItems();
        const std::int64_t i = position(k, items.size());
        if (i < 0)
            throw indexOutOfRangeError(k, target.isList() ? QStringView(u"la lista") : QStringView(u"la tupla"),
                                       items.size(), u"elementos");
        return items[std::size_t(i)];
    }
    case ValueKind::text: {
        const QString &text = target.asText();
        const std::int64_t i = position(k, std::size_t(text.size()));
        if (i < 0)
            throw indexOutOfRangeError(k, u"el texto", std::size_t(text.size()), u"caracteres");
        // Indexing a text gives a one-unit text.
        return Value::textOf(QStringView(text).sliced(qsizetype(i), 1));
    }
    default:
        throw notIndexableError(typeName(target));
    }
}

void setIndex(const Value &target, const Value &key, const Value &value)
{
    // A tuple is refused at once, a dictionary adds or replaces the entry, and a list is changed
    // in place only after its index passes the same checks as indexing.
    switch (target.kind()) {
    case ValueKind::tuple:
        throw PyRuntimeError(messages::tupleIsImmutable.toString());
    case ValueKind::dict:
        target.asDict().set(key, value);
        return;
    case ValueKind::foreign:
        target.asForeign().setItem(key, value);
        return;
    case ValueKind::list: {
        if (!key.isInt())
            throwIndexNotInt(key);
        ValueList &items = target.asList().items;
        const std::int64_t i = position(key.asInt(), items.size());
        if (i < 0)
            throw indexOutOfRangeError(key.asInt(), u"la lista", items.size(), u"elementos");
        items[std::size_t(i)] = value;
        return;
    }
    default:
        throw kindError(u"no se puede asignar con [] a", target);
    }
}

Value slice(Value target, std::optional<std::int64_t> start, std::optional<std::int64_t> end)
{
    qsizetype length = 0;
    if (target.isText())
        length = target.asText().size();
    else if (target.isList() || target.isTuple())
        length = qsizetype(target.sequenceItems().size());
    else
        throw notSliceableError(typeName(target));
    const std::int64_t n = length;
    // A missing start is 0 and a missing end is the length; negatives count from the end and both
    // are clamped to 0..length. For length 5, [-2:] gives 3..5, and [4:1] makes to = max(4, 1) =
    // 4, an empty result.
    const auto bound = [n](std::optional<std::int64_t> b, std::int64_t missing) {
        std::int64_t v = b.value_or(missing);
        if (v < 0)
            v += n;
        return std::clamp<std::int64_t>(v, 0, n);
    };
    const std::int64_t from = bound(start, 0);
    const std::int64_t to = std::max(from, bound(end, n));
    if (target.isText())
        return textSlice(std::move(target), qsizetype(from), qsizetype(to));
    const ValueList &items = target.sequenceItems();
    countWalked(std::uint64_t(to - from));
    ValueList part(items.begin() + from, items.begin() + to);
    // The result keeps the target's kind, list or tuple.
    return target.isList() ? Value::newList(std::move(part)) : Value::newTuple(std::move(part));
}

std::optional<ArithmeticOp> arithmeticOperator(QStringView text)
{
    if (text.size() == 2)
        return text == u"//" ? std::optional(ArithmeticOp::floorDivide) : std::nullopt;
    // Any other spelling gives no operator.
    if (text.size() != 1)
        return std::nullopt;
    switch (text.front().unicode()) {
    case u'+':
        return ArithmeticOp::add;
    case u'-':
        return ArithmeticOp::subtract;
    case u'*':
        return ArithmeticOp::multiply;
    case u'/':
        return ArithmeticOp::divide;
    case u'%':
        return ArithmeticOp::modulo;
    default:
        return std::nullopt;
    }
}

QStringView operatorText(ArithmeticOp op)
{
    switch (op) {
    case ArithmeticOp::add:
        return u"+";
    case ArithmeticOp::subtract:
        return u"-";
    case ArithmeticOp::multiply:
        return u"*";
    case ArithmeticOp::divide:
        return u"/";
    case ArithmeticOp::floorDivide:
        return u"//";
    case ArithmeticOp::modulo:
        return u"%";
    }
    Q_UNREACHABLE();
}

Value detail::addSubGeneral(const Value &left, ArithmeticOp op, const Value &right)
{
    // Two ints add or subtract with wrapping; any int-float mix goes through doubles, so 1 + 0.5
    // is 1.5. Texts join only under +, after their combined length is checked; - between texts
    // gets a remark that text does not subtract.
    const bool plus = op == ArithmeticOp::add;
    if (left.isNumber() && right.isNumber()) {
        if (left.isInt() && right.isInt())
            return Value::fromInt(plus ? wrappingAdd(left.asInt(), right.asInt())
                                       : wrappingSub(left.asInt(), right.asInt()));
        const double a = left.numberAsDouble();
        const double b = right.numberAsDouble();
        return Value::fromFloat(plus ? a + b : a - b);
    }
    if (plus && left.isText() && right.isText()) {
        const QString &a = left.asText();
        const QString &b = right.asText();
        checkSequenceLength(std::uint64_t(a.size()) + std::uint64_t(b.size()), u"el texto", u"caracteres");
        return Value::textOf(a, b);
    }
    if (plus)
        throw operandKindsError(u"+", left, right);
    throw operandKindsError(u"-", left, right, u" (el texto no se resta)");
}

Value detail::mulDivModGeneral(const Value &left, ArithmeticOp op, const Value &right)
{
    // * takes numbers only, so text repetition is refused. / always gives a float and refuses a
    // zero divisor of either kind, so 7 / 2 is 3.5. // and % take ints only and refuse 0.
    if (op == ArithmeticOp::multiply) {
        if (!left.isNumber() || !right.isNumber())
            throw operandKindsError(u"*", left, right);
        if (left.isInt() && right.isInt())
            return Value::fromInt(wrappingMul(left.asInt(), right.asInt()));
        return Value::fromFloat(left.numberAsDouble() * right.numberAsDouble());
    }
    if (op == ArithmeticOp::divide) {
        if (!left.isNumber() || !right.isNumber())
            throw PyRuntimeError(messages::divideNeedsNumbers.toString());
        const double divisor = right.numberAsDouble();
        if (divisor == 0.0)
            throwDivisionByZero();
        return Value::fromFloat(left.numberAsDouble() / divisor);
    }
    const bool quotient = op == ArithmeticOp::floorDivide;
    if (!left.isInt() || !right.isInt())
        throw wholeOperandsError(quotient ? QStringView(u"//") : QStringView(u"%"));
    const std::int64_t b = right.asInt();
    if (b == 0)
        throwDivisionByZero();
    const std::int64_t a = left.asInt();
    return Value::fromInt(quotient ? intQuotient(a, b) : intRemainder(a, b));
}

Value mulDivMod(const Value &left, QStringView op, const Value &right)
{
    return mulDivMod(left, arithmeticOperator(op).value_or(ArithmeticOp::modulo), right);
}

Value powValue(const Value &base, const Value &exponent)
{
    if (!base.isNumber() || !exponent.isNumber())
        throw PyRuntimeError(messages::powNeedsNumbers.toString());
    // Non-negative int powers use square-and-multiply in unsigned 64-bit arithmetic, so a result
    // too large wraps around instead of being undefined, and a negative base still comes out right
    // when the result fits. For 3 ** 5: e = 5 gives result 3 and factor 9, e = 2 gives factor 81,
    // e = 1 gives result 243. 0 ** 0 is 1 because the loop never runs.
    if (base.isInt() && exponent.isInt() && exponent.asInt() >= 0) {
        std::uint64_t result = 1;
        std::uint64_t factor = std::uint64_t(base.asInt());
        for (std::uint64_t e = std::uint64_t(exponent.asInt()); e != 0; e >>= 1) {
            if (e & 1)
                result *= factor;
            factor *= factor;
        }
        return Value::fromInt(std::int64_t(result));
    }
    // A negative int exponent or any float goes through std::pow, so 2 ** -1 is 0.5.
    return Value::fromFloat(std::pow(base.numberAsDouble(), exponent.numberAsDouble()));
}

Value negate(const Value &v)
{
    // The int case goes through wrappingSub, as subtraction does; a float only flips its sign, so
    // 0.0 becomes -0.0.
    if (v.isInt())
        return Value::fromInt(wrappingSub(0, v.asInt()));
    if (v.isFloat())
        return Value::fromFloat(-v.asFloat());
    throw kindError(u"no se puede usar \"-\" delante de", v);
}

} // namespace zemarill
