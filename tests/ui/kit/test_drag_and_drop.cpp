/*
 * Drives drag sources with synthetic mouse and key events and checks which drop target the window
 * root's drag controller hovers and drops on. A Window puts a source widget and a Targets widget
 * on one page. The source's DragSource hands the controller a payload, a red image and a grab
 * offset, and counts taps. Targets logs every hover change and drop so a test can compare the
 * whole sequence. Each test builds a Window, then presses, moves and releases on the source, which
 * keeps the pointer for the whole gesture.
 */
#include "ui/kit/drag_controller.h"
#include "ui/kit/drag_image.h"
#include "ui/kit/drag_source.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/window_root.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <vector>

using namespace zemarill;
using namespace std::chrono_literals;

namespace {

// Two nested targets and one that refuses everything, side by side:
//   outer (1) at 0..300 × 0..200 takes any payload; inner (2) at 50..150 × 50..150 inside it
//   takes variable names only; closed (3) at 320..400 × 0..200 takes nothing.
class Targets final : public QWidget, public DropTargetProvider {
public:
    // Placed at (100, 300) in the page, clear of the source at (20, 20); the rectangles below are
    // in this widget's own coordinates.
    explicit Targets(QWidget *parent) : QWidget(parent) { setGeometry(100, 300, 420, 200); }

    // Lists the hit targets innermost first, so the controller can fall back outward when the
    // inner one refuses: (100, 100) gives {2, 1}, (20, 20) gives {1} and (360, 100) gives {3}.
    std::vector<TargetId> dropTargetsAt(QPointF at) const override
    {
        std::vector<TargetId> hit;
        if (QRectF(50, 50, 100, 100).contains(at))
            hit.push_back(2);
        if (QRectF(0, 0, 300, 200).contains(at))
            hit.push_back(1);
        if (QRectF(320, 0, 80, 200).contains(at))
            hit.push_back(3);
        return hit;
    }
    bool acceptsDrop(TargetId target, const DragPayload &payload) const override
    {
        // A block payload at (100, 100) is refused by 2 and taken by 1; target 3 refuses every
        // payload.
        return target == 1 || (target == 2 && std::holds_alternative<VariableName>(payload));
    }
    // Logs 0 when the hover is cleared, so a finished or cancelled drag ends the list with 0.
    void setDropHover(std::optional<TargetId> target) override { hovers.push_back(target.value_or(0)); }
    void dropOn(TargetId target, const DragPayload &) override { drops.push_back(target); }

    std::vector<TargetId> hovers; // 0: left every target
    std::vector<TargetId> drops;
};

struct Window {
    WindowRoot root;
    QWidget *source = nullptr;
    Targets *targets = nullptr;
    DragSource *drag = nullptr;
    int taps = 0;

    // The start mode decides whether a drag begins on moving past the drag distance or only after
    // a held press.
    explicit Window(PressGesture::Start start, DragPayload payload = VariableName{QStringLiteral("edad")})
    {
        root.resize(800, 600);
        auto page = std::make_unique<Page>();
        source = new QWidget(page.get());
        source->setGeometry(20, 20, 100, 40);
        targets = new Targets(page.get());
        root.pages().push(std::move(page));
        QPixmap image(60, 20);
        image.fill(Qt::red);
        // The factory ignores the press point and always offers a drag, with the pointer held at
        // (10, 5) inside the 60×20 image.
        drag = new DragSource(*source, root.drags(), start, [payload, image](QPoint) {
            return std::optional<DragStart>(DragStart{payload, image, QPoint(10, 5)});
        });
        QObject::connect(drag, &DragSource::tapped, [this](QPoint) { ++taps; });
        root.show();
        QApplication::setActiveWindow(&root);
    }

    // A point of the target widget in the source's coordinates, where the source's moves go.
    QPoint overTargets(QPoint at) const { return source->mapFromGlobal(targets->mapToGlobal(at)); }

    // The move to (40, 30) is meant to be far enough from the press to start an immediate drag, as
    // the later isDragging checks require. That point lies outside Targets, so no hover is logged
    // for it.
    void dragTo(QPoint targetPoint)
    {
        QTest::mousePress(source, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(source, QPoint(40, 30));
        QTest::mouseMove(source, overTargets(targetPoint));
    }
};

} // namespace

class TestDragAndDrop : public QObject {
    Q_OBJECT
private slots:
    // Shortens the hold that starts a long-press drag so the held cases finish quickly.
    void initTestCase() { PressGesture::setLongPressDelay(60ms); }

    void theInnermostAcceptingTargetTakesTheDrop_data()
    {
        QTest::addColumn<bool>("variable");
        QTest::addColumn<DropTargetProvider::TargetId>("expected");
        QTest::newRow("inner accepts a variable") << true << DropTargetProvider::TargetId(2);
        QTest::newRow("inner refuses a block, the outer takes it") << false << DropTargetProvider::TargetId(1);
    }

