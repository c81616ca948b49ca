// Figures of the expression parser: hole texts compiled per second, evaluations per second of
// compiled holes over a flat scope, and the stack that the deepest accepted texts need to compile
// and evaluate (what the interpreter's fiber must leave room for). Prints figures only.

#include "engine/expr/expr_operations.h"
#include "engine/expr/expr_parser.h"
#include "engine/expr/tokenizer.h"
#include "engine/values/value_ops.h"

#include <QThread>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

using namespace zemarill;

namespace {

// Names indexed by their dense ids, as an interpreter's scope can be.
class FlatScope final : public ExprOperations {
public:
    NameTable names;
    std::vector<std::optional<Value>> bindings;

    void set(QStringView name, Value value) { assign(names.intern(name), std::move(value)); }

    const Value *lookup(Symbol name) override
    {
        return name.id() < bindings.size() && bindings[name.id()] ? &*bindings[name.id()] : nullptr;
    }
    Value callFunction(Symbol, CallArguments args) override { return args.empty() ? Value::fromInt(0) : args[0]; }
    void assign(Symbol name, Value value) override
    {
        if (name.id() >= bindings.size())
            bindings.resize(name.id() + 1);
        bindings[name.id()] = std::move(value);
    }
    std::optional<Value> turtleReporter(Symbol, Arguments) override { return std::nullopt; }
    Value invokeValue(const Value &, ValueList args) override { return args.empty() ? Value::fromInt(0) : args[0]; }
};

Evaluator compile(FlatScope &scope, const QString &text)
{
    const std::vector<Tok> tokens = tokenize(text);
    return ExprParser(tokens, scope, scope.names).parse();
}

void measure(const char *name, const std::function<void(std::int64_t)> &body)
{
    using Clock = std::chrono::steady_clock;
    for (std::int64_t n = 100;; n *= 2) {
        const auto start = Clock::now();
        body(n);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (seconds > 0.25 || n > (std::int64_t(1) << 32)) {
            std::printf("%-52s %9.2f M/s  (%.0f ns each)\n", name, double(n) / seconds / 1e6, seconds * 1e9 / double(n));
            return;
        }
    }
}

// Stack painting: fill an area below the current frame with a pattern, run the work, and see how
// deep the pattern was overwritten.
constexpr std::size_t paintedBytes = 6u << 20;
constexpr unsigned char pattern = 0xA5;

// The same frame paints and later reads its area; reading what it did not write this time is the
// point, so the area is reached through a pointer the compiler cannot follow.
std::size_t paintOrMeasureFrame(bool paint)
{
    unsigned char area[paintedBytes];
    volatile unsigned char *view = area;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (paint) {
        for (std::size_t i = 0; i < paintedBytes; ++i)
            view[i] = pattern;
        return 0;
    }
    std::size_t untouched = 0;
    while (untouched < paintedBytes && view[untouched] == pattern)
        ++untouched;
    return paintedBytes - untouched;
}

// Called through a pointer the compiler cannot see through, so that the frame is never inlined.
std::size_t (*volatile paintOrMeasure)(bool) = paintOrMeasureFrame;

std::size_t stackUsedBy(const std::function<void()> &work)
{
    std::size_t used = 0;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        paintOrMeasure(true);
        work();
        used = paintOrMeasure(false);
    }));
    thread->setStackSize(16u << 20);
    thread->start();
    thread->wait();
    return used;
}

} // namespace

int main()
{
    FlatScope scope;
    scope.set(u"x", Value::fromInt(7));
    scope.set(u"i", Value::fromInt(5));
    scope.set(u"r", Value::fromFloat(2.5));
    ValueList numbers;
    for (int k = 0; k < 100; ++k)
        numbers.push_back(Value::fromInt(k));
    scope.set(u"a", Value::newList(numbers));

    const char *holes[] = {
        "x * 2 + 1",
        "a[i] + a[i - 1] if i > 0 else 0",
        "pi * r ** 2",
        "x > 3 and not i == 2 or x in a",
        "[v * v for v in a if v % 2 == 0]",
    };
    for (const char *hole : holes) {
        const QString text = QString::fromLatin1(hole);
        measure(qPrintable(QStringLiteral("compile  ") + text), [&](std::int64_t n) {
            for (std::int64_t k = 0; k < n; ++k)
                (void)compile(scope, text);
        });
        const Evaluator evaluator = compile(scope, text);
        measure(qPrintable(QStringLiteral("evaluate ") + text), [&](std::int64_t n) {
            for (std::int64_t k = 0; k < n; ++k)
                (void)evaluator();
        });
    }

    const std::pair<const char *, QString> nests[] = {
        {"parentheses", QString("(").repeated(200) + "x" + QString(")").repeated(200)},
        {"lists", QString("[").repeated(200) + "x" + QString("]").repeated(200)},
        {"calls", QString("f(").repeated(200) + "x" + QString(")").repeated(200)},
        {"minus signs", QString("-").repeated(200) + "x"},
        {"powers", QString("1 ** ").repeated(200) + "x"},
        {"conditionals", QString("0 if x else ").repeated(200) + "x"},
    };
    for (const auto &[name, text] : nests) {
        const std::size_t used = stackUsedBy([&] {
            FlatScope local;
            local.set(u"x", Value::fromInt(1));
            (void)stringify(compile(local, text)());
        });
        std::printf("stack to compile and evaluate 200 nested %-13s %6zu KiB\n", name, used / 1024);
    }
    return 0;
}
