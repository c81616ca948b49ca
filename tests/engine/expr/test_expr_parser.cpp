/*
 * Tests ExprParser, which turns a token list into an Evaluator that is called later and reaches
 * names, functions and reporters through an ExprOperations object. FakeInterpreter implements
 * those calls with a stack of scope tables, C++ user functions and a call log. outcome compiles
 * and then evaluates a text, reporting either the value's repr or the error together with its
 * phase. Table rows cover values, error messages, the nesting limit and evaluation order. The
 * other tests show that names are looked up at each evaluation, that one evaluator can run again,
 * even from inside itself, and how comma lists and print arguments parse.
 */
#include "engine/expr/expr_operations.h"
#include "engine/expr/expr_parser.h"
#include "engine/base/py_runtime_error.h"
#include "engine/expr/tokenizer.h"
#include "engine/values/value_ops.h"

#include <QHash>
#include <QTest>

#include <functional>
#include <map>

using namespace zemarill;

namespace {

// A small interpreter for expressions: nested scopes, user functions written in C++, two runtime
// reporters and a log of every call, so that tests see what ran and in which order.
class FakeInterpreter final : public ExprOperations {
public:
    using Function = std::function<Value(FakeInterpreter &, ValueList)>;

    // Interns names to Symbols; the same table goes to every ExprParser built here, so the ids
    // used in lookups match the keys the scopes hold.
    NameTable names;
    // Starts with one global scope; lookup searches from the innermost scope outwards, and assign
    // always writes to the innermost.
    std::vector<QHash<std::uint32_t, Value>> scopes{1};
    std::map<QString, Function> functions;
    QStringList log;

    void set(const QString &name, Value value) { assign(names.intern(name), std::move(value)); }
    Value get(const QString &name)
    {
        // An unbound name gives an empty Value here rather than an error.
        const Value *value = lookup(names.intern(name));
        return value ? *value : Value();
    }

    // Returns a pointer into the innermost scope that holds the name, or nullptr when no scope
    // does.
    const Value *lookup(Symbol name) override
    {
        for (auto scope = scopes.rbegin(); scope != scopes.rend(); ++scope) {
            if (const auto found = scope->constFind(name.id()); found != scope->cend())
                return &found.value();
        }
        return nullptr;
    }

    Value callFunction(Symbol name, CallArguments args) override
    {
        // The call is logged before the lookup, so a call to an unknown name still shows in the
        // log ahead of its NameError.
        log << name.text() + describeArgs(args);
        const auto function = functions.find(name.text());
        if (function == functions.end())
            throw unboundNameError(name.text());
        return function->second(*this, ValueList(args.begin(), args.end()));
    }

    // Writes only to the innermost scope, so with a single scope a comprehension's variable stays
    // set afterwards.
    void assign(Symbol name, Value value) override { scopes.back().insert(name.id(), std::move(value)); }

    std::optional<Value> turtleReporter(Symbol name, Arguments args) override
    {
        log << QStringLiteral("reporter ") + name.text() + describeArgs(args);
        // Only random answers, with 0.25; any other name gets nullopt, and the evaluation-order
        // rows show callFunction being tried next.
        if (name.text() == u"random")
            return Value::fromFloat(0.25);
        return std::nullopt;
    }

    // Lambdas compile their body text at each call, as the interpreter's do.
    Value invokeValue(const Value &function, ValueList args) override
    {
        log << QStringLiteral("invoke ") + stringify(function) + describeArgs(args);
        if (!function.isLambda())
            throw PyRuntimeError(QStringLiteral("TypeError: no es una función"));
        const PyLambda &lambda = function.asLambda();
        const std::vector<Tok> tokens = tokenize(lambda.body);
        const Evaluator body = ExprParser(tokens, *this, names).parse();
        scopes.emplace_back();
        // Binds parameters by position and stops at the shorter of the two lists, so extra
        // arguments are ignored and missing ones are not bound in the new scope.
        for (qsizetype i = 0; i < lambda.params.size() && i < qsizetype(args.size()); ++i)
            assign(names.intern(lambda.params[i]), args[std::size_t(i)]);
        Value result = body();
        scopes.pop_back();
        return result;
    }

