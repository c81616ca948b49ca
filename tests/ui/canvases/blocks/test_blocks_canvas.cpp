#include "support/block_builders.h"
#include "ui/canvases/blocks/blocks_canvas.h"
#include "editor/block_editor.h"
#include "ui/kit/animations.h"
#include "ui/kit/drag_controller.h"
#include "ui/kit/drag_source.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/window_root.h"
#include "ui/canvases/blocks/clear_or_trash.h"
#include "ui/canvases/blocks/workspace_card.h"

#include <QApplication>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace zemarill;
using namespace zemarill::testing;
using namespace std::chrono_literals;

namespace {

// A window with the canvas in its card, a stand-in palette chip that drags a block kind at once,
// and the trash.
struct Workspace {
    WindowRoot root;
    WorkspaceDocument document;
    std::vector<QString> sounds;
    BlockEditor editor{document, EditorHooks{[this](EditSound effect) { sounds.push_back(QString::number(int(effect))); }}};
    WorkspaceCard *card = nullptr;
    BlocksCanvas *canvas = nullptr;
    QWidget *chip = nullptr;
    ClearOrTrash *trash = nullptr;
    const BlockDefPtr say = statement(QStringLiteral("print({0})"), 1);
    const BlockDefPtr loop = container(QStringLiteral("while {0}:"), 1);
    const BlockDefPtr comment = statement(QStringLiteral("# {0}"), 1, QStringLiteral("comentario"));
    // What the stand-in chip drags.
    DragPayload chipPayload = say;

    explicit Workspace(int cardHeight = 448)
    {
        root.resize(900, 700);
        auto page = std::make_unique<Page>();
        auto *column = new QVBoxLayout(page.get());
        card = new WorkspaceCard(false, page.get());
        card->setFixedHeight(cardHeight);
        column->addWidget(card);
        canvas = new BlocksCanvas(editor, root.drags());
        card->scrollArea().setWidget(canvas);
        chip = new QWidget(page.get());
        chip->setFixedSize(120, 40);
        column->addWidget(chip);
        trash = new ClearOrTrash(editor, page.get());
        column->addWidget(trash);
        root.pages().push(std::move(page));
        QPixmap image(60, 20);
        image.fill(Qt::yellow);
        new DragSource(*chip, root.drags(), PressGesture::Start::immediate,
                       [this, image](QPoint) { return std::optional<DragStart>(DragStart{chipPayload, image, {}}); });
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
    }

    PlacedBlockPtr add(const BlockDefPtr &def, SlotValue value)
    {
        PlacedBlockPtr block = document.appendAtEnd(def);
        document.setHoleValue(block, 0, std::move(value));
        return block;
    }

    // Where a point of the canvas lies in another widget's coordinates.
    QPoint from(QWidget *widget, QPointF canvasPoint) const
    {
        return widget->mapFromGlobal(canvas->mapToGlobal(canvasPoint.toPoint()));
    }

    // Drags the chip to a point of the canvas, or of another widget, and lets go.
    void dropFromChip(QPointF canvasPoint) { dropFromChipOn(canvas, canvasPoint); }
    void dropFromChipOn(QWidget *widget, QPointF point)
    {
        const QPoint at = chip->mapFromGlobal(widget->mapToGlobal(point.toPoint()));
        QTest::mousePress(chip, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(chip, QPoint(40, 30));
        QTest::mouseMove(chip, at);
        QTest::mouseRelease(chip, Qt::LeftButton, {}, at);
    }

    // Holds a placed block by its words until its drag starts, then moves it to a point of the
    // canvas and lets go.
    void moveByLongPress(const PlacedBlock &block, QPointF canvasPoint)
    {
        QTest::mousePress(canvas, Qt::LeftButton, {}, textOf(block).center().toPoint());
        QTRY_VERIFY(root.drags().isDragging());
        QTest::mouseMove(canvas, canvasPoint.toPoint());
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, canvasPoint.toPoint());
    }

