/*
 * Tests BlockLayout. rebuild takes a block list, a width and a canvas state and produces a flat
 * list of nodes with rectangles, and queries such as rectOfBlock, seamRect, holeRect,
 * dropTargetsAt, grabAt and holeAt answer from that list. A fixed program of four top-level blocks
 * is built once, laid out afresh before each test and deleted after it. Tests may rebuild the same
 * layout with other programs, widths or hover states. Most expected numbers follow from the
 * stacking: blocks overlap by 6 px, bodies are indented 35 px, and a container header is at least
 * 100 px wide.
 */
#include "block_fixtures.h"
#include "paint/blocks/block_geometry.h"
#include "paint/blocks/block_layout.h"

#include <QGuiApplication>
#include <QTest>

#include <cmath>

using namespace zemarill;
using namespace zemarill::testing;

namespace {

// List width used by the layouts unless a test rebuilds with a narrower one.
constexpr double width = 600;

// A node's subtree runs from the next node up to, but not including, its end index, so this
// collects the texts drawn inside the node in drawing order.
QStringList textsUnder(const BlockLayout &layout, int node)
{
    QStringList texts;
    for (int i = node + 1; i < layout.nodes()[std::size_t(node)].end; ++i) {
        if (layout.nodes()[std::size_t(i)].kind == NodeKind::text)
            texts.append(layout.nodes()[std::size_t(i)].text);
    }
    return texts;
}

// Finds a hole by its owner's address and the number written in the template, which need not match
// the slot's position; returns the first match.
std::optional<int> holeNode(const BlockLayout &layout, const PlacedBlock &owner, int number)
{
    for (std::size_t i = 0; i < layout.nodes().size(); ++i) {
        const LayoutNode &node = layout.nodes()[i];
        if (node.kind == NodeKind::hole && node.block.get() == &owner && node.number == number)
            return int(i);
    }
    return std::nullopt;
}

} // namespace

class TestBlockLayout : public QObject {
    Q_OBJECT

    // print(x + 1); a loop of one print; a, b = <drop-down>; an empty while.
    BlockList m_program;
    // Kept so that tests can ask for each block's rectangle and name it through m_names.
    PlacedBlockPtr m_print, m_sum, m_x, m_loop, m_inner, m_assign, m_b, m_while;
    PlaceNames m_names;
    // Created in init and deleted in cleanup, so each test starts from a layout of the fixed
    // program in the idle state.
    BlockLayout *m_layout = nullptr;

private slots:
    void initTestCase()
    {
        m_x = variableReference(QStringLiteral("x"));
        m_sum = sum(m_x, QStringLiteral("1"));
        m_print = print(m_sum);
        m_inner = print(QStringLiteral("hola"));
        m_loop = loop(QStringLiteral("3"), {m_inner});
        m_b = variableReference(QStringLiteral("b"));
        // The first slot holds a comma group of two variables, and the drop-down slot is left
        // without a value.
        m_assign = block(withSlots(QStringLiteral("{0} = {1}"), {plainSlot(), dropdownSlot({"1", "2"})}),
                         {SlotGroup{variableReference(QStringLiteral("a")), m_b}});
        m_while = block(container(QStringLiteral("while {0}:"), 1), {QStringLiteral("True")});
        m_program = {m_print, m_loop, m_assign, m_while};
        // The names used in the pointer rows, such as "sum in hole print 0".
        for (const auto &[block, name] : {std::pair{m_print, "print"}, {m_sum, "sum"}, {m_x, "x"}, {m_loop, "loop"},
                                          {m_inner, "inner"}, {m_assign, "assign"}, {m_b, "b"}, {m_while, "while"}})
            m_names.name(block, QString::fromLatin1(name));
    }

    void init()
    {
        m_layout = new BlockLayout;
        m_layout->rebuild(m_program, width, {});
    }

    void cleanup()
    {
        delete m_layout;
        m_layout = nullptr;
    }