    // A user function that logs its call and answers its first argument (or 0).
    void echo(const QString &name)
    {
        // For example f(4) answers 4 and f() answers 0; the call itself is logged by callFunction.
        functions[name] = [](FakeInterpreter &, ValueList args) { return args.empty() ? Value::fromInt(0) : args[0]; };
    }

private:
    static QString describeArgs(Arguments args)
    {
        QStringList parts;
        for (const Value &arg : args)
            parts << reprValue(arg);
        // Formats the values as a call's argument list, so f called with 1 and 2 logs "f(1, 2)".
        return u'(' + parts.join(QStringLiteral(", ")) + u')';
    }
};

Evaluator compile(FakeInterpreter &interpreter, const QString &text)
{
    // The token vector is destroyed on return, while the evaluator is called afterwards.
    const std::vector<Tok> tokens = tokenize(text);
    return ExprParser(tokens, interpreter, interpreter.names).parse();
}

// The outcome of compiling and then evaluating a text: the value's repr, or the message of the
// error with the phase in which it arose.
QString outcome(FakeInterpreter &interpreter, const QString &text)
{
    // Compiling and evaluating are tried apart so the outcome names the phase: Python-level errors
    // read "compile:" or "run:", and other engine errors add "unexpected", as the oversized int
    // literal row shows.
    std::optional<Evaluator> evaluator;
    try {
        evaluator = compile(interpreter, text);
    } catch (const PyRuntimeError &error) {
        return QStringLiteral("compile: ") + error.message();
    } catch (const EngineError &error) {
        return QStringLiteral("compile unexpected: ") + error.message();
    }
    try {
        return reprValue((*evaluator)());
    } catch (const PyRuntimeError &error) {
        return QStringLiteral("run: ") + error.message();
    } catch (const EngineError &error) {
        return QStringLiteral("run unexpected: ") + error.message();
    }
}

// The fixture that every row sees: a few variables, two user functions f and g that echo their
// argument, and fact, which evaluates its own compiled body recursively.
void prepare(FakeInterpreter &interpreter)
{
    // x = 3, s = 'hola', l = [1, 2, 3], and double, a lambda of v whose body is "v * 2".
    interpreter.set(QStringLiteral("x"), Value::fromInt(3));
    interpreter.set(QStringLiteral("s"), Value::fromText(QStringLiteral("hola")));
    interpreter.set(QStringLiteral("l"), Value::newList({Value::fromInt(1), Value::fromInt(2), Value::fromInt(3)}));
    interpreter.set(QStringLiteral("double"), Value(makeRef<PyLambda>(QStringList{"v"}, QStringLiteral("v * 2"))));
    interpreter.echo(QStringLiteral("f"));
    interpreter.echo(QStringLiteral("g"));
}

// The text outcome gives for a syntax error raised while compiling.
QString syntax(const QString &detail) { return QStringLiteral("compile: Error de sintaxis: ") + detail; }

// For example deep("(", 2, "1", ")") gives "((1))".
QString deep(const QString &open, int levels, const QString &middle, const QString &close)
{
    return open.repeated(levels) + middle + close.repeated(levels);
}

} // namespace

class TestExprParser : public QObject {
    Q_OBJECT
private slots:
    void values_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        // Precedence and grouping.
        QTest::newRow("power is right-associative") << "2 ** 3 ** 2" << "512";
        // Read as -(2 ** 2).
        QTest::newRow("minus binds looser than power") << "-2 ** 2" << "-4";
        QTest::newRow("negative exponent") << "2 ** -1" << "0.5";
        QTest::newRow("power above multiplication") << "2 * 3 ** 2" << "18";
        QTest::newRow("multiplication above addition") << "1 + 2 * 3" << "7";
        QTest::newRow("parentheses group") << "(1 + 2) * 3" << "9";
        QTest::newRow("subtraction is left-associative") << "10 - 3 - 2" << "5";
        // (100 // 10) // 3 = 10 // 3 = 3.
        QTest::newRow("floor division is left-associative") << "100 // 10 // 3" << "3";
        // Left to right: 7 * 3 = 21, 21 % 4 = 1, then 1 / 2 = 0.5.
        QTest::newRow("mixed multiplicative chain") << "7 * 3 % 4 / 2" << "0.5";
        QTest::newRow("mixed additive chain") << "1 + 2 - 4 + 8 - 0.5" << "6.5";
        QTest::newRow("repeated minus") << "- - x" << "3";
        QTest::newRow("not above comparison") << "not 1 == 2" << "True";
        QTest::newRow("not of a value is a boolean") << "not not 'a'" << "True";
        // (0 and 1) or 2 gives 0 or 2, which is 2.
        QTest::newRow("and above or") << "0 and 1 or 2" << "2";
        QTest::newRow("comparison above and") << "1 < 2 and 'b'" << "'b'";
        // The condition is 0 or 1, which is 1, so the first branch is taken.
        QTest::newRow("conditional loosest") << "1 if 0 or 1 else 2" << "1";
        QTest::newRow("conditional chains to the right") << "1 if False else 2 if False else 3" << "3";

        // and / or give an operand's value.
        QTest::newRow("or gives the first truthy") << "0 or '' or 'b'" << "'b'";
        QTest::newRow("or gives the last when none is") << "'' or 0" << "0";
        QTest::newRow("and gives the first falsy") << "2 and 0 and 3" << "0";
        QTest::newRow("and gives the last when all are truthy") << "2 and 3" << "3";

