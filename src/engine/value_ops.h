#pragma once

#include "engine/value.h"

#include <QString>
#include <QStringView>

#include <compare>
#include <cstddef>
#include <optional>

namespace zemarill {

// The Spanish name of a value's kind, as messages use it ("un número", "una lista" ...).
QString typeName(const Value &v);
// The text that print and str show.
QString stringify(const Value &v);
// The text of a value inside a container: texts in single quotes.
QString reprValue(const Value &v);
// A float in the shortest form that reads back exactly: 0.1, 1e+21, 1e-7, -0.0, NaN, Infinity.
QString formatFloat(double v);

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

// op is one of "==", "!=", "<", ">", "<=", ">=".
bool compare(const Value &left, QStringView op, const Value &right);
// item in container.
bool contains(const Value &item, const Value &container);

Value index(const Value &target, const Value &key);
void setIndex(const Value &target, const Value &key, const Value &value);
// target[start:end]; the bounds, when given, are ints.
Value slice(const Value &target, std::optional<std::int64_t> start, std::optional<std::int64_t> end);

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
// MemoryError unless a text, list or range of that length may be built; what names it ("el texto")
// and unit counts it ("caracteres").
void checkSequenceLength(std::uint64_t length, QStringView what, QStringView unit = u"elementos");

// Appends, or fails with the MemoryError when the list would pass maxSequenceLength: for the
// statements and comprehensions that grow a list one item at a time.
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

} // namespace zemarill
