#include "support/block_builders.h"
#include "ui/canvases/blocks/blocks_canvas.h"
#include "ui/canvases/blocks/block_editor.h"
#include "ui/kit/animations.h"
#include "ui/kit/drag_controller.h"
#include "ui/kit/drag_source.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/window_root.h"
#include "ui/canvases/blocks/clear_or_trash.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace zemarill;
using namespace zemarill::testing;
using namespace std::chrono_literals;

namespace {

// A window with the canvas, a stand-in palette chip that drags a block kind at once, and the trash.
struct Workspace {
    WindowRoot root;
    WorkspaceDocument document;
    std::vector<QString> sounds;
    BlockEditor editor{document, EditorHooks{[this](Sfx effect) { sounds.push_back(QString::number(int(effect))); }}};
    BlocksCanvas *canvas = nullptr;
    QWidget *chip = nullptr;
    ClearOrTrash *trash = nullptr;
    const BlockDefPtr say = statement(QStringLiteral("print({0})"), 1);
    const BlockDefPtr loop = container(QStringLiteral("while {0}:"), 1);
    // What the stand-in chip drags.
    DragPayload chipPayload = say;

    Workspace()
    {
        root.resize(900, 700);
        auto page = std::make_unique<Page>();
        auto *column = new QVBoxLayout(page.get());
        canvas = new BlocksCanvas(editor, root.drags(), page.get());
        canvas->setMinimumHeight(420);
        column->addWidget(canvas);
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

    // Drags the chip to a point of the canvas and lets go.
    void dropFromChip(QPointF canvasPoint)
    {
        QTest::mousePress(chip, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(chip, QPoint(40, 30));
        QTest::mouseMove(chip, from(chip, canvasPoint));
        QTest::mouseRelease(chip, Qt::LeftButton, {}, from(chip, canvasPoint));
    }
};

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
        QCOMPARE(w.sounds, std::vector<QString>{QString::number(int(Sfx::unir))});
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
        const PlacedBlockPtr first = w.add(w.say, QStringLiteral("1"));
        const PlacedBlockPtr second = w.add(w.say, QStringLiteral("2"));
        const PlacedBlockPtr loop = w.add(w.loop, QStringLiteral("True"));
        const PlacedBlockPtr inner = w.document.insertNew(ListRef{loop}, 0, w.say);
        const QRectF one = *w.canvas->rectOfBlock(*first);
        const QRectF two = *w.canvas->rectOfBlock(*second);
        const QRectF body = *w.canvas->rectOfBlock(*inner);
        const QRectF container = *w.canvas->rectOfBlock(*loop);
        const QPointF at = [&] {
            switch (aim) {
            case Aim::firstUpper: return QPointF(one.center().x(), one.top() + 9);
            case Aim::firstLowerLeft: return QPointF(one.left() + 2, one.bottom() - 8);
            case Aim::secondUpperOnHole: return QPointF(w.canvas->holeRect(*second, 0)->center().x(), two.top() + 10);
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
        const BlockList &list = intoBody ? loop->children : w.document.blocks();
        QCOMPARE(list.size(), std::size_t(intoBody ? 2 : 4));
        QCOMPARE(list[std::size_t(index)]->def(), w.say);
        QVERIFY(list[std::size_t(index)] != first && list[std::size_t(index)] != second && list[std::size_t(index)] != inner);
        QCOMPARE(w.sounds, std::vector<QString>{QString::number(int(Sfx::unir))});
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
        QCOMPARE(w.sounds, std::vector<QString>{QString::number(int(Sfx::despegar))});
        const QPoint overTrash = w.canvas->mapFromGlobal(w.trash->mapToGlobal(w.trash->rect().center()));
        QTest::mouseMove(w.canvas, overTrash);
        QTest::mouseRelease(w.canvas, Qt::LeftButton, {}, overTrash);
        QCOMPARE(w.document.blocks().size(), std::size_t(1));
        QVERIFY(!w.editor.draggedBlock());
        QVERIFY(!w.trash->isTrash());
        QCOMPARE(w.sounds.back(), QString::number(int(Sfx::eliminar)));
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
