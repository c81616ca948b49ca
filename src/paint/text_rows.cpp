/*
 * Breaks a line of text into rows no wider than a given width and records only the offset where
 * each later row begins. The constructor measures the printable Latin-1 characters once and notes
 * whether they all share the space's width. breakRows then either counts characters as equal
 * cells, or measures grapheme clusters through advanceOf, which caches each single code point's
 * width in a mutable hash. Rows break where Unicode line breaking allows, and a word wider than a
 * row is split between characters or clusters.
 */
#include "paint/text_rows.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace zemarill {
namespace {

// True from the space up to 0xFF, except DEL, the C1 controls 0x80–0x9F and the soft hyphen; only
// these characters have entries in m_latin.
bool isPrintableLatin1(QChar c)
{
    const char16_t unit = c.unicode();
    return unit >= 0x20 && unit <= 0xFF && unit != 0x7F && !(unit >= 0x80 && unit < 0xA0) && unit != 0xAD;
}

} // namespace

TextRows::TextRows(const QFont &font) : m_metrics(font)
{
    // Stays true only if every printable character matches the space's width; the space is
    // measured first, so its entry is set before any comparison.
    m_latinCells = true;
    for (char16_t unit = 0x20; unit <= 0xFF; ++unit) {
        if (!isPrintableLatin1(QChar(unit)))
            continue;
        m_latin[unit] = m_metrics.horizontalAdvance(QChar(unit));
        m_latinCells = m_latinCells && m_latin[unit] == m_latin[u' '];
    }
}

bool TextRows::inCells(QStringView text) const
{
    // Empty text counts as cells.
    return m_latinCells && std::all_of(text.begin(), text.end(), isPrintableLatin1);
}

double TextRows::advanceOf(QStringView cluster) const
{
    if (cluster.size() == 1 && isPrintableLatin1(cluster.front()))
        return m_latin[cluster.front().unicode()];
    // A single UTF-16 unit or a surrogate pair is one code point and is cached by it; longer
    // clusters, such as a letter with accents, are measured on each call.
    const bool oneCodePoint = cluster.size() == 1 || (cluster.size() == 2 && cluster.front().isHighSurrogate());
    if (!oneCodePoint)
        return m_metrics.horizontalAdvance(cluster.toString());
    const char32_t codePoint = cluster.size() == 1 ? cluster.front().unicode()
                                                   : QChar::surrogateToUcs4(cluster[0], cluster[1]);
    auto known = m_advances.constFind(codePoint);
    if (known == m_advances.cend())
        known = m_advances.insert(codePoint, m_metrics.horizontalAdvance(cluster.toString()));
    return *known;
}

void TextRows::breakRows(QStringView whole, double width, qsizetype from, std::vector<qsizetype> &starts) const
{
    const QStringView text = whole.sliced(from);
    const bool cells = inCells(text);
    const double cell = m_latin[u' '];
    // Example: 40 characters of 8-pixel cells need 320, so with a width of 400 nothing is
    // appended.
    if (cells && double(text.size()) * cell <= width)
        return;

    // Counted in cells, or measured cluster by cluster (a letter and its accents, an emoji sequence).
    QTextBoundaryFinder clusters;
    if (!cells)
        clusters = QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, text);
    const auto nextCluster = [&](qsizetype at, qsizetype end) {
        if (cells)
            return at + 1;
        clusters.setPosition(at);
        const qsizetype next = clusters.toNextBoundary();
        // A boundary past `end`, or none at all, is clamped to `end`, so a cluster never runs into
        // the word's trailing spaces.
        return next < 0 ? end : std::min(next, end);
    };
    const auto measure = [&](qsizetype start, qsizetype end) {
        if (cells)
            return double(end - start) * cell;
        double sum = 0;
        for (qsizetype at = start; at < end;) {
            const qsizetype next = nextCluster(at, end);
            sum += advanceOf(text.sliced(at, next - at));
            at = next;
        }
        return sum;
    };

    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype rowStart = 0;
    double x = 0; // the row's width so far, its trailing spaces included
    const auto newRow = [&](qsizetype at) {
        // Offsets are relative to the slice, so `from` is added back to make them offsets into
        // `whole`.
        starts.push_back(from + at);
        rowStart = at;
        x = 0;
    };
    for (qsizetype start = 0, end = breaks.toNextBoundary(); end > start; start = end, end = breaks.toNextBoundary()) {
        // One word and the spaces after it.
        qsizetype wordEnd = end;
        while (wordEnd > start && text[wordEnd - 1].isSpace())
            --wordEnd;
        const double word = measure(start, wordEnd);
        // The trailing spaces are left out of this test, so they may pass the width; a word that
        // already starts its row is never moved.
        if (start > rowStart && x + word > width)
            newRow(start);
        if (word <= width) {
            x += word;
        } else if (cells) {
            // Too wide for any row, and on a row of its own: as many characters on each as fit.
            const qsizetype perRow = std::max<qsizetype>(1, qsizetype(width / cell));
            for (qsizetype at = start + perRow; at < wordEnd; at += perRow)
                newRow(at);
            x = double(wordEnd - rowStart) * cell;
        } else {
            // Too wide for any row: broken between its clusters, at least one on each row.
            for (qsizetype at = start; at < wordEnd;) {
                const qsizetype next = nextCluster(at, wordEnd);
                const double advance = advanceOf(text.sliced(at, next - at));
                // The `at > rowStart` test keeps at least one cluster on each row, even one wider
                // than the row.
                if (at > rowStart && x + advance > width)
                    newRow(at);
                x += advance;
                at = next;
            }
        }
        // The trailing spaces add to x, so the next word must fit after them.
        x += measure(wordEnd, end);
    }
}

} // namespace zemarill
