#pragma once

#include "engine/program/placed_block.h"
#include "models/challenge.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace zemarill::course {

// The program as a learner builds it from the challenge's palette: each line from the first block
// of its template, each drop-down answer one that the drop-down offers, every hole filled. None
// when the palette cannot build it so.
std::optional<BlockList> builtByLearner(const Challenge &challenge, const Solution &program);

// The texts besides its own that a learner may type the hole in and must be told are right: in
// each of holeSpellings(), and for a hole that ends its line, with a blank after it. None for a
// hole of free text.
QStringList spelledAnswers(const SolutionLine &line, qsizetype hole);

// Texts that differ from the hole's by what is not a spelling, each to be refused: a changed
// letter, a changed digit, two blanks where one stands, a blank between a name and its "(", a
// blank after "(" or "[", and a blank after a hole inside its line. None for a hole of free text.
QStringList changedAnswers(const SolutionLine &line, qsizetype hole);

// Calls visit with every try of the program: each hole alone in each of its spelledAnswers, and
// every pair and every triple of holes in every combination of theirs (acceptable: true); then
// each hole alone in each of its changedAnswers (acceptable: false).
void forEachTry(const Solution &program, const std::function<void(const Solution &, bool acceptable)> &visit);

// What the challenge answers to the tries of every program it accepts, as the palette builds them.
struct SpellingMeasure {
    std::size_t spelled = 0;
    std::vector<Solution> refused; // spelled programs refused
    std::size_t changed = 0;
    std::vector<Solution> accepted; // changed programs accepted

    void add(const SpellingMeasure &other);
};

SpellingMeasure measureSpellings(const Challenge &challenge, int indentSize);

} // namespace zemarill::course
