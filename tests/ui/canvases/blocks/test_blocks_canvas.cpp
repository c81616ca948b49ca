#include "support/program_builders.h"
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
                       [this, image](QPoint) { return std::optional<DragStart>(DragStart{say, image, {}}); });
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

    void aDropOverABlockGoesToItsHoleOrNowhere()
    {
        Workspace w;
        const PlacedBlockPtr first = w.add(w.say, QStringLiteral("1"));
        w.add(w.say, QStringLiteral("2"));
        // The block covers the seam below it, and its hole takes no block kind: the drop is refused.
        const QRectF block = *w.canvas->rectOfBlock(*first);
        w.dropFromChip(QPointF(block.left() + 8, block.bottom() - 2));
        QCOMPARE(w.document.blocks().size(), std::size_t(2));
        QVERIFY(w.sounds.empty());
        const QRectF hole = *w.canvas->holeRect(*first, 0);
        w.dropFromChip(hole.center());
        QCOMPARE(w.document.blocks().size(), std::size_t(2));
        QVERIFY(w.sounds.empty());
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
