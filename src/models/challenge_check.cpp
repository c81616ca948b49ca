/*
 * Decides whether a workspace program is an accepted solution of a challenge, explains the first
 * difference when it is not, and builds block trees from solution lines. validate renders the
 * workspace to text and runs one SolutionWalk over the main solution and then each alternative;
 * matches() resets the walk's position every time. diagnose works on flattened lines instead:
 * closestSolution picks the solution with the lowest mismatchScore, and the first difference in
 * line count, template, indent or hole value picks a Spanish message. The score and the hints
 * share wrongAnswers, so both judge holes by AnswerSpelling spellings. buildTree rebuilds nesting
 * with a stack of open child lists indexed by indent.
 */
#include "models/challenge_check.h"

#include "engine/base/model_error.h"
#include "models/answer_spelling.h"

#include <algorithm>

namespace zemarill::CodeEngine {
namespace {

// Only the end of the text is trimmed, e.g. "a = 1\n  " becomes "a = 1"; white space inside and
// between lines stays.
QString withoutTrailingSpace(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

// The value that line's hole j shows, compared with answer j as the score and the hints do.
RenderedText holeValue(const PlacedBlock &block, int j)
{
    // A hole index the block does not have gives no value, which wrongAnswers counts as wrong.
    return j < block.valueCount() ? block.renderedValue(j) : std::nullopt;
}

bool isBlank(QStringView text)
{
    // An empty view counts as blank, so empty literals and empty answers pass once the program has
    // run out.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// The program's text is the solution's for one spelling of each answer. One walk along both:
// where the program's text ends, the rest of the solution may only be white space, which the
// solution's text loses at its end as the program's does.
class SolutionWalk {
public:
    // validate passes a program with its trailing white space already removed; the walk depends on
    // that when the program runs out early.
    SolutionWalk(QStringView program, int indentSize) : m_program(program), m_indentSize(indentSize) {}

    bool matches(const Solution &solution)
    {
        // Resetting here lets one walk be tried against each accepted solution in turn.
        m_pos = 0;
        m_ended = false;
        for (std::size_t k = 0; k < solution.size(); ++k) {
            const SolutionLine &line = solution[k];
            // Each line after the first needs a newline first, then indent × indentSize spaces,
            // then the template; e.g. indent 2 with indentSize 4 demands exactly 8 spaces.
            if ((k > 0 && !literal(u"\n")) || !spaces(qsizetype(line.indent) * m_indentSize) || !templateLine(line))
                return false;
        }
        // Every character of the program must be used, so a program longer than the solution
        // fails; after end() the position already equals the size.
        return m_pos == m_program.size();
    }

private:
    // The template is split into literal runs between holes: each run must appear exactly, and
    // each answered hole may appear in any spelling of its answer.
    bool templateLine(const SolutionLine &line)
    {
        const QStringView text = line.templateText;
        qsizetype last = 0;
        for (auto hole = AnswerSpelling::nextHole(text, 0); hole.start >= 0;
             hole = AnswerSpelling::nextHole(text, hole.end)) {
            if (!literal(text.sliced(last, hole.start - last)))
                return false;
            // A hole without an answer renders as an empty hole does.
            const bool answered = hole.number >= 0 && hole.number < line.answers.size();
            if (!(answered ? answer(line.answers.at(hole.number), AnswerSpelling::holePlace(text, hole.start, hole.end))
                           : literal(u"___")))
                return false;
            last = hole.end;
        }
        return literal(text.sliced(last));
    }

    bool literal(QStringView what)
    {
        // Once the program is used up, the solution's remaining text may only be white space,
        // because trimming removed exactly that from the program.
        if (m_ended)
            return isBlank(what);
        const QStringView rest = m_program.sliced(m_pos);
        if (rest.startsWith(what)) {
            m_pos += what.size();
            return true;
        }
        // The program ends partway through this literal, e.g. program rest ")" against literal
        // ")\n": it is accepted only if the missing part is blank, and the walk is then marked
        // ended.
        if (rest.size() < what.size() && what.startsWith(rest) && isBlank(what.sliced(rest.size())))
            return end();
        return false;
    }

    bool spaces(qsizetype count)
    {
        for (qsizetype i = 0; i < count; ++i)
            if (!literal(u" "))
                return false;
        return true;
    }

    bool answer(QStringView answer, AnswerSpelling::HolePlace place)
    {
        if (m_ended)
            return isBlank(answer);
        const qsizetype length = AnswerSpelling::matchedLength(m_program.sliced(m_pos), answer, place);
        // No spelling fits: this is accepted only at the very end of the program and for an
        // all-blank answer, since trimming would have dropped it.
        if (length < 0)
            return m_pos == m_program.size() && isBlank(answer) && end();
        m_pos += length;
        return true;
    }

    bool end()
    {
        // Jumping to the end makes every later literal and answer subject only to the blank check.
        m_pos = m_program.size();
        m_ended = true;
        return true;
    }

    QStringView m_program;
    int m_indentSize;
    qsizetype m_pos = 0;
    bool m_ended = false;
};

QString number(qsizetype n)
{
    return QString::number(n);
}

} // namespace

// Only holes that have an answer are counted, so holes past the last answer never add to the
// result; each hole's place comes from the first "{j}" in the template.
int wrongAnswers(const PlacedBlock &block, const SolutionLine &line)
{
    int wrong = 0;
    for (int j = 0; j < int(line.answers.size()); ++j) {
        const RenderedText value = holeValue(block, j);
        if (!value || !AnswerSpelling::isSpelling(*value, line.answers.at(j),
                                                  AnswerSpelling::holePlace(line.templateText, j)))
            ++wrong;
    }
    return wrong;
}

// Answers are inserted exactly as written, not as other spellings, and each line is prefixed by
// indent × indentSize spaces; trimming applies to the joined text, not to each line.
QString renderSolution(const Solution &solution, int indentSize)
{
    QStringList lines;
    lines.reserve(qsizetype(solution.size()));
    for (const SolutionLine &line : solution) {
        const std::vector<RenderedText> answers(line.answers.cbegin(), line.answers.cend());
        lines.append(QString(qsizetype(line.indent) * indentSize, u' ') + renderTemplate(line.templateText, answers));
    }
    return withoutTrailingSpace(lines.join(u'\n'));
}

bool validate(const BlockList &blocks, const Challenge &challenge, int indentSize)
{
    // Trimmed the same way as renderSolution's output, so trailing spaces or blank lines never
    // decide the result.
    const QString program = withoutTrailingSpace(renderWorkspace(blocks, indentSize));
    SolutionWalk walk(program, indentSize);
    // The main solution is tried first, then the alternatives in order, stopping at the first
    // match.
    return walk.matches(challenge.solution)
           || std::any_of(challenge.altSolutions.begin(), challenge.altSolutions.end(),
                          [&](const Solution &solution) { return walk.matches(solution); });
}

int mismatchScore(const std::vector<FlatLine> &lines, const Solution &solution)
{
    // Starts at the difference in line counts, e.g. 5 lines against a 3-line solution gives 2,
    // then only the first 3 lines are compared.
    int score = int(std::max(lines.size(), solution.size()) - std::min(lines.size(), solution.size()));
    const std::size_t common = std::min(lines.size(), solution.size());
    for (std::size_t k = 0; k < common; ++k) {
        const PlacedBlock &block = *lines[k].block;
        const SolutionLine &line = solution[k];
        // A wrong template or indent costs 1 for the whole line; otherwise each wrong hole costs
        // 1, so a right block with two wrong holes scores worse than a wrong block.
        if (block.def()->templateText != line.templateText || lines[k].indent != line.indent)
            ++score;
        else
            score += wrongAnswers(block, line);
    }
    return score;
}

std::size_t closestSolution(const std::vector<FlatLine> &lines, const std::vector<Solution> &solutions)
{
    std::size_t best = 0;
    // solutions must not be empty; the strict < below keeps the earlier solution on a tie.
    int bestScore = mismatchScore(lines, solutions.front());
    for (std::size_t i = 1; i < solutions.size(); ++i) {
        const int score = mismatchScore(lines, solutions[i]);
        if (score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

QString diagnose(const BlockList &blocks, const Challenge &challenge)
{
    const std::vector<FlatLine> lines = flattenLines(blocks);
    // allSolutions always holds at least the main solution, which meets closestSolution's
    // precondition.
    const std::vector<Solution> solutions = challenge.allSolutions();
    const Solution &closest = solutions[closestSolution(lines, solutions)];
    const auto n = qsizetype(lines.size());
    const auto m = qsizetype(closest.size());

    // Line-count differences are reported before any line is inspected, e.g. 2 lines where 3 are
    // needed gives the one-missing-block message with both counts.
    if (n < m) {
        return QStringLiteral("Te falta") + (m == n + 1 ? QStringLiteral(" un bloque") : QStringLiteral("n algunos bloques"))
            + QStringLiteral(": tu programa tiene ") + number(n) + QStringLiteral(" línea")
            + (n == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" y se necesitan ") + number(m) + u'.';
    }
    if (n > m) {
        return QStringLiteral("Sobra") + (n == m + 1 ? QStringLiteral(" un bloque") : QStringLiteral("n algunos bloques"))
            + QStringLiteral(": tu programa tiene ") + number(n) + QStringLiteral(" líneas y solo se necesitan ")
            + number(m) + u'.';
    }
    // With equal counts, the first line that differs decides: template first, then indent, then
    // hole values; line numbers are shown from 1.
    for (qsizetype k = 0; k < n; ++k) {
        const PlacedBlock &block = *lines[std::size_t(k)].block;
        const int indent = lines[std::size_t(k)].indent;
        const SolutionLine &line = closest[std::size_t(k)];
        const QString where = QStringLiteral("En la línea ") + number(k + 1) + QStringLiteral(", ");
        if (block.def()->templateText != line.templateText)
            return where + QStringLiteral("ese no es el bloque correcto. Revisa cuál va ahí.");
        // A line deeper than expected is told to go less far in ("menos"), a shallower one further
        // in ("más").
        if (indent != line.indent) {
            return where + QStringLiteral("la posición no es correcta: debería estar ")
                + (indent > line.indent ? QStringLiteral("menos") : QStringLiteral("más"))
                + QStringLiteral(" adentro (revisa dentro de qué bloque la colocaste).");
        }
        if (wrongAnswers(block, line) > 0)
            return where + QStringLiteral("revisa el valor que elegiste en el hueco \u2014 no es el que se espera ahí.");
    }
    // Reached when no line differs in template, indent or answered holes.
    return QStringLiteral("Aún no. Revisa el orden y dentro de qué bloque colocaste cada cosa.");
}

BlockList buildTree(const Solution &lines, const std::vector<BlockDefPtr> &palette)
{
    BlockList root;
    // open[d] is the list that a line of indent d is appended to; the root list sits at depth 0.
    std::vector<BlockList *> open{&root};
    for (const SolutionLine &line : lines) {
        // When several palette entries share the template, the first one is used.
        const auto def = std::find_if(palette.begin(), palette.end(), [&](const BlockDefPtr &candidate) {
            return candidate->templateText == line.templateText;
        });
        if (def == palette.end())
            throw StateError(QStringLiteral("No hay bloque de paleta para \"") + line.templateText + u'"');

        const PlacedBlockPtr block = PlacedBlock::create(*def);
        // More answers than the block has holes is rejected; fewer answers leave the remaining
        // holes as create() made them.
        if (line.answers.size() > block->valueCount()) {
            throw RangeError(QStringLiteral("La línea \"") + line.templateText + QStringLiteral("\" tiene ")
                             + number(line.answers.size()) + QStringLiteral(" respuestas y el bloque solo ")
                             + number(block->valueCount()) + QStringLiteral(" huecos"));
        }
        for (int j = 0; j < int(line.answers.size()); ++j)
            block->setValue(j, line.answers.at(j));

        // Indent may range from 0 to the depth of the innermost open container; e.g. after a
        // container at indent 0, open has two entries, so indent 1 is allowed and indent 2 throws.
        if (line.indent < 0 || std::size_t(line.indent) >= open.size()) {
            throw RangeError(QStringLiteral("Sangría ") + number(line.indent) + QStringLiteral(" fuera de rango (0 a ")
                             + number(qsizetype(open.size()) - 1) + QStringLiteral(") en \"") + line.templateText + u'"');
        }
        // Cutting the stack closes every container deeper than this line, so a line with less
        // indent goes back into an outer list.
        open.resize(std::size_t(line.indent) + 1);
        open.back()->push_back(block);
        // A container's children list becomes the target for the following lines one indent
        // deeper.
        if (block->def()->isContainer)
            open.push_back(&block->children);
    }
    return root;
}
} // namespace zemarill::CodeEngine