    // The seam height moves from 8 px when idle to 32 px when hovered, and the gap between the
    // blocks is always the seam height minus 14. For example, a fade of 0.5 gives 8 + 0.5 × 24 =
    // 20 px and a gap of 6 px.
    void seamsBetweenBlocks_data()
    {
        QTest::addColumn<BlockCanvasState>("state");
        QTest::addColumn<double>("seamHeight");
        QTest::addColumn<double>("gap"); // from the first block's bottom to the second's top
        const SeamRef between{ListRef{}, 1};
        QTest::newRow("idle: 6 px overlap") << BlockCanvasState{} << 8.0 << -6.0;
        QTest::newRow("hovered: 18 px gap") << BlockCanvasState{.hovered = between} << 32.0 << 18.0;
        QTest::newRow("opening halfway") << BlockCanvasState{.fading = {{between, 0.5}}} << 20.0 << 6.0;
        // A fade entry overrides the hover: a fade of 0 keeps the hovered seam closed.
        QTest::newRow("hovered but fading out") << BlockCanvasState{.hovered = between, .fading = {{between, 0}}}
                                                << 8.0 << -6.0;
        // Only the exact seam opens: the same index in another list, such as the loop's body,
        // leaves the top-level seam idle.
        QTest::newRow("another seam hovered")
            << BlockCanvasState{.hovered = SeamRef{ListRef{}, 2}} << 8.0 << -6.0;
        QTest::newRow("the same index of a body hovered")
            << BlockCanvasState{.hovered = SeamRef{ListRef{m_loop}, 1}} << 8.0 << -6.0;
    }

    // Besides the row's values, this checks that seam 0 lies above the first block at idle height,
    // and that the layout's height ends at seam 4, the seam after the last of the four blocks.
    void seamsBetweenBlocks()
    {
        QFETCH(BlockCanvasState, state);
        QFETCH(double, seamHeight);
        QFETCH(double, gap);
        m_layout->rebuild(m_program, width, state);
        const QRectF first = *m_layout->rectOfBlock(*m_print);
        const QRectF second = *m_layout->rectOfBlock(*m_loop);
        const QRectF seam = *m_layout->seamRect(ListRef{}, 1);
        QCOMPARE(seam, QRectF(0, first.bottom(), width, seamHeight));
        QCOMPARE(second.top() - first.bottom(), gap);
        QCOMPARE(first.topLeft(), QPointF(0, blockGeometry::seamIdle));
        QCOMPARE(m_layout->seamRect(ListRef{}, 0), QRectF(0, 0, width, blockGeometry::seamIdle));
        QCOMPARE(m_layout->size().height(), m_layout->seamRect(ListRef{}, 4)->bottom());
    }

    // The 35 px indent puts a body block's tab under the header's notch. Each body block hangs 6
    // px into the one above it, the foot hangs 6 px into the last body block, and the container's
    // rectangle runs from its header's top to its foot's bottom across the full width.
    void containerIndentsItsBodyUnderTheHeaderNotch()
    {
        const PlacedBlockPtr after = print(QStringLiteral("fin"));
        const PlacedBlockPtr second = print(QStringLiteral("b"));
        const PlacedBlockPtr outer = loop(QStringLiteral("2"), {m_inner, second});
        m_layout->rebuild({outer, after}, width, {});
        const QRectF header = headerRect(*m_layout, *outer);
        const QRectF first = *m_layout->rectOfBlock(*m_inner);
        const QRectF last = *m_layout->rectOfBlock(*second);
        const QRectF whole = *m_layout->rectOfBlock(*outer);
        const QRectF foot = *firstRectOf(*m_layout, NodeKind::foot);

        QCOMPARE(first.left(), 35.0);
        QCOMPARE(first.left() + blockGeometry::chipTabX, blockGeometry::headerNotchX);
        QCOMPARE(first.top(), header.bottom() - 6);                // its tab in the header's notch
        QCOMPARE(m_layout->seamRect(ListRef{outer}, 0)->top(), header.bottom());
        QCOMPARE(m_layout->seamRect(ListRef{outer}, 0)->left(), 35.0);
        QCOMPARE(m_layout->seamRect(ListRef{outer}, 0)->width(), width - 35);
        QCOMPARE(last.top(), first.bottom() - 6);
        QCOMPARE(foot, QRectF(0, last.bottom() - 6, 114, 20));     // its tab in the last body block's notch
        QCOMPARE(whole, QRectF(0, header.top(), width, foot.bottom() - header.top()));
        QCOMPARE(m_layout->rectOfBlock(*after)->top(), foot.bottom() - 6);
        QVERIFY(header.width() >= 100);
        const QRectF body = *firstRectOf(*m_layout, NodeKind::body);
        const double bodyBottom = m_layout->seamRect(ListRef{outer}, 2)->bottom();
        // The body region starts at x = 20, left of the blocks' 35 px indent, and ends at the
        // bottom of the body's last seam.
        QCOMPARE(body, QRectF(20, header.bottom(), width - 20, bodyBottom - header.bottom()));
    }