    void theInnermostAcceptingTargetTakesTheDrop()
    {
        QFETCH(bool, variable);
        QFETCH(DropTargetProvider::TargetId, expected);
        // BlockDefPtr() is an empty block pointer; only which payload alternative it is matters to
        // acceptsDrop.
        Window window(PressGesture::Start::immediate,
                      variable ? DragPayload(VariableName{QStringLiteral("edad")}) : DragPayload(BlockDefPtr()));
        window.dragTo(QPoint(100, 100));
        QVERIFY(window.root.drags().isDragging());
        QCOMPARE(window.root.drags().hovered()->target, expected);
        // The image follows the pointer at its grab offset and lets the pointer through.
        const DragImage &image = window.root.drags().image();
        QVERIFY(image.isVisible());
        // The image's top left is the pointer's root position minus the (10, 5) grab offset.
        QCOMPARE(image.geometry().topLeft(), window.root.mapFromGlobal(window.targets->mapToGlobal(QPoint(100, 100))) - QPoint(10, 5));
        QVERIFY(image.testAttribute(Qt::WA_TransparentForMouseEvents));

        QTest::mouseRelease(window.source, Qt::LeftButton, {}, window.overTargets(QPoint(100, 100)));
        QCOMPARE(window.targets->drops, std::vector<DropTargetProvider::TargetId>{expected});
        QCOMPARE(window.targets->hovers.back(), DropTargetProvider::TargetId(0));
        QVERIFY(!window.root.drags().isDragging());
        QVERIFY(!image.isVisible());
        // A press that became a drag must not also count as a tap.
        QCOMPARE(window.taps, 0);
    }

    void hoverFollowsThePointerAcrossTargets()
    {
        Window window(PressGesture::Start::immediate);
        window.dragTo(QPoint(100, 100));
        QTest::mouseMove(window.source, window.overTargets(QPoint(20, 20)));
        QTest::mouseMove(window.source, window.overTargets(QPoint(360, 100))); // refuses: no hover
        // One entry per change: 2 at (100, 100), then 1 at (20, 20) inside the outer target only,
        // then 0 at (360, 100), where target 3 refuses.
        QCOMPARE(window.targets->hovers, (std::vector<DropTargetProvider::TargetId>{2, 1, 0}));
        QVERIFY(!window.root.drags().hovered());

        // A refused drop changes nothing.
        QTest::mouseRelease(window.source, Qt::LeftButton, {}, window.overTargets(QPoint(360, 100)));
        QVERIFY(window.targets->drops.empty());
        QVERIFY(!window.root.drags().isDragging());
    }

    void escapeCancelsTheDrag()
    {
        Window window(PressGesture::Start::immediate);
        window.dragTo(QPoint(100, 100));
        // Escape goes to the root, not the source; the drag ends and the hover is cleared while
        // the button is still down.
        QTest::keyClick(&window.root, Qt::Key_Escape);
        QVERIFY(!window.root.drags().isDragging());
        QCOMPARE(window.targets->hovers.back(), DropTargetProvider::TargetId(0));
        QTest::mouseMove(window.source, window.overTargets(QPoint(120, 120)));
        // The rest of the same press neither drops nor taps.
        QTest::mouseRelease(window.source, Qt::LeftButton, {}, window.overTargets(QPoint(120, 120)));
        QVERIFY(window.targets->drops.empty());
        QCOMPARE(window.taps, 0);
    }

    void tapDragOrLongPress_data()
    {
        QTest::addColumn<bool>("longPress");
        QTest::addColumn<int>("moveBy");  // before the release or the delay
        QTest::addColumn<bool>("hold");   // wait past the long-press delay before moving on
        QTest::addColumn<bool>("drags");
        QTest::addColumn<int>("taps");
        // near and far straddle the platform's start-drag distance by one pixel, so the rows hold
        // whatever that setting is.
        const int near = QApplication::startDragDistance() - 1;
        const int far = QApplication::startDragDistance();
        QTest::newRow("immediate: still, tap") << false << 0 << false << false << 1;
        QTest::newRow("immediate: below the distance, tap") << false << near << false << false << 1;
        QTest::newRow("immediate: at the distance, drag") << false << far << false << true << 0;
        QTest::newRow("long: released at once, tap") << true << 0 << false << false << 1;
        QTest::newRow("long: small move then released, tap") << true << near << false << false << 1;
        QTest::newRow("long: held, drag") << true << 0 << true << true << 0;
        // Moving past the distance before the delay gives up the long press, and the release is
        // then no tap either.
        QTest::newRow("long: moved away first, neither") << true << far << true << false << 0;
    }

    void tapDragOrLongPress()
    {
        QFETCH(bool, longPress);
        QFETCH(int, moveBy);
        QFETCH(bool, hold);
        QFETCH(bool, drags);
        QFETCH(int, taps);
        Window window(longPress ? PressGesture::Start::longPress : PressGesture::Start::immediate);
        QTest::mousePress(window.source, Qt::LeftButton, {}, QPoint(10, 10));
        if (moveBy)
            QTest::mouseMove(window.source, QPoint(10 + moveBy, 10));
        if (hold && drags)
            QTRY_VERIFY(window.root.drags().isDragging());
        else if (hold)
            QTest::qWait(int(PressGesture::longPressDelay().count()) * 3); // past the delay: no drag came
        QCOMPARE(window.root.drags().isDragging(), drags);
        QTest::mouseRelease(window.source, Qt::LeftButton, {}, QPoint(10 + moveBy, 10));
        QCOMPARE(window.taps, taps);
        QVERIFY(!window.root.drags().isDragging());
    }
};

QTEST_MAIN(TestDragAndDrop)
#include "test_drag_and_drop.moc"
