/*
 * Tests the engine's value operations as Qt data-driven tests. Most `*_data` slots build a table
 * of named rows. Each row pairs an operation, deferred in a closure, with the text it must give:
 * "=> " plus the result's representation, or an error kind with its Spanish message. The matching
 * slot then runs `checkOperation` over that table. Other slots check effects the table cannot
 * show: a failed `setIndex` leaves its target unchanged, hashes agree with equality, cycles and
 * deep nesting end in RecursionError, `ItemWalker` iterates live, the inline fast paths match the
 * `detail::` general routines, and texts and lists stay within size limits.
 */
#include "engine/values/value_ops.h"

#include "support/value_builders.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace zemarill;
using namespace zemarill::testing;

namespace {

// Defers a comparison so the table can hold it until `checkOperation` runs it. The operands are
// captured by value. The `char16_t` operator text becomes a `QStringView` only when the closure
// runs, so it must point to a literal that outlives the row.
Operation cmp(Value a, const char16_t *op, Value b)
{
    return [=] { return B(compare(a, QStringView(op), b)); };
}

} // namespace

// Qt's test runner calls each private slot in turn. For a slot X that has an X_data companion, it
// runs X once per row that X_data added.
class TestValueOps : public QObject {
    Q_OBJECT

private slots:
    void arithmetic_data()
    {
        // Sets up the columns that `addRow` fills and that `checkOperation` reads for this slot's
        // rows.
        operationColumns();
        // Integer arithmetic wraps in two's complement instead of failing: the 64-bit maximum plus
        // one becomes the minimum.
        addRow("int + int wraps", [] { return addSub(I(maxInt), u"+", I(1)); }, "=> -9223372036854775808");
        addRow("int - int wraps", [] { return addSub(I(minInt), u"-", I(1)); }, "=> 9223372036854775807");
        // maxInt × 2 is 2^64 − 2, which wraps modulo 2^64 to −2.
        addRow("int * int wraps", [] { return mulDivMod(I(maxInt), u"*", I(2)); }, "=> -2");
        // Mixing an integer with a float gives a float, so 1 + 2.5 is 3.5.
        addRow("int + float", [] { return addSub(I(1), u"+", F(2.5)); }, "=> 3.5");
        addRow("text + text", [] { return addSub(S(u"ab"), u"+", S(u"c")); }, "=> 'abc'");
        // A boolean is not accepted as a number by "+", although it is an integer-like value in
        // many languages.
        addRow("bool + int", [] { return addSub(B(true), u"+", I(1)); },
               "TypeError: no se puede usar \"+\" entre un booleano y un número.");
        addRow("list + list", [] { return addSub(L({I(1)}), u"+", L({I(2)})); },
               "TypeError: no se puede usar \"+\" entre una lista y una lista.");
        addRow("text - text", [] { return addSub(S(u"a"), u"-", S(u"b")); },
               "TypeError: no se puede usar \"-\" entre texto y texto (el texto no se resta).");
        addRow("text * int", [] { return mulDivMod(S(u"ab"), u"*", I(2)); },
               "TypeError: no se puede usar \"*\" entre texto y un número.");
        // True division always yields a float, even when it is exact: 6 / 2 prints as 3.0.
        addRow("6 / 2 is a float", [] { return mulDivMod(I(6), u"/", I(2)); }, "=> 3.0");
        addRow("7 / 2", [] { return mulDivMod(I(7), u"/", I(2)); }, "=> 3.5");
        // Negative zero counts as zero for the divisor, so dividing by −0.0 raises rather than
        // returning an infinity.
        addRow("/ by -0.0", [] { return mulDivMod(I(5), u"/", F(-0.0)); },
               "ZeroDivisionError: no se puede dividir entre cero.");
        addRow("/ of text", [] { return mulDivMod(S(u"a"), u"/", I(1)); },
               "TypeError: \"/\" solo funciona entre números.");
        // Integer "//" truncates toward zero: −7 / 2 is −3.5, which becomes −3, and 7 // −2 is
        // also −3.
        addRow("-7 // 2 truncates", [] { return mulDivMod(I(-7), u"//", I(2)); }, "=> -3");
        addRow("7 // -2 truncates", [] { return mulDivMod(I(7), u"//", I(-2)); }, "=> -3");
        // "%" returns a value in [0, |divisor|) whatever the signs. −7 % 2 is 1, and 7 % −2 is 1
        // because 7 = (−2)(−3) + 1.
        addRow("-7 % 2", [] { return mulDivMod(I(-7), u"%", I(2)); }, "=> 1");
        addRow("7 % -2", [] { return mulDivMod(I(7), u"%", I(-2)); }, "=> 1");
        // The exact quotient 2^63 does not fit in 64 bits and wraps back to the minimum.
        addRow("min // -1 wraps", [] { return mulDivMod(I(minInt), u"//", I(-1)); }, "=> -9223372036854775808");
        addRow("min % -1", [] { return mulDivMod(I(minInt), u"%", I(-1)); }, "=> 0");
        // With the non-negative remainder rule, −5 % −2^63 is 2^63 − 5 = 9223372036854775803.
        addRow("-5 % min", [] { return mulDivMod(I(-5), u"%", I(minInt)); }, "=> 9223372036854775803");
        // −2^63 equals −(2^63 − 1) − 1, so its remainder by maxInt is −1 shifted into range: 2^63
        // − 2.
        addRow("min % max", [] { return mulDivMod(I(minInt), u"%", I(maxInt)); }, "=> 9223372036854775806");
        addRow("% by 0", [] { return mulDivMod(I(5), u"%", I(0)); },
               "ZeroDivisionError: no se puede dividir entre cero.");
        // "//" and "%" accept only integers. Both a float and a boolean operand are rejected with
        // the same hint to use "/".
        addRow("float // int", [] { return mulDivMod(F(7.0), u"//", I(2)); },
               "TypeError: \"//\" solo funciona entre números enteros — usa / si necesitas decimales.");
        addRow("bool % int", [] { return mulDivMod(B(true), u"%", I(2)); },
               "TypeError: \"%\" solo funciona entre números enteros — usa / si necesitas decimales.");
        // Integer powers wrap like the other integer operations: 2^63 becomes the minimum, and
        // 2^64 wraps all the way to 0.
        addRow("2 ** 63", [] { return powValue(I(2), I(63)); }, "=> -9223372036854775808");
        addRow("2 ** 64", [] { return powValue(I(2), I(64)); }, "=> 0");
        addRow("3 ** 0", [] { return powValue(I(3), I(0)); }, "=> 1");
        // A negative integer exponent switches to a float result. That is why 0 ** −1 gives
        // Infinity rather than the ZeroDivisionError that "/" raises.
        addRow("2 ** -1", [] { return powValue(I(2), I(-1)); }, "=> 0.5");
        addRow("0 ** -1", [] { return powValue(I(0), I(-1)); }, "=> Infinity");
        // These follow the IEEE pow rules: any base to the power 0 is 1, and 1 to any power is 1,
        // even with NaN. An integer exponent still yields the float 1.0.
        addRow("NaN ** 0", [] { return powValue(F(notANumber), I(0)); }, "=> 1.0");
        addRow("1.0 ** NaN", [] { return powValue(F(1.0), F(notANumber)); }, "=> 1.0");
        // A negative base with a fractional exponent gives NaN, not an error.
        addRow("negative ** fraction", [] { return powValue(I(-8), F(0.5)); }, "=> NaN");
        addRow("pow of text", [] { return powValue(S(u"2"), I(2)); }, "TypeError: pow(...) necesita dos números.");
        // Negating the minimum overflows and wraps to itself.
        addRow("-min wraps", [] { return negate(I(minInt)); }, "=> -9223372036854775808");
        // Negation flips the sign bit of 0.0, so the result keeps its minus sign when printed.
        addRow("-0.0", [] { return negate(F(0.0)); }, "=> -0.0");
        addRow("- text", [] { return negate(S(u"a")); }, "TypeError: no se puede usar \"-\" delante de texto.");
    }
    // Runs each row built by `arithmetic_data`.
    void arithmetic() { checkOperation(); }