        // Comparison and membership: one operator at most.
        QTest::newRow("less") << "1 < 2" << "True";
        QTest::newRow("mixed numbers equal") << "1 == 1.0" << "True";
        QTest::newRow("text in text") << "'a' in 'cat'" << "True";
        QTest::newRow("not in list") << "4 not in l" << "True";
        QTest::newRow("in dictionary keys") << "2 in {2: 'x'}" << "True";
        QTest::newRow("in tuple") << "2 in (1, 2)" << "True";
        // Read as not (4 in l), which is True because 4 is missing from l.
        QTest::newRow("not before in") << "not 4 in l" << "True";

        // Each operator on ints, floats and both; the results of a row tell the operators apart.
        QTest::newRow("==") << "[1 == 2, 2 == 2, 2.5 == 2.5, 2 == 2.0, 1 == 1.5]"
                            << "[False, True, True, True, False]";
        QTest::newRow("!=") << "[1 != 2, 2 != 2, 2.5 != 2.5, 2 != 2.0, 1 != 1.5]"
                            << "[True, False, False, False, True]";
        QTest::newRow("<") << "[1 < 2, 2 < 2, 2 < 1, 1.5 < 2.5, 2.5 < 2.5, 1 < 1.5, 2 < 1.5]"
                           << "[True, False, False, True, False, True, False]";
        QTest::newRow(">") << "[1 > 2, 2 > 2, 2 > 1, 1.5 > 2.5, 2.5 > 2.5, 1 > 1.5, 2 > 1.5]"
                           << "[False, False, True, False, False, False, True]";
        QTest::newRow("<=") << "[1 <= 2, 2 <= 2, 2 <= 1, 1.5 <= 2.5, 2.5 <= 2.5, 1 <= 1.5, 2 <= 1.5]"
                            << "[True, True, False, True, True, True, False]";
        QTest::newRow(">=") << "[1 >= 2, 2 >= 2, 2 >= 1, 1.5 >= 2.5, 2.5 >= 2.5, 1 >= 1.5, 2 >= 1.5]"
                            << "[False, True, True, False, True, False, True]";
        // 'B' >= 'a' is False because uppercase letters order before lowercase.
        QTest::newRow("texts ordered") << "['a' < 'b', 'b' <= 'a', 'B' >= 'a']" << "[True, False, False]";
        QTest::newRow("int arithmetic") << "[7 + 2, 7 - 2, 7 * 2, 7 / 2, 7 // 2, 7 % 2, -7 // 2, -7 % 2, 7 % -2]"
                                        << "[9, 5, 14, 3.5, 3, 1, -3, 1, 1]";
        QTest::newRow("float arithmetic") << "[2.5 + 1, 2.5 - 1, 1 - 2.5, 2.5 * 2, 5 / 2.5, 0.5 * 0.5]"
                                          << "[3.5, 1.5, -1.5, 5.0, 2.0, 0.25]";
        // 64-bit ints wrap: the largest plus one gives the smallest, the smallest minus one gives
        // the largest, and 2 ** 62 * 2 gives the smallest.
        QTest::newRow("int arithmetic wraps")
            << "[9223372036854775807 + 1, -9223372036854775807 - 2, 4611686018427387904 * 2]"
            << "[-9223372036854775808, 9223372036854775807, -9223372036854775808]";

        // len and sum of a range are worked out without its list, as the list would give them.
        QTest::newRow("len and sum of ranges")
            << "[len(range(5)), sum(range(5)), len(range(10, 0, -3)), sum(range(10, 0, -3)), sum(range(0)), len(range(5, 2))]"
            << "[5, 10, 4, 22, 0, 0]";
        // The first sum is (2 ** 63 - 3) + (2 ** 63 - 2), which wraps to -5; the second is -2 **
        // 63 plus -2 ** 62, which wraps to 2 ** 62.
        QTest::newRow("sum of a range wraps as its ints do")
            << "[sum(range(9223372036854775805, 9223372036854775807)), "
               "sum(range(-9223372036854775807 - 1, 0, 4611686018427387904)), sum(list(range(-2, 3)))]"
            << "[-5, 4611686018427387904, 0]";
        // The length comes out without building a list of 10 ** 18 items.
        QTest::newRow("len of a range too long to build") << "len(range(1000000000000000000))" << "1000000000000000000";
        // len([range(2)]) is 1: the list holds one element, the range's list.
        QTest::newRow("a range elsewhere is its list") << "[range(3), range(3) == [0, 1, 2], len([range(2)])]"
                                                       << "[[0, 1, 2], True, 1]";