    // Where a block's first words are drawn (a container's, in its header): where a learner aims.
    QRectF textOf(const PlacedBlock &block) const
    {
        const std::vector<LayoutNode> &nodes = canvas->layout().nodes();
        int chip = *canvas->layout().nodeOfBlock(block);
        if (nodes[std::size_t(chip)].kind == NodeKind::container)
            ++chip;
        for (int i = chip + 1; i < nodes[std::size_t(chip)].end; ++i)
            if (nodes[std::size_t(i)].kind == NodeKind::text && nodes[std::size_t(i)].parent == chip)
                return nodes[std::size_t(i)].rect;
        qFatal("a block without words");
    }
    QRectF headerOf(const PlacedBlock &container) const
    {
        return canvas->layout().nodes()[std::size_t(*canvas->layout().nodeOfBlock(container) + 1)].rect;
    }
    QRectF footOf(const PlacedBlock &container) const
    {
        const std::vector<LayoutNode> &nodes = canvas->layout().nodes();
        return nodes[std::size_t(nodes[std::size_t(*canvas->layout().nodeOfBlock(container))].lastChild)].rect;
    }
    bool hovers(const DropTarget &target) const { return canvas->hoveredTarget() == std::optional<DropTarget>(target); }
};

// Free mode's loop as a learner builds it: for i in range(3): holding print(i) and
// print("dentro"), then print("fuera").
struct LoopProgram {
    PlacedBlockPtr loop, first, second, after;

    explicit LoopProgram(Workspace &w)
    {
        loop = w.document.appendAtEnd(container(QStringLiteral("for {0} in range({1}):"), 2));
        w.document.setHoleValue(loop, 0, QStringLiteral("i"));
        w.document.setHoleValue(loop, 1, QStringLiteral("3"));
        first = w.document.insertNew(ListRef{loop}, 0, w.say);
        w.document.setHoleValue(first, 0, QStringLiteral("i"));
        second = w.document.insertNew(ListRef{loop}, 1, w.say);
        w.document.setHoleValue(second, 0, QStringLiteral("\"dentro\""));
        after = w.add(w.say, QStringLiteral("\"fuera\""));
    }
};

// The program of two blocks and a loop holding one, that a test lets a statement go over.
struct SeamProgram {
    PlacedBlockPtr first, second, loop, inner;

    explicit SeamProgram(Workspace &w)
        : first(w.add(w.say, QStringLiteral("1"))), second(w.add(w.say, QStringLiteral("2"))),
          loop(w.add(w.loop, QStringLiteral("True"))), inner(w.document.insertNew(ListRef{loop}, 0, w.say))
    {
    }

    // That the chip's statement, new and alone, landed at the index of the program or of the loop's body.
    void verifyDroppedAt(const Workspace &w, bool intoBody, int index) const
    {
        const BlockList &list = intoBody ? loop->children : w.document.blocks();
        QCOMPARE(list.size(), std::size_t(intoBody ? 2 : 4));
        QCOMPARE(list[std::size_t(index)]->def(), w.say);
        QVERIFY(list[std::size_t(index)] != first && list[std::size_t(index)] != second && list[std::size_t(index)] != inner);
        QCOMPARE(w.sounds, std::vector<QString>{QString::number(int(EditSound::unir))});
    }
};

// Where a learner lets a statement go around the loop.
enum class LoopAim { headerUpper, headerLower, bodyBorder, footUpper, footLower };

// Where a learner lets go on the card's inset, around the program of two blocks and a loop.
enum class InsetAim { leftOfFirstLower, rightOfSecondUpper, leftOfBodyLower, top, bottom };

// Where a test lets a statement go over the program of two blocks and a loop holding one.
enum class Aim { firstUpper, firstLowerLeft, secondUpperOnHole, besideSecondLower, bodyUpper, bodyLower, foot, belowProgram };

} // namespace

