/*
 * Checks the interpreter's built-in functions as found by name through findBuiltin, wrapping each
 * call in an Operation that runs later and is compared with the result text or error message its
 * row expects. Rows cover argument checks, integer wraparound at the 64-bit limits, float and int
 * parsing, NaN ordering, rounding, and memory budgets for range lists. Built-ins that call user
 * functions get a FakeInterpreter whose invoke() stands in for the interpreter's call operation.
 * It counts its calls, so tests can see how many calls were made.
 */
#include "engine/values/builtins.h"

#include "support/value_builders.h"

#include <QtTest>

#include <limits>

using namespace zemarill;
using namespace zemarill::testing;

namespace {

// Calls a built-in through the parser's entry point, as an expression would.
Operation call(const char16_t *name, std::initializer_list<Value> args)
{
    // The arguments are copied into the Operation so it can run after this function returns. The
    // name pointer must outlive it, which holds for the string literals passed here.
    const ValueList values(args);
    return [name, values] {
        // The table is only searched when the operation runs.
        const BuiltinFunction function = findBuiltin(QStringView(name));
        // An empty InvokeValue is passed because no row built with call() hands a function value
        // to the built-in.
        return function(values, InvokeValue());
    };
}

// The interpreter's call operation, reduced to a C++ body for every function value.
struct FakeInterpreter {
    // Computes each call's result from its first argument only.
    std::function<Value(const Value &)> body;
    // Counts calls that passed the function check; tests reset it by hand.
    int calls = 0;

    InvokeValue invoke()
    {
        // The returned callable captures this, so the FakeInterpreter must outlive every use of
        // it.
        return [this](const Value &function, const ValueList &args) {
            // The type check comes before the count, so a rejected call leaves calls unchanged.
            if (!function.isFunction() && !function.isLambda())
                throw PyRuntimeError(QStringLiteral("TypeError: \"la función\" no es una función, no se puede "
                                                    "llamar con (...)."));
            ++calls;
            return body(args.at(0));
        };
    }
};

Value lambda()
{
    // A one-parameter lambda whose body text never runs, because FakeInterpreter supplies the
    // body.
    return Value(makeRef<PyLambda>(QStringList{QStringLiteral("x")}, QStringLiteral("...")));
}

} // namespace

