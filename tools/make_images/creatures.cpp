/*
 * Builds the animal pictures. Each function returns a fresh 32-texel canvas drawn back to front,
 * so a later shape takes over the texels it covers and shells and bodies are laid over the limbs
 * they hide. Shapes that should shade as one outline go into a single part, while each fill starts
 * a new part with its own edges. The top-down animals draw one side and mirror it about x = 16.
 */
#include "make_images/creatures.h"

#include "make_images/palette.h"
#include "paint/theme.h"

namespace zemarill::art {
namespace {

// Corners lie radius from the centre, with flat top and bottom edges. 0.866 is the sine of 60°, so
// radius 2.5 gives a hexagon 5 across and 4.33 high.
Region flatTopHexagon(QPointF centre, double radius)
{
    const double half = radius / 2, rise = radius * 0.866;
    const double x = centre.x(), y = centre.y();
    return polygon({{x - radius, y}, {x - half, y - rise}, {x + half, y - rise}, {x + radius, y},
                    {x + half, y + rise}, {x - half, y + rise}});
}

} // namespace

TexelCanvas turtle(const TurtleColors &colors)
{
    TexelCanvas canvas;
    const int skin = canvas.part(colors.skin);
    // Flippers, head and tail first: the shell covers where they join.
    canvas.paint(skin, ellipse({8.5, 11}, 5, 2.4, -38).mirroredAbout(16));
    canvas.paint(skin, ellipse({9.5, 24.5}, 4, 2.2, 38).mirroredAbout(16));
    canvas.paint(skin, polygon({{14.2, 25}, {17.8, 25}, {16, 30.6}}));
    canvas.paint(skin, ellipse({16, 5.4}, 3.8, 4.4));
    canvas.fill(rect(13, 3, 1, 2) | rect(18, 3, 1, 2), palette::ink, Finish::plain);

    // The shell is filled in the rim colour first. The plates then cover its middle, leaving rim
    // round them and in the gaps between them.
    const Region shell = ellipse({16, 18}, 9.6, 10.2);
    canvas.fill(shell, colors.rim);
    const Region inside = ellipse({16, 18}, 8, 8.6);
    const int plates = canvas.part(colors.plates);
    // The six outer plates sit 5.5 from the middle one at 60° steps: 5.5 × 0.866 ≈ 4.76 across and
    // 5.5 / 2 = 2.75 up or down. Plates 4.33 high leave about one unit of rim between neighbours,
    // and clipping to the inner ellipse keeps a rim band of at least 1.6 round the edge.
    for (const QPointF centre : {QPointF(16, 18), QPointF(16, 12.5), QPointF(16, 23.5), QPointF(11.24, 15.25),
                                 QPointF(20.76, 15.25), QPointF(11.24, 20.75), QPointF(20.76, 20.75)})
        canvas.paint(plates, flatTopHexagon(centre, 2.5) & inside);
    return canvas;
}

TexelCanvas wolf(const FurColors &colors)
{
    TexelCanvas canvas;
    // The far legs get their own darker part, painted before the coat so the body hides their
    // tops.
    const int farLegs = canvas.part(darkenColor(colors.coat, 0.12));
    canvas.paint(farLegs, rect(10.6, 19, 2.4, 9.5) | rect(21.6, 19, 2.4, 9.5));
    // Tail, body, neck, head, snout, ears and near legs all go into this part, so the silhouette
    // shades as one shape without seams.
    const int coat = canvas.part(colors.coat);
    // A bushy tail held low behind, the body, a thick neck and the head with its long snout.
    canvas.paint(coat, ellipse({4.2, 19.2}, 2.5, 6, 32));
    canvas.paint(coat, ellipse({14.5, 17.5}, 8.6, 4.6));
    canvas.paint(coat, polygon({{18.5, 13.2}, {22.5, 8.6}, {26.6, 11.5}, {24.6, 20}, {18.5, 21.6}}));
    canvas.paint(coat, ellipse({24.4, 10.6}, 3.8, 3.4));
    canvas.paint(coat, polygon({{25.6, 8.6}, {31, 11.2}, {31, 13.2}, {27.6, 14.2}, {24.8, 13.6}}));
    canvas.paint(coat, polygon({{21.6, 8.8}, {22.4, 2.4}, {25.2, 7.8}}));
    canvas.paint(coat, polygon({{24.4, 7.6}, {27, 2.6}, {27.8, 9.2}}));
    canvas.paint(coat, rect(7.6, 19, 2.5, 10) | rect(18.8, 19, 2.5, 10));
    // Finish::flat adds only noise, so the belly and throat show no lip or dark edge of their own.
    canvas.fill(ellipse({14, 21.2}, 6.4, 1.4) | polygon({{24.4, 13.6}, {29.5, 13.8}, {25, 19.6}, {21.8, 18.2}}),
                colors.belly, Finish::flat);
    canvas.fill(rect(1, 22, 4, 3) & ellipse({4.2, 19.2}, 2.5, 6, 32), colors.belly, Finish::flat);
    canvas.fill(rect(30, 11, 1.2, 1.6), palette::ink, Finish::plain);
    canvas.fill(rect(25, 9.2, 1, 1.2), palette::ink, Finish::plain);
    canvas.fill(rect(22.6, 5, 1, 3) | rect(26.2, 5.2, 1, 3), colors.ears, Finish::plain);
    return canvas;
}

TexelCanvas sheep(const WoolColors &colors)
{
    TexelCanvas canvas;
    // The outer legs reach y 29 and the inner ones 28.4. Row 28's centre, 28.5, lies only inside
    // the outer pair, so the inner legs end one texel higher.
    const int legs = canvas.part(colors.face);
    canvas.paint(legs, rect(7.5, 20, 2.4, 9) | rect(11, 20, 2.4, 8.4) | rect(17, 20, 2.4, 8.4)
                           | rect(20.5, 20, 2.4, 9));
    const int wool = canvas.part(colors.wool);
    // A body ellipse joined with eight radius-3.2 circles gives the fleece a lumpy outline. It is
    // painted as one part, so only its outside is shaded.
    Region fleece = ellipse({14, 16.5}, 10, 6.2);
    for (const QPointF bump : {QPointF(6, 13.5), QPointF(10, 11), QPointF(14.5, 10.2), QPointF(19, 11),
                               QPointF(4.6, 17.5), QPointF(8, 21), QPointF(13, 22), QPointF(18.5, 21.5)})
        fleece = fleece | circle(bump, 3.2);
    canvas.paint(wool, fleece);
    // The head, ears and a tuft of wool on top, looking right.
    canvas.fill(ellipse({25, 14}, 3.8, 4.6, -12), colors.face);
    canvas.fill(ellipse({21.4, 12.4}, 2.6, 1.3, -20) | ellipse({28.6, 11.4}, 2.2, 1.2, 20), colors.face, Finish::flat);
    // The tuft reuses the wool part, so no edge is drawn where it borders fleece texels.
    canvas.paint(wool, circle({24, 9.5}, 2.6));
    canvas.fill(rect(25, 13, 1.2, 1.4) | rect(27.6, 13, 1.2, 1.4), rgb(0xFAFAFA), Finish::plain);
    canvas.fill(rect(25, 13.6, 0.8, 0.8), palette::ink, Finish::plain);
    return canvas;
}

TexelCanvas bee()
{
    TexelCanvas canvas;
    const QColor wing = rgb(0xE3F4FF);
    canvas.fill(ellipse({9.5, 11}, 6.2, 3.4, -28).mirroredAbout(16), wing);
    canvas.fill(ellipse({10.5, 16.8}, 4.6, 2.6, 24).mirroredAbout(16), wing);
    canvas.fill(stroke({{14.8, 4.5}, {12.5, 1.8}}, 1.2).mirroredAbout(16), rgb(0x3A2A1A), Finish::plain);
    const Region abdomen = ellipse({16, 21.5}, 5.8, 7.8);
    canvas.fill(polygon({{14.8, 28}, {17.2, 28}, {16, 31}}), rgb(0x3A2A1A), Finish::plain);
    canvas.fill(abdomen, rgb(0xFFC107));
    // The full-width bands, cut by the abdomen, follow its curve. The abdomen texels between them
    // give each band its own lip and edges.
    const int stripes = canvas.part(rgb(0x2B2118));
    canvas.paint(stripes, abdomen & (rect(0, 17.5, 32, 2) | rect(0, 22, 32, 2) | rect(0, 26.5, 32, 2)));
    canvas.fill(circle({16, 12.4}, 3.9), rgb(0x6B4A2A));
    canvas.fill(circle({16, 6.8}, 3), rgb(0x2B2118));
    canvas.fill(rect(14, 6, 1, 1) | rect(17, 6, 1, 1), palette::glint, Finish::plain);
    return canvas;
}

TexelCanvas ant()
{
    TexelCanvas canvas;
    const QColor body = rgb(0x7A3420);
    // Each leg stroke is mirrored about 16, so three strokes give six legs and the fourth gives
    // both antennae. The body fills afterwards cover their roots.
    const int legs = canvas.part(darkenColor(body, 0.12), Finish::plain);
    canvas.paint(legs, stroke({{15, 11.5}, {10.5, 9.5}, {8, 5.5}}, 1.4).mirroredAbout(16));
    canvas.paint(legs, stroke({{15, 13.5}, {9.5, 14}, {6.5, 18}}, 1.4).mirroredAbout(16));
    canvas.paint(legs, stroke({{15, 15}, {10.5, 19}, {8.5, 25.5}}, 1.4).mirroredAbout(16));
    canvas.paint(legs, stroke({{15, 4}, {13, 1.6}, {10.6, 1.2}}, 1.2).mirroredAbout(16));
    canvas.fill(ellipse({16, 22.5}, 4.8, 6.4), body);
    canvas.fill(ellipse({16, 13.2}, 2.4, 3.8), body);
    canvas.fill(circle({16, 6.4}, 3.2), body);
    canvas.fill(rect(13, 5, 1, 2) | rect(18, 5, 1, 2), palette::ink, Finish::plain);
    return canvas;
}

TexelCanvas bird()
{
    TexelCanvas canvas;
    const QColor feathers = rgb(0x3F88C5);
    const QColor tips = rgb(0x1E4A6E);
    canvas.fill(polygon({{13.2, 22}, {18.8, 22}, {21, 29.5}, {16, 28}, {11, 29.5}}), tips);
    const Region wing = polygon({{14, 11.5}, {6, 12.5}, {1.2, 15.5}, {1.5, 18}, {4.5, 17.6}, {4, 20}, {8, 19.4},
                                 {8.5, 21}, {14, 19}});
    canvas.fill(wing.mirroredAbout(16), feathers);
    // Clipping to x < 7.5 before mirroring keeps the outer end of each wing for the darker tips.
    canvas.fill((wing & rect(0, 0, 7.5, 32)).mirroredAbout(16), tips);
    canvas.fill(ellipse({16, 16}, 3.6, 7.4), rgb(0x5FA8E0));
    canvas.fill(circle({16, 8.2}, 3.2), rgb(0x5FA8E0));
    canvas.fill(polygon({{14.6, 5.6}, {17.4, 5.6}, {16, 1.8}}), rgb(0xFF9F1C), Finish::plain);
    canvas.fill(rect(14, 7, 1, 1) | rect(17, 7, 1, 1), palette::ink, Finish::plain);
    return canvas;
}

TexelCanvas pawPrint()
{
    TexelCanvas canvas;
    const int pads = canvas.part(rgb(0x6D4C41));
    canvas.paint(pads, ellipse({16, 22}, 7, 6) | ellipse({16, 26}, 5, 3.6));
    canvas.paint(pads, ellipse({7.6, 14.2}, 2.9, 3.5, -20).mirroredAbout(16));
    canvas.paint(pads, ellipse({12.4, 8.4}, 2.6, 3.5, -8).mirroredAbout(16));
    return canvas;
}

} // namespace zemarill::art
