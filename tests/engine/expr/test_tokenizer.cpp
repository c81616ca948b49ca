/*
 * Data-driven Qt tests for tokenize. tokens_data and errors_data build rows of input text and
 * expected results, and the matching tokens and errors slots run tokenize on each row. A
 * successful run is checked by flattening each Tok into a "kind text" string through describe. A
 * failing run must throw PyRuntimeError, and its message must equal the one built by syntax,
 * unknownSymbol or unclosedQuote, which quote the offending symbol and the whole input.
 */
#include "engine/base/py_runtime_error.h"
#include "engine/expr/tokenizer.h"

#include <QTest>

using namespace zemarill;

namespace {

// One token as "kind text", so that a failing row prints what it got.
QString describe(const Tok &tok)
{
    // The array is indexed by the integer value of tok.kind, so its fourteen names must follow the
    // kind enumeration's order, and a new kind needs a new name here.
    static const char *const names[] = {"int",    "float",    "str",      "ident",  "op",
                                        "lparen", "rparen",   "lbracket", "rbracket",
                                        "lbrace", "rbrace",   "comma",    "dot",    "colon"};
    // For example, an identifier x prints as "ident x", and the literal 'a' prints as "str a"
    // because a str token's text holds its content without quotes.
    return QString::fromLatin1(names[static_cast<int>(tok.kind)]) + u' ' + tok.text;
}

QStringList describeAll(const std::vector<Tok> &tokens)
{
    QStringList out;
    for (const Tok &tok : tokens)
        out << describe(tok);
    return out;
}

// Every expected error starts with this prefix, and the whole message must match what tokenize
// throws character for character.
QString syntax(const QString &detail) { return QStringLiteral("Error de sintaxis: ") + detail; }

// hole is the entire input, not just the failing part; for example, the lone "!" in "a ! b" quotes
// "a ! b".
QString unknownSymbol(const QString &symbol, const QString &hole)
{
    return syntax(QStringLiteral("no entiendo el símbolo \"%1\" en \"%2\".").arg(symbol, hole));
}

QString unclosedQuote(const QString &hole)
{
    return syntax(QStringLiteral("falta cerrar comillas en \"%1\".").arg(hole));
}

} // namespace

class TestTokenizer : public QObject {
    Q_OBJECT
private slots:
    void tokens_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");

        // Empty input and whitespace-only input both give no tokens rather than an error.
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("blanks and tabs only") << QStringLiteral("  \t ") << QStringList();
        QTest::newRow("blanks and tabs separate")
            << QStringLiteral("x  \t+ 1") << QStringList{"ident x", "op +", "int 1"};
        QTest::newRow("no separator needed")
            << QStringLiteral("f(x,'a')[0]")
            << QStringList{"ident f", "lparen (", "ident x", "comma ,", "str a", "rparen )",
                           "lbracket [", "int 0", "rbracket ]"};
        QTest::newRow("every punctuation kind")
            << QStringLiteral("{}:.")
            << QStringList{"lbrace {", "rbrace }", "colon :", "dot ."};

        // Numbers: the point belongs to a number only between digits.
        QTest::newRow("float") << QStringLiteral("3.5") << QStringList{"float 3.5"};
        // A point joins a number only when a digit follows it, so "3." ends as an int plus a dot,
        // which lets "3.x" reach a method.
        QTest::newRow("trailing point") << QStringLiteral("3.") << QStringList{"int 3", "dot ."};
        QTest::newRow("leading point") << QStringLiteral(".5") << QStringList{"dot .", "int 5"};
        QTest::newRow("method on int") << QStringLiteral("3.x")
                                       << QStringList{"int 3", "dot .", "ident x"};
        // A number takes at most one fractional part, so the second point starts a dot token.
        QTest::newRow("two points") << QStringLiteral("1.2.3")
                                    << QStringList{"float 1.2", "dot .", "int 3"};
        QTest::newRow("no exponent") << QStringLiteral("1e5") << QStringList{"int 1", "ident e5"};
        QTest::newRow("no hexadecimal") << QStringLiteral("0x10") << QStringList{"int 0", "ident x10"};
        QTest::newRow("leading zeros kept") << QStringLiteral("007 0.50")
                                            << QStringList{"int 007", "float 0.50"};
        QTest::newRow("no negative literal") << QStringLiteral("-5") << QStringList{"op -", "int 5"};

        // Names: ASCII only; keywords are names.
        QTest::newRow("names") << QStringLiteral("_a1 not in True")
                               << QStringList{"ident _a1", "ident not", "ident in", "ident True"};

