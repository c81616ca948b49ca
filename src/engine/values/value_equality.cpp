/*
 * Decides equality, hashing, ordering and membership for interpreter values. equalAt and hashAt
 * recurse through lists, tuples and dictionaries under one per-thread nesting count, and they
 * agree with each other: numbers equal across int and float hash alike, and a sequence hashes a
 * fixed constant in place of each list or dictionary it holds. keysEqual and keyHash instead match
 * a list or dictionary only with the very same object, hashing its address, and otherwise follow
 * equalAt and hashAt. compareGeneral and contains build the comparison operators and the in test
 * on top of these.
 */
#include "engine/values/value_ops.h"

#include "engine/values/key_hash.h"
#include "engine/values/run_context.h"

#include "engine/base/messages.h"
#include "engine/base/py_runtime_error.h"
#include "engine/values/value_messages.h"

#include <QHash>

#include <bit>
#include <cmath>
#include <utility>

namespace zemarill {

namespace {

// Deeper structures than this are refused rather than risking the interpreter's stack.
constexpr int maxNesting = 500;

// Fixed hashes: the first stands for each list or dictionary held directly in a sequence, the
// second for every dictionary, so that contents which change later cannot leave a stored hash out
// of date.
constexpr std::size_t mutableInSequenceHash = 0x5bd1e9955bd1e995ULL;
constexpr std::size_t dictHash = 0x2545f4914f6cdd1dULL;

// Folds one item's hash into the running seed; because the seed is shifted into the mix, the
// result depends on the order the items are folded in.
std::size_t combine(std::size_t seed, std::size_t hash)
{
    return seed ^ (hash + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

[[noreturn]] void tooDeepToCompare()
{
    throw tooDeepError(u"listas anidadas", u"compararlas con ==");
}

[[noreturn]] void tooDeepToHash()
{
    throw tooDeepError(u"tuplas anidadas", u"usarlas como clave");
}

// Counts the containers entered by the comparisons and hashes under way. One count for both,
// kept per thread rather than passed along: comparing two dictionaries looks keys up, which
// hashes and compares tuple keys, which may hold dictionaries again.
class NestingGuard {
public:
    // Checks before counting: when tooDeep throws, the constructor never finishes, so the
    // destructor does not run and the count stays balanced. With maxNesting at 500, entering the
    // 501st nested container raises the error.
    explicit NestingGuard(void (*tooDeep)())
    {
        if (s_depth >= maxNesting)
            tooDeep();
        ++s_depth;
    }
    ~NestingGuard() { --s_depth; }
    NestingGuard(const NestingGuard &) = delete;
    NestingGuard &operator=(const NestingGuard &) = delete;

private:
    static thread_local int s_depth;
};

thread_local int NestingGuard::s_depth = 0;

bool sequencesEqual(const ValueList &a, const ValueList &b);

bool equalAt(const Value &a, const Value &b)
{
    // Kinds must match, except that any two numbers are compared exactly through compareNumbers,
    // so 1 == 1.0 holds, while a NaN equals nothing, itself included.
    if (a.kind() != b.kind()) {
        if (a.isNumber() && b.isNumber())
            return compareNumbers(a, b) == std::partial_ordering::equivalent;
        return false;
    }
    switch (a.kind()) {
    case ValueKind::voidResult:
        return true;
    case ValueKind::integer:
    case ValueKind::boolean:
        return a.asInt() == b.asInt();
    case ValueKind::real:
        return a.asFloat() == b.asFloat();
    case ValueKind::text:
        return a.sameObject(b) || a.asText() == b.asText();
    case ValueKind::list:
    case ValueKind::tuple: {
        // The identity shortcut settles a shared list or tuple without visiting its elements or
        // touching the nesting count.
        if (a.sameObject(b))
            return true;
        // A list never equals a tuple here, since their kinds differ and the check above has
        // already returned false.
        const NestingGuard guard(tooDeepToCompare);
        return sequencesEqual(a.sequenceItems(), b.sequenceItems());
    }
    case ValueKind::dict: {
        if (a.sameObject(b))
            return true;
        const NestingGuard guard(tooDeepToCompare);
        const PyDict &da = a.asDict();
        const PyDict &db = b.asDict();
        // Equal sizes plus every key of da found in db with an equal value is enough, since db
        // then cannot hold an extra key.
        if (da.size() != db.size())
            return false;
        const std::vector<PyDict::Entry> &entries = da.entries();
        return walkPositions(entries.size(), [&](std::size_t i) {
            const Value *other = db.find(entries[i].key);
            return other && equalAt(entries[i].value, *other);
        });
    }
    default:
        // Any other kind is equal only to the very same object.
        return a.sameObject(b);
    }
}

bool sequencesEqual(const ValueList &a, const ValueList &b)
{
    // For example, [1, 2] against [1, 2, 3] fails on length before any element is compared.
    if (a.size() != b.size())
        return false;
    // Indexes, not iterators: the lists cannot change here, but stay safe if an element is shared.
    return walkPositions(a.size(), [&](std::size_t i) { return equalAt(a[i], b[i]); });
}

std::size_t numberHash(const Value &v)
{
    if (v.isInt())
        return intKeyHash(v.asInt());
    const double d = v.asFloat();
    // Integral floats hash like the equal int (also -0.0 like 0).
    if (d >= -9223372036854775808.0 && d < 9223372036854775808.0 && std::trunc(d) == d)
        return intKeyHash(std::int64_t(d));
    // Every NaN hashes one fixed bit pattern, so differing NaN payload bits do not change the
    // hash.
    if (std::isnan(d))
        return mixBits(0x7ff8000000000000ULL);
    return mixBits(std::bit_cast<std::uint64_t>(d));
}

std::size_t hashAt(const Value &v)
{
    switch (v.kind()) {
    case ValueKind::voidResult:
        return 0;
    case ValueKind::integer:
    case ValueKind::real:
        return numberHash(v);
    case ValueKind::boolean:
        // Booleans hash from their own small range of inputs, not through intKeyHash.
        return mixBits(0xb001ULL + std::uint64_t(v.asBool()));
    case ValueKind::text:
        return qHash(v.asText());
    case ValueKind::list:
    case ValueKind::tuple: {
        const NestingGuard guard(tooDeepToHash);
        std::size_t seed = 0;
        countWalked(v.sequenceItems().size());
        for (const Value &item : v.sequenceItems()) {
            // A list or dictionary inside may change while the sequence is a key: it adds a constant.
            const bool changeable = item.isList() || item.isDict();
            seed = combine(seed, changeable ? mutableInSequenceHash : hashAt(item));
        }
        return seed;
    }
    case ValueKind::dict:
        // Every dictionary hashes the same, so the hash cannot go stale when its entries change.
        return dictHash;
    default:
        // Other kinds hash their object's address, matching equalAt's identity test for them.
        return mixBits(std::uint64_t(reinterpret_cast<std::uintptr_t>(v.object())));
    }
}

} // namespace

// Orders an int and a float without rounding the int, by splitting the float into its whole part
// and its fraction. For 3 against 3.5 the whole parts match and 0.0 <=> 0.5 gives less; for -3
// against -3.5 it is 0.0 <=> -0.5, which gives greater.
std::partial_ordering compareNumbers(const Value &a, const Value &b)
{
    if (a.isInt() && b.isInt())
        return a.asInt() <=> b.asInt();
    if (a.isFloat() && b.isFloat())
        return a.asFloat() <=> b.asFloat();
    // An int against a float, exactly: converting the int could round it.
    const bool intFirst = a.isInt();
    const std::int64_t i = intFirst ? a.asInt() : b.asInt();
    const double d = intFirst ? b.asFloat() : a.asFloat();
    std::partial_ordering order = std::partial_ordering::unordered;
    if (std::isnan(d))
        return order;
    // No int64 reaches 2^63 and none is below -2^63, so a float outside that range settles the
    // order alone.
    if (d >= 9223372036854775808.0)
        order = std::partial_ordering::less;
    else if (d < -9223372036854775808.0)
        order = std::partial_ordering::greater;
    else {
        const double whole = std::trunc(d);
        const std::int64_t w = std::int64_t(whole);
        if (i != w)
            order = i <=> w;
        else
            order = 0.0 <=> (d - whole);
    }
    if (intFirst)
        return order;
    // When the float came first, the order was worked out the other way round; 0 <=> order swaps
    // less and greater and keeps equivalent as it is.
    return 0 <=> order;
}

bool valuesEqual(const Value &a, const Value &b)
{
    return equalAt(a, b);
}

std::size_t valueHash(const Value &v)
{
    return hashAt(v);
}

// Two ints compare directly; when either side is a list or dictionary, only the very same object
// matches, so a list still matches itself after its elements change.
bool keysEqual(const Value &a, const Value &b)
{
    if (a.isInt() && b.isInt())
        return a.asInt() == b.asInt();
    if (a.isList() || a.isDict() || b.isList() || b.isDict())
        return a.sameObject(b);
    return equalAt(a, b);
}

// Agrees with keysEqual: ints hash as numbers, lists and dictionaries by address, and everything
// else as hashAt does.
std::size_t keyHash(const Value &v)
{
    if (v.isInt())
        return intKeyHash(v.asInt());
    if (v.isList() || v.isDict())
        return mixBits(std::uint64_t(reinterpret_cast<std::uintptr_t>(v.object())));
    return hashAt(v);
}

std::optional<CompareOp> compareOperator(QStringView text)
{
    static constexpr std::pair<QStringView, CompareOp> operators[] = {
        {u"==", CompareOp::equal}, {u"!=", CompareOp::notEqual},     {u"<", CompareOp::less},
        {u">", CompareOp::greater}, {u"<=", CompareOp::lessEqual}, {u">=", CompareOp::greaterEqual},
    };
    for (const auto &[spelling, op] : operators) {
        if (spelling == text)
            return op;
    }
    return std::nullopt;
}

QStringView operatorText(CompareOp op)
{
    switch (op) {
    case CompareOp::equal:
        return u"==";
    case CompareOp::notEqual:
        return u"!=";
    case CompareOp::less:
        return u"<";
    case CompareOp::greater:
        return u">";
    case CompareOp::lessEqual:
        return u"<=";
    case CompareOp::greaterEqual:
        return u">=";
    }
    Q_UNREACHABLE();
}

bool detail::compareGeneral(const Value &left, CompareOp op, const Value &right)
{
    // == and != never fail for mismatched kinds; the four orderings accept two numbers or two
    // texts and otherwise raise an error naming both kinds and the operator.
    if (op == CompareOp::equal)
        return valuesEqual(left, right);
    if (op == CompareOp::notEqual)
        return !valuesEqual(left, right);
    // An unordered result, from a NaN, makes all four tests false, since every comparison of it
    // with 0 is false.
    const auto test = [op](auto order) {
        switch (op) {
        case CompareOp::less:
            return order < 0;
        case CompareOp::greater:
            return order > 0;
        case CompareOp::lessEqual:
            return order <= 0;
        default:
            return order >= 0;
        }
    };
    if (left.isNumber() && right.isNumber())
        return test(compareNumbers(left, right));
    if (left.isText() && right.isText())
        return test(QStringView(left.asText()).compare(QStringView(right.asText())) <=> 0);
    throw compareKindsError(typeName(left), typeName(right), operatorText(op));
}

bool compare(const Value &left, QStringView op, const Value &right)
{
    return compare(left, compareOperator(op).value_or(CompareOp::greaterEqual), right);
}

bool contains(const Value &item, const Value &container)
{
    // Text membership is a substring test and needs a text item; lists and tuples look for a
    // content-equal element; dictionaries test their keys; any other container raises an error.
    switch (container.kind()) {
    case ValueKind::text:
        if (!item.isText())
            throw PyRuntimeError(messages::inTextNeedsText.toString());
        return container.asText().contains(item.asText());
    case ValueKind::list:
    case ValueKind::tuple: {
        const ValueList &items = container.sequenceItems();
        return !walkPositions(items.size(), [&](std::size_t i) { return !valuesEqual(items[i], item); });
    }
    case ValueKind::dict: {
        const PyDict &dict = container.asDict();
        // in compares keys by content; only a list or dictionary item can differ from the lookup.
        if (!item.isList() && !item.isDict())
            return dict.contains(item);
        // A list or dictionary item is compared with each key by content, one entry at a time.
        const std::vector<PyDict::Entry> &entries = dict.entries();
        return !walkPositions(entries.size(), [&](std::size_t i) { return !valuesEqual(entries[i].key, item); });
    }
    default:
        throw kindError(u"\"in\" no funciona sobre", container);
    }
}

} // namespace zemarill
