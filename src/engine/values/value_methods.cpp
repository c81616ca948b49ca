/*
 * Runs the methods a value offers inside an expression. callMethod picks a handler by the
 * receiver's kind: texts go to textMethod, lists and dictionaries to the local handlers, and
 * foreign objects to their own callMethod. Each handler matches the method name in turn and checks
 * its arguments before touching the receiver. A name that matches nothing ends in a no-such-method
 * error, with a hint for lists and dictionaries.
 */
#include "engine/values/value_methods.h"

#include "engine/base/messages.h"
#include "engine/base/py_runtime_error.h"
#include "engine/values/run_context.h"
#include "engine/values/text_methods.h"
#include "engine/values/value_messages.h"
#include "engine/values/value_ops.h"

#include <optional>

namespace zemarill {

namespace {

PyRuntimeError error(const QString &text)
{
    return PyRuntimeError(text);
}

// List methods.

Value listMethod(PyList &list, const QString &name, Arguments args)
{
    ValueList &items = list.items;
    if (name == u"pop") {
        if (items.empty())
            throw error(messages::popFromEmptyList.toString());
        // Without an argument pop takes the last item; a negative index counts from the end, so -1
        // in a three-item list becomes 2, and the error reports the index as given.
        std::size_t at = items.size() - 1;
        if (!args.empty()) {
            if (!args[0].isInt())
                throw indexNotNumberError(u"pop");
            const std::int64_t key = args[0].asInt();
            const std::int64_t n = std::int64_t(items.size());
            const std::int64_t i = key < 0 ? key + n : key;
            if (i < 0 || i >= n)
                throw outOfRangeError(u"el índice", key, u"la lista", n, u"elementos");
            at = std::size_t(i);
        }
        // Moved out before the erase, which would otherwise destroy it.
        Value taken = std::move(items[at]);
        items.erase(items.begin() + std::ptrdiff_t(at));
        return taken;
    }
    if (name == u"count") {
        if (args.size() != 1)
            throw error(messages::countArgument.toString());
        std::int64_t count = 0;
        // The check always answers true, so every element is visited and counted.
        walkPositions(items.size(), [&](std::size_t i) {
            count += valuesEqual(items[i], args[0]) ? 1 : 0;
            return true;
        });
        return Value::fromInt(count);
    }
    if (name == u"index") {
        if (args.size() != 1)
            throw error(messages::indexArgument.toString());
        std::optional<std::size_t> found;
        walkPositions(items.size(), [&](std::size_t i) {
            if (valuesEqual(items[i], args[0]))
                found = i;
            // Returning false once a match is found ends the walk at the first equal element, so
            // index gives the lowest matching position.
            return !found;
        });
        if (!found)
            throw notInListError(args[0]);
        return Value::fromInt(std::int64_t(*found));
    }
    // List-changing methods are recognised here only so the error can say that they belong in
    // statements.
    if (name == u"sort" || name == u"reverse" || name == u"remove" || name == u"insert" || name == u"append")
        throw changingMethodInExpressionError(name);
    throw noSuchMethodError(u"la lista", name, u"(¿quisiste decir pop, count o index?)");
}

// Dictionary methods.

Value dictMethod(const PyDict &dict, const QString &name, Arguments args)
{
    // Builds a new list in entry order, reporting the entry count to countWalked first.
    const auto collect = [&](auto part) {
        countWalked(std::uint64_t(dict.size()));
        ValueList out;
        out.reserve(std::size_t(dict.size()));
        for (const PyDict::Entry &entry : dict.entries())
            out.push_back(part(entry));
        return Value::newList(std::move(out));
    };
    if (name == u"keys")
        return collect([](const PyDict::Entry &entry) { return entry.key; });
    if (name == u"values")
        return collect([](const PyDict::Entry &entry) { return entry.value; });
    if (name == u"items")
        return collect([](const PyDict::Entry &entry) { return Value::newList({entry.key, entry.value}); });
    if (name == u"get") {
        // get takes exactly a key and a default; a missing key gives the default back.
        if (args.size() != 2)
            throw error(messages::getArguments.toString());
        const Value *found = dict.find(args[0]);
        return found ? *found : args[1];
    }
    throw noSuchMethodError(u"el diccionario", name, u"(¿quisiste decir keys, values, items o get?)");
}

[[noreturn]] void throwWithoutMethod(const QString &typeName, const QString &name)
{
    throw noSuchMethodError(typeName, name);
}

} // namespace

Value callMethod(Value receiver, const QString &name, Arguments args)
{
    switch (receiver.kind()) {
    case ValueKind::text:
        return textMethod(std::move(receiver), name, args);
    case ValueKind::list:
        return listMethod(receiver.asList(), name, args);
    case ValueKind::dict:
        return dictMethod(receiver.asDict(), name, args);
    case ValueKind::foreign:
        return receiver.asForeign().callMethod(name, args);
    default:
        // Tuples and every other kind have no methods here.
        throwWithoutMethod(typeName(receiver), name);
    }
}

// The default for foreign objects, which answers every method name with the no-such-method error.
Value ForeignObject::callMethod(const QString &name, Arguments)
{
    throwWithoutMethod(typeName(), name);
}

} // namespace zemarill
