/*
 * Paints a fixed four-statement program, and a few one-block programs, onto white images with the
 * block painter, then checks single pixels against colours worked out from an accent, an alert red
 * and the theme's category colours. Each test rebuilds a BlockLayout for a given canvas state,
 * paints it with paintBlocks or paintGrabbedChip, and reads pixels at points taken from the
 * layout's seam, hole and block rectangles. The helpers in the anonymous namespace blend a colour
 * at some opacity over an opaque backdrop and compare two colours by their largest channel gap.
 * Most checks therefore allow a gap of two or three for antialiasing and rounding. initTestCase
 * builds the shared blocks once, before any test runs.
 */
#include "block_fixtures.h"
#include "paint/blocks/block_geometry.h"
#include "paint/blocks/block_painter.h"
#include "paint/theme.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace zemarill;
using namespace zemarill::testing;

namespace {

// Width every layout here is rebuilt at; seamLooks also reads pixels 40 px and half a pixel in
// from this right edge.
constexpr double width = 400;
const QColor accent = QColor::fromRgba(0xFF306998);
const QColor alert = QColor::fromRgba(0xFFFF4B4B);

// A colour at the given opacity over an opaque one.
QColor over(const QColor &under, const QColor &color, double alpha)
{
    // Each channel moves from the backdrop toward the colour by alpha and is rounded; e.g.
    // backdrop 255, colour 55, alpha 0.28 gives 255 - 200 × 0.28 = 199. The colour's own alpha is
    // ignored and the result is opaque.
    const auto channel = [alpha](int u, int c) { return int(std::lround(u + (c - u) * alpha)); };
    return QColor(channel(under.red(), color.red()), channel(under.green(), color.green()),
                  channel(under.blue(), color.blue()));
}

// Images are filled white before painting, so this gives the colour a translucent paint shows on
// empty canvas.
QColor overWhite(const QColor &color, double alpha)
{
    return over(Qt::white, color, alpha);
}

// Largest per-channel gap, ignoring alpha; e.g. (10, 20, 30) against (12, 25, 29) gives 5.
int difference(const QColor &a, const QColor &b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// Flooring maps a point such as (12.5, 7.5) to the pixel whose centre it is, pixel (12, 7).
QColor pixel(const QImage &image, QPointF at)
{
    return image.pixelColor(int(std::floor(at.x())), int(std::floor(at.y())));
}

// The first whole pixel inside a box's left edge, halfway down.
QPointF leftEdge(const QRectF &box)
{
    // Ceil moves past a fractional edge; a left of 10.3 gives x 11.5, which reads pixel 11, the
    // first column fully inside the box.
    return {std::ceil(box.left()) + 0.5, box.center().y()};
}

} // namespace

class TestBlockPainter : public QObject {
    Q_OBJECT

    // print(a); a loop of one print; print(x, 2); a reporter in a hole.
    BlockList m_program;
    // m_loop holds m_inner as its body, m_group prints a slot group, and m_last prints m_nested, a
    // sum reporter.
    PlacedBlockPtr m_first, m_loop, m_inner, m_group, m_last, m_nested;

