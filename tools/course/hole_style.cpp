/*
 * Re-spells the Python text of a hole in a chosen HoleStyle. scan splits the hole into tokens and
 * drops every space and tab outside text literals. joined then rebuilds the text, asking gap for
 * the space between each pair of neighbours and requoted for each text literal, so the result's
 * spacing comes from the style alone. One Places object per join takes the turns when a style
 * mixes, and the operatorSpaced flag carries the decision made before a binary operator to the
 * space after it. renamed edits word tokens before the same join.
 */
#include "tools/course/hole_style.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <optional>

namespace zemarill::course {
namespace {

enum class Kind { text, word, op, open, close, comma, colon, dot, other };

struct Token {
    Kind kind;
    QString text;
};

// Longest first, so that "**=" is not read as "**" and "=".
constexpr std::array<const char16_t *, 14> multiCharOperators{u"**=", u"//=", u"**", u"//", u"==", u"!=", u"<=",
                                                              u">=",  u"+=",  u"-=", u"*=", u"/=", u"%=", u"->"};

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The word that a text literal may carry in front (f"…", r'…').
bool isTextPrefix(const QString &word)
{
    static const QSet<QString> prefixes{QStringLiteral("f"),  QStringLiteral("r"),  QStringLiteral("b"),
                                        QStringLiteral("u"),  QStringLiteral("fr"), QStringLiteral("rf"),
                                        QStringLiteral("br"), QStringLiteral("rb")};
    return prefixes.contains(word.toLower());
}

bool isKeyword(const QString &word)
{
    static const QSet<QString> keywords{QStringLiteral("and"),    QStringLiteral("or"),   QStringLiteral("not"),
                                        QStringLiteral("in"),     QStringLiteral("is"),   QStringLiteral("if"),
                                        QStringLiteral("else"),   QStringLiteral("for"),  QStringLiteral("lambda"),
                                        QStringLiteral("return"), QStringLiteral("yield")};
    return keywords.contains(word);
}

// The end of the text literal that opens at `start` (just past its closing quote, or the end of
// the hole when it is never closed).
qsizetype textEnd(const QString &hole, qsizetype start)
{
    // A backslash skips the character after it, so an escaped quote does not close the text. The
    // min clamps the jump past the end when a hole ends in a backslash. Example: for "a\"b" from
    // 0, i stops at 5 and the result is 6.
    const QChar quote = hole[start];
    qsizetype i = start + 1;
    while (i < hole.size() && hole[i] != quote)
        i += hole[i] == u'\\' ? 2 : 1;
    return std::min(i + 1, hole.size());
}

std::vector<Token> scan(const QString &hole)
{
    std::vector<Token> tokens;
    qsizetype i = 0;
    while (i < hole.size()) {
        const QChar c = hole[i];
        if (c == u' ' || c == u'\t') {
            ++i;
        } else if (c == u'"' || c == u'\'') {
            const qsizetype end = textEnd(hole, i);
            tokens.push_back({Kind::text, hole.mid(i, end - i)});
            i = end;
        } else if (isWordChar(c)) {
            qsizetype end = i;
            // A word that starts with a digit also takes dots, so "3.14" is one token while "a.b"
            // is a word, a dot and a word.
            const bool number = c.isDigit();
            while (end < hole.size() && (isWordChar(hole[end]) || (number && hole[end] == u'.')))
                ++end;
            QString word = hole.mid(i, end - i);
            // A prefix word touching a quote joins the literal: f"x" is one text token, so its f
            // is never renamed or spaced apart.
            if (end < hole.size() && (hole[end] == u'"' || hole[end] == u'\'') && isTextPrefix(word)) {
                const qsizetype textStop = textEnd(hole, end);
                tokens.push_back({Kind::text, hole.mid(i, textStop - i)});
                end = textStop;
            } else {
                tokens.push_back({Kind::word, std::move(word)});
            }
            i = end;
        } else if (c == u'.' && i + 1 < hole.size() && hole[i + 1].isDigit()) {
            qsizetype end = i + 1;
            while (end < hole.size() && isWordChar(hole[end]))
                ++end;
            tokens.push_back({Kind::word, hole.mid(i, end - i)});
            i = end;
        } else {
            // Multi-character operators are tried first, in the array's longest-first order; only
            // when none matches is the single character classified.
            const auto multi =
                std::find_if(multiCharOperators.begin(), multiCharOperators.end(),
                             [&](const char16_t *op) { return QStringView(hole).mid(i).startsWith(QStringView(op)); });
            if (multi != multiCharOperators.end()) {
                const QString op = QString::fromUtf16(*multi);
                tokens.push_back({Kind::op, op});
                i += op.size();
                continue;
            }
            Kind kind = Kind::other;
            if (QStringView(u"+-*/%<>=~&|^@!").contains(c))
                kind = Kind::op;
            else if (c == u'(' || c == u'[' || c == u'{')
                kind = Kind::open;
            else if (c == u')' || c == u']' || c == u'}')
                kind = Kind::close;
            else if (c == u',')
                kind = Kind::comma;
            else if (c == u':')
                kind = Kind::colon;
            else if (c == u'.')
                kind = Kind::dot;
            tokens.push_back({kind, QString(c)});
            ++i;
        }
    }
    return tokens;
}

// A text literal in the style's quote, unless its body holds that quote.
QString requoted(const QString &literal, QChar quote)
{
    // Skips any prefix up to the first quote. The literal is kept as it is when it has no quote,
    // already uses the style's quote, or does not end with its opening quote. Example: f'a' with
    // '"' gives f"a".
    qsizetype open = 0;
    while (open < literal.size() && literal[open] != u'"' && literal[open] != u'\'')
        ++open;
    if (open >= literal.size() || literal[open] == quote || literal.size() - open < 2
        || literal.back() != literal[open])
        return literal;
    const QString body = literal.mid(open + 1, literal.size() - open - 2);
    if (body.contains(quote))
        return literal;
    return literal.left(open) + quote + body + quote;
}

// Whether an operator after `previous` stands for a sign or an unpacking rather than a binary operation.
bool isPrefixOperator(const Token &op, const std::optional<Token> &previous)
{
    // Only -, +, ~, * and ** can be unary. In "f(-x)" and "return -1" the minus is a sign, in "a -
    // b" it is binary, and "*args" after a comma is an unpacking.
    if (op.text != u"-" && op.text != u"+" && op.text != u"~" && op.text != u"*" && op.text != u"**")
        return false;
    if (!previous)
        return true;
    switch (previous->kind) {
    case Kind::op:
    case Kind::open:
    case Kind::comma:
    case Kind::colon:
        return true;
    case Kind::word:
        return isKeyword(previous->text);
    default:
        return false;
    }
}

// Whether each place that may be spaced is: from the style, or by turns when it mixes.
class Places {
public:
    explicit Places(const HoleStyle &style) : m_style(style) {}