        // Literals and displays.
        QTest::newRow("leading zeros") << "007" << "7";
        QTest::newRow("float with zeros") << "0.50" << "0.5";
        QTest::newRow("largest int") << "9223372036854775807" << "9223372036854775807";
        // A literal too large for a double reads as Infinity rather than failing.
        QTest::newRow("float beyond the doubles") << QString(400, u'9') + ".5" << "Infinity";
        QTest::newRow("text with escape") << "'it\\'s'" << "'it\\'s'";
        QTest::newRow("booleans") << "[True, False]" << "[True, False]";
        QTest::newRow("parentheses only group") << "(1)" << "1";
        // The comma makes a one-item tuple, whereas (1) above is only a group.
        QTest::newRow("tuple of one") << "(1,)" << "(1,)";
        QTest::newRow("tuple with trailing comma") << "(1, 'a',)" << "(1, 'a')";
        QTest::newRow("empty tuple") << "()" << "()";
        QTest::newRow("empty list") << "[]" << "[]";
        QTest::newRow("empty dictionary") << "{}" << "{}";
        QTest::newRow("nested displays") << "[1.0, 'a', (2,), {'k': True}]" << "[1.0, 'a', (2,), {'k': True}]";
        // 1.0 equals key 1, so 'c' replaces 'a' while key 1 keeps both its first position and its
        // spelling.
        QTest::newRow("equal keys keep the first position")
            << "{1: 'a', 2: 'b', 1.0: 'c'}" << "{1: 'c', 2: 'b'}";

        // Indexing and slicing.
        QTest::newRow("negative index") << "l[-1]" << "3";
        QTest::newRow("index chain") << "[[1, 2], [3]][0][1]" << "2";
        QTest::newRow("text index") << "s[1]" << "'o'";
        QTest::newRow("slice both") << "s[1:3]" << "'ol'";
        QTest::newRow("slice from") << "l[-2:]" << "[2, 3]";
        QTest::newRow("slice to") << "s[:2]" << "'ho'";
        QTest::newRow("slice all") << "(1, 2, 3)[:]" << "(1, 2, 3)";
        QTest::newRow("slice beyond") << "s[5:10]" << "''";
        // With x = 3 the bounds are 1 and 3, giving 'ol'.
        QTest::newRow("slice bounds are expressions") << "s[x - 2:x if x else 0]" << "'ol'";
        QTest::newRow("index then slice") << "[s][0][1:]" << "'ola'";
        QTest::newRow("method chain") << "s.upper().split('O')[1:]" << "['LA']";
        QTest::newRow("method on a literal") << "'-'.join(['a', 'b'])" << "'a-b'";
        // s[0] is 'h', which is absent from the dictionary, so get gives the default x * 2 = 6.
        QTest::newRow("method arguments are expressions") << "{'a': 1}.get(s[0], x * 2)" << "6";

        // Names and calls.
        QTest::newRow("variable") << "x * 2" << "6";
        QTest::newRow("pi without a variable") << "pi" << "3.141592653589793";
        QTest::newRow("e without a variable") << "e" << "2.718281828459045";
        QTest::newRow("user function") << "f(x + 1)" << "4";
        QTest::newRow("runtime reporter") << "random()" << "0.25";
        QTest::newRow("built-ins") << "len(s) + len(l) + abs(-1)" << "8";
        QTest::newRow("built-in argument list") << "min(2, 1.5)" << "1.5";
        // A built-in's name works as a comprehension variable.
        QTest::newRow("built-in name as a variable") << "[len for len in [1]]" << "[1]";
        QTest::newRow("keywords are plain names otherwise") << "[True][0] if x else False" << "True";