    // The exposed rectangle defaults to the whole layout, so passing a smaller one exercises
    // partial repaints; the white fill is the backdrop every expected colour assumes.
    QImage render(const BlockLayout &layout, const BlockCanvasState &state, std::optional<QRectF> exposed = {}) const
    {
        QImage image(layout.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintBlocks(painter, layout, state, exposed.value_or(QRectF(QPointF(0, 0), layout.size())));
        return image;
    }

    // Rebuilds with the same state it paints with, so layout and painting agree on hover, drag and
    // fading.
    QImage render(const BlockCanvasState &state) const
    {
        BlockLayout layout;
        layout.rebuild(m_program, width, state);
        return render(layout, state);
    }

private slots:
    // m_inner is created before the loop because the loop takes it as its body.
    void initTestCase()
    {
        m_first = print(QStringLiteral("a"));
        m_inner = print(QStringLiteral("b"));
        m_loop = loop(QStringLiteral("3"), {m_inner});
        m_group = print(SlotGroup{variableReference(QStringLiteral("x")), QStringLiteral("2")});
        m_nested = sum(QStringLiteral("1"), QStringLiteral("2"));
        m_last = print(m_nested);
        m_program = {m_first, m_loop, m_group, m_last};
    }

    // The opening scales both the seam's fill and its border, so the idle row with 0 expects plain
    // white.
    void seamLooks_data()
    {
        QTest::addColumn<BlockCanvasState>("state");
        QTest::addColumn<double>("opening");
        const SeamRef seam{ListRef{}, 1};
        QTest::newRow("idle: nothing drawn") << BlockCanvasState{} << 0.0;
        QTest::newRow("hovered") << BlockCanvasState{.hovered = seam} << 1.0;
        QTest::newRow("halfway open") << BlockCanvasState{.fading = {{seam, 0.5}}} << 0.5;
    }

    void seamLooks()
    {
        QFETCH(BlockCanvasState, state);
        QFETCH(double, opening);
        BlockLayout layout;
        layout.rebuild(m_program, width, state);
        const QImage image = render(layout, state);
        // Dereferenced without a check: the seam must have a rectangle even when nothing is drawn
        // there.
        const QRectF seam = *layout.seamRect(ListRef{}, 1);
        // Right of the blocks the seam shows whole: accent at 28 % inside a 1.5 px accent border.
        const QPointF inside(width - 40, seam.center().y());
        // At opening 0.5 the fill is accent at 0.28 × 0.5 = 14 % over white.
        QVERIFY(difference(pixel(image, inside), overWhite(accent, 0.28 * opening)) <= 2);
        // The border is accent at the opening's opacity laid over the fill tint; at opening 0 both
        // terms collapse to white.
        const QColor border = over(overWhite(accent, 0.28 * opening), accent, opening);
        // x = width - 0.5 reads the last pixel column, where the border lies.
        QVERIFY(difference(pixel(image, QPointF(width - 0.5, seam.center().y())), border) <= 3);
    }

    void holeLooks_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<QColor>("border");
        // The border colour is read at the first whole pixel inside the hole's left edge.
        QTest::newRow("empty: a red border") << false << false << alert;
        QTest::newRow("filled: no border on the white box") << true << false << QColor(Qt::white);
        QTest::newRow("hovered empty: accent") << false << true << accent;
        QTest::newRow("hovered filled: accent") << true << true << accent;
    }

    void holeLooks()
    {
        QFETCH(bool, filled);
        QFETCH(bool, hovered);
        QFETCH(QColor, border);
        // A default SlotValue leaves the hole empty; "7" fills it.
        const PlacedBlockPtr hole = print(filled ? SlotValue(QStringLiteral("7")) : SlotValue());
        // Hover names hole 0 of this block, with no further position inside it.
        const BlockCanvasState state{.hovered = hovered ? std::optional<DropTarget>(HoleRef{hole, 0, std::nullopt})
                                                        : std::nullopt};
        BlockLayout layout;
        layout.rebuild({hole}, width, state);
        const QImage image = render(layout, state);
        const QRectF cell = *layout.holeRect(*hole, 0);
        QVERIFY(difference(pixel(image, leftEdge(cell)), border) <= 3);
        if (hovered) {
            // The box is tinted, not white: the chip's colour shows through.
            QVERIFY(difference(pixel(image, cell.topLeft() + QPointF(4.5, cell.height() / 2)), Qt::white) > 20);
        }
    }

    // On a block about as red as the alert border, an empty hole gets a ring in the block's text
    // colour outside that border, so that it stands apart from a filled one.
    void anEmptyHoleOnARedBlockIsRinged_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<bool>("ringed");
        QTest::newRow("sonido, empty: ringed") << QStringLiteral("sonido") << false << true;
        QTest::newRow("sonido, filled: no ring") << QStringLiteral("sonido") << true << false;
        QTest::newRow("salida, empty: no ring") << QStringLiteral("salida") << false << false;
        QTest::newRow("control, orange, empty: no ring") << QStringLiteral("control") << false << false;
        QTest::newRow("operador, pink, empty: no ring") << QStringLiteral("operador") << false << false;
    }
    void anEmptyHoleOnARedBlockIsRinged()
    {
        QFETCH(QString, category);
        QFETCH(bool, filled);
        QFETCH(bool, ringed);
        // One statement with a single slot in the given category, filled with a string literal or
        // left empty.
        const PlacedBlockPtr play = block(statement(QStringLiteral("play({0})"), 1, category),
                                          {filled ? SlotValue(QStringLiteral("\"C4\"")) : SlotValue()});
        BlockLayout layout;
        layout.rebuild({play}, width, {});
        const QImage image = render(layout, {});
        const QRectF cell = *layout.holeRect(*play, 0);
        // 0.75 px left of the cell falls outside the hole's border, where the ring or the block's
        // own colour shows.
        const QColor beside = pixel(image, QPointF(cell.left() - 0.75, cell.center().y()));
        const QColor expected = ringed ? categoryTextColor(category) : categoryColor(category);
        // A gap of up to 40 is accepted here, far wider than elsewhere; the colour found is
        // printed on failure.
        QVERIFY2(difference(beside, expected) <= 40, qPrintable(beside.name()));
        // The inner border follows the same rule as in holeLooks without hover: white when filled,
        // alert red when empty.
        QVERIFY(difference(pixel(image, leftEdge(cell)), filled ? QColor(Qt::white) : alert) <= 3);
    }

