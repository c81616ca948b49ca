/*
 * Decides whether a learner's text in a template hole spells an expected answer. The answer is
 * split into tokens roughly as the interpreter reads them. Each gap between tokens is classified
 * as fixed, optional after a comma, or paired around a binary operator. The text is then walked
 * token by token, allowing those gap variations and either quote for plain text literals. A hole's
 * place decides the mode: inside a text or comment, the answer is compared character for
 * character, and at the template's end, trailing blanks are free.
 */
#include "models/answer_spelling.h"

#include <QVarLengthArray>

#include <algorithm>
#include <iterator>
#include <limits>

namespace zemarill::AnswerSpelling {
namespace {

enum class Kind : quint8 { text, number, name, op, open, close, comma, dot, colon };

struct Token {
    Kind kind;
    qsizetype start;
    qsizetype end;
};

// What may lie between two tokens of a spelling.
enum class Gap : quint8 {
    exact,        // the answer's own characters
    optional,     // no space or one, after a comma
    pairedFirst,  // before a binary operator: no space or one…
    pairedSecond, // …and after it, the same as before
};

// Room for the tokens of any answer the course holds without touching the heap.
using Tokens = QVarLengthArray<Token, 48>;
using Gaps = QVarLengthArray<Gap, 48>;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isNameStart(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool startsWithAt(QStringView text, qsizetype at, QStringView what)
{
    return text.size() - at >= what.size() && text.sliced(at, what.size()) == what;
}

// The answer's tokens as the interpreter's tokenizer reads them; false when a character belongs
// to no token or a text is never closed.
bool scan(QStringView answer, Tokens &tokens)
{
    static constexpr char16_t twoCharOperators[][3] = {u"==", u"!=", u"<=", u">=", u"//", u"**"};
    const qsizetype n = answer.size();
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = answer[i].unicode();
        // Only spaces and tabs separate tokens; any other whitespace falls through and makes the
        // scan fail.
        if (isBlank(answer[i])) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        Kind kind = Kind::op;
        if (c == u'"' || c == u'\'') {
            while (end < n && answer[end] != c)
                end += answer[end] == u'\\' && end + 1 < n ? 2 : 1;
            if (end >= n)
                return false;
            ++end;
            kind = Kind::text;
        } else if (isDigit(c)) {
            while (end < n && isDigit(answer[end].unicode()))
                ++end;
            // A fraction is taken only when a digit follows the dot, so "3." scans as the number 3
            // followed by a dot token.
            if (end + 1 < n && answer[end] == u'.' && isDigit(answer[end + 1].unicode())) {
                end += 2;
                while (end < n && isDigit(answer[end].unicode()))
                    ++end;
            }
            kind = Kind::number;
        } else if (isNameStart(c)) {
            while (end < n && (isNameStart(answer[end].unicode()) || isDigit(answer[end].unicode())))
                ++end;
            kind = Kind::name;
        } else if (std::any_of(std::begin(twoCharOperators), std::end(twoCharOperators),
                               [&](const char16_t *op) { return startsWithAt(answer, i, QStringView(op)); })) {
            end = i + 2;
        } else if (c == u'(' || c == u'[' || c == u'{') {
            kind = Kind::open;
        } else if (c == u')' || c == u']' || c == u'}') {
            kind = Kind::close;
        } else if (c == u',') {
            kind = Kind::comma;
        } else if (c == u'.') {
            kind = Kind::dot;
        } else if (c == u':') {
            kind = Kind::colon;
        } else if (!QStringView(u"+-<>*/%=").contains(QChar(c))) {
            return false;
        }
        tokens.append({kind, i, end});
        i = end;
    }
    return true;
}

bool isKeyword(QStringView word)
{
    // Words after which "-", "+", "*" or "**" is a sign or an unpacking, as in "return -1" or "not
    // -x".
    static constexpr const char16_t *keywords[] = {u"and", u"or",  u"not",    u"in",     u"is",   u"if",
                                                   u"else", u"for", u"lambda", u"return", u"yield"};
    return std::any_of(std::begin(keywords), std::end(keywords),
                       [&](const char16_t *keyword) { return word == QStringView(keyword); });
}

// A sign or an unpacking, whose operand follows it without a choice of spaces.
bool isPrefixOperator(QStringView answer, const Tokens &tokens, qsizetype i)
{
    const QStringView op = answer.sliced(tokens[i].start, tokens[i].end - tokens[i].start);
    if (op != u"-" && op != u"+" && op != u"*" && op != u"**")
        return false;
    // For example, "-" in "f(-1)" follows an open bracket and is a prefix, while in "a - b" it
    // follows a name and is binary.
    if (i == 0)
        return true;
    const Token &previous = tokens[i - 1];
    switch (previous.kind) {
    case Kind::op:
    case Kind::open:
    case Kind::comma:
    case Kind::colon:
        return true;
    case Kind::name:
        return isKeyword(answer.sliced(previous.start, previous.end - previous.start));
    default:
        return false;
    }
}

QStringView gapText(QStringView answer, const Tokens &tokens, qsizetype i)
{
    return answer.sliced(tokens[i - 1].end, tokens[i].start - tokens[i - 1].end);
}

bool isOneSpaceOrNone(QStringView gap)
{
    return gap.isEmpty() || gap == u" ";
}

// gaps[i] is the gap before token i (gaps[0] is never read). A place varies only where the
// answer itself has no space or one there, so that the answer is always one of its spellings.
void classify(QStringView answer, const Tokens &tokens, Gaps &gaps)
{
    gaps.resize(tokens.size());
    std::fill(gaps.begin(), gaps.end(), Gap::exact);
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        // An operator counts as binary only when a token follows it. Its gaps pair only if they
        // are identical and each is empty or a single space: "a + b" and "a+b" pair, "a +b" stays
        // exact.
        const bool binary = tokens[i].kind == Kind::op && i + 1 < tokens.size() && !isPrefixOperator(answer, tokens, i);
        // A gap already claimed as the second of a pair keeps that role.
        if (binary && gaps[i] == Gap::exact && gapText(answer, tokens, i) == gapText(answer, tokens, i + 1)
            && isOneSpaceOrNone(gapText(answer, tokens, i))) {
            gaps[i] = Gap::pairedFirst;
            gaps[i + 1] = Gap::pairedSecond;
        } else if (tokens[i - 1].kind == Kind::comma && tokens[i].kind != Kind::close && gaps[i] == Gap::exact
                   && isOneSpaceOrNone(gapText(answer, tokens, i))) {
            gaps[i] = Gap::optional;
        }
    }
}

// A text literal that may be written in the other quote: one that holds neither quote nor a
// backslash.
bool requotable(QStringView literal)
{
    // For example, 'hola' may also be written "hola", but 'it\'s' must be written exactly.
    const QStringView body = literal.sliced(1, literal.size() - 2);
    return !body.contains(u'"') && !body.contains(u'\'') && !body.contains(u'\\');
}

qsizetype exactLength(QStringView text, QStringView answer)
{
    return text.startsWith(answer) ? answer.size() : -1;
}

} // namespace

