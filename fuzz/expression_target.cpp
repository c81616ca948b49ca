/*
 * Fuzzes the expression engine with one text input. The text is tokenized once and then parsed
 * three ways by ExprParser against a single FuzzInterpreter: as one expression, as a comma list
 * and as print arguments. Each result is evaluated and turned into text, unless the text looks
 * able to build huge lists. FuzzInterpreter keeps variables in scopes, runs lambdas by compiling
 * their bodies with the same parser, and counts steps and nested calls so that runaway recursion
 * ends in a PyRuntimeError. attempt lets the engine's own errors pass and aborts with the input on
 * any other exception.
 */
#include "expression_target.h"

#include "engine/expr/expr_operations.h"
#include "engine/expr/expr_parser.h"
#include "engine/base/py_runtime_error.h"
#include "engine/expr/tokenizer.h"
#include "engine/values/value_ops.h"

#include <QHash>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>

namespace zemarill::fuzz {

namespace {

// A stand-in interpreter: nested scopes, lambdas callable by value and by name, a step limit and
// a call-depth limit like the real one's, so that recursion through map or a call always ends.
class FuzzInterpreter final : public ExprOperations {
public:
    // Fills the outermost scope with one value of each kind. n is the smallest 64-bit integer,
    // written as -9223372036854775807 - 1 because 9223372036854775808 does not fit a signed 64-bit
    // literal. rec calls itself with no base case, so only the limits stop it.
    FuzzInterpreter()
    {
        set(u"x", Value::fromInt(3));
        set(u"n", Value::fromInt(-9223372036854775807 - 1));
        set(u"r", Value::fromFloat(0.1));
        set(u"s", Value::fromText(QStringLiteral("hola 😀")));
        set(u"l", Value::newList({Value::fromInt(1), Value::fromFloat(2.5), Value::fromText(QStringLiteral("a"))}));
        set(u"t", Value::newTuple({Value::fromInt(1), Value::newList()}));
        Value dict = Value::newDict();
        dict.asDict().set(Value::fromText(QStringLiteral("a")), Value::fromInt(1));
        dict.asDict().set(Value::newTuple({Value::fromInt(1)}), Value::fromBool(true));
        set(u"d", dict);
        set(u"f", Value(makeRef<PyLambda>(QStringList{"v"}, QStringLiteral("v * 2 if v else s"))));
        set(u"rec", Value(makeRef<PyLambda>(QStringList{"v"}, QStringLiteral("rec(v) + map(rec, [v])"))));
    }

    const Value *lookup(Symbol name) override
    {
        // Searches the innermost scope first, so a lambda's parameters hide globals with the same
        // name.
        for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend(); ++scope) {
            if (const auto found = scope->constFind(name.id()); found != scope->cend())
                return &found.value();
        }
        return nullptr;
    }

    Value callFunction(Symbol name, CallArguments args) override
    {
        const Value *bound = lookup(name);
        if (!bound)
            throw unboundNameError(name.text());
        const Value function = *bound; // the call changes the scopes
        return invokeValue(function, ValueList(args.begin(), args.end()));
    }

    void assign(Symbol name, Value value) override
    {
        // Each assignment counts as a step and goes into the innermost scope, so assignments made
        // inside a lambda vanish with its scope.
        step();
        m_scopes.back().insert(name.id(), std::move(value));
    }

    std::optional<Value> turtleReporter(Symbol name, Arguments) override
    {
        step();
        // random is the only name known; it always answers 0.5, so runs repeat. Any other name
        // answers nullopt.
        if (name.text() == u"random")
            return Value::fromFloat(0.5);
        return std::nullopt;
    }

    Value invokeValue(const Value &function, ValueList args) override
    {
        step();
        if (!function.isLambda())
            throw PyRuntimeError(QStringLiteral("TypeError: no es una función"));
        // The outer scope is always present, so 40 scopes allow 39 nested calls.
        if (m_scopes.size() >= 40)
            throw PyRuntimeError(QStringLiteral("RecursionError: demasiadas llamadas anidadas"));
        const PyLambda &lambda = function.asLambda();
        // The argument count is checked before compiling, so a wrong call does no parsing.
        if (args.size() != std::size_t(lambda.params.size()))
            throw PyRuntimeError(QStringLiteral("TypeError: número de argumentos"));
        // Compiled before the scope is pushed, so a parse error thrown here leaves the scopes
        // unchanged.
        const Evaluator body = compiled(lambda.body);
        m_scopes.emplace_back();
        for (std::size_t i = 0; i < args.size(); ++i)
            m_scopes.back().insert(m_names.intern(lambda.params[qsizetype(i)]).id(), args[i]);
        // Pops the call's scope both on return and when body() throws, so an error inside a call
        // leaves the scope stack as it was.
        struct PopScope {
            std::vector<QHash<std::uint32_t, Value>> &scopes;
            ~PopScope() { scopes.pop_back(); }
        } pop{m_scopes};
        return body();
    }