    void dropdownLooks_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QColor>("border");
        QTest::newRow("empty: the first option, in red") << false << alert;
        QTest::newRow("chosen: no border") << true << QColor(Qt::white);
    }

    void dropdownLooks()
    {
        QFETCH(bool, chosen);
        QFETCH(QColor, border);
        // A block with one dropdown slot offering two string options.
        const PlacedBlockPtr menu = PlacedBlock::create(withSlots(
            QStringLiteral("t.color({0})"), {dropdownSlot({QStringLiteral("\"red\""), QStringLiteral("\"blue\"")})},
            QStringLiteral("tortuga")));
        // A new block holds its first option; a faulty start or a file may leave it empty.
        menu->setValue(0, chosen ? SlotValue(QStringLiteral("\"red\"")) : SlotValue());
        BlockLayout layout;
        layout.rebuild({menu}, width, {});
        const QRectF cell = *layout.holeRect(*menu, 0);
        // The empty dropdown gets the alert border at its first inner pixel, the chosen one none.
        QVERIFY(difference(pixel(render(layout, {}), leftEdge(cell)), border) <= 3);
        // The first text node in the dropdown font is the label the chip shows.
        const auto shown = std::find_if(layout.nodes().begin(), layout.nodes().end(), [&](const LayoutNode &node) {
            return node.kind == NodeKind::text && node.font == BlockFont::dropdown;
        });
        QVERIFY(shown != layout.nodes().end());
        // Both rows expect "red", so an empty dropdown still displays its first option.
        QCOMPARE(shown->text, QStringLiteral("\"red\""));
    }

    // The chevron is 55 % black on a chip that takes edits, 30 % on one that only shows them.
    void dropdownChevronTellsWhetherItOpens()
    {
        const PlacedBlockPtr menu = PlacedBlock::create(withSlots(
            QStringLiteral("t.color({0})"), {dropdownSlot({QStringLiteral("\"red\""), QStringLiteral("\"blue\"")})},
            QStringLiteral("tortuga")));
        BlockLayout layout;
        layout.rebuild({menu}, width, {});
        const QRectF cell = *layout.holeRect(*menu, 0);
        using blockGeometry::chevron;
        // The chevron is placed right-aligned inside the dropdown's insets and centred vertically
        // in the cell.
        const double right = cell.right() - blockGeometry::dropdownInsets.right();
        const QRect vee = QRectF(right - chevron.width(), cell.center().y() - chevron.height() / 2,
                                 chevron.width(), chevron.height())
                              .toAlignedRect();
        // Finds the lowest red channel over the chevron's pixels; the origin shifts layout
        // coordinates into an image whose top-left sits at that point.
        const auto darkest = [&](const QImage &image, QPoint origin) {
            int least = 255;
            for (int y = vee.top(); y <= vee.bottom(); ++y)
                for (int x = vee.left(); x <= vee.right(); ++x)
                    least = std::min(least, image.pixelColor(QPoint(x, y) - origin).red());
            return least;
        };
        // 55 % black over white: 0.55 × 255 = 140.25, so the darkest red is 255 - 140.
        QCOMPARE(darkest(render(layout, {}), {}), 255 - 140);
        // The chip's rectangle comes from the layout node that belongs to the block.
        const QRectF chip = layout.nodes()[std::size_t(*layout.nodeOfBlock(*menu))].rect;
        QImage shown(chip.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::white);
        QPainter painter(&shown);
        // The chip is painted at the image's origin, which is why the scan subtracts the chip's
        // top-left.
        paintGrabbedChip(painter, layout, *menu, ChipUse::shown);
        painter.end();
        // 30 % black: 0.3 × 255 = 76.5, seen as 77 below white.
        QCOMPARE(darkest(shown, chip.topLeft().toPoint()), 255 - 77);
    }

    void hoveredGroupIsFramed()
    {
        // Hover targets the slot group in hole 0 of m_group.
        const BlockCanvasState hovered{.hovered = HoleRef{m_group, 0, std::nullopt}};
        BlockLayout layout;
        layout.rebuild(m_program, width, hovered);
        const QPointF edge = leftEdge(*layout.holeRect(*m_group, 0));
        QVERIFY(difference(pixel(render(layout, hovered), edge), accent) <= 3);
        // Without hover the same pixel is far from the accent, so the frame comes from hover
        // alone.
        QVERIFY(difference(pixel(render(layout, {}), edge), accent) > 40);
    }

    void draggedBlockIsDrawnAtThirtyPercent_data()
    {
        QTest::addColumn<PlacedBlockPtr>("dragged");
        // Where the block above shows through beside its tab, or the next one's tab lies over it,
        // undimmed, the picture is not the block's alone.
        QTest::addColumn<double>("overlapAbove");
        QTest::addColumn<double>("overlapBelow");
        // A statement only meets the block above it; the loop also has the next block's tab over
        // its foot.
        QTest::newRow("a statement") << m_last << 6.0 << 0.0;
        QTest::newRow("a container, body and foot") << m_loop << 6.0 << 6.0;
    }

    void draggedBlockIsDrawnAtThirtyPercent()
    {
        QFETCH(PlacedBlockPtr, dragged);
        QFETCH(double, overlapAbove);
        QFETCH(double, overlapBelow);
        BlockLayout layout;
        layout.rebuild(m_program, width, {});
        const QImage idle = render(layout, {});
        const QImage dimmed = render(layout, BlockCanvasState{.dragged = dragged});
        // The rectangle is trimmed by the overlaps at top and bottom so only pixels that belong to
        // the dragged block are compared.
        const QRect area = layout.rectOfBlock(*dragged)->adjusted(0, overlapAbove, 0, -overlapBelow).toAlignedRect();
        int worst = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                worst = std::max(worst, difference(dimmed.pixelColor(x, y), overWhite(idle.pixelColor(x, y), 0.3)));
        }
        QVERIFY2(worst <= 3, qPrintable(QString::number(worst)));
        // The first block lies outside the dragged one and must render exactly as when idle.
        const QPointF untouched = layout.rectOfBlock(*m_first)->center();
        QCOMPARE(pixel(dimmed, untouched), pixel(idle, untouched));
    }

    void draggedNestedReporterFadesOverItsOwner()
    {
        BlockLayout layout;
        layout.rebuild(m_program, width, {});
        const QImage idle = render(layout, {});
        const QImage dimmed = render(layout, BlockCanvasState{.dragged = m_nested});
        // Its hole's white box lets the owner's colour through; the owner itself is untouched.
        const QPointF box = layout.holeRect(*m_nested, 0)->topLeft() + QPointF(3.5, 3.5);
        QCOMPARE(pixel(idle, box), QColor(Qt::white));
        QVERIFY(difference(pixel(dimmed, box), Qt::white) > 40);
        // A point inside the owner, m_last, away from the nested reporter.
        const QPointF owner = layout.rectOfBlock(*m_last)->topLeft() + QPointF(3.5, 12.5);
        QCOMPARE(pixel(dimmed, owner), pixel(idle, owner));
    }

    void stepBlockHasItsDot()
    {
        BlockLayout layout;
        layout.rebuild(m_program, width, {});
        const QRectF inner = *layout.rectOfBlock(*m_inner);
        // The point 8.5 px left of the inner block and 16.5 px below its top.
        const QPointF dot(inner.left() - 4 - 4.5, inner.top() + 12 + 4.5);
        const QImage image = render(layout, BlockCanvasState{.stepBlock = m_inner});
        QVERIFY(difference(pixel(image, dot), QColor::fromRgba(0xFF7A1030)) <= 2);
        // 12 px further left, the stepped image matches what the idle image shows at the dot, so
        // the dot is the only change there.
        QCOMPARE(pixel(render(layout, {}), dot), pixel(image, dot + QPointF(-12, 0)));
    }

    void bodyBorderInTheDarkCategoryColour()
    {
        BlockLayout layout;
        layout.rebuild(m_program, width, {});
        // x 22.5 falls in the loop's left body border beside m_inner.
        const QPointF border(22.5, layout.rectOfBlock(*m_inner)->center().y());
        // Compared exactly, with no tolerance.
        QCOMPARE(pixel(render(layout, {}), border), categoryColorDark(u"control"));
    }

    void emptyZoneHovered()
    {
        BlockLayout layout;
        layout.rebuild({}, width, {});
        const BlockCanvasState hovered{.hovered = EmptyZoneRef{}};
        const QImage image = render(layout, hovered);
        // The empty zone's edge pixel shows the accent, and its inside the accent at 12 % over
        // white.
        QVERIFY(difference(pixel(image, {0.5, 70}), accent) <= 3);
        QVERIFY(difference(pixel(image, {10.5, 10.5}), overWhite(accent, 0.12)) <= 2);
        QCOMPARE(pixel(render(layout, {}), QPointF(0.5, 70)), QColor(Qt::white));
    }

    void smallRepaintTouchesOnlyItsRectangle()
    {
        BlockLayout layout;
        layout.rebuild(m_program, width, {});
        const QImage whole = render(layout, {});
        // A band 200 by 40 px starting 10 px below the loop's top.
        const QRect exposed(30, int(layout.rectOfBlock(*m_loop)->top()) + 10, 200, 40);
        const QImage part = render(layout, {}, QRectF(exposed));
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                // Inside the band the pixels must match the full render exactly; outside they must
                // stay white.
                const QColor expected = exposed.contains(x, y) ? whole.pixelColor(x, y) : QColor(Qt::white);
                QVERIFY2(part.pixelColor(x, y) == expected, qPrintable(u"%1, %2"_qs.arg(x).arg(y)));
            }
        }
    }

    void grabbedContainerShowsItsHeaderOnly()
    {
        BlockLayout layout;
        layout.rebuild(m_program, width, BlockCanvasState{.dragged = m_loop});
        // The grabbed chip image is the size of the loop's header only.
        const QRectF header = headerRect(layout, *m_loop);
        QImage image(header.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Painted as an editable chip, with the loop's drag state still set in the layout.
        paintGrabbedChip(painter, layout, *m_loop, ChipUse::editable);
        painter.end();
        const QImage whole = render(layout, {});
        // Undimmed, and the same as in the program between the block above and the body's first tab.
        const QPoint origin = header.topLeft().toPoint();
        // Every compared pixel must match exactly, with no tolerance.
        for (int y = 6; y < image.height() - 8; ++y) {
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixelColor(x, y), whole.pixelColor(origin + QPoint(x, y)));
        }
    }

    void workspaceCard_data()
    {
        QTest::addColumn<bool>("secretZone");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("border");
        // Expected fill and border of the card in each zone.
        QTest::newRow("normal") << false << QColor(Qt::white) << QColor::fromRgba(0xFFE3E3E0);
        QTest::newRow("secret zone") << true << QColor::fromRgba(0xFF141B2E)
                                     << QColor::fromRgba(qRgba(0x0A, 0x7F, 0x97, 0xFF));
    }

    void workspaceCard()
    {
        QFETCH(bool, secretZone);
        QFETCH(QColor, fill);
        QFETCH(QColor, border);
        QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
        // A black backdrop keeps the area outside the rounded corners black, so the corner check
        // can tell it apart.
        image.fill(Qt::black);
        QPainter painter(&image);
        paintWorkspaceCard(painter, QRectF(0, 0, 200, 100), secretZone);
        painter.end();
        // The card's centre shows its fill exactly.
        QCOMPARE(image.pixelColor(100, 50), fill);
        // The border lies over the card's own fill; in the secret zone cyan at 50 % over night blue.
        QVERIFY(difference(image.pixelColor(100, 0), border) <= 2);
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black)); // outside the rounded corner
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(TestBlockPainter)
#include "test_block_painter.moc"