    void comparison_data()
    {
        operationColumns();
        // A boolean never equals an integer, even True and 1. In contrast, an int and a float
        // holding the same number compare equal.
        addRow("True == 1", cmp(B(true), u"==", I(1)), "=> False");
        addRow("1 == 1.0", cmp(I(1), u"==", F(1.0)), "=> True");
        // NaN is unequal to everything, itself included. Every ordering with NaN is False,
        // including ">=".
        addRow("NaN == NaN", cmp(F(notANumber), u"==", F(notANumber)), "=> False");
        addRow("NaN != NaN", cmp(F(notANumber), u"!=", F(notANumber)), "=> True");
        addRow("NaN < 1", cmp(F(notANumber), u"<", I(1)), "=> False");
        addRow("NaN >= 1", cmp(F(notANumber), u">=", I(1)), "=> False");
        // A large int against a float is compared exactly, not after rounding the int.
        addRow("2**53+1 > 2.0**53", cmp(I(9007199254740993), u">", F(9007199254740992.0)), "=> True");
        // Converting maxInt to double rounds it up to 2^63. An exact comparison keeps it strictly
        // less and not equal.
        addRow("max int < 2.0**63", cmp(I(maxInt), u"<", F(9223372036854775808.0)), "=> True");
        addRow("max int != 2.0**63", cmp(I(maxInt), u"==", F(9223372036854775808.0)), "=> False");
        addRow("-2.5 < -2", cmp(F(-2.5), u"<", I(-2)), "=> True");
        addRow("2 <= 2.0", cmp(I(2), u"<=", F(2.0)), "=> True");
        // Text orders by UTF-16 code unit, so "B" (0x42) sorts before "a" (0x61).
        addRow("B < a", cmp(S(u"B"), u"<", S(u"a")), "=> True");
        // U+10000 is stored as a surrogate pair starting with 0xD800, which is below 0xFFFF.
        // Code-point order would put it after.
        addRow("code units, not code points", cmp(S(u"\U00010000"), u"<", S(u"\uFFFF")), "=> True");
        // When one text is a prefix of the other, the longer text is greater.
        addRow("prefix first", cmp(S(u"ab"), u">", S(u"a")), "=> True");
        // Lists compare element by element with numeric equality, so [1, 2] equals [1, 2.0].
        addRow("lists equal", cmp(L({I(1), I(2)}), u"==", L({I(1), F(2.0)})), "=> True");
        // A list and a tuple are never equal, even with the same items.
        addRow("list != tuple", cmp(L({I(1), I(2)}), u"==", T({I(1), I(2)})), "=> False");
        // Dictionaries match keys by numeric equality, so key 1 and key 1.0 are the same entry.
        addRow("dicts by numeric key", cmp(D({{I(1), S(u"a")}}), u"==", D({{F(1.0), S(u"a")}})), "=> True");
        addRow("dicts differ", cmp(D({{I(1), S(u"a")}}), u"==", D({{I(1), S(u"b")}})), "=> False");
        // Equality across kinds just gives False, but ordering across kinds raises a TypeError.
        addRow("1 < 'a'", cmp(I(1), u"<", S(u"a")),
               "TypeError: no se puede comparar un número con texto usando \"<\".");
        // Lists cannot be ordered at all, even two empty ones. Booleans cannot be ordered either.
        addRow("lists cannot be ordered", cmp(L(), u">=", L()),
               "TypeError: no se puede comparar una lista con una lista usando \">=\".");
        addRow("bools cannot be ordered", cmp(B(false), u"<", B(true)),
               "TypeError: no se puede comparar un booleano con un booleano usando \"<\".");
    }
    void comparison() { checkOperation(); }

