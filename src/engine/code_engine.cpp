/*
 * Turns a workspace of placed blocks into Python text and checks it against a challenge's
 * solutions. renderTemplate fills each {n} slot, and validate compares the rendered workspace with
 * every rendered solution. flattenLines lists blocks in pre-order with their depth; mismatchScore,
 * closestSolution and diagnose use that list to point the learner at the first line that differs
 * from the nearest solution. buildTree goes the other way, from solution lines to blocks, and
 * communityPoints scores a workspace.
 */
#include "engine/code_engine.h"

#include "engine/model_error.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace zemarill::CodeEngine {
namespace {

// Shown in place of any slot that has no value or whose number is out of range.
const QString emptyHole = QStringLiteral("___");

// The hole's number, or -1 when it does not fit an int (and so names no value).
int holeNumber(QStringView digits)
{
    // The regex only lets ASCII digits through, so Latin-1 is exact; from_chars reports an
    // overflow such as {99999999999} as an error, which becomes -1.
    const QByteArray latin = digits.toLatin1();
    int number = 0;
    const auto [end, error] = std::from_chars(latin.cbegin(), latin.cend(), number);
    return error == std::errc() && end == latin.cend() ? number : -1;
}

QString withoutTrailingSpace(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

void renderLines(const BlockList &blocks, int indentSize, int depth, QStringList &lines)
{
    const QString indent(qsizetype(indentSize) * depth, u' ');
    for (const PlacedBlockPtr &block : blocks) {
        lines.append(indent + renderTemplate(block->def()->templateText, block->renderedValues()));
        if (!block->def()->isContainer)
            continue;
        // An empty container still renders a body, pass one level deeper, so the text stays valid
        // Python; flattenInto adds no such line.
        if (block->children.empty())
            lines.append(QString(qsizetype(indentSize) * (depth + 1), u' ') + QStringLiteral("pass"));
        else
            renderLines(block->children, indentSize, depth + 1, lines);
    }
}

void flattenInto(const BlockList &blocks, int indent, std::vector<FlatLine> &lines)
{
    for (const PlacedBlockPtr &block : blocks) {
        lines.push_back({block, indent});
        if (block->def()->isContainer)
            flattenInto(block->children, indent + 1, lines);
    }
}

// The value that line's hole j shows, compared with answer j as the score and the hints do.
RenderedText holeValue(const PlacedBlock &block, int j)
{
    // A hole index past the block's valueCount reads as no value instead of failing.
    return j < block.valueCount() ? block.renderedValue(j) : std::nullopt;
}

int wrongAnswers(const PlacedBlock &block, const SolutionLine &line)
{
    int wrong = 0;
    // Only as many holes as the solution line has answers are checked; extra holes on the block
    // are never counted.
    for (int j = 0; j < int(line.answers.size()); ++j) {
        if (holeValue(block, j) != line.answers.at(j))
            ++wrong;
    }
    return wrong;
}

QString number(qsizetype n)
{
    return QString::number(n);
}

} // namespace

const QRegularExpression &slotRegex()
{
    static const QRegularExpression pattern(QStringLiteral("\\{([0-9]+)\\}"));
    return pattern;
}

QString renderTemplate(const QString &templateText, const std::vector<RenderedText> &values)
{
    QString rendered;
    rendered.reserve(templateText.size());
    qsizetype last = 0;
    auto matches = slotRegex().globalMatch(templateText);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        rendered += QStringView(templateText).mid(last, match.capturedStart() - last);
        const int n = holeNumber(match.capturedView(1));
        // Example: template "x = {0} + {1}" with values {"3", empty} renders "x = 3 + ___"; a slot
        // number past the values, or one too large for an int, also gives ___.
        if (n >= 0 && std::size_t(n) < values.size() && values[std::size_t(n)])
            rendered += *values[std::size_t(n)];
        else
            rendered += emptyHole;
        last = match.capturedEnd();
    }
    rendered += QStringView(templateText).mid(last);
    return rendered;
}

QString renderWorkspace(const BlockList &blocks, int indentSize, int depth)
{
    QStringList lines;
    renderLines(blocks, indentSize, depth, lines);
    return lines.join(u'\n');
}