    // An empty body has no seams; its hint fills the indented area right under the header, and the
    // foot follows directly below it.
    void emptyBodyHoldsTheHintWithoutOverlap()
    {
        const QRectF header = headerRect(*m_layout, *m_while);
        const QRectF hint = *firstRectOf(*m_layout, NodeKind::emptyBody);
        QCOMPARE(hint.topLeft(), QPointF(35, header.bottom()));
        QCOMPARE(hint.width(), width - 35);
        QVERIFY(hint.height() > 2 * (4 + 1.5 + 10));
        QCOMPARE(m_layout->rectOfBlock(*m_while)->bottom(), hint.bottom() + 20); // the foot right under it
        QVERIFY(!m_layout->seamRect(ListRef{m_while}, 0));
    }

    void chipsAreAsWideAsTheirContent()
    {
        // print(hola): insets 8, pieces 3 apart, the hole's text 6 px in from its edges; texts
        // take whole pixels.
        const auto advance = [this](BlockFont font, const QString &text) {
            return std::ceil(m_layout->text().metrics(font).horizontalAdvance(text));
        };
        // The expected width is 8 + text("print(") + 3 + (text("hola") + 12) + 3 + text(")") + 8,
        // where the 12 is the hole's 6 px padding on each side.
        const double expected = 8 + advance(BlockFont::blockText, u"print("_qs) + 3
            + advance(BlockFont::holeText, u"hola"_qs) + 12 + 3 + advance(BlockFont::blockText, u")"_qs) + 8;
        QCOMPARE(m_layout->rectOfBlock(*m_inner)->width(), expected);
        const PlacedBlockPtr shortHeader = block(container(QStringLiteral("if {0}:"), 1), {QStringLiteral("x")});
        m_layout->rebuild({shortHeader}, width, {});
        // A short header still gets the 100 px least width of a container.
        QCOMPARE(headerRect(*m_layout, *shortHeader).width(), 100.0);
        // In a list narrower than a container's least width, the header fills the list.
        m_layout->rebuild({shortHeader}, 80, {});
        QCOMPARE(headerRect(*m_layout, *shortHeader).width(), 80.0);
        QCOMPARE(firstRectOf(*m_layout, NodeKind::foot)->width(), 80.0);
    }

    // At 600 px all five holes share one row. At 150 px the block wraps within the list width,
    // grows to more than twice its height less 17 px, and keeps every hole inside its 8 px side, 9
    // px top and 8 px bottom insets.
    void longBlockWrapsInANarrowList()
    {
        const PlacedBlockPtr wide =
            block(statement(QStringLiteral("draw({0}, {1}, {2}, {3}) with colour {4}"), 5),
                  {QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300"), QStringLiteral("400"),
                   QStringLiteral("\"red\"")});
        m_layout->rebuild({wide}, width, {});
        const QRectF oneLine = *m_layout->rectOfBlock(*wide);
        QCOMPARE(m_layout->holeRect(*wide, 0)->center().y(), m_layout->holeRect(*wide, 4)->center().y());

        m_layout->rebuild({wide}, 150, {});
        const QRectF wrapped = *m_layout->rectOfBlock(*wide);
        QVERIFY(wrapped.width() <= 150);
        QVERIFY(wrapped.height() > 2 * oneLine.height() - 17);
        QVERIFY(m_layout->holeRect(*wide, 4)->top() > m_layout->holeRect(*wide, 0)->bottom());
        for (int hole = 0; hole < 5; ++hole) {
            const QRectF cell = *m_layout->holeRect(*wide, hole);
            QVERIFY2(wrapped.adjusted(8, 9, -8, -8).contains(cell), qPrintable(QString::number(hole)));
        }
        // The seams still span the list.
        QCOMPARE(m_layout->seamRect(ListRef{}, 1)->width(), 150.0);
    }

