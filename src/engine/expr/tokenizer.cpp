/*
 * Splits an expression's text into tokens in one left-to-right pass: spaces and tabs are skipped,
 * and the first character of each token picks a reader for a quoted string, a number, a name, a
 * two-character operator or a single-character token. Each token keeps its source text, except a
 * string, which keeps its value with escapes already replaced. Any character outside these classes
 * throws a syntax error naming it.
 */
#include "engine/expr/tokenizer.h"

#include "engine/base/messages.h"

#include <array>
#include <utility>

namespace zemarill {

namespace {

// Character classes are ASCII only: QChar::isLetter would let "ñ" into names.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Names start with an ASCII letter or underscore and continue with those or digits, so '2x' scans
// as the integer 2 then the name x.
bool isNameStart(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }

bool isNamePart(QChar c) { return isNameStart(c) || isDigit(c); }

class Scanner {
public:
    explicit Scanner(const QString &text) : m_text(text), m_size(text.size()) {}

    std::vector<Tok> run()
    {
        // Two-character operators are tried before single ones, so '<=' is one token and not '<'
        // then '='.
        while (m_pos < m_size) {
            const QChar c = m_text[m_pos];
            if (c == u' ' || c == u'\t')
                ++m_pos;
            else if (c == u'"' || c == u'\'')
                readText(c);
            else if (isDigit(c))
                readNumber();
            else if (isNameStart(c))
                readName();
            else if (!readTwoCharOperator())
                readOneChar(c);
        }
        return std::move(m_tokens);
    }

private:
    // Past the end it answers a null QChar, which matches no class or operator, so lookahead needs
    // no bounds check.
    QChar at(qsizetype i) const { return i < m_size ? m_text[i] : QChar(); }

    void push(TokKind kind, qsizetype from, qsizetype to)
    {
        m_tokens.push_back({kind, m_text.sliced(from, to - from)});
    }

    // Either quote opens a string that only the same unescaped quote closes; the other quote
    // character inside is ordinary text. A backslash and the next character go through escapeChar,
    // a backslash as the last character is kept, and reaching the end unclosed throws.
    void readText(QChar quote)
    {
        QString value;
        qsizetype i = m_pos + 1;
        while (i < m_size && m_text[i] != quote) {
            if (m_text[i] == u'\\' && i + 1 < m_size) {
                value += escapeChar(m_text[i + 1]);
                i += 2;
            } else {
                value += m_text[i];
                ++i;
            }
        }
        if (i >= m_size)
            throw syntaxError(QStringLiteral("falta cerrar comillas en \"") + m_text + QStringLiteral("\"."));
        m_tokens.push_back({TokKind::strLit, std::move(value)});
        m_pos = i + 1;
    }

    // A dot makes a float only when a digit follows it: '3.5' is one float, '3.' is the integer 3
    // and a dot, and '1e5' is the integer 1 and the name e5, since there is no exponent form.
    void readNumber()
    {
        const qsizetype start = m_pos;
        skipDigits();
        if (at(m_pos) == u'.' && isDigit(at(m_pos + 1))) {
            ++m_pos;
            skipDigits();
            push(TokKind::floatLit, start, m_pos);
        } else {
            push(TokKind::intLit, start, m_pos);
        }
    }

    void skipDigits()
    {
        while (m_pos < m_size && isDigit(m_text[m_pos]))
            ++m_pos;
    }

    void readName()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_size && isNamePart(m_text[m_pos]))
            ++m_pos;
        push(TokKind::ident, start, m_pos);
    }

    // Only these six pairs form one token; '!' alone is not an operator and fails in oneCharKind.
    bool readTwoCharOperator()
    {
        static constexpr std::array<std::pair<char16_t, char16_t>, 6> operators{
            {{u'=', u'='}, {u'!', u'='}, {u'<', u'='}, {u'>', u'='}, {u'/', u'/'}, {u'*', u'*'}}};
        const QChar first = m_text[m_pos];
        const QChar second = at(m_pos + 1);
        for (const auto &[a, b] : operators) {
            if (first == a && second == b) {
                push(TokKind::op, m_pos, m_pos + 2);
                m_pos += 2;
                return true;
            }
        }
        return false;
    }

    void readOneChar(QChar c)
    {
        const TokKind kind = oneCharKind(c);
        push(kind, m_pos, m_pos + 1);
        ++m_pos;
    }

    TokKind oneCharKind(QChar c) const
    {
        switch (c.unicode()) {
        case u'(': return TokKind::lparen;
        case u')': return TokKind::rparen;
        case u'[': return TokKind::lbracket;
        case u']': return TokKind::rbracket;
        case u'{': return TokKind::lbrace;
        case u'}': return TokKind::rbrace;
        case u',': return TokKind::comma;
        case u'.': return TokKind::dot;
        case u':': return TokKind::colon;
        case u'+': case u'-': case u'<': case u'>': case u'*': case u'/': case u'%': case u'=':
            return TokKind::op;
        default:
            throw syntaxError(QStringLiteral("no entiendo el símbolo \"") + unknownCharacter()
                              + QStringLiteral("\" en \"") + m_text + QStringLiteral("\"."));
        }
    }

    // The character at the current position; a surrogate pair is quoted whole so that the
    // message never holds half an emoji.
    QString unknownCharacter() const
    {
        const bool pair = m_text[m_pos].isHighSurrogate() && at(m_pos + 1).isLowSurrogate();
        return m_text.sliced(m_pos, pair ? 2 : 1);
    }

    const QString &m_text;
    const qsizetype m_size;
    qsizetype m_pos = 0;
    std::vector<Tok> m_tokens;
};

} // namespace

std::vector<Tok> tokenize(const QString &text) { return Scanner(text).run(); }

// An unknown escape such as backslash and d keeps both characters.
QString escapeChar(QChar c)
{
    switch (c.unicode()) {
    case u'n': return QStringLiteral("\n");
    case u't': return QStringLiteral("\t");
    case u'r': return QStringLiteral("\r");
    case u'b': return QStringLiteral("\b");
    case u'\\': return QStringLiteral("\\");
    case u'\'': return QStringLiteral("'");
    case u'"': return QStringLiteral("\"");
    default: return QString(u'\\') + c;
    }
}

} // namespace zemarill
