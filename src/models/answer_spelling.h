#pragma once

#include <QStringView>

namespace zemarill {

// An accepted answer stands for the ways a learner may type it: at each binary operator and each
// keyword argument's "=", no space or one space on both sides; after each comma, no space or one
// space; each text literal in either quote, unless it holds a quote or a backslash; and after a
// hole that ends its line, blanks (they do not show on the block). Every other character, space
// and line break is as the answer has it. An answer that is not made of the language's tokens,
// and a hole that holds free text (a comment's), keep their exact text.
//
// Both operations walk the answer's tokens against the text once: the cost is linear in the
// text, whatever the number of places that may vary.
namespace AnswerSpelling {

// One "{n}" of a template, as the code engine's hole pattern finds it.
struct TemplateHole {
    qsizetype start = -1; // -1: no further hole
    qsizetype end = -1;
    int number = -1; // -1 when the digits do not fit an int (the hole then names no answer)
};

// The first hole of the template at or after from.
TemplateHole nextHole(QStringView templateText, qsizetype from);

// Where a hole stands in its template.
struct HolePlace {
    bool freeText = false; // after a "#" or inside quotes of the template: compared exactly
    bool endsLine = false; // nothing of the template follows it
};

// The place of the hole whose "{n}" spans [start, end) of the template.
HolePlace holePlace(QStringView templateText, qsizetype start, qsizetype end);
// The place of hole n's first "{n}" in the template; a template without it gives a hole inside
// its line.
HolePlace holePlace(QStringView templateText, int n);

// The length of the spelling of answer that text starts with, or -1 when it starts with none.
qsizetype matchedLength(QStringView text, QStringView answer, HolePlace place);

// The whole text is one of answer's spellings.
bool isSpelling(QStringView text, QStringView answer, HolePlace place);

} // namespace AnswerSpelling

} // namespace zemarill
