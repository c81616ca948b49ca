/*
 * Draws the treasure icons on fresh TexelCanvases: chests in several states, keys, gems and the
 * experience badge, plus sparkle, the plus-shaped glint they share. A chest is built in layers: an
 * open one gets the thrown-back lid and its hollow first, then its contents (gems, a glow or a
 * padlock), and the body last, so the front hides the lower part of whatever sits inside. A closed
 * chest is only the body with its domed lid and lock. cutGem, a faceted gem sized by width and
 * shaded from one colour, serves both the chests and the gem icons.
 */
#include "make_images/treasure.h"

#include "make_images/palette.h"
#include "paint/theme.h"

#include <cmath>
#include <numbers>

namespace zemarill::art {
namespace {

// A gem seen from the front: a table on top, the crown down to the girdle, the pavilion to the
// point, each facet its own shade of the colour.
void cutGem(TexelCanvas &canvas, QPointF centre, double width, QColor color)
{
    // Everything scales with width. For width 26: h = 22.36, the table sits 10.06 above the
    // centre, the girdle 1.79 above it, the tip 12.3 below it, and half = 13, table = 5.72.
    const double h = width * 0.86;
    const double x = centre.x(), top = centre.y() - h * 0.45, girdle = centre.y() - h * 0.08;
    const double tip = centre.y() + h * 0.55;
    const double half = width / 2, table = width * 0.22;
    // Lit from the upper left: the two lighter shades go on the left and middle facets, the darker
    // one on the lower right.
    const QColor light = lighter(color, 0.16), pale = lighter(color, 0.3), deep = darkenColor(color, 0.14);
    // A dark rim first, so that a gem in front of another stands apart from it.
    canvas.fill(polygon({{x - table - 0.6, top - 1}, {x + table + 0.6, top - 1}, {x + half + 1, girdle},
                         {x, tip + 1.2}, {x - half - 1, girdle}}),
                darkenColor(color, 0.3), Finish::plain);
    // Three crown facets, left light, middle (the table) pale and right in the base colour, all
    // meeting the girdle at ±0.34 of the half-width.
    canvas.fill(polygon({{x - table, top}, {x - half, girdle}, {x - half * 0.34, girdle}}), light, Finish::flat);
    canvas.fill(polygon({{x - table, top}, {x + table, top}, {x + half * 0.34, girdle}, {x - half * 0.34, girdle}}),
                pale, Finish::flat);
    canvas.fill(polygon({{x + table, top}, {x + half, girdle}, {x + half * 0.34, girdle}}), color, Finish::flat);
    // Three pavilion facets converge on the tip, with the lower right the darkest.
    canvas.fill(polygon({{x - half, girdle}, {x - half * 0.34, girdle}, {x, tip}}), color, Finish::flat);
    canvas.fill(polygon({{x - half * 0.34, girdle}, {x + half * 0.34, girdle}, {x, tip}}), light, Finish::flat);
    canvas.fill(polygon({{x + half * 0.34, girdle}, {x + half, girdle}, {x, tip}}), deep, Finish::flat);
    // Only gems at least 10 wide get the glint; among the chest piles only the 11-wide middle gem
    // of the overflowing pile qualifies.
    if (width >= 10)
        canvas.fill(rect(x - table + 0.4, top + 1, 1.4, 1.4), palette::glint, Finish::plain);
}

// The chest's front, its body from y = 15 down to 29.6 and, when closed, the domed lid above.
void chestBody(TexelCanvas &canvas, const ChestLook &look, bool closed)
{
    const Region body = rect(3, 15, 26, 14.6);
    // The lid is a flat band from y 10.5 to 15.5 plus the top of an ellipse kept between y 5 and
    // 11 as a dome.
    const Region lid = rect(3, 10.5, 26, 5) | (ellipse({16, 10.6}, 13, 4.8) & rect(3, 5, 26, 6));
    const Region front = closed ? body | lid : body;
    canvas.fill(front, look.wood);
    const int seams = canvas.part(darkenColor(look.wood, 0.12), Finish::plain);
    canvas.paint(seams, rect(4, 20.4, 24, 1) | rect(4, 25, 24, 1));
    if (closed)
        canvas.paint(seams, rect(4, 9.6, 24, 1) & lid);
    const int trim = canvas.part(look.trim);
    // The straps run the full height and are cut to the front, so they climb over the dome when
    // closed and stop at the body when open.
    canvas.paint(trim, (rect(6, 0, 3, 32) | rect(23, 0, 3, 32)) & front);
    canvas.paint(trim, rect(3, 14.4, 26, 2.2) | rect(3, 27.6, 26, 2));
    // Only a master chest, one whose gem colour is valid, gets the corner caps, mirrored to both
    // sides.
    if (look.gem.isValid()) {
        const Region caps = polygon({{3, 16.6}, {6.8, 16.6}, {3, 20.4}}) | polygon({{3, 27.6}, {3, 23.8}, {6.8, 27.6}});
        canvas.paint(trim, caps.mirroredAbout(16));
    }
    // Open chests have no lock; their lid and contents are already drawn.
    if (!closed)
        return;
    canvas.fill(roundedRect(12.6, 12.6, 6.8, 8.4, 1.4), look.lock);
    if (look.gem.isValid()) {
        // A master chest's lock holds its gem with a glint, and a sparkle of the same colour sits
        // on the lid; other chests get a plain keyhole.
        canvas.fill(circle({16, 16.6}, 2.5), look.gem);
        canvas.fill(rect(15, 15, 1, 1), palette::glint, Finish::plain);
        canvas.fill(sparkle({16, 7.4}, 2), look.gem, Finish::plain);
    } else {
        canvas.fill(circle({16, 15.6}, 1.3) | rect(15.4, 15.8, 1.2, 3), palette::ink, Finish::plain);
    }
}

void openLid(TexelCanvas &canvas, const ChestLook &look)
{
    // The lid thrown back shows its inside, and the body its dark hollow.
    canvas.fill(polygon({{4, 4}, {28, 4}, {29, 11.6}, {3, 11.6}}), darkenColor(look.wood, 0.16));
    canvas.fill(rect(4, 2.6, 24, 2), look.trim);
    canvas.fill(rect(3.6, 11, 24.8, 4.4), rgb(0x2A1A12), Finish::plain);
}

void gemPile(TexelCanvas &canvas, bool overflowing)
{
    // Gems further back go first and the lower front ones last, so each pile overlaps toward the
    // viewer, and the body covers the bottom of the front row.
    const QColor purple = rgb(0x9C6ADE), blue = rgb(0x2F8FE0), pink = rgb(0xE36BD0);
    if (overflowing) {
        cutGem(canvas, {9.5, 8.6}, 9, blue);
        cutGem(canvas, {22.4, 8.2}, 9, pink);
        cutGem(canvas, {16, 5.6}, 11, purple);
        cutGem(canvas, {8.6, 13.2}, 7, purple);
        cutGem(canvas, {23.6, 13.4}, 7, blue);
        cutGem(canvas, {16, 12.4}, 8, pink);
        canvas.fill(sparkle({4.5, 3.5}, 2) | sparkle({28, 2.5}, 2), palette::glint, Finish::plain);
    } else {
        cutGem(canvas, {11, 12}, 7, blue);
        cutGem(canvas, {21, 12.2}, 7, pink);
        cutGem(canvas, {16, 10.4}, 8.4, purple);
    }
}

void glow(TexelCanvas &canvas, QColor color)
{
    // The rays take the light's colour at alpha 120 of 255, so they are partly see-through.
    const QColor haze = QColor(color.red(), color.green(), color.blue(), 120);
    // Three rays from y 13 to the top: two leaning outward and one straight up the middle.
    canvas.fill(polygon({{7.6, 13}, {10.4, 13}, {8.6, 1}, {5.8, 1}}) | rect(14.6, 0, 2.8, 13)
                    | polygon({{21.6, 13}, {24.4, 13}, {26.2, 1}, {23.4, 1}}),
                haze, Finish::glow);
    // A lit ellipse at the chest's mouth with a brighter core, which the body drawn later trims at
    // its top edge.
    canvas.fill(ellipse({16, 13.2}, 11.6, 2.6), lighter(color, 0.2), Finish::plain);
    canvas.fill(ellipse({16, 13.4}, 7, 1.4), palette::glint, Finish::plain);
    canvas.fill(sparkle({5, 5}, 2) | sparkle({27, 4}, 2) | sparkle({16, 7}, 1), palette::glint, Finish::plain);
}

void padlock(TexelCanvas &canvas)
{
    // Open: the shackle lifted out of the body on its left side.
    canvas.fill(stroke({{12.4, 9}, {12.4, 4.6}, {13.6, 2.4}, {16.4, 1.8}, {18.6, 3}, {19.6, 5}}, 2.2),
                rgb(0xCFD8DC));
    canvas.fill(roundedRect(9.4, 7.6, 13.2, 9.4, 2), palette::gold);
    canvas.fill(circle({16, 11}, 1.3) | rect(15.4, 11.2, 1.2, 3), palette::ink, Finish::plain);
}

} // namespace

Region sparkle(QPointF centre, int reach)
{
    // Flooring puts the centre on a texel. With reach 2 the arms are a 5×1 and a 1×5 rectangle
    // crossing at that texel.
    const double x = std::floor(centre.x()), y = std::floor(centre.y());
    return rect(x - reach, y, 2 * reach + 1, 1) | rect(x, y - reach, 1, 2 * reach + 1);
}

TexelCanvas chest(const ChestLook &look, ChestState state)
{
    TexelCanvas canvas;
    // A closed chest only needs its body, which carries the lid and lock itself.
    if (state == ChestState::closed) {
        chestBody(canvas, look, true);
        return canvas;
    }
    openLid(canvas, look);
    switch (state) {
    case ChestState::closed:
        break;
    case ChestState::openWithGems:
        gemPile(canvas, false);
        break;
    case ChestState::overflowingGems:
        gemPile(canvas, true);
        break;
    case ChestState::openGlowing:
        glow(canvas, look.gem);
        break;
    case ChestState::openWithPadlock:
        // A pale light behind the padlock, in the same place as the glow.
        canvas.fill(ellipse({16, 13}, 11, 2.4), rgb(0xFFF3B0), Finish::plain);
        padlock(canvas);
        break;
    }
    chestBody(canvas, look, false);
    return canvas;
}

TexelCanvas key()
{
    TexelCanvas canvas;
    const int metal = canvas.part(palette::gold);
    // A diagonal shaft; the two shorter strokes across its lower end make the teeth.
    canvas.paint(metal, stroke({{12.5, 12.5}, {27, 27}}, 3.6));
    canvas.paint(metal, stroke({{22.2, 22.2}, {25.6, 18.8}}, 3) | stroke({{26, 26}, {29, 23}}, 2.6));
    // The hole is shifted up-left of the ring's centre, so the ring is thicker toward the shaft.
    canvas.paint(metal, circle({10, 10}, 7.2) - circle({9.4, 9.4}, 3));
    canvas.fill(rect(6, 6, 1.4, 1.4), rgb(0xFFF3B0), Finish::plain);
    return canvas;
}

TexelCanvas masterKey()
{
    TexelCanvas canvas;
    const QColor violet = rgb(0x9C6ADE);
    const int metal = canvas.part(palette::gold);
    canvas.paint(metal, stroke({{13, 13}, {27, 27}}, 3.6));
    // Three teeth where the plain key has two.
    canvas.paint(metal, stroke({{20.6, 20.6}, {24.2, 17}}, 3) | stroke({{23.8, 23.8}, {27.4, 20.2}}, 3)
                            | stroke({{27, 27}, {29.6, 24.4}}, 2.6));
    // The bow: a four-leaf frame around a violet gem.
    const int bow = canvas.part(violet);
    // Four circles of radius 3.4 set 4.4 texels from (10, 10), joined with a circle of radius 5 at
    // the centre; a gold disc goes over the middle next.
    canvas.paint(bow, circle({10, 5.6}, 3.4) | circle({5.6, 10}, 3.4) | circle({14.4, 10}, 3.4)
                          | circle({10, 14.4}, 3.4) | circle({10, 10}, 5));
    canvas.fill(circle({10, 10}, 2.8), palette::gold);
    canvas.fill(rect(9, 9, 1, 1), palette::glint, Finish::plain);
    canvas.fill(sparkle({25, 6}, 2) | sparkle({4, 25}, 2), palette::glint, Finish::plain);
    return canvas;
}

TexelCanvas basicGems(QColor color, int count)
{
    TexelCanvas canvas;
    // A count of 1 or 2 picks those layouts, and any other count, zero or negative included, draws
    // three gems.
    if (count == 1) {
        cutGem(canvas, {16, 16.4}, 26, color);
    } else if (count == 2) {
        // In the two- and three-gem layouts the back gem goes first and is 6% darker, so the gems
        // in front stand out.
        cutGem(canvas, {10.6, 14}, 17, darkenColor(color, 0.06));
        cutGem(canvas, {20.4, 17.6}, 18, color);
    } else {
        cutGem(canvas, {16, 10.4}, 15, darkenColor(color, 0.06));
        cutGem(canvas, {9, 19.4}, 14, color);
        cutGem(canvas, {23, 19.4}, 14, color);
    }
    return canvas;
}

TexelCanvas rareGem(QColor color)
{
    TexelCanvas canvas;
    const QColor light = lighter(color, 0.16), pale = lighter(color, 0.3), deep = darkenColor(color, 0.14);
    // A tall crystal: a bright middle face between lit left and shaded right facets.
    const QPointF top(16, 2.4), upperLeft(6, 10), lowerLeft(6, 21.6), bottom(16, 30);
    const QPointF upperRight(26, 10), lowerRight(26, 21.6);
    const QPointF innerTop(16, 7.4), innerUpperLeft(11.4, 11.4), innerLowerLeft(11.4, 20.4), innerBottom(16, 25);
    const QPointF innerUpperRight(20.6, 11.4), innerLowerRight(20.6, 20.4);
    canvas.fill(polygon({top, upperLeft, innerUpperLeft, innerTop}), pale, Finish::flat);
    canvas.fill(polygon({top, innerTop, innerUpperRight, upperRight}), light, Finish::flat);
    canvas.fill(polygon({upperLeft, lowerLeft, innerLowerLeft, innerUpperLeft}), light, Finish::flat);
    canvas.fill(polygon({upperRight, innerUpperRight, innerLowerRight, lowerRight}), deep, Finish::flat);
    canvas.fill(polygon({lowerLeft, bottom, innerBottom, innerLowerLeft}), color, Finish::flat);
    canvas.fill(polygon({lowerRight, innerLowerRight, innerBottom, bottom}), darkenColor(color, 0.22), Finish::flat);
    // The inner face is drawn last, over the inner edges of every facet.
    canvas.fill(polygon({innerTop, innerUpperRight, innerLowerRight, innerBottom, innerLowerLeft, innerUpperLeft}),
                lighter(color, 0.08), Finish::flat);
    canvas.fill(rect(9, 10, 1.4, 3) | rect(13, 9, 1.4, 1.4), palette::glint, Finish::plain);
    canvas.fill(sparkle({27, 4}, 3) | sparkle({4, 27}, 2) | sparkle({28, 27}, 1), palette::glint, Finish::plain);
    return canvas;
}

TexelCanvas experienceSpark()
{
    TexelCanvas canvas;
    canvas.fill(circle({16, 16}, 14.2), rgb(0x6F3FD4));
    // A lighter ring between radius 11.2 and 12.6 just inside the disc's edge.
    canvas.fill(ring({16, 16}, 11.2, 12.6), rgb(0x8F63E8), Finish::plain);
    // A lightning bolt as one six-point polygon crossing the disc from upper right to lower left.
    canvas.fill(polygon({{18.6, 4}, {9, 17.6}, {15.2, 17.6}, {12.6, 28}, {23, 13.6}, {16.8, 13.6}}), palette::yellow);
    return canvas;
}

} // namespace zemarill::art