    // The hole's text node comes right after the hole node; in a 140 px list it must wrap onto at
    // least two lines of the hole font and stay inside the hole.
    void longTextWrapsInsideItsHole()
    {
        const QString words = QStringLiteral("un comentario largo que no cabe en una sola línea");
        const PlacedBlockPtr comment =
            block(statement(QStringLiteral("# {0}"), 1, QStringLiteral("comentario")), {words});
        m_layout->rebuild({comment}, 140, {});
        const int hole = *holeNode(*m_layout, *comment, 0);
        const LayoutNode &text = m_layout->nodes()[std::size_t(hole + 1)];
        QVERIFY(text.wraps);
        QVERIFY(m_layout->rectOfBlock(*comment)->width() <= 140);
        QVERIFY(m_layout->nodes()[std::size_t(hole)].rect.contains(text.rect));
        QVERIFY(text.rect.height() > 2 * m_layout->text().metrics(BlockFont::holeText).height() - 0.01);
    }

    // The template names holes 0 to 6, then 9, which has no slot definition, and a number too
    // large for an int, which the rows expect to be reported as -1. A drop-down without a value
    // shows its first option but still counts as empty, while a typed empty text counts as filled
    // and shows the placeholder.
    void holeKinds_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("look");
        QTest::addColumn<bool>("droppable");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QStringList>("texts");
        const int box = int(HoleLook::textBox), frame = int(HoleLook::frame), dropdown = int(HoleLook::dropdown);
        QTest::newRow("empty") << 0 << box << true << true << QStringList{"···"};
        QTest::newRow("typed text") << 1 << box << true << false << QStringList{"42"};
        QTest::newRow("typed empty text: filled") << 2 << box << true << false << QStringList{"···"};
        QTest::newRow("drop-down, empty: its first option, still to fill") << 3 << dropdown << false << true << QStringList{"<"};
        // The nested reporter has three holes but only two values, so its third hole shows the
        // placeholder.
        QTest::newRow("nested reporter") << 4 << frame << true << false << QStringList{"y", " ", "+", " ", "···"};
        QTest::newRow("comma group") << 5 << frame << true << false << QStringList{"a", ",", "2", ",", "···"};
        QTest::newRow("empty comma group") << 6 << box << true << true << QStringList{"···"};
        QTest::newRow("no slot for the number") << 9 << box << false << true << QStringList{"···"};
        QTest::newRow("number past int") << -1 << box << false << true << QStringList{"···"};
    }

    void holeKinds()
    {
        QFETCH(int, number);
        QFETCH(int, look);
        QFETCH(bool, droppable);
        QFETCH(bool, empty);
        QFETCH(QStringList, texts);
        std::vector<SlotDefPtr> slotDefs(7, plainSlot());
        slotDefs[3] = dropdownSlot({"<", ">"});
        const PlacedBlockPtr holes =
            block(withSlots(QStringLiteral("{0}{1}{2}{3}{4}{5}{6}{9}{99999999999}"), slotDefs),
                  {std::monostate{}, QStringLiteral("42"), QString(), std::monostate{},
                   block(reporter(QStringLiteral("{0} {1} {2}"), 3), {variableReference("y"), QStringLiteral("+")}),
                   SlotGroup{variableReference("a"), QStringLiteral("2"), std::monostate{}}, SlotGroup{}});
        m_layout->rebuild({holes}, width, {});
        const std::optional<int> node = holeNode(*m_layout, *holes, number);
        QVERIFY(node);
        const LayoutNode &cell = m_layout->nodes()[std::size_t(*node)];
        QCOMPARE(int(cell.look), look);
        QCOMPARE(cell.droppable, droppable);
        QCOMPARE(cell.empty, empty);
        QCOMPARE(textsUnder(*m_layout, *node), texts);

        // Probes 1 px inside the hole's corner: drop targets appear only for droppable holes, and
        // a tap opens droppable holes and drop-downs, with the menu flag set only for the
        // drop-down.
        const std::vector<DropTarget> targets = m_layout->dropTargetsAt(cell.rect.topLeft() + QPointF(1, 1));
        QCOMPARE(!targets.empty(), droppable);
        const std::optional<HoleTap> tap = m_layout->holeAt(cell.rect.topLeft() + QPointF(1, 1));
        QCOMPARE(tap.has_value(), droppable || look == int(HoleLook::dropdown));
        if (tap)
            QCOMPARE(tap->dropdown, look == int(HoleLook::dropdown));
    }

    void repeatedHoleShowsTheSameValue()
    {
        // Hole 0 appears twice in the template, so its single value must be drawn twice.
        const PlacedBlockPtr twice = block(statement(QStringLiteral("{0} + {0}"), 1), {QStringLiteral("5")});
        m_layout->rebuild({twice}, width, {});
        int appearances = 0;
        for (const LayoutNode &node : m_layout->nodes())
            appearances += node.kind == NodeKind::text && node.text == u"5";
        QCOMPARE(appearances, 2);
    }

    // Each query asks about something this layout never placed: a block outside the program, a
    // hole number print lacks, seam 5 past the last seam 4, and the body of an unplaced block.
    void unknownPlacesHaveNoGeometry()
    {
        const PlacedBlockPtr elsewhere = print(QStringLiteral("x"));
        QVERIFY(!m_layout->rectOfBlock(*elsewhere));
        QVERIFY(!m_layout->holeRect(*m_print, 3));
        QVERIFY(!m_layout->seamRect(ListRef{}, 5));
        QVERIFY(!m_layout->seamRect(ListRef{elsewhere}, 0));
        BlockHandle gone;
        {
            const PlacedBlockPtr deleted = loop(QStringLiteral("1"), {});
            gone = deleted;
        }
        // A list whose container is gone is not the program.
        QVERIFY(!m_layout->seamRect(ListRef{gone}, 0));
    }

    // After the second rebuild and the end of the scope, the removed block must be freed, so the
    // layout must hold no owning pointer to blocks from an earlier rebuild. An empty program still
    // takes 140 px of height and offers one drop target.
    void rebuildingLetsRemovedBlocksGo()
    {
        BlockHandle removed;
        {
            BlockList program{print(QStringLiteral("a")), print(QStringLiteral("b"))};
            removed = program.back();
            m_layout->rebuild(program, width, {});
            program.pop_back();
            m_layout->rebuild(program, width, {});
        }
        QVERIFY(removed.expired());
        m_layout->rebuild({}, width, {});
        QCOMPARE(m_layout->size(), QSizeF(width, 140));
        QCOMPARE(m_layout->dropTargetsAt({10, 10}).size(), std::size_t(1));
    }

    // Where the pointer lands: the drop targets innermost first, the block a long press picks up
    // (with the hole it sits in), and the hole a tap opens.
    void pointer_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QString>("grab");
        QTest::addColumn<QString>("tap");
        // init runs before each test function but not before its data function, so the rows are
        // computed on a layout of their own, built the same way.
        BlockLayout layout;
        layout.rebuild(m_program, width, {});
        const auto hole = [&](const PlacedBlockPtr &owner, int n) { return layout.holeRect(*owner, n)->center(); };
        const auto seamY = [&](const ListRef &list, int i) { return layout.seamRect(list, i)->center().y(); };
        const QRectF print = *layout.rectOfBlock(*m_print);
        const QRectF sum = *layout.rectOfBlock(*m_sum);
        const QRectF header = headerRect(layout, *m_loop);
        // 10 px from the list's right edge lies past the blocks' chips but still within the seams,
        // which span the whole width.
        const double right = width - 10;

        QTest::newRow("a text box hole") << hole(m_loop, 0) << QStringList{"hole loop 0"} << "loop" << "hole loop 0";
        QTest::newRow("a nested reporter's hole")
            << hole(m_sum, 2) << QStringList{"hole sum 2", "hole print 0"} << "sum in hole print 0" << "hole sum 2";
        QTest::newRow("a nested reporter's own text")
            << QPointF(sum.left() + 3, sum.center().y()) << QStringList{"hole print 0"} << "sum in hole print 0"
            << "hole print 0";
        QTest::newRow("a variable in a nested hole")
            << layout.rectOfBlock(*m_x)->center() << QStringList{"hole sum 0", "hole print 0"} << "x in hole sum 0"
            << "hole sum 0";
        QTest::newRow("a variable in a comma group")
            << layout.rectOfBlock(*m_b)->center() << QStringList{"hole assign 0"} << "b in hole assign 0 part 1"
            << "hole assign 0";
        QTest::newRow("a drop-down") << hole(m_assign, 1) << QStringList{} << "assign" << "menu hole assign 1";
        QTest::newRow("a block's text") << QPointF(print.left() + 4, print.center().y()) << QStringList{} << "print"
                                        << "";
        QTest::newRow("right of a block, over a seam")
            << QPointF(right, seamY(ListRef{}, 1)) << QStringList{"seam program 1"} << "" << "";
        QTest::newRow("right of a block, beside it") << QPointF(right, print.center().y()) << QStringList{} << ""
                                                     << "";
        QTest::newRow("before the first block") << QPointF(10, seamY(ListRef{}, 0)) << QStringList{"seam program 0"}
                                                << "" << "";
        QTest::newRow("after the last block") << QPointF(10, layout.size().height() - 1)
                                              << QStringList{"seam program 4"} << "" << "";
        // The loop's tab overlaps the bottom of print, and the later block is the one picked up.
        QTest::newRow("where two blocks overlap: the later one")
            << QPointF(20, print.bottom() - 3) << QStringList{} << "loop" << "";
        QTest::newRow("a body block's tab above the body: the header")
            << QPointF(50, header.bottom() - 3) << QStringList{} << "loop" << "";
        // The body's first block overlaps its first seam, so a press there lifts that block and
        // offers no drop target.
        QTest::newRow("a body's first seam, under its first block")
            << QPointF(50, seamY(ListRef{m_loop}, 0)) << QStringList{} << "inner" << "";
        QTest::newRow("a body's first seam, right of its first block")
            << QPointF(right, seamY(ListRef{m_loop}, 0)) << QStringList{"seam loop 0"} << "" << "";
        QTest::newRow("a body's last seam, under the foot")
            << QPointF(50, seamY(ListRef{m_loop}, 1)) << QStringList{} << "" << "";
        QTest::newRow("a body's last seam, right of the foot")
            << QPointF(right, seamY(ListRef{m_loop}, 1)) << QStringList{"seam loop 1"} << "" << "";
        QTest::newRow("a body's border") << QPointF(22, layout.rectOfBlock(*m_inner)->center().y()) << QStringList{}
                                         << "" << "";
        QTest::newRow("inside an empty body") << firstRectOf(layout, NodeKind::emptyBody)->center()
                                              << QStringList{"body while"} << "" << "";
        QTest::newRow("outside the program") << QPointF(width + 5, print.center().y()) << QStringList{} << "" << "";
    }

    // Each row is checked three ways, by drop targets, grab and tap; a grabbed block's or tapped
    // hole's rectangle must contain the point.
    void pointer()
    {
        QFETCH(QPointF, point);
        QFETCH(QStringList, targets);
        QFETCH(QString, grab);
        QFETCH(QString, tap);
        QStringList actualTargets;
        for (const DropTarget &target : m_layout->dropTargetsAt(point))
            actualTargets.append(m_names.of(target));
        QCOMPARE(actualTargets, targets);

        QString actualGrab;
        if (const std::optional<BlockGrab> picked = m_layout->grabAt(point)) {
            actualGrab = m_names.of(picked->block);
            if (picked->heldIn)
                actualGrab += u" in "_qs + m_names.of(*picked->heldIn);
            QVERIFY(picked->rect.contains(point));
        }
        QCOMPARE(actualGrab, grab);

        QString actualTap;
        if (const std::optional<HoleTap> tapped = m_layout->holeAt(point)) {
            actualTap = (tapped->dropdown ? u"menu "_qs : QString()) + m_names.of(tapped->hole);
            QVERIFY(tapped->rect.contains(point));
        }
        QCOMPARE(actualTap, tap);
    }
};

// Unlike the headless course tests, this needs a GUI application object, because the layout
// measures text with font metrics.
QTEST_MAIN(TestBlockLayout)
#include "test_block_layout.moc"
