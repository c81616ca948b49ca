/*
 * Runs the methods of texts, lists and dictionaries through callMethod. Table rows pair a deferred
 * call built by method() with the expected outcome: "=> " followed by the result's repr, or the
 * error message. Separate tests check that a method working on an unshared receiver never alters a
 * QString that shares its characters. They also check that upper and lower agree with QString's
 * own case mapping, and that results longer than the 10000000-character limit raise MemoryError.
 */
#include "engine/values/text_methods.h"
#include "engine/values/value_methods.h"

#include "support/value_builders.h"

#include <QtTest>

using namespace zemarill;
using namespace zemarill::testing;

Q_DECLARE_METATYPE(zemarill::ValueList)

namespace {

// The lambda captures the receiver, the Latin-1 name and a ValueList of the arguments by value, so
// the call runs only when the row's operation is invoked. A copied Value shares its container, so
// the method still acts on the caller's list.
Operation method(Value receiver, const char *name, std::initializer_list<Value> args)
{
    const ValueList values(args);
    const QString methodName = QString::fromLatin1(name);
    return [=] { return callMethod(receiver, methodName, values); };
}

} // namespace

class TestValueMethods : public QObject {
    Q_OBJECT

private slots:
    void textMethods_data()
    {
        operationColumns();
        addRow("upper", method(S(u"Hola Mundo ñ"), "upper", {}), "=> 'HOLA MUNDO Ñ'");
        // The extra argument is accepted and ignored, so lower still returns a result.
        addRow("lower", method(S(u"ÁB"), "lower", {I(1)}), "=> 'áb'");
        addRow("strip", method(S(u" \t a b \n"), "strip", {}), "=> 'a b'");
        addRow("split on blanks", method(S(u"  a  b "), "split", {}), "=> ['a', 'b']");
        // With no separator, an empty text gives an empty list, while an explicit separator keeps
        // empty pieces (see row 245 and "split keeps the ends").
        addRow("split of empty", method(S(u""), "split", {}), "=> []");
        addRow("split keeps empty pieces", method(S(u"a,,b"), "split", {S(u",")}), "=> ['a', '', 'b']");
        addRow("split on empty", method(S(u"a"), "split", {S(u"")}),
               "TypeError: .split(...) necesita un texto no vacío como separador.");
        // An empty separator and a non-text separator get the same message.
        addRow("split on number", method(S(u"a"), "split", {I(1)}),
               "TypeError: .split(...) necesita un texto no vacío como separador.");
        addRow("join", method(S(u"-"), "join", {L({S(u"a"), S(u"b")})}), "=> 'a-b'");
        addRow("join tuple", method(S(u", "), "join", {T({S(u"x")})}), "=> 'x'");
        addRow("join numbers", method(S(u"-"), "join", {L({I(1), I(2)})}),
               "TypeError: .join(...) solo funciona si todos los elementos son texto.");
        addRow("join text", method(S(u"-"), "join", {S(u"ab")}), "TypeError: .join(...) necesita una lista o tupla, no texto.");
        addRow("join nothing", method(S(u"-"), "join", {}), "TypeError: .join(...) necesita una lista o tupla de textos.");
        // Matches are taken left to right without overlap: the "aa" at 0 becomes "b" and the last
        // "a" stays, giving "ba".
        addRow("replace without overlap", method(S(u"aaa"), "replace", {S(u"aa"), S(u"b")}), "=> 'ba'");
        addRow("replace one argument", method(S(u"a"), "replace", {S(u"a")}),
               "TypeError: .replace(viejo, nuevo) necesita exactamente 2 argumentos.");
        addRow("replace number", method(S(u"a"), "replace", {S(u"a"), I(1)}),
               "TypeError: .replace(viejo, nuevo) necesita texto en ambos argumentos.");
        addRow("replace empty", method(S(u"a"), "replace", {S(u""), S(u"b")}),
               "TypeError: .replace(...) no acepta un texto vacío como lo que se busca.");
        // For an unknown name, the message lists the six text methods that exist.
        addRow("find", method(S(u"abc"), "find", {S(u"b")}),
               "AttributeError: el texto no tiene .find() (¿quisiste decir upper, lower, strip, split, join o "
               "replace?).");
    }
    void textMethods() { checkOperation(); }

