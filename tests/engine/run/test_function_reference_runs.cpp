/*
 * Checks that the function reference's examples run in MiniPython. Each example whose signature is
 * a standalone value is made runnable and printed after a prelude that binds its placeholder
 * names; it must end with no error and some output. A second table compares stated results with
 * the exact printed text. Program lines are written as a block template followed by the values for
 * its numbered slots. `run` executes such lines and collects both the printed text and the run's
 * error message.
 */
#include "engine/program/function_reference.h"
#include "engine/run/mini_python.h"
#include "engine/run/run_failure.h"
#include "support/program_from_lines.h"

#include <QHash>
#include <QSignalSpy>
#include <QTest>

using namespace zemarill;
using zemarill::testing::program;

namespace {

// Names the examples use, bound to small values so that each example has something to work on.
const QStringList prelude = {
    "{0} = {1} | texto | 'hola mundo'",
    "{0} = {1} | lista | [3, 1, 2]",
    "{0} = {1} | lista1 | [1, 2]",
    "{0} = {1} | lista2 | [3, 4]",
    "{0} = {1} | numero | 3.9",
    "{0} = {1} | viejo | 'o'",
    "{0} = {1} | nuevo | '0'",
    "{0} = {1} | dic | {'clave': 1}",
    "{0} = {1} | valor | 1",
    "{0} = {1} | base | 2",
    "{0} = {1} | exponente | 3",
    "{0} = {1} | media | 0",
    "{0} = {1} | desvio | 1",
    "{0} = {1} | edad | 20",
    "{0} = {1} | x | 1",
    "{0} = {1} | y | 2",
    "{0} = {1} | t | (1, 2, 3)",
    "{0} = lambda {1}: {2} | grande | v | v > 1",
    "{0} = lambda {1}: {2} | funcion | v | v * 2",
    "{0} = lambda {1}: {2} | doble | v | v * 2",
};

// `output` is every piece of printed text in call order. `error` stays empty unless
// `describeRunError` gives a failure.
struct Outcome {
    QString output;
    QString error;
};

// Waits up to 20 seconds for `runEnded`. A program that never ends aborts the whole test
// executable through `qFatal` rather than failing one row.
Outcome run(const QStringList &lines)
{
    Outcome outcome;
    MiniPython::Options options;
    options.onOutput = [&outcome](const QString &text) { outcome.output += text; };
    MiniPython interpreter(options);
    QSignalSpy ended(&interpreter, &MiniPython::runEnded);
    interpreter.run(program(lines));
    if (!ended.wait(20000))
        qFatal("the program did not end");
    // An error that `describeRunError` turns into no failure leaves `error` empty, and that is
    // what the tests require.
    if (const std::optional<RunFailure> failure = describeRunError(interpreter.error()))
        outcome.error = failure->message;
    return outcome;
}

// The examples that are a value on their own: not an operator alone, a lambda (only an
// assignment takes one), an assignment, a header
// or a list or random statement, and not of the free-mode world, which needs its console.
bool isCoreExpression(const FunctionRefCategory &category, QStringView signature)
{
    // These are matched only at the start of the signature. A receiver-less `.append(valor)` is
    // dropped, while a hypothetical `lista.append(valor)` would not match any entry here.
    static const QStringList statementMethods = {".append(", ".sort(", ".reverse(", ".remove(", ".insert(",
                                                "random_seed("};
    if (category.title.endsWith(u"(Modo libre)") || category.title == u"Funciones propias")
        return false;
    // A signature of at most two characters, such as `**`, is an operator alone. An augmented
    // assignment such as `x += 1` contains `"= "`, and a header such as `for x in lista:` ends
    // with a colon.
    if (signature.size() <= 2 || signature.startsWith(u"lambda ") || signature.contains(u" = ") || signature.contains(u"= ") || signature.endsWith(u':')
        || signature.contains(u" / "))
        return false;
    return std::none_of(statementMethods.begin(), statementMethods.end(),
                        [&](const QString &method) { return signature.startsWith(method); });
}

// A method example written without its receiver gets the category's own; a placeholder that is
// not a name the interpreter takes (it has an accent) is spelt without it.
QString runnable(const FunctionRefCategory &category, QStringView signature)
{
    // The few examples whose placeholder needs a value of its own kind.
    static const QHash<QString, QString> ownValues = {
        {"\"-\".join(lista)", "\"-\".join(['a', 'b'])"},
        {"int(texto)", "int('42')"},
        {"float(texto)", "float('2.5')"},
    };
    // The lookup uses the signature as written and falls back to it unchanged. `int(texto)`
    // becomes `int('42')` because the prelude binds `texto` to `'hola mundo'`, which is no number.
    QString text = ownValues.value(signature.toString(), signature.toString());
    // `desvio` is the prelude's name. `grande` is the prelude lambda `v > 1`, so an example like
    // `filter(función, lista)` becomes `filter(grande, lista)`.
    text.replace(QStringLiteral("desvío"), QStringLiteral("desvio")).replace(QStringLiteral("función"), QStringLiteral("grande"));
    if (!text.startsWith(u'.'))
        return text;
    // Only the Texto category gets `texto` as its receiver; every other category gets `lista`. So
    // a signature like `.upper()` becomes `texto.upper()`, and `.pop()` becomes `lista.pop()`.
    return (category.title == u"Texto" ? QStringLiteral("texto") : QStringLiteral("lista")) + text;
}

} // namespace