class TestBuiltins : public QObject {
    Q_OBJECT

private slots:
    void sizesAndRanges_data()
    {
        operationColumns();
        // The emoji is a surrogate pair in UTF-16, so len counts it as 2 code units.
        addRow("len of emoji", call(u"len", {S(u"\U0001F600")}), "=> 2");
        addRow("len of dict", call(u"len", {D({{I(1), I(2)}})}), "=> 1");
        addRow("len of number", call(u"len", {I(5)}), "TypeError: len(...) no funciona con un número.");
        // 1e16 prints all its digits with ".0" instead of in exponent form.
        addRow("str of float", call(u"str", {F(1e16)}), "=> '10000000000000000.0'");
        addRow("str of the least int", call(u"str", {I(std::numeric_limits<std::int64_t>::min())}),
               "=> '-9223372036854775808'");
        addRow("str of 0", call(u"str", {I(0)}), "=> '0'");
        addRow("str of True", call(u"str", {B(true)}), "=> 'True'");
        addRow("range(5)", call(u"range", {I(5)}), "=> [0, 1, 2, 3, 4]");
        addRow("range(-3)", call(u"range", {I(-3)}), "=> []");
        addRow("range(2, 2)", call(u"range", {I(2), I(2)}), "=> []");
        // Counting down by 2 from 5 stops before 0, giving 5, 3, 1.
        addRow("range(5, 0, -2)", call(u"range", {I(5), I(0), I(-2)}), "=> [5, 3, 1]");
        addRow("range step 0", call(u"range", {I(0), I(5), I(0)}),
               "ValueError: range(...) no acepta un salto de 0 (el ciclo nunca avanzaría).");
        addRow("range(1.5)", call(u"range", {F(1.5)}), "TypeError: range(...) necesita números, no un número decimal.");
        addRow("range(True)", call(u"range", {I(1), B(true)}), "TypeError: range(...) necesita números, no un booleano.");
        addRow("range()", call(u"range", {}), "TypeError: range(...) necesita 1, 2 o 3 números.");
        addRow("range of 4", call(u"range", {I(1), I(2), I(3), I(4)}), "TypeError: range(...) necesita 1, 2 o 3 números.");
        // A step that would pass a 64-bit limit ends the range instead of wrapping. minInt +
        // maxInt = −1, then −1 + maxInt = maxInt − 1, and one more step would overflow, so there
        // are three elements.
        addRow("range across the limits", call(u"range", {I(minInt), I(maxInt), I(maxInt)}),
               "=> [-9223372036854775808, -1, 9223372036854775806]");
        // maxInt + minInt = −1, and −1 + minInt would overflow below minInt, so there are two
        // elements.
        addRow("range down across the limits", call(u"range", {I(maxInt), I(minInt), I(minInt)}),
               "=> [9223372036854775807, -1]");
        // The stop value maxInt is excluded, so the last element is maxInt − 1.
        addRow("range at the top", call(u"range", {I(maxInt - 2), I(maxInt)}),
               "=> [9223372036854775805, 9223372036854775806]");
        // A range's list is bounded by the run's memory, not by a number of elements; one past it
        // fails before its room is taken.
        addRow("range past the budget", withBudget(1 << 20, call(u"range", {I(1'000'000'000'000)})), "out of memory");
        addRow("whole int range", withBudget(1 << 20, call(u"range", {I(minInt), I(maxInt)})), "out of memory");
        // A 1000-element list does not fit in 16 000 bytes, so each element costs more than 16
        // bytes of budget. The four elements in the next row fit in 20 000.
        addRow("range just past the budget", withBudget(16'000, call(u"range", {I(1000)})), "out of memory");
        addRow("range within the budget", withBudget(20'000, call(u"range", {I(3), I(1003), I(333)})),
               "=> [3, 336, 669, 1002]");
    }
    void sizesAndRanges() { checkOperation(); }

    // rangeOf gives the length without building the list. From minInt to maxInt there are 2^64 − 1
    // values, which only an unsigned 64-bit length can hold.
    void rangeWithoutList()
    {
        const ValueList args{I(minInt), I(maxInt)};
        const IntRange range = rangeOf(args);
        QCOMPARE(range.length, std::numeric_limits<std::uint64_t>::max());
        QCOMPARE(range.at(range.length - 1), maxInt - 1);
    }

    void numbers_data()
    {
        operationColumns();
        // The int 7 is kept over the equal float 7.0 that comes after it.
        addRow("max keeps the first of ties", call(u"max", {L({I(3), I(7), F(7.0)})}), "=> 7");
        addRow("min of two", call(u"min", {I(2), F(1.5)}), "=> 1.5");
        addRow("min of a tuple", call(u"min", {T({I(3)})}), "=> 3");
        addRow("min of empty", call(u"min", {L()}), "ValueError: min(...) no funciona con una lista vacía.");
        addRow("min of text", call(u"min", {S(u"abc")}), "TypeError: min(...) necesita una lista o tupla, no texto.");
        addRow("max of mixed", call(u"max", {I(1), S(u"a")}), "TypeError: max(...) solo funciona con números.");
        addRow("max of list with text", call(u"max", {L({I(1), S(u"a")})}), "TypeError: max(...) solo funciona con números.");
        addRow("min()", call(u"min", {}), "TypeError: min(...) necesita al menos un argumento.");
        // NaN compares false both ways, so a later NaN never replaces the current minimum, and a
        // NaN in front is never replaced either.
        addRow("min skips a later NaN", call(u"min", {L({I(1), F(notANumber), I(0)})}), "=> 0");
        addRow("max keeps a first NaN", call(u"max", {F(notANumber), I(1)}), "=> NaN");
        addRow("sum mixed", call(u"sum", {L({I(1), F(2.5)})}), "=> 3.5");
        // Integer sums wrap around: maxInt + 1 gives minInt.
        addRow("sum of ints wraps", call(u"sum", {T({I(maxInt), I(1)})}), "=> -9223372036854775808");
        addRow("sum of empty", call(u"sum", {L()}), "=> 0");
        addRow("sum with text", call(u"sum", {L({I(1), S(u"a")})}), "TypeError: sum(...) solo funciona con números.");
        // Booleans are refused as summands.
        addRow("sum of bools", call(u"sum", {L({B(true)})}), "TypeError: sum(...) solo funciona con números.");
        addRow("sum of number", call(u"sum", {I(3)}), "TypeError: sum(...) necesita una lista o tupla, no un número.");
        addRow("mean", call(u"mean", {L({I(1), I(2)})}), "=> 1.5");
        addRow("mean of empty", call(u"mean", {T()}), "ValueError: mean(...) no funciona con una lista vacía.");
        addRow("mean of text", call(u"mean", {S(u"ab")}), "TypeError: mean(...) necesita una lista o tupla, no texto.");
        // Sample standard deviation: the mean is 5, the squared deviations sum to 32, 32 / (8 − 1)
        // ≈ 4.571, and its square root is 2.138…; dividing by 8 instead would give 2.0.
        addRow("stdev", call(u"stdev", {L({I(2), I(4), I(4), I(4), I(5), I(5), I(7), I(9)})}), "=> 2.138089935299395");
        addRow("stdev of one", call(u"stdev", {L({I(5)})}), "ValueError: stdev(...) necesita al menos 2 valores.");
        addRow("stdev of empty", call(u"stdev", {L()}), "ValueError: stdev(...) no funciona con una lista vacía.");
        addRow("stdev of text item", call(u"stdev", {L({S(u"a")})}), "TypeError: stdev(...) solo funciona con números.");
        addRow("abs int", call(u"abs", {I(-3)}), "=> 3");
        addRow("abs float", call(u"abs", {F(-2.5)}), "=> 2.5");
        // −minInt does not fit in 64 bits and wraps back to minInt.
        addRow("abs of min wraps", call(u"abs", {I(minInt)}), "=> -9223372036854775808");
        addRow("abs of text", call(u"abs", {S(u"a")}), "TypeError: abs(...) necesita un número, no texto.");
        addRow("pow", call(u"pow", {I(2), I(10)}), "=> 1024");
        // Halves round away from zero: 0.5 gives 1, 2.5 gives 3 and −2.5 gives −3, not the even
        // neighbour.
        addRow("round 0.5", call(u"round", {F(0.5)}), "=> 1");
        addRow("round 1.5", call(u"round", {F(1.5)}), "=> 2");
        addRow("round 2.5", call(u"round", {F(2.5)}), "=> 3");
        addRow("round -0.5", call(u"round", {F(-0.5)}), "=> -1");
        addRow("round -2.5", call(u"round", {F(-2.5)}), "=> -3");
        // The largest double below 0.5 must round to 0.
        addRow("round just below a half", call(u"round", {F(0.49999999999999994)}), "=> 0");
        addRow("round int", call(u"round", {I(maxInt)}), "=> 9223372036854775807");
        addRow("round text", call(u"round", {S(u"1")}), "TypeError: round(...) necesita un número, no texto.");
        // Values a 64-bit int cannot hold fail with the unexpected flag.
        addRow("round NaN", call(u"round", {F(notANumber)}),
               "unexpected: round(...) no puede convertir NaN en un número entero de 64 bits.");
        addRow("round 1e300", call(u"round", {F(1e300)}),
               "unexpected: round(...) no puede convertir 1e+300 en un número entero de 64 bits.");
        addRow("sqrt(4)", call(u"sqrt", {I(4)}), "=> 2.0");
        addRow("sqrt(-1)", call(u"sqrt", {I(-1)}), "ValueError: sqrt(...) no funciona con números negativos.");
        addRow("sqrt(NaN)", call(u"sqrt", {F(notANumber)}), "=> NaN");
        addRow("sqrt of text", call(u"sqrt", {S(u"4")}), "TypeError: sqrt(...) necesita un número, no texto.");
        addRow("atan2(1, 0)", call(u"atan2", {I(1), I(0)}), "=> 1.5707963267948966");
        // Both arguments are wrong, and the text y is the one reported, so y is checked before x.
        addRow("atan2 tests y first", call(u"atan2", {S(u"y"), B(true)}),
               "TypeError: atan2(...) necesita un número, no texto.");
        addRow("atan2 x", call(u"atan2", {I(1), B(true)}), "TypeError: atan2(...) necesita un número, no un booleano.");
        addRow("sin of bool", call(u"sin", {B(false)}), "TypeError: sin(...) necesita un número, no un booleano.");
        addRow("cos(0)", call(u"cos", {I(0)}), "=> 1.0");
        addRow("tan of list", call(u"tan", {L()}), "TypeError: tan(...) necesita un número, no una lista.");
    }
    void numbers() { checkOperation(); }

    void conversions_data()
    {
        operationColumns();
        // Surrounding blanks are dropped before parsing.
        addRow("float of blanks", call(u"float", {S(u" 2.5 ")}), "=> 2.5");
        addRow("float 1e3", call(u"float", {S(u"1e3")}), "=> 1000.0");
        addRow("float .5", call(u"float", {S(u".5")}), "=> 0.5");
        addRow("float 5.", call(u"float", {S(u"+5.")}), "=> 5.0");
        // The spelled-out "Infinity" and "NaN" parse, but "inf" is refused further down.
        addRow("float -Infinity", call(u"float", {S(u"-Infinity")}), "=> -Infinity");
        addRow("float NaN", call(u"float", {S(u"NaN")}), "=> NaN");
        addRow("float overflow", call(u"float", {S(u"-1e999")}), "=> -Infinity");
        // A zero mantissa gives 0.0 however large the exponent.
        addRow("float long digits", call(u"float", {S(u"0.000e99999999999999999999")}), "=> 0.0");
        addRow("float underflow", call(u"float", {S(u"1e-999")}), "=> 0.0");
        addRow("float of int", call(u"float", {I(3)}), "=> 3.0");
        addRow("float abc", call(u"float", {S(u" abc")}), "ValueError: no se pudo convertir \" abc\" a un número decimal.");
        addRow("float inf", call(u"float", {S(u"inf")}), "ValueError: no se pudo convertir \"inf\" a un número decimal.");
        addRow("float empty", call(u"float", {S(u"")}), "ValueError: no se pudo convertir \"\" a un número decimal.");
        addRow("float bool", call(u"float", {B(true)}), "TypeError: float(...) no funciona con un booleano.");
        addRow("int of blanks", call(u"int", {S(u" 42 ")}), "=> 42");
        // The 0x prefix is read as hexadecimal.
        addRow("int hex", call(u"int", {S(u"0x10")}), "=> 16");
        addRow("int smallest", call(u"int", {S(u"-9223372036854775808")}), "=> -9223372036854775808");
        // The least int parses in both decimal and hex, even though its magnitude alone does not
        // fit.
        addRow("int smallest hex", call(u"int", {S(u"-0x8000000000000000")}), "=> -9223372036854775808");
        addRow("int too large", call(u"int", {S(u"9223372036854775808")}),
               "ValueError: no se pudo convertir \"9223372036854775808\" a un número entero.");
        addRow("int 3.5", call(u"int", {S(u"3.5")}), "ValueError: no se pudo convertir \"3.5\" a un número entero.");
        // Conversion from a float truncates toward zero: −2.7 gives −2.
        addRow("int truncates", call(u"int", {F(-2.7)}), "=> -2");
        addRow("int bool", call(u"int", {B(true)}), "TypeError: int(...) no funciona con un booleano.");
        addRow("int NaN", call(u"int", {F(notANumber)}),
               "unexpected: int(...) no puede convertir NaN en un número entero de 64 bits.");
        addRow("int Infinity", call(u"int", {F(-inf)}),
               "unexpected: int(...) no puede convertir -Infinity en un número entero de 64 bits.");
        // 2^63 as a double lies just past maxInt and is refused, while −2^63 two rows down fits
        // exactly.
        addRow("int 2**63", call(u"int", {F(9223372036854775808.0)}),
               "unexpected: int(...) no puede convertir 9223372036854776000.0 en un número entero de 64 bits.");
        addRow("int -2**63", call(u"int", {F(-9223372036854775808.0)}), "=> -9223372036854775808");
        addRow("list of text", call(u"list", {S(u"abc")}), "=> ['a', 'b', 'c']");
        // A dict yields its keys.
        addRow("list of dict", call(u"list", {D({{S(u"k"), I(1)}})}), "=> ['k']");
        addRow("list of number", call(u"list", {I(1)}), "TypeError: list(...) no funciona con un número.");
    }
    void conversions() { checkOperation(); }

    void sequences_data()
    {
        operationColumns();
        addRow("enumerate", call(u"enumerate", {S(u"ab")}), "=> [(0, 'a'), (1, 'b')]");
        addRow("enumerate number", call(u"enumerate", {I(1)}), "TypeError: enumerate(...) no funciona con un número.");
        // zip stops at the shorter input: 3 items and 2 items give 2 pairs.
        addRow("zip", call(u"zip", {L({I(1), I(2), I(3)}), T({S(u"a"), S(u"b")})}), "=> [(1, 'a'), (2, 'b')]");
        addRow("zip of text", call(u"zip", {S(u"ab"), L()}), "TypeError: zip(...) necesita listas o tuplas, no texto.");
        addRow("zip second", call(u"zip", {L(), I(1)}), "TypeError: zip(...) necesita listas o tuplas, no un número.");
        addRow("sorted numbers", call(u"sorted", {L({I(3), F(1.5), I(2)})}), "=> [1.5, 2, 3]");
        // Texts sort by code unit, so capital 'B' comes before 'a'.
        addRow("sorted texts", call(u"sorted", {L({S(u"b"), S(u"B"), S(u"a")})}), "=> ['B', 'a', 'b']");
        addRow("sorted tuple", call(u"sorted", {T({I(2), I(1)})}), "=> [1, 2]");
        // NaN goes after every number, and −Infinity comes first.
        addRow("sorted NaN last", call(u"sorted", {L({F(notANumber), I(1), F(notANumber), F(-inf)})}),
               "=> [-Infinity, 1, NaN, NaN]");
        // Equal keys keep their input order, so 1.0 stays ahead of 1.
        addRow("sorted is stable", call(u"sorted", {L({F(1.0), I(1), F(0.5)})}), "=> [0.5, 1.0, 1]");
        // The message names .sort(), the same check list sorting uses.
        addRow("sorted mixed", call(u"sorted", {L({I(1), S(u"a")})}),
               "TypeError: .sort() solo funciona con listas de números o de texto.");
        addRow("sorted bools", call(u"sorted", {L({B(true)})}),
               "TypeError: .sort() solo funciona con listas de números o de texto.");
        addRow("sorted empty", call(u"sorted", {L()}), "=> []");
        addRow("sorted text", call(u"sorted", {S(u"ba")}), "TypeError: sorted(...) necesita una lista o tupla, no texto.");
        addRow("all of empty", call(u"all", {L()}), "=> True");
        addRow("any of empty", call(u"any", {L()}), "=> False");
        addRow("all", call(u"all", {L({I(1), S(u"")})}), "=> False");
        // A dict is walked by its keys: 0 is false and 'x' is true.
        addRow("any", call(u"any", {D({{I(0), I(0)}, {S(u"x"), I(0)}})}), "=> True");
        addRow("any number", call(u"any", {I(1)}), "TypeError: any(...) no funciona con un número.");
        // count with one argument counts truthy items, here 1 and 'x', so 2.
        addRow("count", call(u"count", {L({I(0), I(1), S(u""), S(u"x")})}), "=> 2");
        addRow("count number", call(u"count", {F(1)}), "TypeError: count(...) no funciona con un número decimal.");
    }
    void sequences() { checkOperation(); }

    // builtinSorted returns a new list and leaves its argument as it was; sortList sorts the items
    // it is given in place.
    void sortedCopiesAndSortListSortsInPlace()
    {
        const Value list = L({I(2), I(1)});
        const Value sorted = builtinSorted(list);
        QVERIFY(!sorted.sameObject(list));
        QCOMPARE(reprValue(list), QStringLiteral("[2, 1]"));
        sortList(list.asList().items);
        QCOMPARE(reprValue(list), QStringLiteral("[1, 2]"));
    }

    // Each block sets body first, because the callable from invoke() reads body and calls only
    // when it is called.
    void callingUserFunctions()
    {
        FakeInterpreter interpreter;
        interpreter.body = [](const Value &x) { return mulDivMod(x, u"*", I(2)); };
        const Value f = lambda();
        QCOMPARE(reprValue(builtinMap(f, L({I(1), I(2)}), interpreter.invoke())), QStringLiteral("[2, 4]"));
        // Mapping over a dict passes its keys, so key 5 gives 10.
        QCOMPARE(reprValue(builtinMap(f, D({{I(5), I(0)}}), interpreter.invoke())), QStringLiteral("[10]"));

        interpreter.body = [](const Value &x) { return B(compare(x, u">", I(1))); };
        QCOMPARE(reprValue(builtinFilter(f, T({I(1), I(2), I(3)}), interpreter.invoke())), QStringLiteral("[2, 3]"));
        const ValueList countArgs{f, L({I(1), I(2), I(3)})};
        // With a function first, count counts the items for which it returns true: 2 and 3.
        QCOMPARE(builtinCount(countArgs, interpreter.invoke()).asInt(), 2);

        interpreter.calls = 0;
        QCOMPARE(reprValue(builtinFilter(I(5), L(), interpreter.invoke())), QStringLiteral("[]"));
        QCOMPARE(interpreter.calls, 0); // an empty iterable never reaches the call errors
        // A number in the function's place reaches the fake's check through map and is refused
        // there.
        QCOMPARE(outcome([&] { return builtinMap(I(5), L({I(1)}), interpreter.invoke()); }),
                 QStringLiteral("TypeError: \"la función\" no es una función, no se puede llamar con (...)."));
        // The iterable is checked as well, and filter itself refuses a number.
        QCOMPARE(outcome([&] { return builtinFilter(f, I(5), interpreter.invoke()); }),
                 QStringLiteral("TypeError: filter(...) no funciona con un número."));
    }

    // Each named built-in walks a list while the user function empties it.
    void userFunctionChangingTheWalkedList_data()
    {
        QTest::addColumn<QString>("builtin");
        QTest::newRow("map") << "map";
        QTest::newRow("filter") << "filter";
        QTest::newRow("count") << "count";
    }
    void userFunctionChangingTheWalkedList()
    {
        QFETCH(QString, builtin);
        const Value list = L({I(1), I(2), I(3)});
        FakeInterpreter interpreter;
        interpreter.body = [&](const Value &x) {
            list.asList().items.clear(); // frees the elements the walk would read next
            return x;
        };
        const ValueList args{lambda(), list};
        QCOMPARE(outcome([&] { return findBuiltin(builtin)(args, interpreter.invoke()); }),
                 QStringLiteral("unexpected: La lista cambió de largo mientras se recorría."));
        // Exactly one call was made before the change was noticed.
        QCOMPARE(interpreter.calls, 1);
    }

    void table()
    {
        QVERIFY(findBuiltin(u"atan2"));
        // print is not in the table, so the lookup returns an empty function.
        QVERIFY(!findBuiltin(u"print"));
        // A wrong argument count that reaches a built-in is reported as an unexpected failure,
        // with both counts in the message.
        QCOMPARE(outcome(call(u"len", {I(1), I(2)})),
                 QStringLiteral("unexpected: Una función integrada recibió 2 argumentos en lugar de 1."));
        // pi and e are available as constants; tau is not.
        QCOMPARE(builtinConstant(u"pi").value(), 3.141592653589793);
        QCOMPARE(builtinConstant(u"e").value(), 2.718281828459045);
        QVERIFY(!builtinConstant(u"tau"));
    }
};

QTEST_GUILESS_MAIN(TestBuiltins)
#include "test_builtins.moc"