QString renderSolution(const Solution &solution, int indentSize)
{
    QStringList lines;
    lines.reserve(qsizetype(solution.size()));
    for (const SolutionLine &line : solution) {
        // Answers are copied into the vector type renderTemplate takes; slots past the last answer
        // render as ___.
        const std::vector<RenderedText> answers(line.answers.cbegin(), line.answers.cend());
        lines.append(QString(qsizetype(line.indent) * indentSize, u' ') + renderTemplate(line.templateText, answers));
    }
    return withoutTrailingSpace(lines.join(u'\n'));
}

bool validate(const BlockList &blocks, const Challenge &challenge, int indentSize)
{
    // Both sides drop trailing whitespace before an exact text comparison, so the workspace passes
    // if it renders to any one of the accepted solutions.
    const QString program = withoutTrailingSpace(renderWorkspace(blocks, indentSize));
    const auto solutions = challenge.allSolutions();
    return std::any_of(solutions.begin(), solutions.end(), [&](const Solution &solution) {
        return renderSolution(solution, indentSize) == program;
    });
}

std::vector<FlatLine> flattenLines(const BlockList &blocks, int indent)
{
    std::vector<FlatLine> lines;
    flattenInto(blocks, indent, lines);
    return lines;
}

BlockList flattenAll(const BlockList &blocks)
{
    BlockList flat;
    for (FlatLine &line : flattenLines(blocks))
        flat.push_back(std::move(line.block));
    return flat;
}

