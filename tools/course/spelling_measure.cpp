/*
 * Measures how a challenge answers small edits to each of its solutions. spelledAnswers derives
 * respellings of a hole that ought to pass, and changedAnswers derives edits that ought to fail.
 * forEachTry applies them to a working copy, singly and in pairs and triples. measureSpellings
 * builds each try with builtByLearner, validates it, and records spelled tries that are refused
 * and changed tries that are accepted.
 */
#include "tools/course/spelling_measure.h"

#include "engine/base/py_runtime_error.h"
#include "models/answer_spelling.h"
#include "models/challenge_check.h"
#include "tools/course/hole_style.h"

#include <algorithm>
#include <numeric>

namespace zemarill::course {
namespace {

// A drop-down offers its options only: the learner cannot type any other spelling into it.
bool choosable(const Challenge &challenge, const Solution &program)
{
    return std::all_of(program.begin(), program.end(), [&](const SolutionLine &line) {
        const auto def = std::find_if(challenge.palette.begin(), challenge.palette.end(),
                                      [&](const BlockDefPtr &d) { return d->templateText == line.templateText; });
        if (def == challenge.palette.end())
            return false;
        const std::vector<SlotDefPtr> &holes = (*def)->slotDefs;
        for (qsizetype j = 0; j < line.answers.size() && j < qsizetype(holes.size()); ++j)
            if (holes[std::size_t(j)]->dropdown && !holes[std::size_t(j)]->options.contains(line.answers[j]))
                return false;
        return true;
    });
}

AnswerSpelling::HolePlace placeOf(const SolutionLine &line, qsizetype hole)
{
    // Where the hole sits in its template; freeText and endsLine decide which tries the hole gets.
    return AnswerSpelling::holePlace(line.templateText, int(hole));
}

// The positions of the answer outside its text literals, in order.
std::vector<qsizetype> codePositions(const QString &answer)
{
    // Indices inside text literals, their quotes included, are left out, and a backslash in a text
    // skips the next character. Example: for x + "a b" the positions are 0 to 3, so the blank
    // inside the text is never doubled.
    std::vector<qsizetype> positions;
    QChar quote;
    for (qsizetype i = 0; i < answer.size(); ++i) {
        const QChar c = answer[i];
        if (!quote.isNull()) {
            if (c == u'\\')
                ++i;
            else if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else {
            positions.push_back(i);
        }
    }
    return positions;
}

bool isAsciiLetter(QChar c)
{
    return c.unicode() < 128 && c.isLetter();
}

bool isNameChar(QChar c)
{
    return isAsciiLetter(c) || c == u'_' || (c.unicode() < 128 && c.isDigit());
}

// One hole of the program, by line index and slot index, with the spellings that forEachTry
// combines.
struct Hole {
    std::size_t line;
    qsizetype hole;
    QStringList spellings;
};

} // namespace

std::optional<BlockList> builtByLearner(const Challenge &challenge, const Solution &program)
{
    if (!choosable(challenge, program))
        return std::nullopt;
    try {
        BlockList blocks = CodeEngine::buildTree(program, challenge.palette);
        const BlockList lines = CodeEngine::flattenAll(blocks);
        if (!std::all_of(lines.begin(), lines.end(), [](const PlacedBlockPtr &b) { return b->isComplete(); }))
            return std::nullopt;
        return blocks;
    } catch (const EngineError &) {
        return std::nullopt;
    }
}

QStringList spelledAnswers(const SolutionLine &line, qsizetype hole)
{
    const AnswerSpelling::HolePlace place = placeOf(line, hole);
    if (place.freeText)
        return {};
    const QString &own = line.answers[hole];
    QStringList spellings;
    const auto add = [&](const QString &text) {
        // Skips the hole's own text and duplicates. For example, "a+b" gains "a + b" only once,
        // though several styles give it, and the tight styles add nothing.
        if (text != own && !spellings.contains(text))
            spellings << text;
    };
    for (const HoleStyle &style : holeSpellings())
        add(restyled(own, style));
    if (place.endsLine) {
        // A blank after its own text and after its first other spelling.
        const QString respelled = spellings.value(0);
        add(own + u' ');
        if (!respelled.isEmpty())
            add(respelled + u' ');
    }
    return spellings;
}

QStringList changedAnswers(const SolutionLine &line, qsizetype hole)
{
    const AnswerSpelling::HolePlace place = placeOf(line, hole);
    if (place.freeText)
        return {};
    const QString &own = line.answers[hole];
    QStringList changes;
    const auto add = [&](QString text) {
        if (text != own && !changes.contains(text))
            changes << std::move(text);
    };
    const auto firstWhere = [&](const std::vector<qsizetype> &positions, auto test) -> qsizetype {
        const auto found = std::find_if(positions.begin(), positions.end(), test);
        return found == positions.end() ? -1 : *found;
    };
    // Every index of the answer, for edits that may fall inside texts too.
    const auto everywhere = [&] {
        std::vector<qsizetype> all(std::size_t(own.size()));
        std::iota(all.begin(), all.end(), 0);
        return all;
    }();
    const std::vector<qsizetype> code = codePositions(own);

    // The first ASCII letter, texts included, becomes 'z', or 'y' when it is already 'z': "total"
    // gives "zotal".
    if (const qsizetype letter = firstWhere(everywhere, [&](qsizetype i) { return isAsciiLetter(own[i]); }); letter >= 0)
        add(QString(own).replace(letter, 1, own[letter] == u'z' ? u'y' : u'z'));
    // The first digit goes up by one and 9 wraps to 0: "x9" gives "x0".
    if (const qsizetype digit = firstWhere(everywhere, [&](qsizetype i) { return own[i].isDigit(); }); digit >= 0)
        add(QString(own).replace(digit, 1, QChar(u'0' + (own[digit].digitValue() + 1) % 10)));
    // The first blank outside texts is doubled: "a + b" gives "a  + b".
    if (const qsizetype blank = firstWhere(code, [&](qsizetype i) { return own[i] == u' '; }); blank >= 0)
        add(QString(own).insert(blank, u' '));
    // A blank before the first "(" that follows a name character: "f(x)" gives "f (x)".
    if (const qsizetype call = firstWhere(code, [&](qsizetype i) { return own[i] == u'(' && i > 0 && isNameChar(own[i - 1]); });
        call >= 0)
        add(QString(own).insert(call, u' '));
    // A blank after the first "(" or "[" that is not closed at once: "f(x)" gives "f( x)", but
    // "f()" gets none.
    if (const qsizetype open = firstWhere(code, [&](qsizetype i) {
            return (own[i] == u'(' || own[i] == u'[') && i + 1 < own.size() && own[i + 1] != u')' && own[i + 1] != u']';
        });
        open >= 0)
        add(QString(own).insert(open + 1, u' '));
    // A trailing blank is a change only inside a line; for a hole that ends its line,
    // spelledAnswers offers it as a spelling instead.
    if (!place.endsLine && !own.isEmpty())
        add(own + u' ');
    return changes;
}

void forEachTry(const Solution &program, const std::function<void(const Solution &, bool acceptable)> &visit)
{
    std::vector<Hole> holes;
    // Holes with no spellings, free text among them, take no part in the combinations.
    for (std::size_t i = 0; i < program.size(); ++i)
        for (qsizetype j = 0; j < program[i].answers.size(); ++j)
            if (QStringList spellings = spelledAnswers(program[i], j); !spellings.isEmpty())
                holes.push_back({i, j, std::move(spellings)});

    // tried is one working copy: set writes a hole and reset restores the program's answer, so
    // each try differs from the program only in the holes just set. visit must copy tried to keep
    // it, because it changes after each call.
    Solution tried = program;
    const auto set = [&](const Hole &hole, const QString &text) { tried[hole.line].answers[hole.hole] = text; };
    const auto reset = [&](const Hole &hole) { set(hole, program[hole.line].answers[hole.hole]); };

    for (const Hole &a : holes) {
        for (const QString &text : a.spellings) {
            set(a, text);
            visit(tried, true);
        }
        reset(a);
    }
    // The tries grow fast: three holes of two spellings each give 6 single, 12 pair and 8 triple
    // tries, 26 in all.
    for (std::size_t a = 0; a < holes.size(); ++a)
        for (std::size_t b = a + 1; b < holes.size(); ++b) {
            for (const QString &first : holes[a].spellings)
                for (const QString &second : holes[b].spellings) {
                    set(holes[a], first);
                    set(holes[b], second);
                    visit(tried, true);
                }
            reset(holes[a]);
            reset(holes[b]);
        }
    for (std::size_t a = 0; a < holes.size(); ++a)
        for (std::size_t b = a + 1; b < holes.size(); ++b)
            for (std::size_t c = b + 1; c < holes.size(); ++c) {
                for (const QString &first : holes[a].spellings)
                    for (const QString &second : holes[b].spellings)
                        for (const QString &third : holes[c].spellings) {
                            set(holes[a], first);
                            set(holes[b], second);
                            set(holes[c], third);
                            visit(tried, true);
                        }
                reset(holes[a]);
                reset(holes[b]);
                reset(holes[c]);
            }

    // Every hole gets changed here, including holes without spellings; changedAnswers returns none
    // for free text.
    for (std::size_t i = 0; i < program.size(); ++i)
        for (qsizetype j = 0; j < program[i].answers.size(); ++j) {
            const Hole hole{i, j, {}};
            for (const QString &text : changedAnswers(program[i], j)) {
                set(hole, text);
                visit(tried, false);
            }
            reset(hole);
        }
}

void SpellingMeasure::add(const SpellingMeasure &other)
{
    spelled += other.spelled;
    refused.insert(refused.end(), other.refused.begin(), other.refused.end());
    changed += other.changed;
    accepted.insert(accepted.end(), other.accepted.begin(), other.accepted.end());
}

SpellingMeasure measureSpellings(const Challenge &challenge, int indentSize)
{
    SpellingMeasure measure;
    for (const Solution &program : challenge.allSolutions())
        forEachTry(program, [&](const Solution &tried, bool acceptable) {
            const std::optional<BlockList> blocks = builtByLearner(challenge, tried);
            // Tries the palette cannot build are dropped and counted in neither measure.
            if (!blocks)
                return;
            const bool valid = CodeEngine::validate(*blocks, challenge, indentSize);
            // Acceptable tries should pass and changed ones should fail, so refused and accepted
            // list only the answers that go against that.
            if (acceptable) {
                ++measure.spelled;
                if (!valid)
                    measure.refused.push_back(tried);
            } else {
                ++measure.changed;
                if (valid)
                    measure.accepted.push_back(tried);
            }
        });
    return measure;
}

} // namespace zemarill::course