    // With mixing, every call takes the next turn: tightFirst gives tight, spaced, tight and so
    // on, and spacedFirst the reverse. Operators and commas share one count within a join.
    bool spaced(bool fromStyle)
    {
        if (m_style.mixing == HoleStyle::Mixing::none)
            return fromStyle;
        return (m_count++ % 2 == 0) == (m_style.mixing == HoleStyle::Mixing::spacedFirst);
    }

private:
    const HoleStyle &m_style;
    int m_count = 0;
};

// The space, if any, that the style puts between two neighbouring tokens. An operator's two sides
// are spaced alike: the decision taken before it holds after it.
QString gap(const Token &previous, bool previousIsPrefix, const Token &current, bool currentIsPrefix, QChar innermost,
            const HoleStyle &style, Places &places, bool &operatorSpaced)
{
    const QString space = QStringLiteral(" ");
    const auto spacedIf = [&](bool spaced) { return spaced ? space : QString(); };
    if (previousIsPrefix)
        return {};
    // Inside a hole, a lone "=" only ever names a keyword argument.
    const auto spacedAround = [&](const Token &op) {
        return op.text == u"=" ? style.spacedKeywordEquals : style.spacedOperators;
    };
    // A binary operator takes a fresh decision and stores it, so the token after it is spaced the
    // same way and "a+ b" never appears.
    if (current.kind == Kind::op && !currentIsPrefix) {
        operatorSpaced = places.spaced(spacedAround(current));
        return spacedIf(operatorSpaced);
    }
    // Also reached for a sign after a binary operator, so "a * -b" keeps the space before the
    // sign.
    if (previous.kind == Kind::op)
        return spacedIf(operatorSpaced);
    if (current.kind == Kind::comma || current.kind == Kind::close || current.kind == Kind::colon
        || current.kind == Kind::dot)
        return {};
    if (previous.kind == Kind::comma)
        return spacedIf(places.spaced(style.spacedCommas));
    // Inside square brackets a colon is a slice and stays tight, as in "a[1:2]"; elsewhere, as in
    // "{k: v}" or "lambda x: x", a space follows it.
    if (previous.kind == Kind::colon)
        return spacedIf(innermost != u'[');
    if (previous.kind == Kind::open || previous.kind == Kind::dot)
        return {};
    // A bracket hugs a call or an index, as in "f(x)" and "a[0]", but keeps a space after a
    // keyword, as in "not (a)".
    if (current.kind == Kind::open)
        return spacedIf(previous.kind == Kind::word && isKeyword(previous.text));
    // Any other neighbours, such as two words or a closer and a word, get one space: "x if y".
    return space;
}

QString joined(const std::vector<Token> &tokens, const HoleStyle &style)
{
    QString text;
    std::optional<Token> previous;
    bool previousIsPrefix = false;
    QString openBrackets;
    Places places(style);
    bool operatorSpaced = false;
    for (const Token &token : tokens) {
        // Whether the token is a prefix is judged against the previous token before gap runs; the
        // first token gets no gap.
        const bool prefix = token.kind == Kind::op && isPrefixOperator(token, previous);
        const QChar innermost = openBrackets.isEmpty() ? QChar() : openBrackets.back();
        if (previous)
            text += gap(*previous, previousIsPrefix, token, prefix, innermost, style, places, operatorSpaced);
        text += token.kind == Kind::text ? requoted(token.text, style.quote) : token.text;
        if (token.kind == Kind::open)
            openBrackets += token.text;
        else if (token.kind == Kind::close && !openBrackets.isEmpty())
            openBrackets.chop(1);
        previous = token;
        previousIsPrefix = prefix;
    }
    return text;
}

} // namespace

const std::vector<HoleStyle> &consistentStyles()
{
    // Two quotes times three spacings give six styles, the double quote first; none of them spaces
    // a keyword's "=".
    static const std::vector<HoleStyle> styles = [] {
        std::vector<HoleStyle> all;
        for (const QChar quote : {QChar(u'"'), QChar(u'\'')})
            for (const auto &[operators, commas] : {std::pair{true, true}, {false, true}, {false, false}})
                all.push_back({quote, operators, commas, false});
        return all;
    }();
    return styles;
}

const std::vector<HoleStyle> &holeSpellings()
{
    using Mixing = HoleStyle::Mixing;
    static const std::vector<HoleStyle> spellings{
        {u'"', false, false, false},  {u'"', true, true, true},   {u'\'', true, true, false},
        {u'\'', false, false, false}, {u'\'', true, true, true},  {u'"', true, true, false, Mixing::tightFirst},
        {u'"', true, true, false, Mixing::spacedFirst}};
    return spellings;
}

QString restyled(const QString &hole, const HoleStyle &style)
{
    // Example with the first consistent style: "f(a,b='x')" becomes "f(a, b="x")". The comma is
    // spaced, the "=" stays tight and 'x' is requoted.
    return joined(scan(hole), style);
}

QString renamed(const QString &hole, const QString &from, const QString &to, const HoleStyle &style)
{
    // A word equal to from is swapped unless a dot comes before it, so attributes keep their
    // names. Texts are single tokens and stay as they are. Example: "n*n.n" from n to m gives "m *
    // m.n" in a style that spaces operators.
    std::vector<Token> tokens = scan(hole);
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == Kind::word && tokens[i].text == from && (i == 0 || tokens[i - 1].kind != Kind::dot))
            tokens[i].text = to;
    return joined(tokens, style);
}

} // namespace zemarill::course
