/*
 * Turns trees of placed blocks into Python source text, lists them in reading order, and scores
 * them. renderTemplate replaces each {n} of a template with the block's n-th rendered value.
 * renderWorkspace walks the tree, indenting each level by indentSize spaces and writing "pass"
 * under empty containers. flattenLines and flattenAll list blocks depth-first, and communityPoints
 * combines counts over that list with maxNestingDepth.
 */
#include "engine/program/code_engine.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace zemarill::CodeEngine {
namespace {

// Written in place of any hole that has no value.
const QString emptyHole = QStringLiteral("___");

// The hole's number, or -1 when it does not fit an int (and so names no value).
int holeNumber(QStringView digits)
{
    // The regex only captures ASCII digits, so converting to Latin-1 loses nothing.
    const QByteArray latin = digits.toLatin1();
    int number = 0;
    const auto [end, error] = std::from_chars(latin.cbegin(), latin.cend(), number);
    // For example, "12" gives 12. "99999999999" overflows, from_chars reports result_out_of_range,
    // and -1 makes the hole render as "___".
    return error == std::errc() && end == latin.cend() ? number : -1;
}

void renderLines(const BlockList &blocks, int indentSize, int depth, QStringList &lines)
{
    // Indentation counts spaces, e.g. indentSize 4 at depth 2 gives 8.
    const QString indent(qsizetype(indentSize) * depth, u' ');
    for (const PlacedBlockPtr &block : blocks) {
        lines.append(indent + renderTemplate(block->def()->templateText, block->renderedValues()));
        if (!block->def()->isContainer)
            continue;
        // An empty block body would not be valid Python, so "pass" stands in for it.
        if (block->children.empty())
            lines.append(QString(qsizetype(indentSize) * (depth + 1), u' ') + QStringLiteral("pass"));
        else
            renderLines(block->children, indentSize, depth + 1, lines);
    }
}

// Pre-order walk. The indent counts nesting levels, not spaces, and children of non-containers are
// skipped.
void flattenInto(const BlockList &blocks, int indent, std::vector<FlatLine> &lines)
{
    for (const PlacedBlockPtr &block : blocks) {
        lines.push_back({block, indent});
        if (block->def()->isContainer)
            flattenInto(block->children, indent + 1, lines);
    }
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
        // Copies the literal text between the end of the previous hole and this one.
        rendered += QStringView(templateText).mid(last, match.capturedStart() - last);
        const int n = holeNumber(match.capturedView(1));
        // For example, "{0}.{1}()" with values ["t1", none] gives "t1.___()".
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
    // Lines are joined without a trailing newline; an empty program gives an empty string.
    return lines.join(u'\n');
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


int maxNestingDepth(const BlockList &blocks, int depth)
{
    // A container adds a level only if it has children.
    int deepest = depth;
    for (const PlacedBlockPtr &block : blocks) {
        if (block->def()->isContainer && !block->children.empty())
            deepest = std::max(deepest, maxNestingDepth(block->children, depth + 1));
    }
    return deepest;
}

int communityPoints(const BlockList &blocks)
{
    const BlockList flat = flattenAll(blocks);
    // An empty program gets the minimum score.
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
    // b counts blocks, c counts "control" blocks, d counts distinct categories and h is the
    // deepest nesting. For example, one control container holding two blocks of another category
    // gives 10+6+5+8+6 = 35.
    return int(std::clamp<qsizetype>(10 + 2 * b + 5 * c + 4 * d + 6 * h, 10, 150));
}

} // namespace zemarill::CodeEngine