        // Comprehensions.
        QTest::newRow("comprehension with condition") << "[x * 2 for x in range(4) if x > 1]" << "[4, 6]";
        QTest::newRow("comprehension over text") << "[c + c for c in 'ab']" << "['aa', 'bb']";
        QTest::newRow("comprehension over dictionary keys") << "[k for k in {'a': 1, 'b': 2}]" << "['a', 'b']";
        QTest::newRow("conditional element") << "[y if y else -1 for y in [0, 1]]" << "[-1, 1]";
        // The iterable is l or [], which is l; the if then drops 2.
        QTest::newRow("iterable stops before if") << "[y for y in l or [] if y != 2]" << "[1, 3]";
        QTest::newRow("empty comprehension") << "[y for y in []]" << "[]";
    }

    // Every row gets a fresh interpreter with the prepare fixture.
    void values()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        FakeInterpreter interpreter;
        prepare(interpreter);
        QCOMPARE(outcome(interpreter, text), expected);
    }

    void errors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        // Only one comparison operator is parsed, so the second "<" is left over.
        QTest::newRow("no chained comparison") << "1 < 2 < 3" << syntax("sobra algo después de \"<\".");
        QTest::newRow("leftover token") << "1 2" << syntax("sobra algo después de \"2\".");
        QTest::newRow("assignment is not an expression") << "x = 1" << syntax("sobra algo después de \"=\".");
        QTest::newRow("missing operand") << "1 +" << syntax("falta un valor.");
        QTest::newRow("no tokens") << "" << syntax("falta un valor.");
        QTest::newRow("stray operator") << "* 2" << syntax("no esperaba \"*\" ahí.");
        QTest::newRow("no unary plus") << "+1" << syntax("no esperaba \"+\" ahí.");
        QTest::newRow("conditional without else") << "1 if x" << syntax("a este \"if\" dentro de una expresión le falta su \"else\".");

        QTest::newRow("unclosed group") << "(1 + 2" << syntax("falta cerrar paréntesis.");
        QTest::newRow("unclosed tuple") << "(1, 2" << syntax("falta cerrar paréntesis de la tupla.");
        QTest::newRow("double comma in tuple") << "(1,,)" << syntax("no esperaba \",\" ahí.");
        QTest::newRow("unclosed list") << "[1, 2" << syntax("falta cerrar \"]\" de la lista.");
        QTest::newRow("trailing comma in list") << "[1, ]" << syntax("no esperaba \"]\" ahí.");
        QTest::newRow("trailing comma in dictionary") << "{1: 2,}" << syntax("no esperaba \"}\" ahí.");
        QTest::newRow("missing colon") << "{1 2}" << syntax("falta \":\" entre la clave y el valor del diccionario.");
        QTest::newRow("unclosed dictionary") << "{1: 2" << syntax("falta cerrar \"}\" del diccionario.");

        QTest::newRow("empty brackets") << "l[]" << syntax("falta cerrar \"]\".");
        QTest::newRow("unclosed index") << "l[0" << syntax("falta cerrar \"]\".");
        QTest::newRow("three-part slice") << "l[1:2:3]" << syntax("falta cerrar \"]\".");
        QTest::newRow("slice step") << "l[::2]" << syntax("no esperaba \":\" ahí.");
        // Slice bounds are checked only when evaluated, and the start is checked before the end.
        QTest::newRow("float slice bound") << "l[1.5:]" << "run: TypeError: los límites de [inicio:fin] deben ser números, no un número decimal.";
        QTest::newRow("start bound tested first") << "l['a':1.5]" << "run: TypeError: los límites de [inicio:fin] deben ser números, no texto.";
        QTest::newRow("boolean slice bound") << "l[:True]" << "run: TypeError: los límites de [inicio:fin] deben ser números, no un booleano.";

        QTest::newRow("no method name") << "s.(1)" << syntax("se esperaba el nombre de un método después de \".\".");
        QTest::newRow("method without call") << "s.upper" << syntax("a \".upper\" le falta \"(...)\".");
        QTest::newRow("unclosed method call") << "s.split(',' 1)" << syntax("falta cerrar paréntesis de la llamada.");
        QTest::newRow("unclosed call") << "f(1" << syntax("falta cerrar paréntesis de la llamada.");
        QTest::newRow("trailing comma in call") << "f(1,)" << syntax("no esperaba \")\" ahí.");
        // Only a plain name may be called, so a parenthesised name followed by arguments leaves
        // input over.
        QTest::newRow("no arbitrary callee") << "(f)(1)" << syntax("sobra algo después de \"(\".");

        QTest::newRow("one-argument built-in without argument") << "len()" << syntax("no esperaba \")\" ahí.");
        // A one-argument built-in expects ")" right after its single argument.
        QTest::newRow("one-argument built-in with two") << "len(a, b)" << syntax("falta cerrar paréntesis de len(...).");
        QTest::newRow("round takes no digits") << "round(x, 2)" << syntax("falta cerrar paréntesis de round(...).");
        // The argument counts of zip, map, filter, count, pow and atan2 are checked while
        // compiling, before any name is looked up.
        QTest::newRow("zip count, names unchecked") << "zip(undefined)" << "compile: TypeError: zip(...) necesita exactamente 2 listas o tuplas.";
        QTest::newRow("map count") << "map(f)" << "compile: TypeError: map(función, iterable) necesita exactamente 2 argumentos.";
        QTest::newRow("filter count") << "filter(f, l, l)" << "compile: TypeError: filter(función, iterable) necesita exactamente 2 argumentos.";
        QTest::newRow("count count") << "count()" << "compile: TypeError: count(iterable) o count(función, iterable) necesita 1 o 2 argumentos.";
        QTest::newRow("pow count") << "pow(2)" << "compile: TypeError: pow(base, exponente) necesita exactamente 2 números.";
        QTest::newRow("atan2 count") << "atan2(1, 2, 3)" << "compile: TypeError: atan2(y, x) necesita exactamente 2 números.";
        // A syntax error in the arguments is reported ahead of the count check.
        QTest::newRow("syntax before count") << "zip(a" << syntax("falta cerrar paréntesis de la llamada.");

        QTest::newRow("comprehension variable") << "[y for 1 in l]" << syntax("se esperaba el nombre de una variable después de \"for\" en la comprensión de lista.");
        QTest::newRow("comprehension in") << "[y for y l]" << syntax("se esperaba \"in\" después de la variable en la comprensión de lista.");
        QTest::newRow("unclosed comprehension") << "[y for y in l" << syntax("falta cerrar \"]\" de la comprensión de lista.");
        QTest::newRow("comprehension over a number") << "[y for y in 5]" << "run: TypeError: no se puede recorrer con for algo que es un número.";

        // range's argument count, unlike those above, is checked only when it runs.
        QTest::newRow("built-in count checked when it runs") << "range(1, 2, 3, 4)" << "run: TypeError: range(...) necesita 1, 2 o 3 números.";
        QTest::newRow("len of a range checks it as range does") << "len(range(1.5))" << "run: TypeError: range(...) necesita números, no un número decimal.";
        QTest::newRow("sum of a range checks its step") << "sum(range(1, 5, 0))" << "run: ValueError: range(...) no acepta un salto de 0 (el ciclo nunca avanzaría).";
        QTest::newRow("statement methods reach callMethod") << "l.append(4)" << "run: TypeError: .append() no se puede usar dentro de una expresión (como \"x = lista.append()\") — en Python real modifica la lista pero no devuelve ningún valor útil, así que perderías tu variable. Usa el bloque .append() solo en su propia línea, sin asignarlo a nada.";
        // l.pop() shortens l while it is being walked; this error is not a PyRuntimeError, so it
        // reads as unexpected.
        QTest::newRow("comprehension over a list that shrinks")
            << "[l.pop() for v in l]" << "run unexpected: La lista cambió de largo mientras se recorría.";
        QTest::newRow("unknown variable") << "y + 1" << "run: NameError: la variable \"y\" no existe todavía — revisa si le falta un bloque de asignación antes.";
        // An unknown function gives the same NameError as an unknown variable, raised from
        // FakeInterpreter's callFunction.
        QTest::newRow("unknown function") << "h(1)" << "run: NameError: la variable \"h\" no existe todavía — revisa si le falta un bloque de asignación antes.";
        QTest::newRow("minus before text") << "-s" << "run: TypeError: no se puede usar \"-\" delante de texto.";
        QTest::newRow("operator error from the values") << "True + 1" << "run: TypeError: no se puede usar \"+\" entre un booleano y un número.";
        QTest::newRow("comparison error names its operator") << "s <= 1" << "run: TypeError: no se puede comparar texto con un número usando \"<=\".";
        QTest::newRow("floor division of a float") << "7.0 // 2" << "run: TypeError: \"//\" solo funciona entre números enteros — usa / si necesitas decimales.";
        QTest::newRow("modulo by a float") << "7 % 2.0" << "run: TypeError: \"%\" solo funciona entre números enteros — usa / si necesitas decimales.";
        QTest::newRow("division by zero") << "x / 0" << "run: ZeroDivisionError: no se puede dividir entre cero.";
        QTest::newRow("floor division by zero") << "x // (x - 3)" << "run: ZeroDivisionError: no se puede dividir entre cero.";
        QTest::newRow("modulo by zero") << "x % 0" << "run: ZeroDivisionError: no se puede dividir entre cero.";
        // An int literal beyond 64 bits fails while compiling, with an engine error rather than a
        // Python one.
        QTest::newRow("int literal beyond 64 bits") << "9223372036854775808" << "compile unexpected: El número 9223372036854775808 no cabe en un entero de 64 bits.";
    }

    // Runs the same fixture and comparison as values, on these rows.
    void errors() { values(); }

    // Every kind of nesting counts toward the one limit of 200 levels: brackets, braces, calls,
    // unary signs, nots, right-associative powers, chained conditionals and indexes.
    void nestingIsBounded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        const QString tooDeep = syntax("la expresión tiene demasiados niveles anidados (el máximo es 200).");
        QTest::newRow("200 parentheses") << deep("(", 200, "1", ")") << "1";
        QTest::newRow("201 parentheses") << deep("(", 201, "1", ")") << tooDeep;
        QTest::newRow("200 brackets") << deep("[", 200, "1", "]") << deep("[", 200, "1", "]");
        QTest::newRow("201 brackets") << deep("[", 201, "1", "]") << tooDeep;
        QTest::newRow("201 braces") << deep("{1: ", 201, "1", "}") << tooDeep;
        QTest::newRow("201 calls") << deep("f(", 201, "1", ")") << tooDeep;
        QTest::newRow("201 built-in calls") << deep("len(", 201, "1", ")") << tooDeep;
        QTest::newRow("201 minus signs") << QString("-").repeated(201) + "1" << tooDeep;
        QTest::newRow("201 nots") << QString("not ").repeated(201) + "x" << tooDeep;
        QTest::newRow("201 powers") << QString("1 ** ").repeated(201) + "1" << tooDeep;
        QTest::newRow("201 conditionals") << QString("1 if 0 else ").repeated(201) + "2" << tooDeep;
        QTest::newRow("201 indexes") << deep("l[", 201, "0", "]") << tooDeep;
        // 100000 unclosed parentheses hit the depth limit before the missing close is ever
        // reported.
        QTest::newRow("unclosed flood") << QString("(").repeated(100000) << tooDeep;
        // Long chains of one level are loops, not nesting: they compile and evaluate.
        QTest::newRow("long sum") << QString("1 + ").repeated(100000) + "1" << "100001";
        QTest::newRow("long and") << QString("1 and ").repeated(100000) + "2" << "2";
        // Each [0] of 'h' is 'h' again, so 50000 indexes end at 'h'.
        QTest::newRow("long index chain") << "s" + QString("[0]").repeated(50000) << "'h'";
    }

    void nestingIsBounded() { values(); }

    void evaluationOrder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("calls");

        // Inner calls run first, left to right; the outer f(1, 2) then answers its first argument,
        // 1.
        QTest::newRow("arguments left to right") << "f(f(1), g(2))" << "1" << QStringList{"f(1)", "g(2)", "f(1, 2)"};
        // 1 - 2 * 3 = -5, with every operand evaluated in reading order even though * is applied
        // first.
        QTest::newRow("operands left to right") << "f(1) - g(2) * f(3)" << "-5" << QStringList{"f(1)", "g(2)", "f(3)"};
        QTest::newRow("power operands in order") << "f(2) ** g(3)" << "8" << QStringList{"f(2)", "g(3)"};
        QTest::newRow("or skips the right") << "1 or f(2)" << "1" << QStringList{};
        QTest::newRow("and skips the right") << "0 and f(2)" << "0" << QStringList{};
        QTest::newRow("or evaluates the right when needed") << "0 or f(2)" << "2" << QStringList{"f(2)"};
        // g(0) answers 0, which is falsy, so only the else branch runs and f(1) never does.
        QTest::newRow("conditional runs one branch") << "f(1) if g(0) else g(2)" << "2" << QStringList{"g(0)", "g(2)"};
        // Key and value alternate, and the repeated key 1 ends with the later value 3.
        QTest::newRow("dictionary key then value") << "{f(1): g(2), f(1): g(3)}" << "{1: 3}"
                                                   << QStringList{"f(1)", "g(2)", "f(1)", "g(3)"};
        QTest::newRow("slice bounds before their check") << "l[f('a'):g(2)]"
            << "run: TypeError: los límites de [inicio:fin] deben ser números, no texto."
            << QStringList{"f('a')", "g(2)"};
        QTest::newRow("effects before an error stay") << "f(1) + 'a'"
            << "run: TypeError: no se puede usar \"+\" entre un número y texto." << QStringList{"f(1)"};
        // Turtle is offered to turtleReporter first, and on nullopt callFunction follows, which
        // logs it and fails; f, in the next row, goes straight to callFunction.
        QTest::newRow("reporter asked first, then the function") << "Turtle(1)" << "run: NameError: la variable \"Turtle\" no existe todavía — revisa si le falta un bloque de asignación antes."
            << QStringList{"reporter Turtle(1)", "Turtle(1)"};
        QTest::newRow("user functions are not asked as reporters") << "f(1)" << "1" << QStringList{"f(1)"};
        // map hands each item to the lambda through invokeValue, which doubles it.
        QTest::newRow("map calls through invokeValue") << "map(double, [1, 2])" << "[2, 4]"
            << QStringList{"invoke <función lambda>(1)", "invoke <función lambda>(2)"};
        // double(0) is 0 and double(1) is 2, so one item counts.
        QTest::newRow("count with a function") << "count(double, [0, 1])" << "1"
            << QStringList{"invoke <función lambda>(0)", "invoke <función lambda>(1)"};
        QTest::newRow("filter over nothing calls nothing") << "filter(double, [])" << "[]" << QStringList{};
        // The condition runs for every item and the element only for items that pass: g(1) is 1
        // and g(2) is 2, so only f(2) runs.
        QTest::newRow("comprehension condition then element")
            << "[f(y) for y in [1, 2] if g(y) > 1]" << "[2]" << QStringList{"g(1)", "g(2)", "f(2)"};
    }

    // The log is compared too, so both the result and the order of the calls made are checked.
    void evaluationOrder()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(QStringList, calls);
        FakeInterpreter interpreter;
        prepare(interpreter);
        QCOMPARE(outcome(interpreter, text), expected);
        QCOMPARE(interpreter.log, calls);
    }

    void aVariableShadowsPiAndE()
    {
        FakeInterpreter interpreter;
        // Compiled with no variable named pi or e, so the constants are used; once such variables
        // exist, the same evaluator gives 2 * 3 + 1 = 7.
        const Evaluator circle = compile(interpreter, QStringLiteral("2 * pi + e"));
        QCOMPARE(circle().asFloat(), 2 * 3.141592653589793 + 2.718281828459045);
        interpreter.set(QStringLiteral("pi"), Value::fromInt(3));
        interpreter.set(QStringLiteral("e"), Value::fromInt(1));
        QCOMPARE(reprValue(circle()), QStringLiteral("7"));
    }

    void comprehensionLeavesItsVariable()
    {
        FakeInterpreter interpreter;
        // No extra scope is pushed, so v stays assigned afterwards and holds 3, the last item
        // walked.
        QCOMPARE(outcome(interpreter, QStringLiteral("[v * 2 for v in [0, 1, 2, 3] if v > 1]")), QStringLiteral("[4, 6]"));
        QCOMPARE(reprValue(interpreter.get(QStringLiteral("v"))), QStringLiteral("3"));
    }

    void compiledOnceEvaluatedAfresh()
    {
        FakeInterpreter interpreter;
        interpreter.set(QStringLiteral("n"), Value::fromInt(1));
        // Evaluating twice reads n afresh and builds a new list and a new dictionary each time.
        const Evaluator list = compile(interpreter, QStringLiteral("[n, {}]"));
        const Value first = list();
        interpreter.set(QStringLiteral("n"), Value::fromInt(2));
        const Value second = list();
        QCOMPARE(reprValue(first), QStringLiteral("[1, {}]"));
        QCOMPARE(reprValue(second), QStringLiteral("[2, {}]"));
        QVERIFY(!first.sameObject(second));
        QVERIFY(!first.sequenceItems()[1].sameObject(second.sequenceItems()[1]));
    }

    // One evaluator evaluated again while an earlier evaluation of it is still running.
    void reentrantEvaluation()
    {
        FakeInterpreter interpreter;
        const Evaluator body = compile(interpreter, QStringLiteral("n * fact(n - 1) if n > 1 else 1"));
        const Symbol n = interpreter.names.intern(u"n");
        interpreter.functions[QStringLiteral("fact")] = [&body, n](FakeInterpreter &self, ValueList args) {
            self.scopes.emplace_back();
            self.assign(n, args.at(0));
            Value result = body();
            self.scopes.pop_back();
            return result;
        };
        QCOMPARE(outcome(interpreter, QStringLiteral("fact(10)")), QStringLiteral("3628800"));
    }

    void commaList()
    {
        FakeInterpreter interpreter;
        prepare(interpreter);
        const auto parse = [&](const QString &text) {
            const std::vector<Tok> tokens = tokenize(text);
            return ExprParser(tokens, interpreter, interpreter.names).parseCommaList();
        };
        // The parenthesised tuple counts as one item, so three evaluators come back.
        const std::vector<Evaluator> items = parse(QStringLiteral("x, (1, 2), [s]"));
        QCOMPARE(items.size(), std::size_t(3));
        QCOMPARE(reprValue(items[1]()), QStringLiteral("(1, 2)"));
        QCOMPARE(reprValue(items[2]()), QStringLiteral("['hola']"));
        try {
            // The stray ")" is left over after the list; caught here directly, the message has no
            // phase prefix.
            parse(QStringLiteral("x, 2)"));
            QFAIL("no error");
        } catch (const PyRuntimeError &error) {
            QCOMPARE(error.message(), QStringLiteral("Error de sintaxis: sobra algo después de \")\"."));
        }
    }

    void printArgs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // values | sep | end, or the error

        QTest::newRow("nothing") << "" << " |  | ";
        QTest::newRow("values and sep") << "1, 2, sep='-'" << "1 2 | '-' | ";
        // Keyword arguments may come before the values; sep and end stay blank when not given.
        QTest::newRow("end before the values") << "end='', x, s" << "3 'hola' |  | ''";
        QTest::newRow("later keyword replaces") << "sep='a', 1, sep='b'" << "1 | 'b' | ";
        // sep == 1 is a comparison, not a keyword, so sep is looked up as a variable and is
        // unbound.
        QTest::newRow("comparison with sep is a value") << "sep == 1" << "run: NameError: la variable \"sep\" no existe todavía — revisa si le falta un bloque de asignación antes.";
        QTest::newRow("keyword takes a full expression") << "x, end=s if x else 'x'" << "3 |  | 'hola'";
        // A trailing comma leaves a value missing.
        QTest::newRow("trailing comma") << "1," << "Error de sintaxis: falta un valor.";
        QTest::newRow("leftover") << "1 2" << "Error de sintaxis: sobra algo después de \"2\".";
        QTest::newRow("keyword without value") << "sep=" << "Error de sintaxis: falta un valor.";
    }

    void printArgs()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        FakeInterpreter interpreter;
        prepare(interpreter);
        QString got;
        // Parse errors keep their bare message, while errors raised while evaluating the parts get
        // the "run: " prefix.
        try {
            const std::vector<Tok> tokens = tokenize(text);
            const CompiledPrintArgs args = ExprParser(tokens, interpreter, interpreter.names).parsePrintArgs();
            try {
                QStringList values;
                for (const Evaluator &value : args.values)
                    values << reprValue(value());
                got = values.join(u' ') + QStringLiteral(" | ") + (args.sep ? reprValue((*args.sep)()) : QString())
                    + QStringLiteral(" | ") + (args.end ? reprValue((*args.end)()) : QString());
            } catch (const PyRuntimeError &error) {
                got = QStringLiteral("run: ") + error.message();
            }
        } catch (const PyRuntimeError &error) {
            got = error.message();
        }
        QCOMPARE(got, expected);
    }
};

QTEST_GUILESS_MAIN(TestExprParser)
#include "test_expr_parser.moc"
