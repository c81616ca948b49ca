// Operations per second of the interpreter's value operations: arithmetic, dictionary get and
// set, list append and index, text concatenation. Prints figures only.

#include "engine/values/value.h"
#include "engine/values/value_ops.h"

#include <chrono>
#include <cstdio>
#include <functional>

using namespace zemarill;

namespace {

// Every body adds its result here and main prints the total, so each loop's work is used rather
// than dead.
std::int64_t sink = 0;

// Runs body(n) with growing n until it takes a quarter of a second; prints operations per second.
void measure(const char *name, const std::function<void(std::int64_t)> &body)
{
    using Clock = std::chrono::steady_clock;
    // n doubles from 1000: 1000, 2000, 4000 and so on. A try over 0.25 s is reported, and so is
    // any n above 2^32 whatever its time, so even a body too fast to time ends.
    for (std::int64_t n = 1000;; n *= 2) {
        const auto start = Clock::now();
        body(n);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (seconds > 0.25 || n > (std::int64_t(1) << 32)) {
            // For example, n = 8,192,000 in 0.4 s prints 20.5 M ops/s and 48.8 ns/op.
            std::printf("%-34s %10.1f M ops/s  (%.1f ns/op)\n", name, double(n) / seconds / 1e6, seconds * 1e9 / double(n));
            return;
        }
    }
}

} // namespace

