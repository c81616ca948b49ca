/*
 * Turns small grids of '#' and '.' cells into regions to draw the splash logo and the application
 * icon. Text is laid out by looking each character up in a glyph table, measuring the string in
 * cells to centre it, and producing one region per letter, so each title letter can take its own
 * colour. splashTitle draws on a coarse canvas, the picture's size divided by eleven, and only at
 * the end scales it up and centres it on a transparent picture.
 */
#include "make_images/title.h"

#include "make_images/palette.h"
#include "paint/theme.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>
#include <vector>

namespace zemarill::art {
namespace {

// A letter as rows of '#' for a filled cell and '.' for an empty one; every row of a glyph has the
// same length.
struct Glyph {
    char letter;
    std::vector<std::string_view> rows;
};

// Reads the width from the first row, so a glyph needs at least one row.
int widthOf(const Glyph &glyph)
{
    return int(glyph.rows.front().size());
}

// The title's letters, seven cells high, lower case sitting on the last five.
const std::vector<Glyph> &titleGlyphs()
{
    // Built on first call and kept for the life of the program.
    static const std::vector<Glyph> glyphs{
        {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
        {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".####"}},
        {'m', {".....", ".....", "####.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"}},
        {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
        {'r', {"....", "....", "#.##", "##..", "#...", "#...", "#..."}},
        {'i', {"#", ".", "#", "#", "#", "#", "#"}},
        {'l', {"#.", "#.", "#.", "#.", "#.", "#.", "##"}},
    };
    return glyphs;
}

// The tagline's capitals, five cells high; a space is three empty columns.
const std::vector<Glyph> &taglineGlyphs()
{
    static const std::vector<Glyph> glyphs{
        {'A', {".#.", "#.#", "###", "#.#", "#.#"}},    {'B', {"##.", "#.#", "##.", "#.#", "##."}},
        {'C', {".##", "#..", "#..", "#..", ".##"}},    {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
        {'E', {"###", "#..", "##.", "#..", "###"}},    {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
        {'L', {"#..", "#..", "#..", "#..", "###"}},    {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}},
        {'O', {".#.", "#.#", "#.#", "#.#", ".#."}},    {'P', {"##.", "#.#", "##.", "#..", "#.."}},
        {'Q', {".#.", "#.#", "#.#", "##.", ".##"}},    {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
        {'S', {".##", "#..", ".#.", "..#", "##."}},    {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
        {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}},
        {' ', {"...", "...", "...", "...", "..."}},
    };
    return glyphs;
}

const Glyph &glyphFor(const std::vector<Glyph> &glyphs, char letter)
{
    // Matches the exact character, so 'z' does not find 'Z'; every character of the text needs an
    // entry in the table.
    return *std::find_if(glyphs.begin(), glyphs.end(), [&](const Glyph &glyph) { return glyph.letter == letter; });
}

// Cells across a text, one empty column between letters.
int textWidth(const std::vector<Glyph> &glyphs, std::string_view text)
{
    // The sum starts from the count of gaps. For "Zemarill" the widths 5+5+5+5+4+1+2+2 = 29 plus 7
    // gaps give 36 cells, 216 texels at a cell of 6.
    return std::accumulate(text.begin(), text.end(), int(text.size()) - 1,
                           [&](int sum, char letter) { return sum + widthOf(glyphFor(glyphs, letter)); });
}

// Each letter's region, laid from origin in cells of the given side.
std::vector<Region> lettersOf(const std::vector<Glyph> &glyphs, std::string_view text, QPointF origin, double cell)
{
    std::vector<Region> letters;
    double x = origin.x();
    for (const char letter : text) {
        const Glyph &glyph = glyphFor(glyphs, letter);
        letters.push_back(pattern(glyph.rows, {x, origin.y()}, cell));
        // Moves on by the glyph's width plus the one-column gap that textWidth also counts, so the
        // drawn width matches the measured one.
        x += (widthOf(glyph) + 1) * cell;
    }
    return letters;
}

} // namespace

QImage splashTitle(QSize size)
{
    // Eleven pixels a texel: 1331 rows is exactly 121 of them.
    constexpr int texel = 11;
    // Integer division drops any pixels left over beyond whole texels; they return as margins when
    // the art is centred.
    TexelCanvas canvas(size.width() / texel, size.height() / texel);
    constexpr std::string_view title = "Zemarill", tagline = "APRENDE PYTHON CON BLOQUES";
    constexpr double titleCell = 6, taglineCell = 2, lip = 3, gap = 12;
    // The title is 7 × 6 = 42 texels plus the 3-texel lip, 45 in all, and the tagline is 5 × 2 =
    // 10.
    const double titleHeight = 7 * titleCell + lip, taglineHeight = 5 * taglineCell;
    // Centres title, gap and tagline as one block; on 121 rows that is (121 − 45 − 12 − 10) / 2 =
    // 27.
    const double top = std::floor((canvas.height() - titleHeight - gap - taglineHeight) / 2);
    const auto centred = [&](const std::vector<Glyph> &glyphs, std::string_view text, double cell) {
        // Flooring keeps the left edge on a whole texel so that cells fall on the grid.
        return std::floor((canvas.width() - textWidth(glyphs, text) * cell) / 2);
    };

    // The letters take the colours of the palette's blocks and, like the blocks, a darker copy
    // beneath them shows as a lip.
    const QColor colors[] = {palette::yellow, rgb(0x4B8BBE), rgb(0x6FA96F), rgb(0xFF8C42),
                             rgb(0xE0477A), rgb(0x9C6ADE), rgb(0x2F8FE0), rgb(0xFFB300)};
    // colors must hold one entry per title letter, eight for "Zemarill", since letter i takes
    // colors[i].
    const std::vector<Region> letters = lettersOf(titleGlyphs(), title, {centred(titleGlyphs(), title, titleCell), top},
                                                  titleCell);
    // All the shadow copies, shifted down by the lip, go first, so the faces drawn after cover
    // them except for the bottom 3 texels.
    for (std::size_t i = 0; i < letters.size(); ++i)
        canvas.fill(letters[i].translated(0, lip), darkenColor(colors[i], 0.24), Finish::flat);
    for (std::size_t i = 0; i < letters.size(); ++i)
        canvas.fill(letters[i], colors[i]);
    // Too fine for an outline: one would fill the counters of its letters.
    const int words = canvas.part(rgb(0x1E4A6E), Finish::glow);
    // The tagline starts below the title and its lip, plus the gap.
    const QPointF taglineAt(centred(taglineGlyphs(), tagline, taglineCell), top + titleHeight + gap);
    // Every tagline letter goes into the same part, so the whole line shares one colour and
    // finish.
    for (const Region &letter : lettersOf(taglineGlyphs(), tagline, taglineAt, taglineCell))
        canvas.paint(words, letter);

    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QImage art = canvas.scaled(texel);
    // Centring splits the pixels lost in the integer division evenly between the two sides.
    painter.drawImage(QPoint((size.width() - art.width()) / 2, (size.height() - art.height()) / 2), art);
    // The painter is ended before the image is returned, so all drawing reaches it first.
    painter.end();
    return image;
}

TexelCanvas appIcon()
{
    TexelCanvas canvas(16);
    // The block's body with a small stud on top, both in one colour.
    canvas.fill(roundedRect(1.2, 3, 13.6, 11, 2.4) | rect(4, 1.6, 4, 2), rgb(0x306998));
    canvas.fill(pattern({"#######", ".....##", "....##.", "...##..", "..##...", ".##....", "#######"}, {4.5, 5}),
                palette::yellow, Finish::plain);
    return canvas;
}

} // namespace zemarill::art