int mismatchScore(const std::vector<FlatLine> &lines, const Solution &solution)
{
    // Starts from the difference in line counts; each shared position then adds 1 for a wrong
    // block or indent, or else one per wrong answer. Example: 3 lines against 4, with one wrong
    // block and one line with two wrong holes, scores 1 + 1 + 2 = 4.
    int score = int(std::max(lines.size(), solution.size()) - std::min(lines.size(), solution.size()));
    const std::size_t common = std::min(lines.size(), solution.size());
    for (std::size_t k = 0; k < common; ++k) {
        const PlacedBlock &block = *lines[k].block;
        const SolutionLine &line = solution[k];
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
    // Needs at least one solution, since front() is read before the loop.
    int bestScore = mismatchScore(lines, solutions.front());
    for (std::size_t i = 1; i < solutions.size(); ++i) {
        const int score = mismatchScore(lines, solutions[i]);
        // Strict less-than: on a tie the earlier solution is kept.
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
    const std::vector<Solution> solutions = challenge.allSolutions();
    // Hints are given against the solution with the lowest mismatch score, not necessarily the
    // first.
    const Solution &closest = solutions[closestSolution(lines, solutions)];
    const auto n = qsizetype(lines.size());
    const auto m = qsizetype(closest.size());

    if (n < m) {
        // "Te falta" + "n algunos bloques" spells "Te faltan algunos bloques"; exactly one block
        // short gives "Te falta un bloque".
        return QStringLiteral("Te falta") + (m == n + 1 ? QStringLiteral(" un bloque") : QStringLiteral("n algunos bloques"))
            + QStringLiteral(": tu programa tiene ") + number(n) + QStringLiteral(" línea")
            + (n == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" y se necesitan ") + number(m) + u'.';
    }
    if (n > m) {
        return QStringLiteral("Sobra") + (n == m + 1 ? QStringLiteral(" un bloque") : QStringLiteral("n algunos bloques"))
            + QStringLiteral(": tu programa tiene ") + number(n) + QStringLiteral(" líneas y solo se necesitan ")
            + number(m) + u'.';
    }
    // With equal line counts, only the first differing line is reported, checking the block, then
    // the indent, then the holes.
    for (qsizetype k = 0; k < n; ++k) {
        const PlacedBlock &block = *lines[std::size_t(k)].block;
        const int indent = lines[std::size_t(k)].indent;
        const SolutionLine &line = closest[std::size_t(k)];
        const QString where = QStringLiteral("En la línea ") + number(k + 1) + QStringLiteral(", ");
        if (block.def()->templateText != line.templateText)
            return where + QStringLiteral("ese no es el bloque correcto. Revisa cuál va ahí.");
        if (indent != line.indent) {
            return where + QStringLiteral("la posición no es correcta: debería estar ")
                + (indent > line.indent ? QStringLiteral("menos") : QStringLiteral("más"))
                + QStringLiteral(" adentro (revisa dentro de qué bloque la colocaste).");
        }
        if (wrongAnswers(block, line) > 0)
            return where + QStringLiteral("revisa el valor que elegiste en el hueco \u2014 no es el que se espera ahí.");
    }
    // Reached only when the blocks, indents and checked holes all match the closest solution, line
    // by line.
    return QStringLiteral("Aún no. Revisa el orden y dentro de qué bloque colocaste cada cosa.");
}

BlockList buildTree(const Solution &lines, const std::vector<BlockDefPtr> &palette)
{
    BlockList root;
    // open[i] is the list that takes a line of indent i; open[0] is the root, and each container
    // pushes its children as the next level.
    std::vector<BlockList *> open{&root};
    for (const SolutionLine &line : lines) {
        const auto def = std::find_if(palette.begin(), palette.end(), [&](const BlockDefPtr &candidate) {
            return candidate->templateText == line.templateText;
        });
        if (def == palette.end())
            throw StateError(QStringLiteral("No hay bloque de paleta para \"") + line.templateText + u'"');

        const PlacedBlockPtr block = PlacedBlock::create(*def);
        // Each answer needs its own hole; fewer answers than holes are allowed, and the remaining
        // holes are not set here.
        if (line.answers.size() > block->valueCount()) {
            throw RangeError(QStringLiteral("La línea \"") + line.templateText + QStringLiteral("\" tiene ")
                             + number(line.answers.size()) + QStringLiteral(" respuestas y el bloque solo ")
                             + number(block->valueCount()) + QStringLiteral(" huecos"));
        }
        for (int j = 0; j < int(line.answers.size()); ++j)
            block->setValue(j, line.answers.at(j));

        // A line may go to any open level, but at most one deeper than the last container.
        // Example: for (0), print (1), print (0) builds; a line at indent 1 right after a
        // non-container at 0 throws.
        if (line.indent < 0 || std::size_t(line.indent) >= open.size()) {
            throw RangeError(QStringLiteral("Sangría ") + number(line.indent) + QStringLiteral(" fuera de rango (0 a ")
                             + number(qsizetype(open.size()) - 1) + QStringLiteral(") en \"") + line.templateText + u'"');
        }
        open.resize(std::size_t(line.indent) + 1);
        open.back()->push_back(block);
        if (block->def()->isContainer)
            open.push_back(&block->children);
    }
    return root;
}

int maxNestingDepth(const BlockList &blocks, int depth)
{
    int deepest = depth;
    for (const PlacedBlockPtr &block : blocks) {
        // An empty container adds no depth, so only levels that hold blocks count.
        if (block->def()->isContainer && !block->children.empty())
            deepest = std::max(deepest, maxNestingDepth(block->children, depth + 1));
    }
    return deepest;
}

int communityPoints(const BlockList &blocks)
{
    const BlockList flat = flattenAll(blocks);
    if (flat.empty())
        return 10;
    const auto b = qsizetype(flat.size());
    const auto c = std::count_if(flat.begin(), flat.end(), [](const PlacedBlockPtr &block) {
        return block->def()->category == QStringLiteral("control");
    });
    std::set<QString> categories;
    for (const PlacedBlockPtr &block : flat)
        categories.insert(block->def()->category);
    const auto d = qsizetype(categories.size());
    const qsizetype h = maxNestingDepth(blocks);
    // b counts blocks, c the "control" ones, d the distinct categories and h the nesting depth.
    // Example: b = 3, c = 1, d = 2, h = 1 gives 10 + 6 + 5 + 8 + 6 = 35, and the clamp keeps every
    // result within 10 to 150.
    return int(std::clamp<qsizetype>(10 + 2 * b + 5 * c + 4 * d + 6 * h, 10, 150));
}

} // namespace zemarill::CodeEngine