class TestBlocksCanvas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Animations::setEnabled(false);
        PressGesture::setLongPressDelay(40ms);
    }

    void aPaletteBlockDroppedOnASeamIsInserted()
    {
        Workspace w;
        const PlacedBlockPtr first = w.add(w.say, QStringLiteral("1"));
        const PlacedBlockPtr second = w.add(w.say, QStringLiteral("2"));
        // Right of the blocks, where the seam between them is not covered.
        const QRectF seam = *w.canvas->seamRect(ListRef{}, 1);
        const QRectF block = *w.canvas->rectOfBlock(*first);
        QVERIFY(seam.right() > block.right() + 50);
        w.dropFromChip(QPointF(block.right() + 40, seam.center().y()));
        QCOMPARE(w.document.blocks().size(), std::size_t(3));
        QCOMPARE(w.document.blocks()[0], first);
        QCOMPARE(w.document.blocks()[2], second);
        QCOMPARE(w.document.blocks()[1]->def(), w.say);
        QCOMPARE(w.sounds, std::vector<QString>{QString::number(int(EditSound::unir))});
    }

    // Where a statement lands when it is let go over the program: blocks hide most of the seams,
    // so a block's upper half means the seam above it and its lower half the one below, in its
    // own list; the empty card below the program means its end.
    void aStatementLandsBesideTheBlockItIsLetGoOver_data()
    {
        QTest::addColumn<Aim>("aim");
        QTest::addColumn<bool>("intoBody");
        QTest::addColumn<int>("index");
        QTest::newRow("first block, upper half") << Aim::firstUpper << false << 0;
        QTest::newRow("first block, lower half, at its left edge") << Aim::firstLowerLeft << false << 1;
        QTest::newRow("second block's hole, upper half") << Aim::secondUpperOnHole << false << 1;
        QTest::newRow("beside the second block, lower half") << Aim::besideSecondLower << false << 2;
        QTest::newRow("block in a body, upper half") << Aim::bodyUpper << true << 0;
        QTest::newRow("block in a body, lower half") << Aim::bodyLower << true << 1;
        QTest::newRow("the container's foot") << Aim::foot << false << 3;
        QTest::newRow("the card below the program") << Aim::belowProgram << false << 3;
    }
    void aStatementLandsBesideTheBlockItIsLetGoOver()
    {
        QFETCH(Aim, aim);
        QFETCH(bool, intoBody);
        QFETCH(int, index);
        Workspace w;
        const SeamProgram program(w);
        const QRectF one = *w.canvas->rectOfBlock(*program.first);
        const QRectF two = *w.canvas->rectOfBlock(*program.second);
        const QRectF body = *w.canvas->rectOfBlock(*program.inner);
        const QRectF container = *w.canvas->rectOfBlock(*program.loop);
        const QPointF at = [&] {
            switch (aim) {
            case Aim::firstUpper: return QPointF(one.center().x(), one.top() + 9);
            case Aim::firstLowerLeft: return QPointF(one.left() + 2, one.bottom() - 8);
            case Aim::secondUpperOnHole: return QPointF(w.canvas->holeRect(*program.second, 0)->center().x(), two.top() + 10);
            case Aim::besideSecondLower: return QPointF(two.right() + 30, two.bottom() - 8);
            case Aim::bodyUpper: return QPointF(body.center().x(), body.top() + 10);
            case Aim::bodyLower: return QPointF(body.center().x(), body.bottom() - 8);
            case Aim::foot: return QPointF(container.left() + 30, container.bottom() - 6);
            case Aim::belowProgram: return QPointF(60, container.bottom() + 60);
            }
            return QPointF();
        }();
        QVERIFY(w.canvas->rect().contains(at.toPoint()));
        w.dropFromChip(at);
        program.verifyDroppedAt(w, intoBody, index);
    }

    // Only statements fall back to a seam: a reporter let go over a block goes to a hole that
    // takes it, or nowhere.
    void aReporterOverABlockGoesToAHoleOrNowhere()
    {
        Workspace w;
        const PlacedBlockPtr first = w.add(w.say, {});
        w.add(w.say, QStringLiteral("2"));
        w.chipPayload = ReporterDrag{reporter(QStringLiteral("True"), 0)};
        const QRectF block = *w.canvas->rectOfBlock(*first);
        w.dropFromChip(QPointF(block.left() + 2, block.bottom() - 8));
        w.dropFromChip(QPointF(60, block.bottom() + 200));
        w.dropFromChipOn(w.card, QPointF(6, w.card->height() / 2.0));
        QCOMPARE(w.document.blocks().size(), std::size_t(2));
        QCOMPARE(first->values()[0], SlotValue());
        QVERIFY(w.sounds.empty());
        w.dropFromChip(w.canvas->holeRect(*first, 0)->center());
        QVERIFY(std::holds_alternative<PlacedBlockPtr>(first->values()[0]));
        QCOMPARE(w.document.blocks().size(), std::size_t(2));
    }

    // A placed block moved over another lands beside it, as a palette block would.
    void aMovedBlockLandsBesideTheBlockItIsLetGoOver()
    {
        Workspace w;
        const PlacedBlockPtr first = w.add(w.say, QStringLiteral("1"));
        const PlacedBlockPtr second = w.add(w.say, QStringLiteral("2"));
        const PlacedBlockPtr third = w.add(w.say, QStringLiteral("3"));
        const QPoint press = (*w.canvas->rectOfBlock(*first)).topLeft().toPoint() + QPoint(6, 14);
        QTest::mousePress(w.canvas, Qt::LeftButton, {}, press);
        QTRY_VERIFY(w.root.drags().isDragging());
        const QRectF target = *w.canvas->rectOfBlock(*second);
        const QPoint over = QPointF(target.left() + 4, target.bottom() - 8).toPoint();
        QTest::mouseMove(w.canvas, over);
        QTest::mouseRelease(w.canvas, Qt::LeftButton, {}, over);
        QCOMPARE(w.document.blocks(), (BlockList{second, first, third}));
    }

    // Around a container a learner aims at what the pieces show: the header's lower half reaches
    // into the body, the foot closes the body with its upper half and the loop with its lower
    // half. A block moved there by a long press lands where a new one does.
    void aStatementAroundALoopLandsWhereItIsAimed_data()
    {
        QTest::addColumn<LoopAim>("aim");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<bool>("intoBody");
        QTest::addColumn<int>("index");
        for (const bool moved : {false, true}) {
            const char *how = moved ? "moved" : "new";
            QTest::addRow("%s: the header's words, upper half", how) << LoopAim::headerUpper << moved << false << 0;
            QTest::addRow("%s: the header's words, lower half", how) << LoopAim::headerLower << moved << true << 0;
            QTest::addRow("%s: the body's border, the second block's lower half", how)
                << LoopAim::bodyBorder << moved << true << 2;
            QTest::addRow("%s: the foot's upper rows", how) << LoopAim::footUpper << moved << true << 2;
            QTest::addRow("%s: the foot's lower rows", how) << LoopAim::footLower << moved << false << 1;
        }
    }
    void aStatementAroundALoopLandsWhereItIsAimed()
    {
        QFETCH(LoopAim, aim);
        QFETCH(bool, moved);
        QFETCH(bool, intoBody);
        QFETCH(int, index);
        Workspace w;
        w.chipPayload = w.comment;
        const LoopProgram p(w);
        const QRectF header = w.headerOf(*p.loop);
        const QRectF words = w.textOf(*p.loop);
        const QRectF foot = w.footOf(*p.loop);
        const QRectF second = *w.canvas->rectOfBlock(*p.second);
        const QPointF at = [&] {
            switch (aim) {
            case LoopAim::headerUpper: return QPointF(words.center().x(), words.top() + 2);
            case LoopAim::headerLower: {
                // On the words, a few pixels above the first body block.
                const double y = std::min(words.bottom() - 1, w.canvas->rectOfBlock(*p.first)->top() - 5);
                return QPointF(words.center().x(), y);
            }
            case LoopAim::bodyBorder: return QPointF(header.left() + 22, second.bottom() - 8);
            case LoopAim::footUpper: return QPointF(foot.left() + 30, foot.top() + 3);
            case LoopAim::footLower: return QPointF(foot.left() + 30, foot.bottom() - 3);
            }
            return QPointF();
        }();
        if (aim == LoopAim::headerLower)
            QVERIFY(at.y() > header.center().y() && words.contains(at));
        if (moved)
            w.moveByLongPress(*p.after, at);
        else
            w.dropFromChip(at);
        const BlockList &list = intoBody ? p.loop->children : w.document.blocks();
        const PlacedBlockPtr landed = list[std::size_t(index)];
        QCOMPARE(landed->def(), moved ? w.say : w.comment);
        QVERIFY(!moved || landed == p.after);
        QCOMPARE(p.loop->children.size() + w.document.blocks().size(), std::size_t(moved ? 4 : 5));
        QCOMPARE(w.sounds.back(), QString::number(int(EditSound::unir)));
    }

    // Three quick drops on the header's words, each just above the first body block: each goes
    // first into the body.
    void quickDropsOnAHeaderFillTheBodyFromTheTop()
    {
        Workspace w;
        w.chipPayload = w.comment;
        const LoopProgram p(w);
        for (int drop = 0; drop < 3; ++drop) {
            const QRectF words = w.textOf(*p.loop);
            const PlacedBlockPtr top = p.loop->children.front();
            w.dropFromChip(QPointF(words.center().x(), std::min(words.bottom() - 1, w.canvas->rectOfBlock(*top)->top() - 5)));
            QCOMPARE(p.loop->children.size(), std::size_t(3 + drop));
            QCOMPARE(p.loop->children.front()->def(), w.comment);
        }
        QCOMPARE(w.document.blocks().size(), std::size_t(2));
    }

    // A drop that the rules refuse leaves the tree as it was: a loop let go into its own body.
    void aLoopLetGoIntoItsOwnBodyStaysWhereItWas_data()
    {
        QTest::addColumn<LoopAim>("aim");
        QTest::newRow("its header's lower half") << LoopAim::headerLower;
        QTest::newRow("its foot's upper rows") << LoopAim::footUpper;
    }
    void aLoopLetGoIntoItsOwnBodyStaysWhereItWas()
    {
        QFETCH(LoopAim, aim);
        Workspace w;
        const LoopProgram p(w);
        const QRectF words = w.textOf(*p.loop);
        const QRectF foot = w.footOf(*p.loop);
        const QPointF at = aim == LoopAim::headerLower ? QPointF(words.center().x(), words.bottom() - 2)
                                                       : QPointF(foot.left() + 30, foot.top() + 3);
        w.moveByLongPress(*p.loop, at);
        QCOMPARE(w.document.blocks(), (BlockList{p.loop, p.after}));
        QCOMPARE(p.loop->children, (BlockList{p.first, p.second}));
        QCOMPARE(w.sounds, std::vector<QString>{QString::number(int(EditSound::despegar))});
        QVERIFY(!w.editor.draggedBlock());
    }

    // A seam that opened pushed the foot down over its own end; while the pointer stays within the
    // seam's rows, the seam stays the target, though the pointer is on the foot's lower half.
    void anOpenSeamStaysTheTargetWhileThePointerIsInIt()
    {
        Workspace w;
        w.chipPayload = w.comment;
        const LoopProgram p(w);
        const SeamRef bodyEnd{ListRef{p.loop}, 2};
        const QRectF idleFoot = w.footOf(*p.loop);
        const QPoint start = w.from(w.chip, QPointF(idleFoot.left() + 30, idleFoot.top() + 3));
        QTest::mousePress(w.chip, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(w.chip, QPoint(40, 30));
        QTest::mouseMove(w.chip, start);
        QVERIFY(w.hovers(bodyEnd));
        const QRectF gap = *w.canvas->seamRect(bodyEnd.list, bodyEnd.index);
        const QRectF foot = w.footOf(*p.loop);
        const QPointF inGap(foot.left() + 30, gap.bottom() - 1.5);
        QVERIFY(foot.top() < inGap.y() && inGap.y() > foot.center().y());
        const QPoint there = w.from(w.chip, inGap);
        QTest::mouseMove(w.chip, there);
        QVERIFY(w.hovers(bodyEnd));
        QTest::mouseRelease(w.chip, Qt::LeftButton, {}, there);
        QCOMPARE(p.loop->children.size(), std::size_t(3));
        QCOMPARE(p.loop->children.back()->def(), w.comment);
    }

    // Moving a block one place down with a hand that moves on a little: once the seam below the
    // next block opened, it stays the target.
    void aBlockMovesOnePlaceDown()
    {
        Workspace w;
        const PlacedBlockPtr one = w.add(w.say, QStringLiteral("1"));
        const PlacedBlockPtr two = w.add(w.say, QStringLiteral("2"));
        const PlacedBlockPtr three = w.add(w.say, QStringLiteral("3"));
        QPoint at = w.textOf(*one).center().toPoint();
        QTest::mousePress(w.canvas, Qt::LeftButton, {}, at);
        QTRY_VERIFY(w.root.drags().isDragging());
        const SeamRef belowTwo{ListRef{}, 2};
        for (int step = 0; step < 60 && !w.hovers(belowTwo); ++step) {
            at += QPoint(0, 2);
            QTest::mouseMove(w.canvas, at);
        }
        QVERIFY(w.hovers(belowTwo));
        for (int step = 0; step < 4; ++step) {
            at += QPoint(0, 2);
            QTest::mouseMove(w.canvas, at);
            QVERIFY(w.hovers(belowTwo));
        }
        QTest::mouseRelease(w.canvas, Qt::LeftButton, {}, at);
        QCOMPARE(w.document.blocks(), (BlockList{two, one, three}));
    }

    // A hole keeps what it takes, also where an open seam lies under it.
    void aHoleInAnOpenSeamKeepsItsDrop()
    {
        Workspace w;
        w.add(w.say, QStringLiteral("1"));
        const PlacedBlockPtr second = w.add(w.say, {});
        w.chipPayload = ReporterDrag{reporter(QStringLiteral("True"), 0)};
        const SeamRef between{ListRef{}, 1};
        const QRectF idle = *w.canvas->seamRect(between.list, between.index);
        QTest::mousePress(w.chip, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(w.chip, QPoint(40, 30));
        QTest::mouseMove(w.chip, w.from(w.chip, QPointF(idle.right() - 20, idle.center().y())));
        QVERIFY(w.hovers(between));
        const QRectF gap = *w.canvas->seamRect(between.list, between.index);
        const QRectF hole = *w.canvas->holeRect(*second, 0);
        QVERIFY(hole.top() < gap.bottom() - 1);
        const QPoint there = w.from(w.chip, QPointF(hole.center().x(), (hole.top() + gap.bottom()) / 2));
        QTest::mouseMove(w.chip, there);
        QTest::mouseRelease(w.chip, Qt::LeftButton, {}, there);
        QVERIFY(std::holds_alternative<PlacedBlockPtr>(second->values()[0]));
        QCOMPARE(w.document.blocks().size(), std::size_t(2));
    }

    // The empty zone is the whole empty card: a block let go anywhere on it, its inset too,
    // becomes the program.
    void aDropAnywhereOnTheEmptyCardStartsTheProgram_data()
    {
        QTest::addColumn<QPointF>("at"); // as parts of the card's width and height
        QTest::newRow("near the top") << QPointF(0.5, 0.15);
        QTest::newRow("the middle") << QPointF(0.5, 0.5);
        QTest::newRow("the lower half") << QPointF(0.3, 0.8);
        QTest::newRow("just above the bottom edge") << QPointF(0.7, 0.97);
        QTest::newRow("the left inset") << QPointF(0.01, 0.6);
    }
    void aDropAnywhereOnTheEmptyCardStartsTheProgram()
    {
        QFETCH(QPointF, at);
        Workspace w(325);
        const QSizeF card = w.card->size();
        QCOMPARE(w.canvas->layout().nodes().front().rect.size(), QSizeF(w.canvas->size()));
        w.dropFromChipOn(w.card, QPointF(card.width() * at.x(), card.height() * at.y()));
        QCOMPARE(w.document.blocks().size(), std::size_t(1));
        QCOMPARE(w.sounds, std::vector<QString>{QString::number(int(EditSound::unir))});
    }

    // The card's inset around the program takes a statement too, for the seam nearest to it.
    void aStatementOnTheCardsInsetGoesToTheNearestSeam_data()
    {
        QTest::addColumn<InsetAim>("aim");
        QTest::addColumn<bool>("intoBody");
        QTest::addColumn<int>("index");
        QTest::newRow("left, by the first block's lower half") << InsetAim::leftOfFirstLower << false << 1;
        QTest::newRow("right, by the second block's upper half") << InsetAim::rightOfSecondUpper << false << 1;
        QTest::newRow("left, by a body block's lower half") << InsetAim::leftOfBodyLower << true << 1;
        QTest::newRow("top, above the program") << InsetAim::top << false << 0;
        QTest::newRow("bottom, below the program") << InsetAim::bottom << false << 3;
    }
    void aStatementOnTheCardsInsetGoesToTheNearestSeam()
    {
        QFETCH(InsetAim, aim);
        QFETCH(bool, intoBody);
        QFETCH(int, index);
        Workspace w;
        const SeamProgram program(w);
        const auto rowOf = [&](const PlacedBlock &block, bool lower) {
            const QRectF box = *w.canvas->rectOfBlock(block);
            return w.canvas->mapTo(w.card, QPointF(0, lower ? box.bottom() - 8 : box.top() + 9)).y();
        };
        const double right = w.card->width() - 7;
        const QPointF at = [&] {
            switch (aim) {
            case InsetAim::leftOfFirstLower: return QPointF(7, rowOf(*program.first, true));
            case InsetAim::rightOfSecondUpper: return QPointF(right, rowOf(*program.second, false));
            case InsetAim::leftOfBodyLower: return QPointF(7, rowOf(*program.inner, true));
            case InsetAim::top: return QPointF(60, 6);
            case InsetAim::bottom: return QPointF(60, w.card->height() - 6);
            }
            return QPointF();
        }();
        w.dropFromChipOn(w.card, at);
        program.verifyDroppedAt(w, intoBody, index);
    }

    // Crossing from the canvas onto the inset keeps the seam it hovers: it does not close and open again.
    void theInsetKeepsTheSeamTheCanvasHovers()
    {
        Workspace w;
        w.add(w.say, QStringLiteral("1"));
        const PlacedBlockPtr last = w.add(w.say, QStringLiteral("2"));
        const QRectF box = *w.canvas->rectOfBlock(*last);
        QTest::mousePress(w.chip, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(w.chip, QPoint(40, 30));
        QTest::mouseMove(w.chip, w.from(w.chip, QPointF(4, box.bottom() - 6)));
        QVERIFY(w.hovers(SeamRef{ListRef{}, 2}));
        const QPoint inset = w.chip->mapFromGlobal(w.card->mapToGlobal(QPoint(6, w.canvas->mapTo(w.card, box.bottomLeft().toPoint()).y() - 6)));
        QTest::mouseMove(w.chip, inset);
        QVERIFY(w.hovers(SeamRef{ListRef{}, 2}));
        QCOMPARE(w.root.drags().hovered()->widget.data(), w.canvas);
        QTest::mouseRelease(w.chip, Qt::LeftButton, {}, inset);
        QCOMPARE(w.document.blocks().size(), std::size_t(3));
    }

    void theEmptyZoneAndAnEmptyBodyTakeBlocks()
    {
        Workspace w;
        w.dropFromChip(QPointF(200, 60));
        QCOMPARE(w.document.blocks().size(), std::size_t(1));
        const PlacedBlockPtr body = w.add(w.loop, QStringLiteral("True"));
        const QRectF container = *w.canvas->rectOfBlock(*body);
        // The empty body's hint lies inside the container, below its header.
        bool dropped = false;
        for (double y = container.top() + 30; y < container.bottom() && !dropped; y += 4) {
            const auto targets = w.canvas->layout().dropTargetsAt(QPointF(container.left() + 60, y));
            if (!targets.empty() && std::holds_alternative<EmptyBodyRef>(targets.front())) {
                w.dropFromChip(QPointF(container.left() + 60, y));
                dropped = true;
            }
        }
        QVERIFY(dropped);
        QCOMPARE(body->children.size(), std::size_t(1));
    }

    void aLongPressDragsAPlacedBlockToTheTrash()
    {
        Workspace w;
        const PlacedBlockPtr first = w.add(w.say, QStringLiteral("1"));
        w.add(w.say, QStringLiteral("2"));
        const QPoint press = (*w.canvas->rectOfBlock(*first)).topLeft().toPoint() + QPoint(6, 14);
        QVERIFY(!w.trash->isTrash());
        QTest::mousePress(w.canvas, Qt::LeftButton, {}, press);
        QTRY_VERIFY(w.root.drags().isDragging());
        QCOMPARE(w.editor.draggedBlock(), first);
        QVERIFY(w.trash->isTrash());
        QCOMPARE(w.sounds, std::vector<QString>{QString::number(int(EditSound::despegar))});
        const QPoint overTrash = w.canvas->mapFromGlobal(w.trash->mapToGlobal(w.trash->rect().center()));
        QTest::mouseMove(w.canvas, overTrash);
        QTest::mouseRelease(w.canvas, Qt::LeftButton, {}, overTrash);
        QCOMPARE(w.document.blocks().size(), std::size_t(1));
        QVERIFY(!w.editor.draggedBlock());
        QVERIFY(!w.trash->isTrash());
        QCOMPARE(w.sounds.back(), QString::number(int(EditSound::eliminar)));
    }

    void aLongPressDragEndingNowhereChangesNothing()
    {
        Workspace w;
        const PlacedBlockPtr first = w.add(w.say, QStringLiteral("1"));
        const QPoint press = (*w.canvas->rectOfBlock(*first)).topLeft().toPoint() + QPoint(6, 14);
        QTest::mousePress(w.canvas, Qt::LeftButton, {}, press);
        QTRY_VERIFY(w.root.drags().isDragging());
        const QPoint chip = w.canvas->mapFromGlobal(w.chip->mapToGlobal(QPoint(5, 5)));
        QTest::mouseMove(w.canvas, chip);
        QTest::mouseRelease(w.canvas, Qt::LeftButton, {}, chip);
        QCOMPARE(w.document.blocks().size(), std::size_t(1));
        QVERIFY(!w.editor.draggedBlock());
        QCOMPARE(w.sounds.size(), std::size_t(1)); // the detach sound only
    }

    void anIdentifierHoleTakesNamesButNoOperation()
    {
        Workspace w;
        const PlacedBlockPtr assign = w.add(statement(QStringLiteral("{0} = {1}"), 2, QStringLiteral("variables")), {});
        w.chipPayload = ReporterDrag{reporter(QStringLiteral("{0} + {1}"), 2)};
        w.dropFromChip(w.canvas->holeRect(*assign, 0)->center());
        QVERIFY(w.sounds.empty());
        QCOMPARE(assign->values()[0], SlotValue());
        w.chipPayload = VariableName{QStringLiteral("edad")};
        w.dropFromChip(w.canvas->holeRect(*assign, 0)->center());
        QCOMPARE(assign->renderedValue(0), RenderedText(QStringLiteral("edad")));
        QCOMPARE(w.sounds.size(), std::size_t(1));
    }

    void aListTakesEightValuesAndRefusesTheNinth()
    {
        Workspace w;
        const PlacedBlockPtr list = w.add(statement(QStringLiteral("{0} = [{1}]"), 2, QStringLiteral("listas")),
                                          QStringLiteral("datos"));
        w.chipPayload = ReporterDrag{reporter(QStringLiteral("True"), 0)};
        for (int drop = 1; drop <= 9; ++drop)
            w.dropFromChip(w.canvas->holeRect(*list, 1)->center());
        const auto *group = std::get_if<SlotGroup>(&list->values()[1]);
        QVERIFY(group);
        QCOMPARE(group->size(), std::size_t(8));
        QCOMPARE(w.sounds.size(), std::size_t(8));
    }

    // The second press of a quick pair comes as a double click: it taps a hole again, and held,
    // it starts a block's long press.
    void theSecondPressOfAPairCounts()
    {
        Workspace w;
        const PlacedBlockPtr first = w.add(w.say, QStringLiteral("1"));
        QSignalSpy tapped(w.canvas, &BlocksCanvas::holeTapped);
        const QPoint hole = w.canvas->mapTo(&w.root, w.canvas->holeRect(*first, 0)->center().toPoint());
        QTest::mouseDClick(w.root.windowHandle(), Qt::LeftButton, {}, hole);
        QCOMPARE(tapped.count(), 2);

        const QPoint press = (*w.canvas->rectOfBlock(*first)).topLeft().toPoint() + QPoint(6, 14);
        QTest::mouseClick(w.canvas, Qt::LeftButton, {}, press);
        QTest::mouseEvent(QTest::MouseDClick, w.canvas, Qt::LeftButton, {}, press);
        QTRY_VERIFY(w.root.drags().isDragging());
        QCOMPARE(w.editor.draggedBlock(), first);
        QTest::mouseRelease(w.canvas, Qt::LeftButton, {}, press);
    }

    void aTapOnAHoleAsksForItsValue()
    {
        Workspace w;
        const PlacedBlockPtr first = w.add(w.say, QStringLiteral("1"));
        QSignalSpy tapped(w.canvas, &BlocksCanvas::holeTapped);
        QTest::mouseClick(w.canvas, Qt::LeftButton, {}, w.canvas->holeRect(*first, 0)->center().toPoint());
        QCOMPARE(tapped.count(), 1);
        const auto hole = tapped.first().first().value<HoleRef>();
        QCOMPARE(hole.owner.lock(), first);
        QCOMPARE(hole.hole, 0);
        QVERIFY(!w.root.drags().isDragging());
    }
};

QTEST_MAIN(TestBlocksCanvas)
#include "test_blocks_canvas.moc"