class TestFunctionReferenceRuns : public QObject {
    Q_OBJECT
private slots:
    void everyCoreExpressionRuns_data()
    {
        QTest::addColumn<QString>("expression");
        for (const FunctionRefCategory &category : functionReference())
            for (const FunctionRefEntry &entry : category.entries)
                if (isCoreExpression(category, entry.signature))
                    QTest::newRow(qPrintable(entry.signature.toString())) << runnable(category, entry.signature);
    }
    void everyCoreExpressionRuns()
    {
        QFETCH(QString, expression);
        QStringList lines = prelude;
        lines << "print({0}) | " + expression;
        const Outcome outcome = run(lines);
        QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
        // `print` always writes something, so non-empty output shows the print statement was
        // actually reached.
        QVERIFY(!outcome.output.isEmpty());
    }

    // The worked values that the explanations state, as the interpreter computes them.
    void statedValues_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("output");
        QTest::newRow("int truncates") << "int(3.9)" << "3";
        QTest::newRow("floor division") << "7 // 2" << "3";
        QTest::newRow("remainder") << "7 % 2" << "1";
        QTest::newRow("true division") << "7 / 2" << "3.5";
        QTest::newRow("round") << "round(3.8)" << "4";
        QTest::newRow("power") << "2 ** 5" << "32";
        QTest::newRow("pow") << "pow(2, 3)" << "8";
        QTest::newRow("abs") << "abs(-5)" << "5";
        QTest::newRow("sqrt") << "sqrt(16)" << "4.0";
        QTest::newRow("sin") << "sin(0)" << "0.0";
        QTest::newRow("cos") << "cos(0)" << "1.0";
        QTest::newRow("float of text") << "float('2.5')" << "2.5";
        QTest::newRow("str") << "str(5) + '!'" << "5!";
        QTest::newRow("len") << "len([4, 7, 9])" << "3";
        QTest::newRow("min") << "min([4, 1, 7])" << "1";
        QTest::newRow("max") << "max([4, 1, 7])" << "7";
        QTest::newRow("sum") << "sum([1, 2, 3])" << "6";
        // Comparing with 4 makes the row hold whether `mean` gives 4 or 4.0.
        QTest::newRow("mean") << "mean([2, 4, 6]) == 4" << "True";
        QTest::newRow("count of trues") << "count([True, False, True])" << "2";
        // `grande` is `v > 1`; of 1, 3 and 5 only 3 and 5 pass, giving 2.
        QTest::newRow("count by function") << "count(grande, [1, 3, 5])" << "2";
        QTest::newRow("comprehension") << "[x * 2 for x in [1, 2, 3]]" << "[2, 4, 6]";
        QTest::newRow("range") << "list(range(0, 10, 2))" << "[0, 2, 4, 6, 8]";
        QTest::newRow("range from two") << "list(range(2, 6))" << "[2, 3, 4, 5]";
        QTest::newRow("count a value") << "[1, 2, 1].count(1)" << "2";
        QTest::newRow("index") << "[5, 8, 9].index(8)" << "1";
        QTest::newRow("list of a text") << "list('hola')" << "['h', 'o', 'l', 'a']";
        // `zip` pairs the three and two elements only twice, so the length is 2.
        QTest::newRow("zip stops at the shorter") << "len(list(zip([1, 2, 3], [4, 5])))" << "2";
        QTest::newRow("slice") << "'hola mundo'[0:4]" << "hola";
        QTest::newRow("join") << "'-'.join(['a', 'b'])" << "a-b";
        QTest::newRow("replace every") << "'ooo'.replace('o', 'a')" << "aaa";
        QTest::newRow("get with default") << "{'a': 1}.get('b', 7)" << "7";
        QTest::newRow("one-element tuple") << "len((5,))" << "1";
        QTest::newRow("parentheses alone") << "(5)" << "5";
        // `doble` is `v * 2`, so 1 and 2 map to 2 and 4. The result prints as a list.
        QTest::newRow("map") << "map(doble, [1, 2])" << "[2, 4]";
        QTest::newRow("filter") << "filter(grande, [1, 2, 3])" << "[2, 3]";
        QTest::newRow("all") << "all([True, False])" << "False";
        QTest::newRow("any") << "any([False, True])" << "True";
        QTest::newRow("conditional") << "'Adulto' if 12 >= 18 else 'Menor'" << "Menor";
    }
    void statedValues()
    {
        QFETCH(QString, expression);
        QFETCH(QString, output);
        // Only the two lambdas are defined here, so every other expression in the table uses
        // literals alone.
        const Outcome outcome = run({"{0} = lambda {1}: {2} | grande | v | v > 1",
                                     "{0} = lambda {1}: {2} | doble | v | v * 2", "print({0}) | " + expression});
        QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
        // Each `print` ends its text with a newline.
        QCOMPARE(outcome.output, output + "\n");
    }

    void unpacking()
    {
        // `x, y = miTupla` unpacks the tuple, and `print(x, y)` separates its values with one
        // space, giving `3 4`.
        const Outcome outcome = run({"{0} = {1} | miTupla | (3, 4)", "{0} = {1} | x, y | miTupla", "print({0}) | x, y"});
        QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
        QCOMPARE(outcome.output, QStringLiteral("3 4\n"));
    }
};

QTEST_GUILESS_MAIN(TestFunctionReferenceRuns)
#include "test_function_reference_runs.moc"