    void membershipAndIndexing_data()
    {
        operationColumns();
        // The item comes first and the container second, in the order of "item in container".
        const auto in = [](Value item, Value container) { return [=] { return B(contains(item, container)); }; };
        addRow("substring", in(S(u"a"), S(u"cat")), "=> True");
        // The empty text is contained in any text, including the empty one.
        addRow("empty substring", in(S(u""), S(u"")), "=> True");
        addRow("int in text", in(I(1), S(u"cat")),
               "TypeError: para usar \"in\" con texto, lo de la izquierda también debe ser texto.");
        // List membership uses value equality, so 2.0 is found among integer items.
        addRow("in list by value", in(F(2.0), L({I(1), I(2)})), "=> True");
        addRow("in dict keys", in(I(2), D({{I(2), S(u"x")}})), "=> True");
        // "in" on a dictionary finds a list key by content. Indexing does not (see
        // `dictionaryKeys`).
        addRow("in dict, list by content", in(L({I(1)}), D({{L({I(1)}), I(0)}})), "=> True");
        addRow("in number", in(I(1), I(5)), "TypeError: \"in\" no funciona sobre un número.");

        const auto at = [](Value target, Value key) { return [=] { return index(target, key); }; };
        // A negative index counts from the end: −1 on three items gives the third.
        addRow("[-1]", at(L({I(1), I(2), I(3)}), I(-1)), "=> 3");
        // For three items the valid indexes are −3 through 2. Both 3 and −4 fall outside.
        addRow("list [3]", at(L({I(1), I(2), I(3)}), I(3)),
               "IndexError: el índice 3 está fuera de rango (la lista tiene 3 elementos).");
        addRow("list [-4]", at(L({I(1), I(2), I(3)}), I(-4)),
               "IndexError: el índice -4 está fuera de rango (la lista tiene 3 elementos).");
        // The minimum index still yields the plain out-of-range message, with the number printed
        // in full.
        addRow("list [min int]", at(L({I(1)}), I(minInt)),
               "IndexError: el índice -9223372036854775808 está fuera de rango (la lista tiene 1 elementos).");
        addRow("tuple [5]", at(T({I(1), I(2)}), I(5)),
               "IndexError: el índice 5 está fuera de rango (la tupla tiene 2 elementos).");
        addRow("text [3]", at(S(u"abc"), I(3)),
               "IndexError: el índice 3 está fuera de rango (el texto tiene 3 caracteres).");
        // A float index is rejected even when it holds a whole number.
        addRow("text [1.0]", at(S(u"abc"), F(1.0)),
               "TypeError: el índice entre [] debe ser un número, no un número decimal.");
        addRow("list [True]", at(L({I(1)}), B(true)),
               "TypeError: el índice entre [] debe ser un número, no un booleano.");
        // Text indexes by UTF-16 code unit. U+1F600 is the pair D83D DE00, so index 1 yields the
        // lone low surrogate 0xDE00.
        addRow("emoji is two units", at(S(u"\U0001F600"), I(1)), QStringLiteral("=> '") + QChar(0xDE00) + u'\'');
        addRow("number [0]", at(I(5), I(0)), "TypeError: un número no se puede indexar con [].");
        addRow("dict missing key", at(D({{S(u"a"), I(1)}}), S(u"b")),
               "KeyError: 'b' no existe en el diccionario.");
        // Lookup uses numeric equality, so the key 1.0 finds the entry stored under 1.
        addRow("dict by equal number", at(D({{I(1), S(u"uno")}}), F(1.0)), "=> 'uno'");

        // An empty bound (`std::nullopt`) leaves that end of the slice open.
        const auto cut = [](Value target, std::optional<std::int64_t> from, std::optional<std::int64_t> to) {
            return [=] { return slice(target, from, to); };
        };
        // On three items, a start of −2 becomes index 1, so the slice keeps the last two.
        addRow("[-2:]", cut(L({I(1), I(2), I(3)}), -2, std::nullopt), "=> [2, 3]");
        // Bounds past the end clamp to the length and give an empty result rather than an error.
        addRow("text past the end", cut(S(u"hola"), 5, 10), "=> ''");
        addRow("tuple [1:]", cut(T({I(1), I(2), I(3)}), 1, std::nullopt), "=> (2, 3)");
        // A start after the end gives an empty slice, not an error.
        addRow("start after end", cut(L({I(1), I(2), I(3)}), 2, 1), "=> []");
        addRow("far negative start", cut(S(u"hola"), -100, 2), "=> 'ho'");
        // The extreme 64-bit bounds clamp to the whole text without overflowing.
        addRow("extreme bounds", cut(S(u"hola"), minInt, maxInt), "=> 'hola'");
        // A one-item tuple prints with a trailing comma to tell it apart from a parenthesised
        // value.
        addRow("[:]", cut(T({I(1)}), std::nullopt, std::nullopt), "=> (1,)");
        addRow("slice a number", cut(I(5), 0, 1), "TypeError: un número no se puede rebanar con [inicio:fin].");
    }
    void membershipAndIndexing() { checkOperation(); }

