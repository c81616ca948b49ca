#pragma once

#include <QChar>
#include <QString>

#include <vector>

namespace zemarill::course {

// How a learner spells the Python inside a hole: which quotes delimit texts, and whether binary
// operators, commas and a keyword argument's "=" are followed (and operators and "=" preceded) by
// a space. Spaces inside texts, after a colon and between words are the same in every style.
struct HoleStyle {
    // A hole typed unevenly: its places (operators, commas, "=") tight and spaced by turns.
    enum class Mixing { none, tightFirst, spacedFirst };

    QChar quote = u'"';
    bool spacedOperators = true;
    bool spacedCommas = true;
    bool spacedKeywordEquals = false;
    Mixing mixing = Mixing::none; // when not none, it decides every place instead of the three above

    friend bool operator==(const HoleStyle &, const HoleStyle &) = default;
};

// The six styles a program may be written in throughout: either quote with operators and commas
// spaced, with only commas spaced, or with neither. The course's own style comes first.
const std::vector<HoleStyle> &consistentStyles();

// The spellings a learner types one hole in, each hole on its own: tight (no space around
// operators, commas and a keyword's "=") in either quote, spaced (a space around each) in either
// quote, the course's spacing with the other quote, and the places tight and spaced by turns.
const std::vector<HoleStyle> &holeSpellings();

// The hole's text spelled in `style`. A text literal that holds the other quote keeps its own.
QString restyled(const QString &hole, const HoleStyle &style);

// The hole's text with every use of the name `from` (outside texts and after no dot) made `to`,
// spelled in `style`.
QString renamed(const QString &hole, const QString &from, const QString &to, const HoleStyle &style);

} // namespace zemarill::course
