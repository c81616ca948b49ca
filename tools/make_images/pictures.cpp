/*
 * Draws the app-shell pictures, each on its own 32-texel canvas painted back to front. Regions are
 * clipped with & and - to fit one shape inside another, such as land to a globe or shoulders to a
 * badge. The two books share the paper and writing colours, and jigsawBlock gives the stacked
 * blocks their interlocking tabs.
 */
#include "make_images/pictures.h"

#include "make_images/palette.h"
#include "make_images/treasure.h"
#include "paint/theme.h"

namespace zemarill::art {
namespace {

const QColor paper = rgb(0xFFF3D6);
const QColor writing = rgb(0xB59A77);

// A block of the palette: its body with the tab on top that fits the notch of the block above.
Region jigsawBlock(double x, double y, double width, double height)
{
    // The tab is a trapezoid rising 2 above the top edge, 7 wide at its base and 3.8 at its top. A
    // block placed one height lower therefore pushes its tab into the bottom of this one.
    return rect(x, y, width, height) | polygon({{x + 3, y}, {x + 4.6, y - 2}, {x + 8.4, y - 2}, {x + 10, y}});
}

} // namespace

TexelCanvas worldInfoBook()
{
    TexelCanvas canvas;
    const QColor cover = rgb(0xC8453A);
    // The darker back cover sits down and to the right of the front, so it shows as the book's
    // thickness.
    canvas.fill(roundedRect(7, 4, 21, 26.4, 1.6), darkenColor(cover, 0.2));
    const int pages = canvas.part(paper);
    // The front cover reaches y 26 and hides the strip's first row, leaving pages in rows 26 to
    // 28. The writing band, from 26.6 to 27.6, holds only the centre 27.5, which is row 27.
    canvas.paint(pages, rect(8, 25, 19, 4));
    canvas.fill(rect(9, 26.6, 17, 1), writing, Finish::plain);
    canvas.fill(roundedRect(4.6, 2, 21.4, 24, 1.6), cover);
    canvas.fill(rect(4.6, 2, 3.4, 24), darkenColor(cover, 0.1));
    canvas.fill(rect(10, 4, 13, 1.2) | rect(10, 22.8, 13, 1.2), palette::gold, Finish::plain);
    // A globe on the cover: the world that the book tells of.
    canvas.fill(circle({16.6, 13.6}, 6.4), rgb(0x2F8FE0));
    // Land is clipped to radius 6, inside the ocean's 6.4, so it stays back from the globe's
    // shaded rim.
    canvas.fill((ellipse({14.4, 11.2}, 3, 2.6, 20) | ellipse({19.6, 16.2}, 2.4, 3) | rect(13, 17, 2, 1.6))
                    & circle({16.6, 13.6}, 6),
                rgb(0x7CB342), Finish::flat);
    return canvas;
}

TexelCanvas loreBook()
{
    TexelCanvas canvas;
    const QColor leather = rgb(0x7B4A2A);
    canvas.fill(polygon({{1.4, 8}, {16, 11.4}, {30.6, 8}, {30.6, 27.6}, {16, 30.8}, {1.4, 27.6}}), leather);
    canvas.fill(polygon({{3, 5.6}, {15.4, 8.6}, {15.4, 28}, {3, 25}}), paper);
    canvas.fill(polygon({{16.6, 8.6}, {29, 5.6}, {29, 25}, {16.6, 28}}), paper);
    const int lines = canvas.part(writing, Finish::plain);
    // Each line is a one-unit band falling 2 units towards the spine. The five lines start at y
    // 12.4, 15.2, 18, 20.8 and 23.6.
    for (int i = 0; i < 5; ++i) {
        const double y = 12.4 + 2.8 * i;
        canvas.paint(lines, polygon({{5, y}, {13.6, y + 2}, {13.6, y + 3}, {5, y + 1}}));
        canvas.paint(lines, polygon({{18.4, y + 2}, {27, y}, {27, y + 1}, {18.4, y + 3}}));
    }
    // Chapter one: a gold numeral on the left page and a ribbon down the middle.
    canvas.fill(rect(8, 6.6, 2, 5.4) | rect(6.8, 7.6, 1.4, 1.4) | rect(6.6, 11, 5, 1.4), rgb(0xE0A526),
                Finish::plain);
    canvas.fill(polygon({{15.2, 27}, {17.6, 27}, {17.6, 31.4}, {16.4, 30.4}, {15.2, 31.4}}), rgb(0xD32F2F));
    return canvas;
}

TexelCanvas freeModeBlocks()
{
    TexelCanvas canvas;
    // Three blocks snapped into a stack, each one's tab in the notch of the one above.
    const Region first = jigsawBlock(3, 6.4, 21, 6.6), second = jigsawBlock(3, 13, 26, 6.6),
                 third = jigsawBlock(3, 19.6, 17, 6.6);
    // Each block is 6.6 high and the next starts 6.6 lower, so the lower block's tab lies in the
    // bottom of the block above. Subtracting it leaves a notch that the lower block fills with its
    // own colour and edges.
    canvas.fill(first - second, palette::yellow);
    canvas.fill(second - third, rgb(0x4B8BBE));
    canvas.fill(third, rgb(0x6FA96F));
    const int code = canvas.part(palette::glint, Finish::plain);
    // Each code line sits 2.8 below its block's top: 6.4 + 2.8 = 9.2, 13 + 2.8 = 15.8 and 19.6 +
    // 2.8 = 22.4.
    canvas.paint(code, rect(6, 9.2, 9, 1.4) | rect(6, 15.8, 13, 1.4) | rect(6, 22.4, 7, 1.4));
    canvas.fill(sparkle({26, 5}, 3), palette::glint, Finish::plain);
    return canvas;
}

TexelCanvas questionMark()
{
    TexelCanvas canvas;
    canvas.fill(circle({16, 16}, 14.2), rgb(0x306998));
    canvas.fill(ring({16, 16}, 11.4, 12.8), rgb(0x4B8BBE), Finish::plain);
    const Region hook = stroke({{11.2, 11.6}, {12, 8.4}, {16, 6.6}, {20, 8.2}, {20.8, 11.4}, {19.4, 14.2},
                                {16, 16.4}, {16, 19.2}},
                               3.6);
    canvas.fill(hook, palette::glint);
    canvas.fill(circle({16, 24.2}, 2.2), palette::glint);
    return canvas;
}

TexelCanvas helperVor()
{
    TexelCanvas canvas;
    const QColor copper = rgb(0xC9803F);
    canvas.fill(roundedRect(4, 23, 24, 8.4, 4), darkenColor(copper, 0.1));
    // The neck, antenna and ears are drawn before the head, which covers their inner ends.
    canvas.fill(rect(13, 19, 6, 4), rgb(0x78909C));
    canvas.fill(stroke({{16, 7}, {16, 3.4}}, 1.6), rgb(0x78909C));
    canvas.fill(circle({16, 2.8}, 2), rgb(0x9C6ADE));
    canvas.fill(roundedRect(3.2, 10, 3.6, 6.4, 1.2).mirroredAbout(16), rgb(0x78909C));
    canvas.fill(roundedRect(6, 5.6, 20, 15.4, 4), copper);
    canvas.fill(roundedRect(8.8, 9, 14.4, 7.6, 2), rgb(0x141B2E));
    canvas.fill(rect(11, 11, 3, 3.4) | rect(18, 11, 3, 3.4), rgb(0x00E5FF), Finish::plain);
    canvas.fill(rect(11, 11, 1, 1) | rect(18, 11, 1, 1), palette::glint, Finish::plain);
    canvas.fill(rect(12, 18, 1, 1) | rect(14, 18, 1, 1) | rect(16, 18, 1, 1) | rect(18, 18, 1, 1), palette::ink,
                Finish::plain);
    // A survivor's scarf, its end blowing to the side, and the gem that is his fuel.
    canvas.fill(roundedRect(8, 21, 16, 3.6, 1.6) | polygon({{20, 24}, {24.6, 24}, {25.6, 29.4}, {21.6, 28.4}}),
                rgb(0xE0477A));
    canvas.fill(circle({13, 27.6}, 2), rgb(0x9C6ADE));
    canvas.fill(rect(12, 26.6, 1, 1), palette::glint, Finish::plain);
    return canvas;
}

TexelCanvas pointingHand()
{
    TexelCanvas canvas;
    canvas.fill(roundedRect(11, 25, 14.6, 6.4, 1.2), rgb(0x306998));
    canvas.fill(rect(11, 23.6, 14.6, 2.4), palette::glint);
    canvas.fill(roundedRect(9.8, 1.4, 5.8, 17, 2.8), palette::skin);
    canvas.fill(rect(11.2, 2.6, 3, 2), rgb(0xFFE2C4), Finish::plain);
    // The knuckles and thumb are separate fills, so each gets its own edges against the fist and
    // reads as a bump.
    const int fist = canvas.part(palette::skin);
    canvas.paint(fist, roundedRect(9.4, 15.4, 16.4, 9.8, 3));
    for (const QPointF knuckle : {QPointF(17.4, 15.6), QPointF(20.8, 15.8), QPointF(24, 16.8)})
        canvas.fill(circle(knuckle, 2.1), palette::skin);
    canvas.fill(ellipse({9.4, 19.6}, 2.6, 4.4, 18), palette::skin);
    return canvas;
}

TexelCanvas profile()
{
    TexelCanvas canvas;
    canvas.fill(circle({16, 16}, 14.2), rgb(0x4B8BBE));
    const Region inside = circle({16, 16}, 12.6);
    // Clipping the shoulders to radius 12.6 keeps a 1.6-wide band of badge blue round them.
    canvas.fill(ellipse({16, 28.6}, 10.4, 8.6) & inside, palette::yellow);
    canvas.fill(circle({16, 12.6}, 5.4), palette::skin);
    canvas.fill(circle({16, 12.6}, 5.6) & rect(0, 0, 32, 10.6), rgb(0x4E342E));
    return canvas;
}

TexelCanvas trophy()
{
    TexelCanvas canvas;
    const int metal = canvas.part(palette::gold);
    canvas.paint(metal, (ring({7.6, 10.6}, 2.2, 4.4) & rect(0, 0, 10, 32)).mirroredAbout(16));
    // The handles are the part of one ring left of x 10 plus its mirror. They share the cup's
    // part, so they shade as one piece with it.
    canvas.paint(metal, polygon({{7, 3.6}, {25, 3.6}, {24.4, 10}, {21.4, 15.4}, {16, 17.8}, {10.6, 15.4}, {7.6, 10}}));
    canvas.fill(rect(14.4, 17, 3.2, 4.4), darkenColor(palette::gold, 0.1));
    canvas.fill(roundedRect(11, 20.4, 10, 2.8, 1), palette::gold);
    canvas.fill(roundedRect(8, 23, 16, 7, 1.4), rgb(0x6D4C41));
    canvas.fill(rect(12, 25, 8, 3), rgb(0xFFE08A), Finish::flat);
    canvas.fill(polygon({{16, 5.6}, {17.3, 8.4}, {20.2, 8.6}, {17.9, 10.4}, {18.8, 13.4}, {16, 11.6}, {13.2, 13.4},
                         {14.1, 10.4}, {11.8, 8.6}, {14.7, 8.4}}),
                rgb(0xFFF3B0), Finish::plain);
    return canvas;
}

TexelCanvas community()
{
    TexelCanvas canvas;
    // Ending the floor at 29.6 stops the bodies after row 29, though they would reach y 31.8. This
    // leaves the bottom two rows free for their outline.
    const Region floor = rect(0, 0, 32, 29.6);
    canvas.fill((ellipse({7.6, 25.4}, 5.8, 6.4) & floor), rgb(0x6FA96F));
    canvas.fill((ellipse({24.4, 25.4}, 5.8, 6.4) & floor), rgb(0xFF8C42));
    canvas.fill(circle({7.6, 13.4}, 3.7), rgb(0xE0AC69));
    canvas.fill(circle({24.4, 13.4}, 3.7), rgb(0xFFDBAC));
    canvas.fill(ellipse({16, 25.6}, 7.2, 7.6) & floor, rgb(0x4B8BBE));
    canvas.fill(circle({16, 11}, 4.6), palette::skin);
    canvas.fill(circle({16, 11}, 4.8) & rect(0, 0, 32, 9.4), rgb(0x4E342E));
    return canvas;
}

TexelCanvas shop()
{
    TexelCanvas canvas;
    canvas.fill(rect(4, 11, 24, 18.6), rgb(0xF3E5C8));
    canvas.fill(rect(13, 18, 6, 11.6), rgb(0x8D5A34));
    canvas.fill(rect(17, 23, 1, 1), palette::gold, Finish::plain);
    canvas.fill(rect(6, 16, 5, 6) | rect(21, 16, 5, 6), palette::glass);
    canvas.fill(rect(3, 1.6, 26, 4.4), rgb(0x6D4C41));
    canvas.fill(sparkle({16, 3}, 1), palette::gold, Finish::plain);
    // The striped awning with its scalloped edge.
    const int red = canvas.part(rgb(0xE53935));
    const int stripe = canvas.part(palette::glint);
    // Seven 4-wide bands cover x 2 to 30, each with a radius-2 circle at its foot for the
    // scalloped edge. Even i picks red, giving four red and three white. Neighbouring bands
    // alternate parts, so each band still gets its own edges.
    for (int i = 0; i < 7; ++i) {
        const double x = 2 + i * 4;
        const Region band = rect(x, 6, 4, 5.4) | circle({x + 2, 11.2}, 2);
        canvas.paint(i % 2 == 0 ? red : stripe, band);
    }
    return canvas;
}

TexelCanvas speaker()
{
    TexelCanvas canvas;
    canvas.fill(roundedRect(2.6, 11, 7, 10, 1), rgb(0x37474F));
    canvas.fill(polygon({{8.6, 11}, {16.4, 4}, {16.4, 28}, {8.6, 21}}), rgb(0x607D8B));
    // The wedge opens to the right from the rings' centre (13, 16), about 46° above and below
    // level (24 over 23). With the x ≥ 17.6 cut, only the arcs ahead of the cone remain.
    const Region ahead = polygon({{13, 16}, {36, -8}, {36, 40}});
    canvas.fill((ring({13, 16}, 6, 8.2) | ring({13, 16}, 10.8, 13)) & ahead & rect(17.6, 0, 14, 32), palette::yellow);
    return canvas;
}

TexelCanvas musicNotes()
{
    TexelCanvas canvas;
    // The beam, stems and heads share one part, so the notes shade as a single shape.
    const int note = canvas.part(palette::yellow);
    canvas.paint(note, polygon({{11.6, 6}, {28.4, 2.4}, {28.4, 7.2}, {11.6, 10.8}}));
    canvas.paint(note, rect(11.6, 8, 2.6, 16) | rect(25.8, 5, 2.6, 16));
    canvas.paint(note, ellipse({9.4, 24.4}, 4.4, 3.3, -20) | ellipse({23.6, 21.4}, 4.4, 3.3, -20));
    return canvas;
}

} // namespace zemarill::art