    // Every row here must fail. The test slot also checks that the target is unchanged afterwards.
    void setIndexChecksBeforeWriting_data()
    {
        QTest::addColumn<Value>("target");
        QTest::addColumn<Value>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tuple") << T({I(1)}) << I(0)
                               << "TypeError: las tuplas no se pueden modificar (son inmutables) — usa una lista si "
                                  "necesitas cambiar sus valores.";
        // Assigning one past the end fails; a list never grows by assignment.
        QTest::newRow("list never grows") << L({I(1)}) << I(1)
                                          << "IndexError: el índice 1 está fuera de rango (la lista tiene 1 "
                                             "elementos).";
        QTest::newRow("list float key") << L({I(1)}) << F(0.0)
                                        << "TypeError: el índice entre [] debe ser un número, no un número decimal.";
        QTest::newRow("text") << S(u"abc") << I(0) << "TypeError: no se puede asignar con [] a texto.";
    }
    // Records the target's text before the call, so the final comparison proves the checks ran
    // before any write. The lambda returns an empty `Value()` only because `outcome` needs an
    // operation that yields a value.
    void setIndexChecksBeforeWriting()
    {
        QFETCH(Value, target);
        QFETCH(Value, key);
        QFETCH(QString, expected);
        const QString before = stringify(target);
        QCOMPARE(outcome([&] { setIndex(target, key, I(9)); return Value(); }), expected);
        QCOMPARE(stringify(target), before);
    }

    // `setIndex` changes the referenced container even through a const `Value`, as the
    // representation afterwards shows.
    void setIndexStores()
    {
        const Value list = L({I(1), I(2)});
        setIndex(list, I(-1), S(u"x"));
        QCOMPARE(reprValue(list), QStringLiteral("[1, 'x']"));

        const Value dict = D({{I(1), S(u"a")}});
        setIndex(dict, F(1.0), S(u"b")); // the stored key keeps its first object
        // True is not equal to 1 as a key, so it adds a second entry. The entries print in
        // insertion order.
        setIndex(dict, B(true), S(u"c"));
        QCOMPARE(reprValue(dict), QStringLiteral("{1: 'b', True: 'c'}"));
    }

