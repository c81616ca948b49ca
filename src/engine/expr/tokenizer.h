#pragma once

#include <QString>

#include <vector>

namespace zemarill {

// Token kinds in a fixed order: stored numbers depend on it (intLit is 0, colon is 13).
enum class TokKind {
    intLit,
    floatLit,
    strLit,
    ident,
    op,
    lparen,
    rparen,
    lbracket,
    rbracket,
    lbrace,
    rbrace,
    comma,
    dot,
    colon,
};

// One token of a hole text. Keywords are plain identifiers; a text literal holds its value
// (quotes removed, escapes applied).
struct Tok {
    TokKind kind;
    QString text;

    bool operator==(const Tok &) const = default;
};

// The tokens of one hole text, in order. Blanks and tabs only separate; a text of blanks only
// gives no tokens. Throws PyRuntimeError for an unclosed text literal or a stray character.
std::vector<Tok> tokenize(const QString &text);

// The value of the escape sequence backslash + c; an unknown escape keeps its backslash.
QString escapeChar(QChar c);

} // namespace zemarill