    NameTable &names() { return m_names; }

private:
    void set(QStringView name, Value value) { m_scopes.front().insert(m_names.intern(name).id(), std::move(value)); }

    void step()
    {
        // The count is never reset, so 2000 steps is the limit for the interpreter's whole life,
        // across all three parses.
        if (++m_steps > 2000)
            throw PyRuntimeError(QStringLiteral("El programa no terminó — parece un ciclo infinito."));
    }

    Evaluator compiled(const QString &text)
    {
        // Each lambda body text is tokenized and parsed once; later calls reuse the cached
        // evaluator.
        if (const auto found = m_cache.find(text); found != m_cache.end())
            return found->second;
        const std::vector<Tok> tokens = tokenize(text);
        Evaluator evaluator = ExprParser(tokens, *this, m_names).parse();
        m_cache.emplace(text, evaluator);
        return evaluator;
    }

    NameTable m_names;
    std::vector<QHash<std::uint32_t, Value>> m_scopes{1};
    std::map<QString, Evaluator> m_cache;
    int m_steps = 0;
};

[[noreturn]] void fail(const QString &text, const char *what)
{
    std::fprintf(stderr, "fuzz_expressions: an input ended in %s:\n%s\n", what, text.toUtf8().constData());
    std::abort();
}

// Texts that can ask for very large lists in few characters (range(9999*999) twice is 300 MB)
// are compiled but not evaluated, so that the run looks for crashes rather than memory limits.
bool cheapToEvaluate(const QString &text)
{
    // Tracks the longest run of consecutive digits: "range(9999)" has a run of 4 and is not
    // evaluated, while "range(999)" is.
    int digitRun = 0;
    for (const QChar c : text) {
        digitRun = c.isDigit() ? digitRun + 1 : 0;
        if (digitRun > 3)
            return false;
    }
    // Allows fewer than three occurrences of range and list together, counted as substrings.
    return text.count(QStringLiteral("range")) + text.count(QStringLiteral("list")) < 3;
}

template <class Attempt>
void attempt(const QString &text, Attempt &&run)
{
    // PyRuntimeError and EngineError are the verdicts the engine may give. Any other exception
    // aborts with the text.
    try {
        run();
    } catch (const PyRuntimeError &) {
    } catch (const EngineError &) {
    } catch (const std::exception &error) {
        fail(text, error.what());
    } catch (...) {
        fail(text, "an exception of unknown type");
    }
}

} // namespace

void runExpressionInput(const QString &text)
{
    // Decided once: parsing always happens, evaluation only when the text is cheap.
    const bool evaluate = cheapToEvaluate(text);
    attempt(text, [&] {
        // A tokenize error is caught by the outer attempt and skips all three parses.
        const std::vector<Tok> tokens = tokenize(text);
        FuzzInterpreter interpreter;
        // Each parse has its own attempt, so an error in one still lets the next run.
        attempt(text, [&] {
            const Evaluator evaluator = ExprParser(tokens, interpreter, interpreter.names()).parse();
            if (evaluate)
                (void)stringify(evaluator());
        });
        attempt(text, [&] {
            // Each comma-separated item is evaluated and turned into its repr.
            const auto items = ExprParser(tokens, interpreter, interpreter.names()).parseCommaList();
            if (evaluate) {
                for (const Evaluator &item : items)
                    (void)reprValue(item());
            }
        });
        attempt(text, [&] {
            const CompiledPrintArgs args = ExprParser(tokens, interpreter, interpreter.names()).parsePrintArgs();
            if (evaluate) {
                for (const Evaluator &value : args.values)
                    (void)stringify(value());
                // sep and end are evaluated only when the print arguments include them.
                if (args.sep)
                    (void)stringify((*args.sep)());
                if (args.end)
                    (void)stringify((*args.end)());
            }
        });
    });
}

} // namespace zemarill::fuzz