TemplateHole nextHole(QStringView templateText, qsizetype from)
{
    // Finds the next "{digits}". "{}", "{x}" and a "{" never closed by a digit run and "}" are
    // skipped, and the search resumes after that brace.
    for (qsizetype open = templateText.indexOf(u'{', from); open >= 0; open = templateText.indexOf(u'{', open + 1)) {
        qsizetype end = open + 1;
        qint64 number = 0;
        while (end < templateText.size() && isDigit(templateText[end].unicode())) {
            // The number is clamped at one past INT_MAX so a long digit run cannot overflow; such
            // a number is reported as -1.
            number = std::min<qint64>(number * 10 + (templateText[end].unicode() - u'0'),
                                      qint64(std::numeric_limits<int>::max()) + 1);
            ++end;
        }
        // For "{12}" starting at 0, the hole is start 0, end 4, number 12.
        if (end > open + 1 && end < templateText.size() && templateText[end] == u'}')
            return {open, end + 1, number > std::numeric_limits<int>::max() ? -1 : int(number)};
    }
    // The default hole when none remains.
    return {};
}

HolePlace holePlace(QStringView templateText, qsizetype start, qsizetype end)
{
    QChar quote;
    bool comment = false;
    for (qsizetype i = 0; i < start && !comment; ++i) {
        const QChar c = templateText[i];
        // A quote of the other kind inside a text does not close it. A '#' outside any text marks
        // the hole as in a comment and stops the scan.
        if (!quote.isNull())
            quote = c == quote ? QChar() : quote;
        else if (c == u'"' || c == u'\'')
            quote = c;
        else
            comment = c == u'#';
    }
    // endsLine holds only when the hole closes the whole template text.
    return {comment || !quote.isNull(), end == templateText.size()};
}