int main()
{
    // Adds one through the generic add-or-subtract entry, with the operator passed as text.
    measure("int + int", [](std::int64_t n) {
        Value x = Value::fromInt(0);
        const Value one = Value::fromInt(1);
        for (std::int64_t i = 0; i < n; ++i)
            x = addSub(x, u"+", one);
        sink += x.asInt();
    });
    measure("int * int, int % int", [](std::int64_t n) {
        Value x = Value::fromInt(1);
        const Value three = Value::fromInt(3);
        const Value modulus = Value::fromInt(1'000'003);
        // Each iteration is two operations, a multiply and a modulo, hence i += 2. x stays below
        // 1,000,003, so x * 3 stays small.
        for (std::int64_t i = 0; i < n; i += 2)
            x = mulDivMod(mulDivMod(x, u"*", three), u"%", modulus);
        sink += x.asInt();
    });
    measure("float + float, float / int", [](std::int64_t n) {
        Value x = Value::fromFloat(1.0);
        const Value half = Value::fromFloat(0.5);
        const Value two = Value::fromInt(2);
        // (x + 0.5) / 2 tends to 0.5, so x stays finite however large n is.
        for (std::int64_t i = 0; i < n; i += 2)
            x = mulDivMod(addSub(x, u"+", half), u"/", two);
        sink += std::int64_t(x.asFloat());
    });
    measure("compare int < float", [](std::int64_t n) {
        const Value a = Value::fromInt(3);
        const Value b = Value::fromFloat(3.5);
        std::int64_t count = 0;
        for (std::int64_t i = 0; i < n; ++i)
            count += compare(a, u"<", b);
        sink += count;
    });
    measure("dict set, int keys (1000)", [](std::int64_t n) {
        const Value dict = Value::newDict();
        // Keys cycle through 0–999, so after the first 1000 sets each set replaces an entry and
        // the size stays 1000.
        for (std::int64_t i = 0; i < n; ++i)
            dict.asDict().set(Value::fromInt(i % 1000), Value::fromInt(i));
        sink += dict.asDict().size();
    });
    measure("dict get, int keys (1000)", [](std::int64_t n) {
        // Filled before the loop; the loop only reads keys 0–999.
        const Value dict = Value::newDict();
        for (std::int64_t i = 0; i < 1000; ++i)
            dict.asDict().set(Value::fromInt(i), Value::fromInt(i));
        std::int64_t total = 0;
        for (std::int64_t i = 0; i < n; ++i)
            total += index(dict, Value::fromInt(i % 1000)).asInt();
        sink += total;
    });
    measure("dict get, text keys (1000)", [](std::int64_t n) {
        const Value dict = Value::newDict();
        std::vector<Value> keys;
        // The 1000 text keys are built once and reused, so the loop times lookups rather than text
        // building.
        for (std::int64_t i = 0; i < 1000; ++i) {
            keys.push_back(Value::fromText(QStringLiteral("clave") + QString::number(i)));
            dict.asDict().set(keys.back(), Value::fromInt(i));
        }
        std::int64_t total = 0;
        for (std::int64_t i = 0; i < n; ++i)
            total += index(dict, keys[std::size_t(i % 1000)]).asInt();
        sink += total;
    });
    // Containers of 1000 entries built afresh: the growth a program sees, without the cost of the
    // system handing out fresh pages, which dominates one list of millions.
    measure("dict set, new text keys (1000)", [](std::int64_t n) {
        Value dict;
        for (std::int64_t i = 0; i < n; ++i) {
            // A fresh dictionary every 1000 sets. Each key is a new text from QString::number(i),
            // set through setIndex rather than the dictionary directly.
            if (i % 1000 == 0)
                dict = Value::newDict();
            setIndex(dict, Value::fromText(QString::number(i)), Value::fromInt(i));
        }
        sink += dict.asDict().size();
    });
    measure("list append (1000)", [](std::int64_t n) {
        Value list;
        for (std::int64_t i = 0; i < n; ++i) {
            // A fresh list every 1000 appends, so no list holds more than 1000 items.
            if (i % 1000 == 0)
                list = Value::newList();
            list.asList().items.push_back(Value::fromInt(i));
        }
        sink += std::int64_t(list.asList().items.size());
    });
    measure("list append (one list of millions)", [](std::int64_t n) {
        // One list that grows to n items, so the last tries include growing a very large list.
        const Value list = Value::newList();
        for (std::int64_t i = 0; i < n; ++i)
            list.asList().items.push_back(Value::fromInt(i));
        sink += std::int64_t(list.asList().items.size());
    });
    measure("list index (negative too)", [](std::int64_t n) {
        ValueList items;
        for (std::int64_t i = 0; i < 1000; ++i)
            items.push_back(Value::fromInt(i));
        const Value list = Value::newList(std::move(items));
        std::int64_t total = 0;
        for (std::int64_t i = 0; i < n; ++i)
            total += index(list, Value::fromInt(i % 1000 - 500)).asInt();
        sink += total;
    });
    measure("list item assignment", [](std::int64_t n) {
        // 1000 zeros; each set overwrites one of them, and item 7 is read back at the end.
        const Value list = Value::newList(ValueList(1000, Value::fromInt(0)));
        for (std::int64_t i = 0; i < n; ++i)
            setIndex(list, Value::fromInt(i % 1000), Value::fromInt(i));
        sink += list.asList().items[7].asInt();
    });
    measure("text + text (short)", [](std::int64_t n) {
        const Value a = Value::fromText(QStringLiteral("hola "));
        const Value b = Value::fromText(QStringLiteral("mundo"));
        std::int64_t total = 0;
        for (std::int64_t i = 0; i < n; ++i)
            total += addSub(a, u"+", b).asText().size();
        sink += total;
    });
    measure("text += char (to 10000 chars)", [](std::int64_t n) {
        const Value c = Value::fromText(QStringLiteral("x"));
        Value s = Value::fromText(QString());
        for (std::int64_t i = 0; i < n; ++i) {
            // Restarts the text every 10,000 appends, so it never grows past 10,000 characters.
            if (i % 10000 == 0)
                s = Value::fromText(QString());
            s = addSub(s, u"+", c);
        }
        sink += s.asText().size();
    });
    measure("stringify float", [](std::int64_t n) {
        std::int64_t total = 0;
        for (std::int64_t i = 0; i < n; ++i)
            total += stringify(Value::fromFloat(double(i) * 0.1)).size();
        sink += total;
    });
    // Printing the total keeps every body's result in use.
    std::printf("(checksum %lld)\n", static_cast<long long>(sink));
    return 0;
}
