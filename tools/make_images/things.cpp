/*
 * Builds each remaining icon of the turtle canvas on its own fresh TexelCanvas, from regions
 * joined with | and cut with &. Every function draws back to front, so a later fill covers
 * whatever it overlaps: wheels before bodies, hair and legs before the body, faces and screens
 * before their small details, which mostly use Finish::plain. Where one colour is laid down in
 * several calls, it is registered once with part and each shape is added with paint. The only
 * shared state is the tyre colour used by both vehicles.
 */
#include "make_images/things.h"

#include "make_images/palette.h"
#include "paint/theme.h"

namespace zemarill::art {
namespace {

// Shared by truck and car so the wheels of both vehicles match.
const QColor tyre = rgb(0x2B2B30);

} // namespace

TexelCanvas tree()
{
    TexelCanvas canvas;
    // The trunk flares from 13.6..18.4 at y 18 to 11..21 at its base, and it is drawn first so the
    // leaves, whose ellipse reaches y 21.6, hide its top.
    canvas.fill(polygon({{13.6, 18}, {18.4, 18}, {18.6, 27}, {21, 29.6}, {11, 29.6}, {13.4, 27}}), rgb(0x8D5A34));
    const int leaves = canvas.part(rgb(0x4CAF50));
    canvas.paint(leaves, circle({16, 9.6}, 7.8) | circle({9.4, 15}, 5.6) | circle({22.6, 15}, 5.6)
                             | ellipse({16, 17}, 8, 4.6));
    // Painted after the leaves so these spots darken the lower edge of the crown.
    const int shade = canvas.part(rgb(0x388E3C));
    canvas.paint(shade, circle({11, 18.2}, 2.6) | circle({20.6, 18.6}, 2.4) | circle({16.4, 13.4}, 2.2));
    // Two small highlights near the top of the crown, opposite the shaded spots.
    canvas.fill(circle({12, 7.6}, 1.6) | circle({22.4, 11.6}, 1.3), rgb(0x8BD170), Finish::plain);
    return canvas;
}

TexelCanvas person(Person who)
{
    TexelCanvas canvas;
    // This one flag picks the hair colour, what shows on the legs, the shirt colour and the body's
    // shape.
    const bool woman = who == Person::woman;
    const QColor hair = woman ? rgb(0x8A4B24) : rgb(0x4E342E);
    // Long hair goes in first, spanning y 3 to 17.6, so the head and the body, which starts at
    // 13.6, cover all of it except what frames them.
    if (woman)
        canvas.fill(roundedRect(9.6, 3, 12.8, 14.6, 5), hair);
    // Legs and shoes, then the arms and the body over them.
    canvas.fill(rect(11, 22, 4.4, 6.6) | rect(16.6, 22, 4.4, 6.6), woman ? palette::skin : rgb(0x37474F));
    // Shoes run from y 27.6 to 30.2, over the bottom of legs that end at 28.6.
    canvas.fill(roundedRect(10.2, 27.6, 5.4, 2.6, 1) | roundedRect(16.4, 27.6, 5.4, 2.6, 1), rgb(0x3E2723));
    const QColor shirt = woman ? rgb(0xE0477A) : rgb(0x306998);
    // The sleeves end at y 22.8, and the hands drawn next start at 21.6, so each hand overlaps its
    // sleeve.
    canvas.fill(roundedRect(6.4, 14.2, 3.8, 8.6, 1.6).mirroredAbout(16), shirt);
    canvas.fill(roundedRect(6.4, 21.6, 3.8, 2.6, 1.2).mirroredAbout(16), palette::skin);
    // The woman's trapezoid widens from 11..21 to 8..24 by y 25, a dress, while the man's box
    // stops at y 23 above his legs.
    if (woman)
        canvas.fill(polygon({{11, 13.6}, {21, 13.6}, {24, 25}, {8, 25}}), shirt);
    else
        canvas.fill(roundedRect(10, 13.6, 12, 9.4, 2), shirt);
    canvas.fill(circle({16, 8.4}, 4.9), palette::skin);
    // Intersecting with the band y < 7 keeps only the crown of a circle slightly larger than the
    // face, so the hair caps the head.
    const Region headTop = circle({16, 8.4}, 5.1) & rect(0, 0, 32, 7);
    // The woman's locks run 7 texels down beside the face, and the man's sideburns only 3.4.
    canvas.fill(woman ? headTop | rect(10.6, 6, 2, 7) | rect(19.4, 6, 2, 7) : headTop | rect(11, 6, 1.4, 3.4)
                                                                                | rect(19.6, 6, 1.4, 3.4),
                hair);
    canvas.fill(rect(13.6, 8.4, 1, 1.4) | rect(17.4, 8.4, 1, 1.4), palette::ink, Finish::plain);
    canvas.fill(rect(14.6, 11, 2.8, 1), rgb(0xC0644A), Finish::plain);
    return canvas;
}

TexelCanvas truck()
{
    TexelCanvas canvas;
    // Three axle bands 17.2 wide stick out beyond the cab (14 wide) and the box (14.8), so the
    // tyres show on both sides.
    canvas.fill(rect(7.4, 5.4, 17.2, 4.2) | rect(7.4, 19.4, 17.2, 4) | rect(7.4, 24.6, 17.2, 4), tyre);
    const QColor cab = rgb(0xFF8C42);
    canvas.fill(roundedRect(9, 1.6, 14, 10.6, 3), cab);
    // The windscreen is widest toward the front, which is up.
    canvas.fill(polygon({{10.6, 4.2}, {21.4, 4.2}, {20.4, 7.2}, {11.6, 7.2}}), palette::glass, Finish::plain);
    canvas.fill(rect(8, 6.2, 1.4, 1.4) | rect(22.6, 6.2, 1.4, 1.4), darkenColor(cab, 0.2), Finish::plain);
    const int box = canvas.part(rgb(0xE4E8EC));
    canvas.paint(box, roundedRect(8.6, 12.6, 14.8, 17.8, 1));
    const int ribs = canvas.part(rgb(0xB8C0C8), Finish::plain);
    // Ribs start at y 15.6, 18.8, 22.0, 25.2 and 28.4; the next, 31.6, fails the test, so five fit
    // inside a box ending at 30.4.
    for (double y = 15.6; y < 29; y += 3.2)
        canvas.paint(ribs, rect(10, y, 12, 1));
    return canvas;
}

TexelCanvas car()
{
    TexelCanvas canvas;
    canvas.fill(rect(7.6, 6.4, 16.8, 4.6) | rect(7.6, 20.8, 16.8, 4.6), tyre);
    const QColor paint = rgb(0xE53935);
    canvas.fill(roundedRect(9, 2, 14, 28, 4.6), paint);
    canvas.fill(polygon({{10.8, 12}, {21.2, 12}, {20, 9.2}, {12, 9.2}}), palette::glass, Finish::plain);
    canvas.fill(polygon({{11.4, 22.4}, {20.6, 22.4}, {19.6, 24.6}, {12.4, 24.6}}), palette::glass, Finish::plain);
    // The roof between the two windows is 8% darker than the body.
    canvas.fill(roundedRect(11.4, 12.8, 9.2, 8.8, 1.6), darkenColor(paint, 0.08));
    // Headlights at the top edge and tail lights at the bottom follow the front-up view.
    canvas.fill(rect(10.6, 2.6, 2.4, 1.4) | rect(19, 2.6, 2.4, 1.4), rgb(0xFFE082), Finish::plain);
    canvas.fill(rect(10.6, 28.2, 2.4, 1.2) | rect(19, 28.2, 2.4, 1.2), rgb(0x8E1B1B), Finish::plain);
    return canvas;
}

// Every shade except the screen and code colours is derived from casing, so any casing colour
// keeps the same contrast.
TexelCanvas computer(QColor casing)
{
    TexelCanvas canvas;
    // The neck spans y 20 to 24.4 and goes first, so the screen (ending at 21) and the base
    // (starting at 23.6) overlap both of its ends.
    canvas.fill(rect(14, 20, 4, 4.4), darkenColor(casing, 0.14));
    canvas.fill(roundedRect(9.6, 23.6, 12.8, 2.6, 1), casing);
    canvas.fill(roundedRect(2.6, 3, 26.8, 18, 2), casing);
    canvas.fill(rect(5, 5.4, 22, 13), rgb(0x1E2740), Finish::plain);
    const QColor code[] = {rgb(0x7CB342), palette::yellow, rgb(0x00E5FF), rgb(0xFF8C42)};
    const double indents[] = {6.6, 9, 9, 6.6};
    const double lengths[] = {10, 8, 12, 6};
    // The code lines sit at y 7, 10, 13 and 16, and the deeper indents of the middle two suggest
    // nesting.
    for (int line = 0; line < 4; ++line)
        canvas.fill(rect(indents[line], 7 + 3 * line, lengths[line], 1.4), code[line], Finish::plain);
    canvas.fill(roundedRect(4, 27, 24, 3.4, 1), casing);
    canvas.fill(rect(6, 28, 20, 1), darkenColor(casing, 0.22), Finish::plain);
    return canvas;
}

TexelCanvas server()
{
    TexelCanvas canvas;
    const QColor frame = rgb(0x455A64);
    canvas.fill(roundedRect(6.6, 1.6, 18.8, 28.8, 1.6), frame);
    // Bay tops fall at 4, 10.4, 16.8 and 23.2, so the last bay ends at 27.8, inside a frame that
    // ends at 30.4.
    for (int bay = 0; bay < 4; ++bay) {
        const double top = 4 + bay * 6.4;
        canvas.fill(rect(8.6, top, 14.8, 4.6), rgb(0x78909C));
        canvas.fill(rect(10.4, top + 1.6, 7, 1.4), rgb(0x263238), Finish::plain);
        // Even bays get a green light and odd bays a cyan one.
        canvas.fill(rect(19.4, top + 1.6, 1.4, 1.4), bay % 2 == 0 ? rgb(0x76FF03) : rgb(0x00E5FF), Finish::plain);
        canvas.fill(rect(21.4, top + 1.6, 1, 1.4), palette::yellow, Finish::plain);
    }
    return canvas;
}

} // namespace zemarill::art