    // Floats print with the shortest digits that read back exactly, as 0.1 + 0.2 shows. Whole
    // floats keep ".0". Plain notation runs up to 1e20 and from 0.000001; outside that range an
    // exponent with an explicit sign and no zero padding is used.
    void textOfValues_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.1") << F(0.1) << "0.1";
        QTest::newRow("0.1 + 0.2") << F(0.1 + 0.2) << "0.30000000000000004";
        QTest::newRow("1.0") << F(1.0) << "1.0";
        QTest::newRow("100.0") << F(100.0) << "100.0";
        QTest::newRow("-1.5") << F(-1.5) << "-1.5";
        QTest::newRow("123.456") << F(123.456) << "123.456";
        QTest::newRow("1e16") << F(1e16) << "10000000000000000.0";
        QTest::newRow("1e20") << F(1e20) << "100000000000000000000.0";
        QTest::newRow("1e21") << F(1e21) << "1e+21";
        QTest::newRow("1.5e300") << F(1.5e300) << "1.5e+300";
        QTest::newRow("largest") << F(std::numeric_limits<double>::max()) << "1.7976931348623157e+308";
        QTest::newRow("0.00001") << F(0.00001) << "0.00001";
        QTest::newRow("0.000001") << F(0.000001) << "0.000001";
        QTest::newRow("1e-7") << F(1e-7) << "1e-7";
        QTest::newRow("1.5e-7") << F(1.5e-7) << "1.5e-7";
        QTest::newRow("smallest") << F(5e-324) << "5e-324";
        QTest::newRow("-0.0") << F(-0.0) << "-0.0";
        QTest::newRow("NaN") << F(notANumber) << "NaN";
        // The sign of a NaN is not printed.
        QTest::newRow("negative NaN") << F(-notANumber) << "NaN";
        QTest::newRow("Infinity") << F(inf) << "Infinity";
        QTest::newRow("-Infinity") << F(-inf) << "-Infinity";
        QTest::newRow("min int") << I(minInt) << "-9223372036854775808";
        QTest::newRow("True") << B(true) << "True";
        // Text prints without quotes on its own, but inside a container it is quoted.
        QTest::newRow("text alone") << S(u"it's") << "it's";
        QTest::newRow("nested") << L({F(1.0), S(u"a"), T({I(2)}), D({{S(u"k"), B(true)}})})
                                << "[1.0, 'a', (2,), {'k': True}]";
        // Inside a container only the single quote is escaped. The next row shows that a newline,
        // a backslash and a double quote stay as they are.
        QTest::newRow("quote escaped") << L({S(u"it's")}) << "['it\\'s']";
        QTest::newRow("nothing else escaped") << L({S(u"a\n\\\"")}) << "['a\n\\\"']";
        QTest::newRow("empty tuple") << T() << "()";
        QTest::newRow("pair") << T({I(1), I(2)}) << "(1, 2)";
        QTest::newRow("empty dict") << D() << "{}";
        // Functions print by name, and lambdas print with the fixed word "lambda".
        QTest::newRow("function") << Value(makeRef<PyFunction>(QStringLiteral("f"), QStringList(), FunctionBody()))
                                  << "<función f>";
        QTest::newRow("lambda") << Value(makeRef<PyLambda>(QStringList(), QStringLiteral("x"))) << "<función lambda>";
    }
    void textOfValues()
    {
        QFETCH(Value, value);
        QFETCH(QString, text);
        QCOMPARE(stringify(value), text);
    }

    // `typeName` gives the phrase used inside messages, with its article. A void call result shows
    // its internal name.
    void typeNames()
    {
        const Value function(makeRef<PyFunction>(QStringLiteral("f"), QStringList(), FunctionBody()));
        QCOMPARE(typeName(function), QStringLiteral("una función"));
        QCOMPARE(typeName(Value(makeRef<PyLambda>(QStringList(), QString()))), QStringLiteral("una función"));
        QCOMPARE(typeName(Value::voidResult()), QStringLiteral("VoidCallResult"));
        // Two function values of one def block are two values.
        const Value other(makeRef<PyFunction>(QStringLiteral("f"), QStringList(), function.asFunction().body));
        // Function equality is identity: a second function sharing the same body is still a
        // different value.
        QVERIFY(valuesEqual(function, function));
        QVERIFY(!valuesEqual(function, other));
    }

    // Zero, −0.0, empty containers, empty text and False are false. NaN, blank text and a lambda
    // are true.
    void truthiness_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<bool>("truth");
        QTest::newRow("0") << I(0) << false;
        QTest::newRow("-0.0") << F(-0.0) << false;
        QTest::newRow("NaN") << F(notANumber) << true;
        QTest::newRow("empty text") << S(u"") << false;
        QTest::newRow("blank") << S(u" ") << true;
        QTest::newRow("empty list") << L() << false;
        QTest::newRow("empty tuple") << T() << false;
        QTest::newRow("empty dict") << D() << false;
        QTest::newRow("False") << B(false) << false;
        QTest::newRow("lambda") << Value(makeRef<PyLambda>(QStringList(), QString())) << true;
    }
    void truthiness()
    {
        QFETCH(Value, value);
        QFETCH(bool, truth);
        QCOMPARE(truthy(value), truth);
    }

    void selfContainingContainers()
    {
        const Value list = L({I(1)});
        // Appending the list's own handle makes it contain itself.
        list.asList().items.push_back(list);
        const Value dict = D();
        setIndex(dict, S(u"self"), dict);
        setIndex(dict, S(u"lista"), list);
        // A container met again while printing is shown as "[...]" or "{...}" instead of being
        // printed again.
        QCOMPARE(stringify(list), QStringLiteral("[1, [...]]"));
        QCOMPARE(stringify(dict), QStringLiteral("{'self': {...}, 'lista': [1, [...]]}"));
        // Comparing a cyclic list with itself succeeds. Membership also finds the list inside
        // itself.
        QVERIFY(valuesEqual(list, list));
        QVERIFY(contains(list, list));

        // Two distinct self-holding lists would compare forever: bounded by depth instead.
        const Value other = L({I(1)});
        other.asList().items.push_back(other);
        QCOMPARE(outcome([&] { return B(valuesEqual(list, other)); }),
                 QStringLiteral("RecursionError: hay demasiados niveles de listas anidadas para compararlas con =="
                                "."));
        // Hashing a list that holds itself stops at the nested list.
        QCOMPARE(valueHash(list), valueHash(L({I(1), L()})));

        // Removes the self references made above. The dictionary's "self" entry is overwritten,
        // and its "lista" entry points to a list that is now empty.
        for (const Value &cycle : {list, other})
            cycle.asList().items.clear();
        dict.asDict().set(S(u"self"), I(0));
    }

    void deepNestingFailsCleanly()
    {
        Value list = L();
        Value twin = L();
        Value tuple = T();
        // Builds 100,000 levels each of nested lists, a twin of the lists, and nested tuples.
        for (int i = 0; i < 100'000; ++i) {
            list = L({list});
            twin = L({twin});
            tuple = T({tuple});
        }
        // Printing stops at a depth limit with a RecursionError instead of recursing through every
        // level. The result is wrapped with `fromText` only because `outcome` needs a `Value`.
        QCOMPARE(outcome([&] { return Value::fromText(stringify(list)); }),
                 QStringLiteral("RecursionError: hay demasiados niveles de listas anidadas para mostrarlas como "
                                "texto."));
        // The comparison stops at the first difference (depth 2 here), so it returns False without
        // ever reaching the limit.
        QCOMPARE(outcome([&] { return B(valuesEqual(list, L({L()}))); }), QStringLiteral("=> False"));
        // Two equally deep lists never differ, so their comparison does reach the limit.
        QVERIFY(outcome([&] { return B(valuesEqual(list, twin)); }).startsWith(u"RecursionError: "));
        // Dictionaries keyed by tuples that hold dictionaries: comparing looks keys up, which
        // compares again; the depth is counted across both.
        Value keyed = D();
        // Builds the same nesting twice, so the comparison below has to descend through every
        // level.
        Value keyedTwin = D();
        for (int i = 0; i < 100'000; ++i) {
            keyed = D({{T({keyed}), I(1)}});
            keyedTwin = D({{T({keyedTwin}), I(1)}});
        }
        QVERIFY(outcome([&] { return B(valuesEqual(keyed, keyedTwin)); }).startsWith(u"RecursionError: "));
        // The same shape only one level deep compares normally, so only depth triggers the error.
        QVERIFY(valuesEqual(D({{T({D()}), I(1)}}), D({{T({D()}), I(1)}})));

        const Value dict = D();
        // Hashing a deeply nested tuple key fails before insertion, so the dictionary stays empty.
        QCOMPARE(outcome([&] { setIndex(dict, tuple, I(1)); return Value(); }),
                 QStringLiteral("RecursionError: hay demasiados niveles de tuplas anidadas para usarlas como clave."));
        QVERIFY(dict.asDict().isEmpty());
    }

    void dictionaryKeys()
    {
        const Value dict = D();
        const Value inner = L({I(1)});
        const Value listKey = L({I(7)});
        // Three kinds of key share one dictionary: a tuple, a list, and a tuple holding a list.
        setIndex(dict, T({I(1), S(u"a")}), S(u"tuple"));
        setIndex(dict, listKey, S(u"list"));
        setIndex(dict, T({inner}), S(u"holds a list"));
        // An equal tuple with 1.0 in place of 1 finds the tuple key.
        QCOMPARE(index(dict, T({F(1.0), S(u"a")})).asText(), QStringLiteral("tuple"));
        // A list key is found only by the same object; in still finds it by content.
        QCOMPARE(outcome([&] { return index(dict, L({I(7)})); }),
                 QStringLiteral("KeyError: [7] no existe en el diccionario."));
        // The original list object still finds its entry.
        QCOMPARE(index(dict, listKey).asText(), QStringLiteral("list"));
        QVERIFY(contains(L({I(7)}), dict));
        // The inner list changes: the tuple key is still found, by itself and by an equal tuple.
        inner.asList().items.push_back(I(2));
        // After the inner list changes, both the same tuple and a new tuple equal to its current
        // content find the entry.
        QCOMPARE(index(dict, T({inner})).asText(), QStringLiteral("holds a list"));
        QCOMPARE(index(dict, T({L({I(1), I(2)})})).asText(), QStringLiteral("holds a list"));

        // `valueHash` agrees for numerically equal int and float, and for 0 and −0.0. It also
        // treats a list and a tuple with equal items alike, even though they are not equal.
        QCOMPARE(valueHash(I(3)), valueHash(F(3.0)));
        QCOMPARE(valueHash(F(-0.0)), valueHash(I(0)));
        QCOMPARE(valueHash(L({I(1), S(u"x")})), valueHash(T({F(1.0), S(u"x")})));
        // −2^63 is the one bottom-of-range int with an exact float twin, and both get one key
        // hash.
        QCOMPARE(keyHash(I(minInt)), keyHash(F(-9223372036854775808.0)));
    }

    // Across every pair of values, equal values must hash alike under `valueHash`, equal keys must
    // hash alike under `keyHash`, and `keysEqual` must be symmetric.
    void hashAgreesWithEquality()
    {
        const Value shared = L({I(1)});
        // The list includes repeats and near twins to exercise both rules: two equal texts, and a
        // shared list used both alone and inside a tuple next to a tuple holding a fresh equal
        // list.
        const std::vector<Value> values{
            I(0), F(0.0), F(-0.0), I(1), F(1.0), B(true), B(false), I(minInt), F(-9223372036854775808.0),
            F(9223372036854775808.0), I(maxInt), F(0.5), F(notANumber), F(inf), S(u""), S(u"a"), S(u"a"),
            L(), T(), L({I(1)}), T({I(1)}), T({F(1.0)}), shared, T({shared}), T({L({I(1)})}), D(), D({{I(1), I(2)}}),
            D({{F(1.0), I(2)}}), T({T({I(1), S(u"x")})}), T({T({F(1.0), S(u"x")})}),
        };
        for (const Value &a : values)
            for (const Value &b : values) {
                if (valuesEqual(a, b))
                    QCOMPARE(valueHash(a), valueHash(b));
                if (keysEqual(a, b))
                    QCOMPARE(keyHash(a), keyHash(b));
                QCOMPARE(keysEqual(a, b), keysEqual(b, a));
            }
    }

    void itemsOfIterables()
    {
        // Text iterates by character, and a dictionary iterates its keys in insertion order (2,
        // then 1).
        QCOMPARE(reprValue(iterableItems(S(u"ab"), QStringLiteral("x"))), QStringLiteral("['a', 'b']"));
        QCOMPARE(reprValue(iterableItems(D({{I(2), I(0)}, {I(1), I(0)}}), QStringLiteral("x"))),
                 QStringLiteral("[2, 1]"));
        const Value list = L({I(1)});
        // A list is iterated as the same object, not as a copy.
        QVERIFY(iterableItems(list, QStringLiteral("x")).sameObject(list)); // walked live, not copied
        // The second argument is the message prefix; the type phrase of the value is appended to
        // it.
        QCOMPARE(outcome([] { return iterableItems(I(3), QStringLiteral("no se puede recorrer con for algo que es")); }),
                 QStringLiteral("TypeError: no se puede recorrer con for algo que es un número."));
        // `asItemsList` accepts a tuple but not text.
        QVERIFY(asItemsList(T({I(1)})) && !asItemsList(S(u"a")));
        // The second argument names the caller at the front of the error message.
        QCOMPARE(outcome([] { return F(asDouble(S(u"a"), QStringLiteral(".diffuse(...)"))); }),
                 QStringLiteral("TypeError: .diffuse(...) necesita un número, no texto."));
    }

    void walkerFailsWhenTheListChangesLength()
    {
        const Value list = L({I(1), I(2), I(3)});
        // The walker reads the list as it is at each step, so an element changed mid-walk is seen.
        ItemWalker walker(list);
        Value item;
        QVERIFY(walker.next(item));
        list.asList().items[1] = I(20); // a changed element is seen
        QVERIFY(walker.next(item));
        QCOMPARE(item.asInt(), 20);
        // Shrinking the list under an active walker makes its next step throw.
        list.asList().items.pop_back();
        QVERIFY_THROWS_EXCEPTION(EngineError, walker.next(item));

        ItemWalker tupleWalker(T({I(1)}));
        // A one-item tuple yields exactly one item, after which `next` returns false.
        QVERIFY(tupleWalker.next(item) && !tupleWalker.next(item));
    }

    // The inline shortcuts must give what the whole operations give, value or error, at every
    // edge: wrapping, -1 and 0 divisors, signed zeros, NaN, the infinities, indexes out of range.
    void fastPathsMatchTheGeneralOperations()
    {
        // Fifteen operands cover ints, both extremes, signed zeros, an infinity, NaN, a boolean
        // and text. Each of the 225 ordered pairs is tried with six comparisons, two additive
        // operations and four multiplicative ones.
        const Value operands[] = {I(0),    I(1),   I(-1),   I(2),  I(-7),       I(minInt), I(maxInt), F(0.0),
                                  F(-0.0), F(2.5), F(-7.0), F(inf), F(notANumber), B(true),  S(u"a")};
        constexpr CompareOp comparisons[] = {CompareOp::equal,   CompareOp::notEqual,  CompareOp::less,
                                             CompareOp::greater, CompareOp::lessEqual, CompareOp::greaterEqual};
        constexpr ArithmeticOp additive[] = {ArithmeticOp::add, ArithmeticOp::subtract};
        constexpr ArithmeticOp multiplicative[] = {ArithmeticOp::multiply, ArithmeticOp::divide,
                                                   ArithmeticOp::floorDivide, ArithmeticOp::modulo};
        QStringList mismatches;
        // Compares the rendered outcomes, value or error text, and collects every mismatch. This
        // way a single failure lists all differing cases.
        const auto check = [&](const QString &what, const Operation &fast, const Operation &general) {
            if (outcome(fast) != outcome(general))
                mismatches << what + QStringLiteral(": ") + outcome(fast) + QStringLiteral(" / ") + outcome(general);
        };
        for (const Value &a : operands) {
            for (const Value &b : operands) {
                const auto what = [&](QStringView op) {
                    return reprValue(a) + u' ' + op.toString() + u' ' + reprValue(b);
                };
                for (const CompareOp op : comparisons)
                    check(what(operatorText(op)), [&] { return B(compare(a, op, b)); },
                          [&] { return B(detail::compareGeneral(a, op, b)); });
                for (const ArithmeticOp op : additive)
                    check(what(operatorText(op)), [&] { return addSub(a, op, b); },
                          [&] { return detail::addSubGeneral(a, op, b); });
                for (const ArithmeticOp op : multiplicative)
                    check(what(operatorText(op)), [&] { return mulDivMod(a, op, b); },
                          [&] { return detail::mulDivModGeneral(a, op, b); });
            }
        }
        // The keys include −3 and −4, the first valid and the first invalid index for three items,
        // plus both 64-bit extremes. The targets cover list, tuple, text and a dictionary with
        // integer keys.
        const Value targets[] = {L({I(1), F(2.5), S(u"a")}), T({I(1), I(2)}), S(u"ab"), D({{I(1), S(u"x")}})};
        for (const Value &target : targets) {
            for (const std::int64_t key : {std::int64_t(-4), std::int64_t(-3), std::int64_t(-1), std::int64_t(0),
                                           std::int64_t(2), std::int64_t(3), minInt, maxInt})
                check(reprValue(target) + u'[' + QString::number(key) + u']', [&] { return index(target, I(key)); },
                      [&] { return detail::indexGeneral(target, I(key)); });
        }
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(u'\n')));
    }

    // Each operator text round-trips through its parser and is refused by the other parser. Near
    // misses such as "**", a trailing blank or "===" are refused by both.
    void operatorTexts()
    {
        for (const QStringView text : {u"==", u"!=", u"<", u">", u"<=", u">="}) {
            QCOMPARE(operatorText(compareOperator(text).value()), text);
            QVERIFY(!arithmeticOperator(text));
        }
        for (const QStringView text : {u"+", u"-", u"*", u"/", u"//", u"%"}) {
            QCOMPARE(operatorText(arithmeticOperator(text).value()), text);
            QVERIFY(!compareOperator(text));
        }
        for (const QStringView text : {u"", u"=", u"**", u"/ ", u"+=", u"<>", u"==="})
            QVERIFY(!compareOperator(text) && !arithmeticOperator(text));
    }

    void longTextsFailBeforeTheyAreBuilt()
    {
        // Joining two texts of 6,000,000 characters would give 12,000,000, which is over the limit
        // of 10,000,000. The error comes before the text is built.
        const Value half = Value::fromText(QString(6'000'000, u'a'));
        QCOMPARE(outcome([&] { return addSub(half, u"+", half); }),
                 QStringLiteral("MemoryError: el texto tendría 12000000 caracteres, más que el máximo de 10000000."));
    }

    // A list grows until the room its next growth takes passes its run's budget (here, the step
    // from 64 items to 128); the items it has stay whole.
    void listsGrowWithinTheBudget()
    {
        ValueList items;
        // The budget is set one byte below the room 64 values take. By the rule above, the growth
        // from 64 to 128 items is the first step to exceed it.
        QCOMPARE(outcome(withBudget(64 * sizeof(Value) - 1, [&] {
                     // This loop has no exit of its own; it ends only when `appendItem` fails, so
                     // the return is never reached.
                     for (int i = 0;; ++i)
                         appendItem(items, I(i));
                     return Value();
                 })),
                 QStringLiteral("out of memory"));
        // Exactly 64 items remain, the last being 63, so the failed growth lost nothing already
        // stored.
        QCOMPARE(items.size(), std::size_t(64));
        QCOMPARE(items.back().asInt(), 63);
    }
};

// Creates a `main` that starts a `QCoreApplication` and runs every slot, so no display is needed.
QTEST_GUILESS_MAIN(TestValueOps)
#include "test_value_ops.moc"