    // A receiver held by nobody else may be changed in place, even when its characters are shared
    // with another text, which must not see it.
    void soleReceiversLeaveOtherTextsAlone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("method");
        QTest::addColumn<ValueList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("upper") << u"Hola Mundo"_qs << u"upper"_qs << ValueList{} << u"HOLA MUNDO"_qs;
        QTest::newRow("upper, unchanged") << u"HOLA 1"_qs << u"upper"_qs << ValueList{} << u"HOLA 1"_qs;
        QTest::newRow("lower beyond ASCII") << u"ÁRBOL Ñ"_qs << u"lower"_qs << ValueList{} << u"árbol ñ"_qs;
        // "straße" has 6 units but its uppercase "STRASSE" has 7, so the result cannot keep the
        // receiver's length.
        QTest::newRow("upper grows a text") << u"straße"_qs << u"upper"_qs << ValueList{} << u"STRASSE"_qs;
        QTest::newRow("strip") << u" \t a b \n"_qs << u"strip"_qs << ValueList{} << u"a b"_qs;
        QTest::newRow("strip to nothing") << u"   "_qs << u"strip"_qs << ValueList{} << u""_qs;
        QTest::newRow("replace, same length") << u"banana"_qs << u"replace"_qs << ValueList{S(u"an"), S(u"on")}
                                              << u"bonona"_qs;
        // found on the untouched text: what a replacement writes is not searched again
        QTest::newRow("replace, no new occurrence") << u"aab"_qs << u"replace"_qs << ValueList{S(u"ab"), S(u"aa")}
                                                    << u"aaa"_qs;
        QTest::newRow("replace, longer") << u"a-b-c"_qs << u"replace"_qs << ValueList{S(u"-"), S(u" - ")}
                                         << u"a - b - c"_qs;
        // Both "--" are removed from "a--b--", leaving "ab".
        QTest::newRow("replace, shorter") << u"a--b--"_qs << u"replace"_qs << ValueList{S(u"--"), S(u"")} << u"ab"_qs;
        QTest::newRow("replace, not found") << u"abc"_qs << u"replace"_qs << ValueList{S(u"x"), S(u"y")} << u"abc"_qs;
        QTest::newRow("join of one") << u"-"_qs << u"join"_qs << ValueList{L({S(u"solo")})} << u"solo"_qs;
        QTest::newRow("join of none") << u"-"_qs << u"join"_qs << ValueList{L()} << u""_qs;
        // A null QString as separator joins with nothing between the items.
        QTest::newRow("join by a text without characters") << QString() << u"join"_qs
                                                           << ValueList{L({S(u"a"), S(u"b")})} << u"ab"_qs;
        QTest::newRow("split keeps the ends") << u",a,"_qs << u"split"_qs << ValueList{S(u",")} << u"['', 'a', '']"_qs;
    }
    void soleReceiversLeaveOtherTextsAlone()
    {
        QFETCH(QString, text);
        QFETCH(QString, method);
        QFETCH(ValueList, args);
        QFETCH(QString, expected);
        // Building from constData and size copies the characters into a new buffer, so pristine
        // does not share with text, while the Value made from text below does.
        const QString pristine(text.constData(), text.size()); // characters of its own
        const Value result = callMethod(Value::fromText(text), method, args);
        QCOMPARE(result.isText() ? result.asText() : reprValue(result), expected);
        QCOMPARE(text, pristine);
    }

    void soleSlicesLeaveOtherTextsAlone()
    {
        const QString text = u"  hola mundo  "_qs;
        const QString pristine(text.constData(), text.size());
        // Each slice is taken from a fresh Value that shares text's buffer. Units 2 to 12 of the
        // 14-unit "  hola mundo  " are "hola mundo", and 5 to 5 is empty.
        QCOMPARE(textSlice(Value::fromText(text), 2, 12).asText(), u"hola mundo"_qs);
        QCOMPARE(textSlice(Value::fromText(text), 2, 3).asText(), u"h"_qs);
        QCOMPARE(textSlice(Value::fromText(text), 5, 5).asText(), QString());
        QCOMPARE(text, pristine);
    }

    // Every ASCII unit, the neighbours of the letters included, at every place of the words the
    // conversion reads at once and in the tail after them, alone or beside a unit beyond ASCII.
    void caseChangesAgreeWithTheFullMapping()
    {
        QString ascii;
        // Every unit from 1 to 127, so letters and the punctuation beside 'A'–'Z' and 'a'–'z' are
        // all covered.
        for (char16_t unit = 1; unit < 0x80; ++unit)
            ascii += QChar(unit);
        QStringList texts;
        for (qsizetype offset = 0; offset < 5; ++offset) {
            texts << ascii.sliced(offset) << ascii.first(ascii.size() - offset);
            // The é lands at offset * 3 of the shifted text, for example index 6 when offset is 2.
            // The ß, whose uppercase is "SS", makes the result longer.
            texts << ascii.sliced(offset).insert(offset * 3, u'é') << ascii.sliced(offset) + u"ß"_qs;
        }
        for (const QString &text : texts) {
            for (const bool upper : {true, false}) {
                const QString expected = upper ? text.toUpper() : text.toLower();
                const QString name = upper ? u"upper"_qs : u"lower"_qs;
                const Value shared = Value::fromText(text);
                QCOMPARE(callMethod(shared, name, {}).asText(), expected);
                // shared is still held by its variable during the call, so its characters must
                // come back unchanged.
                QCOMPARE(shared.asText(), text);
                // A private copy of the characters makes the receiver unshared, which exercises
                // the in-place path with the same expected result.
                QCOMPARE(callMethod(Value::fromText(QString(text.constData(), text.size())), name, {}).asText(),
                         expected);
            }
        }
    }

    void replaceThatWouldGrowTooLong()
    {
        // Each of the 2,000,000 'a' becomes six, giving 12,000,000 characters, above the
        // 10,000,000 limit.
        const Value text = Value::fromText(QString(2'000'000, u'a'));
        QCOMPARE(outcome(method(text, "replace", {S(u"a"), S(u"aaaaaa")})),
                 QStringLiteral("MemoryError: el texto tendría 12000000 caracteres, más que el máximo de 10000000."));
    }

    // The separators stand between the items: n items carry n - 1 of them.
    void joinUpToTheTextLimit()
    {
        // With maxTextLength at 10000000, half is 5000000, so 5000000 + 4999999 plus one "-" is
        // exactly the limit, and the two-character "--" separator goes one over.
        const qsizetype half = maxTextLength / 2;
        const Value items = L({Value::fromText(QString(half, u'a')), Value::fromText(QString(half - 1, u'b'))});
        // Arguments(&items, 1) passes items as the single argument without building a ValueList.
        const Value joined = callMethod(S(u"-"), u"join"_qs, Arguments(&items, 1));
        QCOMPARE(joined.asText().size(), maxTextLength);
        QCOMPARE(outcome(method(S(u"--"), "join", {items})),
                 QStringLiteral("MemoryError: el texto tendría 10000001 caracteres, más que el máximo de 10000000."));
    }

    void listMethods_data()
    {
        operationColumns();
        // A negative index counts from the end, so -3 in a three-item list takes the first item.
        addRow("pop(-3)", method(L({I(1), I(2), I(3)}), "pop", {I(-3)}), "=> 1");
        // An empty list is reported before the index is checked, whatever index is given.
        addRow("pop of empty first", method(L(), "pop", {I(5)}), "IndexError: no se puede hacer .pop() de una lista vacía.");
        // A float index is refused even when its value is whole.
        addRow("pop(1.0)", method(L({I(1)}), "pop", {F(1.0)}), "TypeError: .pop(...) necesita un número como índice.");
        addRow("pop(1)", method(L({I(1)}), "pop", {I(1)}),
               "IndexError: el índice 1 está fuera de rango (la lista tiene 1 elementos).");
        // 1 and 1.0 count as equal to 1, but True does not, so the count is 2.
        addRow("count", method(L({I(1), F(1.0), B(true)}), "count", {I(1)}), "=> 2");
        addRow("count of none", method(L(), "count", {}), "TypeError: .count(...) necesita exactamente un valor.");
        // index finds the int 4 when searching for the float 4.0.
        addRow("index", method(L({I(3), I(4)}), "index", {F(4.0)}), "=> 1");
        addRow("index not found", method(L({I(3), I(4)}), "index", {I(5)}), "ValueError: 5 no está en la lista.");
        addRow("index of text", method(L(), "index", {S(u"a")}), "ValueError: 'a' no está en la lista.");
        addRow("index of two", method(L(), "index", {I(1), I(2)}), "TypeError: .index(...) necesita exactamente un valor.");
        addRow("append refused", method(L(), "append", {I(1)}),
               "TypeError: .append() no se puede usar dentro de una expresión (como \"x = lista.append()\") — en "
               "Python real modifica la lista pero no devuelve ningún valor útil, así que perderías tu variable. Usa "
               "el bloque .append() solo en su propia línea, sin asignarlo a nada.");
        addRow("other", method(L(), "clear", {}),
               "AttributeError: la lista no tiene .clear() (¿quisiste decir pop, count o index?).");
        // Tuples have no methods, so this message offers no suggestions.
        addRow("tuple receiver", method(T({I(1), I(2)}), "count", {I(1)}), "AttributeError: una tupla no tiene .count().");
        addRow("number receiver", method(I(1), "upper", {}), "AttributeError: un número no tiene .upper().");
    }
    void listMethods() { checkOperation(); }

    void popShrinksTheListOnlyWhenItReturns()
    {
        const Value list = L({I(1), I(2), I(3)});
        QCOMPARE(callMethod(list, QStringLiteral("pop"), {}).asInt(), 3);
        QCOMPARE(reprValue(list), QStringLiteral("[1, 2]"));
        // A failed pop leaves the list as it was, as the second repr check shows.
        QVERIFY(outcome(method(list, "pop", {I(7)})).startsWith(u"IndexError"));
        QCOMPARE(reprValue(list), QStringLiteral("[1, 2]"));
    }

    void dictMethods_data()
    {
        operationColumns();
        const Value dict = D({{S(u"a"), I(1)}, {I(2), L()}});
        addRow("keys", method(dict, "keys", {}), "=> ['a', 2]");
        addRow("values", method(dict, "values", {}), "=> [1, []]");
        addRow("items are lists", method(D({{S(u"a"), I(1)}}), "items", {}), "=> [['a', 1]]");
        // The float key 2.0 finds the stored int key 2.
        addRow("get present", method(dict, "get", {F(2.0), I(0)}), "=> []");
        addRow("get default", method(dict, "get", {S(u"b"), I(0)}), "=> 0");
        // get requires both a key and a default, with no one-argument form.
        addRow("get without default", method(dict, "get", {S(u"b")}),
               "TypeError: .get(clave, valor_por_defecto) necesita la clave y un valor por defecto.");
        addRow("other", method(dict, "pop", {}),
               "AttributeError: el diccionario no tiene .pop() (¿quisiste decir keys, values, items o get?).");
    }
    void dictMethods() { checkOperation(); }
};

QTEST_GUILESS_MAIN(TestValueMethods)
#include "test_value_methods.moc"