        // Operators: two-character forms first, longest match from the left.
        QTest::newRow("two-character operators")
            << QStringLiteral("==!=<=>=//**")
            << QStringList{"op ==", "op !=", "op <=", "op >=", "op //", "op **"};
        QTest::newRow("one-character operators")
            << QStringLiteral("+-<>*/%=")
            << QStringList{"op +", "op -", "op <", "op >", "op *", "op /", "op %", "op ="};
        // Longest match from the left: "===" takes "==" first, leaving a lone "=".
        QTest::newRow("three equals") << QStringLiteral("===") << QStringList{"op ==", "op ="};
        QTest::newRow("less greater") << QStringLiteral("<>") << QStringList{"op <", "op >"};
        // The same rule splits "***" into "**" then "*".
        QTest::newRow("three stars") << QStringLiteral("2***3")
                                     << QStringList{"int 2", "op **", "op *", "int 3"};
        QTest::newRow("not equal") << QStringLiteral("a != b") << QStringList{"ident a", "op !=", "ident b"};

        // Text literals.
        QTest::newRow("escaped quote") << QStringLiteral("'it\\'s'") << QStringList{"str it's"};
        QTest::newRow("double quotes inside single")
            << QStringLiteral("'di \"hola\"'") << QStringList{"str di \"hola\""};
        QTest::newRow("single quote inside double") << QStringLiteral("\"it's\"") << QStringList{"str it's"};
        QTest::newRow("every escape")
            << QStringLiteral("'\\n\\t\\r\\b\\\\\\'\\\"'") << QStringList{"str \n\t\r\b\\'\""};
        QTest::newRow("unknown escape keeps its backslash")
            << QStringLiteral("'a\\qb'") << QStringList{"str a\\qb"};
        // The escaped backslash uses up both backslashes, so the next quote closes the literal
        // instead of being escaped.
        QTest::newRow("escaped backslash before the quote")
            << QStringLiteral("'a\\\\' + 'b'") << QStringList{"str a\\", "op +", "str b"};
        // Empty literals give str tokens with empty text, so describe prints "str " with a
        // trailing space.
        QTest::newRow("empty literals") << QStringLiteral("''\"\"") << QStringList{"str ", "str "};
        QTest::newRow("anything goes inside quotes")
            << QStringLiteral("'# ; & | ñ á 😀 \n'") << QStringList{"str # ; & | ñ á 😀 \n"};
    }

    void tokens()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        // Comparing whole QStringLists makes a mismatch print both lists token by token.
        QCOMPARE(describeAll(tokenize(text)), expected);
    }

    void errors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");

        // A lone "!" is unknown even though "!=" is an operator.
        QTest::newRow("exclamation alone") << QStringLiteral("a ! b") << unknownSymbol("!", "a ! b");
        QTest::newRow("hash") << QStringLiteral("x # y") << unknownSymbol("#", "x # y");
        QTest::newRow("semicolon") << QStringLiteral("x; y") << unknownSymbol(";", "x; y");
        QTest::newRow("ampersand") << QStringLiteral("a & b") << unknownSymbol("&", "a & b");
        QTest::newRow("bar") << QStringLiteral("a | b") << unknownSymbol("|", "a | b");
        QTest::newRow("accented letter") << QStringLiteral("año") << unknownSymbol("ñ", "año");
        QTest::newRow("line break") << QStringLiteral("a\nb") << unknownSymbol("\n", "a\nb");
        // The emoji is two UTF-16 units yet appears whole in the message, so the reported symbol
        // covers the full surrogate pair.
        QTest::newRow("emoji quoted whole") << QStringLiteral("x + 😀") << unknownSymbol("😀", "x + 😀");
        // A high surrogate with no low partner is reported on its own as a one-unit symbol.
        QTest::newRow("lone high surrogate")
            << QStringLiteral("x") + QChar(0xD83D)
            << unknownSymbol(QString(QChar(0xD83D)), QStringLiteral("x") + QChar(0xD83D));

        QTest::newRow("unclosed") << QStringLiteral("'abc") << unclosedQuote("'abc");
        // A literal closes only with the same kind of quote that opened it.
        QTest::newRow("closed by the other quote") << QStringLiteral("\"abc'") << unclosedQuote("\"abc'");
        // The backslash escapes the closing quote, so the literal runs to the end and swallows the
        // ")" as well.
        QTest::newRow("escaped closing quote") << QStringLiteral("len('a\\')") << unclosedQuote("len('a\\')");
        QTest::newRow("backslash last") << QStringLiteral("'abc\\") << unclosedQuote("'abc\\");
        QTest::newRow("second literal unclosed") << QStringLiteral("'a' + \"b")
                                                 << unclosedQuote("'a' + \"b");
    }

    void errors()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        // If tokenize returns normally, the row fails and lists the tokens it produced, and an
        // exception of any other type escapes the slot.
        try {
            const auto tokens = tokenize(text);
            QFAIL(qPrintable(QStringLiteral("no error; tokens: ") + describeAll(tokens).join(u" | ")));
        } catch (const PyRuntimeError &error) {
            QCOMPARE(error.message(), message);
        }
    }
};

// Runs the slots without a GUI application object, and the moc include supplies the meta-object
// code that Q_OBJECT needs for a class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestTokenizer)
#include "test_tokenizer.moc"