HolePlace holePlace(QStringView templateText, int n)
{
    // Uses the first hole carrying that number; with no such hole, the default place is returned.
    for (TemplateHole hole = nextHole(templateText, 0); hole.start >= 0; hole = nextHole(templateText, hole.end))
        if (hole.number == n)
            return holePlace(templateText, hole.start, hole.end);
    return {};
}

// Returns how many characters at the start of text spell the answer, or -1 when they do not. A
// free-text place, or an answer that cannot be scanned, falls back to an exact prefix comparison.
qsizetype matchedLength(QStringView text, QStringView answer, HolePlace place)
{
    Tokens tokens;
    if (place.freeText || !scan(answer, tokens))
        return exactLength(text, answer);
    Gaps gaps;
    classify(answer, tokens, gaps);

    qsizetype pos = 0;
    const auto take = [&](QStringView what) {
        if (!startsWithAt(text, pos, what))
            return false;
        pos += what.size();
        return true;
    };
    const auto takeSpace = [&] {
        const bool spaced = pos < text.size() && text[pos] == u' ';
        pos += spaced ? 1 : 0;
        return spaced;
    };
    // lead is the answer's blanks before its first token; for a blank-only answer it is the whole
    // answer.
    const qsizetype lead = tokens.isEmpty() ? answer.size() : tokens.front().start;
    // A blank-only answer in a hole that closes the template needs no leading match, since the
    // blanks are absorbed after the loop.
    if (!place.endsLine || !tokens.isEmpty()) {
        if (!take(answer.first(lead)))
            return -1;
    }
    // Set at a pairedFirst gap and read at the pairedSecond gap that follows it.
    bool pairSpaced = false;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens[i];
        if (i > 0) {
            switch (gaps[i]) {
            case Gap::exact:
                if (!take(gapText(answer, tokens, i)))
                    return -1;
                break;
            case Gap::optional:
                takeSpace();
                break;
            case Gap::pairedFirst:
                pairSpaced = takeSpace();
                break;
            case Gap::pairedSecond:
                // With answer "a + b", the text "a+b" matches 3 characters. The text "a +b" fails
                // here, and "a+ b" fails at the "b", because no space is taken after an unspaced
                // first half.
                if (pairSpaced && !takeSpace())
                    return -1;
                break;
            }
        }
        const QStringView own = answer.sliced(token.start, token.end - token.start);
        // A requotable literal accepts either quote, but it must close with the same quote it
        // opened with.
        if (token.kind == Kind::text && requotable(own)) {
            const QStringView body = own.sliced(1, own.size() - 2);
            if (pos >= text.size() || (text[pos] != u'"' && text[pos] != u'\''))
                return -1;
            const QChar quote = text[pos++];
            if (!take(body) || pos >= text.size() || text[pos] != quote)
                return -1;
            ++pos;
        } else if (!take(own)) {
            return -1;
        }
    }
    // tail is the answer's blanks after its last token; outside the template's end they must
    // appear exactly.
    const qsizetype tail = tokens.isEmpty() ? answer.size() : tokens.back().end;
    if (place.endsLine) {
        // The blanks after a line's last hole do not show: any number of them, the answer's own included.
        while (pos < text.size() && isBlank(text[pos]))
            ++pos;
    } else if (!take(answer.sliced(tail))) {
        return -1;
    }
    return pos;
}

bool isSpelling(QStringView text, QStringView answer, HolePlace place)
{
    // The whole text must be consumed; a failed match, -1, never equals a size.
    return matchedLength(text, answer, place) == text.size();
}

} // namespace zemarill::AnswerSpelling
