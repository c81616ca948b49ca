/*
 * Tests the palette that mountPalette puts into a ChallengeScreen's palette area, with the screen
 * shown inside a real WindowRoot. Window builds the screen from an opening, and each test then
 * drives the palette with mouse, keyboard or accessibility presses. The tests read the results
 * from the state's document and flags and from where the chips lie. They cover several things:
 * chips that append on a tap, a first row of chips that stays whole at any size or after any view
 * change, and a scroll position that keeps the chip under the pointer. They also cover header
 * buttons that survive row changes, name strips whose chips drop into holes, a globe icon that
 * follows the edge modes, tool callbacks, and the narrower palette of a challenge.
 */
#include "support/program_from_lines.h"
#include "support/block_builders.h"
#include "ui/canvases/blocks/blocks_canvas.h"
#include "ui/canvases/palette/palette_canvas.h"
#include "ui/kit/animations.h"
#include "ui/kit/overlay.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/window_root.h"
#include "ui/screens/challenge/challenge_screen.h"
#include "ui/screens/challenge/challenge_screen_state.h"
#include "ui/screens/challenge/palette_mount.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zemarill;
using namespace zemarill::testing;

namespace {

// Builds a shown window: a plain Page with the ChallengeScreen pushed above it. The opening's
// palette defaults to the loop and say definitions. Challenge mode adds a three-line prompt and
// the optional boss.
struct Window {
    WindowRoot root;
    ChallengeScreen *screen;
    // Kept as members so tests can find their chips by comparing these pointers with the chips'
    // payloads.
    const BlockDefPtr say = statement(QStringLiteral("print({0})"), 1);
    const BlockDefPtr loop = container(QStringLiteral("while {0}:"), 1);

    explicit Window(bool challenge, QSize size = {1280, 720}, std::optional<BossInfo> boss = {},
                    std::vector<BlockDefPtr> palette = {})
    {
        ChallengeOpening opening;
        opening.pack = std::make_shared<const ContentPack>();
        // An empty palette argument means the default palette, loop before say. A given palette is
        // used as it is.
        opening.palette = palette.empty() ? std::vector<BlockDefPtr>{loop, say} : std::move(palette);
        if (challenge) {
            auto shown = std::make_shared<Challenge>();
            shown->prompt = QStringLiteral("Ordena los print y muéstralos así:\n3\n2\n¡Despega!");
            shown->boss = std::move(boss);
            opening.challenge = std::move(shown);
        }
        root.resize(size);
        root.pages().push(std::make_unique<Page>());
        auto pushed = std::make_unique<ChallengeScreen>(std::move(opening));
        // The raw pointer is taken before the unique_ptr is moved into the page stack, which then
        // owns the screen.
        screen = pushed.get();
        root.pages().push(std::move(pushed));
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
    }

    // Both look only inside the palette area and return null when nothing is found. The
    // challenge-mode test relies on that null for the turtle button.
    PaletteCanvas *palette() const { return screen->paletteArea().findChild<PaletteCanvas *>(); }
    QToolButton *button(const char *name) const
    {
        return screen->paletteArea().findChild<QToolButton *>(QString::fromLatin1(name));
    }
};

// Whether every chip that shows in the view shows whole.
bool cutsNoChip(PaletteCanvas &palette, const QRect &inView)
{
    const std::vector<PaletteCanvas::ChipPlace> chips = palette.chipPlaces();
    // A chip fails only when it overlaps the view yet sticks out of it. For a view 100 px tall, a
    // chip spanning 90 to 120 fails, while one spanning 110 to 140 lies wholly outside and does
    // not count.
    return std::none_of(chips.begin(), chips.end(), [&](const PaletteCanvas::ChipPlace &chip) {
        return chip.rect.intersects(inView) && !inView.contains(chip.rect);
    });
}

// Compared exactly, pixel by pixel, so the icon must contain this very value; a blended edge pixel
// does not match.
constexpr QRgb activeGreen = 0xFF7CB342;

// Whether the button's icon, drawn as the header draws it, holds the colour.
bool showsColour(const QToolButton &button, QRgb colour)
{
    // Converting to ARGB32 makes pixel() return 32-bit values that compare directly with the
    // colour, whatever the pixmap's own format.
    const QImage image = button.icon().pixmap(QSize(36, 36)).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

} // namespace

class TestPaletteMount : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void aTapAppendsAfterTheLoop()
    {
        Window w(false);
        QVERIFY(w.palette());
        QTRY_VERIFY(w.palette()->isVisible());
        // The say chip's index is found here. Its rect is read again after the loop is appended,
        // because the append may move the chips.
        const auto chips = w.palette()->chipPlaces();
        const auto sayChip = std::find_if(chips.begin(), chips.end(), [&](const PaletteCanvas::ChipPlace &place) {
            const auto *def = std::get_if<BlockDefPtr>(&place.payload);
            return def && *def == w.say;
        });
        QVERIFY(sayChip != chips.end());
        // With the loop already placed, the tap must add say as a second top-level block, after
        // the loop and not inside it.
        w.screen->state().editor().appendAtEnd(w.loop);
        QTest::mouseClick(w.palette(), Qt::LeftButton, {}, w.palette()->chipPlaces()[std::size_t(sayChip - chips.begin())].rect.center());
        const BlockList &blocks = w.screen->state().document().blocks();
        QCOMPARE(blocks.size(), std::size_t(2));
        QCOMPARE(blocks.back()->def(), w.say);
    }

    void aWholeRowOfChipsStaysInView_data()
    {
        QTest::addColumn<bool>("challenge");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("boss");
        QTest::addColumn<QString>("press"); // what the learner presses or does first
        QTest::addColumn<bool>("groups"); // a palette of several categories, as a boss of the course has
        const QSize large(1280, 720);
        const QSize smallest(700, 720);
        // Columns, in order: challenge mode, window size, boss, first action, several categories.
        QTest::newRow("boss, large") << true << large << true << QString() << false;
        QTest::newRow("boss, large, several groups") << true << large << true << QString() << true;
        QTest::newRow("boss, smallest, several groups") << true << smallest << true << QString() << true;
        QTest::newRow("several groups, large") << true << large << false << QString() << true;
        QTest::newRow("boss, smallest") << true << smallest << true << QString() << false;
        QTest::newRow("data view, smallest") << false << smallest << false << QStringLiteral("dataButton") << false;
        QTest::newRow("after a run, smallest") << true << smallest << false << QStringLiteral("runButton") << false;
        QTest::newRow("after a run, boss, smallest") << true << smallest << true << QStringLiteral("runButton") << false;
        QTest::newRow("after a run, boss, several groups")
            << true << large << true << QStringLiteral("runButton") << true;
        QTest::newRow("a variable's strip comes, boss, several groups")
            << true << large << true << QStringLiteral("variable") << true;
    }

    // However little room the screen has, the palette shows its first row whole, cuts no chip at
    // its edge, and a tap on the first chip lands.
    void aWholeRowOfChipsStaysInView()
    {
        QFETCH(bool, challenge);
        QFETCH(QSize, size);
        QFETCH(bool, boss);
        QFETCH(QString, press);
        QFETCH(bool, groups);
        const BossInfo rey{QStringLiteral("Bug Rey"), QStringLiteral("👾"),
                           QStringLiteral("Los bugs no esperan: arréglalo antes de que escape."), 90};
        // Salida, Variables and Control, each a line of its own at 1280 px, as in the loops' boss.
        std::vector<BlockDefPtr> palette;
        if (groups)
            palette = {container(QStringLiteral("for {0} in range({1}):"), 2), container(QStringLiteral("while {0}:"), 1),
                       statement(QStringLiteral("print({0})"), 1),
                       statement(QStringLiteral("{0} = {1}"), 2, QStringLiteral("variables")),
                       statement(QStringLiteral("{0} += {1}"), 2, QStringLiteral("variables"))};
        // The boss is passed only in rows that ask for one. The grouped palette replaces the
        // default.
        Window w(challenge, size, boss ? std::optional(rey) : std::nullopt, palette);
        QTRY_VERIFY(w.palette() && w.palette()->isVisible());
        // One print block, so the run button has something to run. The tap at the end raises the
        // count from one to two.
        w.screen->state().document().replaceAll(*program({"print({0}) | 'hola'"}));
        if (press == u"variable") {
            // An assignment to edad makes free mode add a variable strip to the palette.
            w.screen->state().document().replaceAll(*program({"{0} = {1} | edad | 12"}));
            const auto showsTheVariable = [&] {
                const std::vector<PaletteCanvas::ChipPlace> chips = w.palette()->chipPlaces();
                return std::any_of(chips.begin(), chips.end(), [](const PaletteCanvas::ChipPlace &chip) {
                    return std::holds_alternative<VariableName>(chip.payload);
                });
            };
            QTRY_VERIFY(showsTheVariable());
            // The strip came above the chip in sight, which kept its place: back to the top.
            w.screen->paletteArea().findChild<QScrollArea *>(QStringLiteral("paletteScroll"))->verticalScrollBar()->setValue(0);
        } else if (press == u"dataButton") {
            QTest::mouseClick(w.button("dataButton"), Qt::LeftButton);
            QTRY_VERIFY(w.screen->state().consoleFlags().showData);
        } else if (press == u"runButton") {
            auto *run = w.screen->findChild<QPushButton *>(QStringLiteral("runButton"));
            QTRY_VERIFY(run->isEnabled());
            QTest::mouseClick(run, Qt::LeftButton);
            QTRY_VERIFY(w.screen->state().consoleFlags().showConsole);
            QTRY_VERIFY(!w.screen->state().runFlags().isRunning);
        }
        // Lets pending layout and scroll changes settle before the geometry is measured.
        QApplication::processEvents();

        const auto *scroll = w.screen->paletteArea().findChild<QScrollArea *>(QStringLiteral("paletteScroll"));
        // The visible part of the palette, in the canvas's own coordinates: its top is the scroll
        // bar's value.
        const QRect inView(QPoint(0, scroll->verticalScrollBar()->value()), scroll->viewport()->size());
        const std::vector<PaletteCanvas::ChipPlace> chips = w.palette()->chipPlaces();
        QVERIFY(!chips.empty());
        QCOMPARE(scroll->verticalScrollBar()->value(), 0);
        // The palette keeps the place the screen gives it, over the bottom bar's top.
        QCOMPARE(w.screen->paletteArea().geometry().bottom(), w.screen->paletteArea().parentWidget()->height() - 1);
        // Chips whose top lies above the first chip's bottom are counted as the first row, and
        // each must lie wholly in view.
        for (const PaletteCanvas::ChipPlace &chip : chips)
            if (chip.rect.top() < chips.front().rect.bottom())
                QVERIFY2(inView.contains(chip.rect), "a chip of the first row is cut");
        QVERIFY2(cutsNoChip(*w.palette(), inView), "a chip in view is cut at the palette's edge");
        // The view gives up only the line that it would cut: every chip that the section has room for shows.
        const QRect room(inView.topLeft(), QSize(inView.width(), w.screen->paletteArea().height() - scroll->y()));
        for (const PaletteCanvas::ChipPlace &chip : chips)
            if (room.contains(chip.rect))
                QVERIFY2(inView.contains(chip.rect), "the palette hides a chip that it has room for");
        // A block's chip appends on a tap; free mode's first row may be a strip of reporters, which only drag.
        const auto *def = std::get_if<BlockDefPtr>(&chips.front().payload);
        // Free mode's first chip may be a reporter strip rather than a block. Then the tap check
        // is skipped.
        if (!def)
            return;
        const QRect &first = chips.front().rect;
        // The tap lands 12 px inside the chip's left edge, so it must hit even when only the
        // chip's start is reachable.
        QTest::mouseClick(w.palette(), Qt::LeftButton, {}, QPoint(first.left() + 12, first.center().y()));
        QTRY_COMPARE(w.screen->state().document().blocks().size(), std::size_t(2));
        QCOMPARE(w.screen->state().document().blocks().back()->def(), *def);
    }

    // Scrolled down to a block, a learner taps it again and again; an edit that adds the variable
    // strip above it leaves it under the pointer too.
    void thePaletteKeepsTheChipUnderThePointerInPlace()
    {
        // Free mode is used here, and the test waits until the palette overflows so there is a
        // scroll range to keep.
        Window w(false);
        const auto *scroll = w.screen->paletteArea().findChild<QScrollArea *>(QStringLiteral("paletteScroll"));
        QScrollBar *bar = scroll->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // The check waits until no chip in view is cut, meaning the palette has been laid out at
        // its final width.
        QTRY_VERIFY(cutsNoChip(*w.palette(), QRect(QPoint(), scroll->viewport()->size()))); // laid out at its width
        // The view starts at the very bottom, so each added block tests whether the bottom
        // position is held.
        bar->setValue(bar->maximum());
        // Maps the say chip's centre into window coordinates, so any shift from layout or
        // scrolling shows up. Returns a null point when the chip is absent.
        const auto sayChip = [&] {
            for (const PaletteCanvas::ChipPlace &place : w.palette()->chipPlaces())
                if (const auto *def = std::get_if<BlockDefPtr>(&place.payload); def && *def == w.say)
                    return w.palette()->mapTo(&w.root, place.rect.center());
            return QPoint();
        };
        const QPoint pointer = sayChip();
        QTest::mouseMove(w.root.windowHandle(), pointer);
        // Each tap appends one say block, so the block count equals the tap number.
        for (int tap = 1; tap <= 3; ++tap) {
            QTest::mouseClick(w.root.windowHandle(), Qt::LeftButton, {}, pointer);
            QTRY_COMPARE(w.screen->state().document().blocks().size(), std::size_t(tap));
            QApplication::processEvents();
            QCOMPARE(bar->value(), bar->maximum());
            QCOMPARE(sayChip(), pointer);
        }
        const int before = bar->value();
        // appendAtEnd returns the placed block. Naming its first hole edad makes a variable strip
        // appear above the chip.
        w.screen->state().editor().storePickedText(w.screen->state().document().appendAtEnd(
                                                       statement(QStringLiteral("{0} = {1}"), 2, QStringLiteral("variables"))),
                                                   0, QStringLiteral("edad"));
        // The scroll value must grow by what was inserted above, which is what keeps the chip at
        // the pointer.
        QTRY_VERIFY(bar->value() > before);
        QCOMPARE(sayChip(), pointer);
    }

    void theTurtleButtonShowsTheWorldWithTheConsole()
    {
        Window w(false);
        QVERIFY(w.button("turtleButton"));
        QTest::mouseClick(w.button("turtleButton"), Qt::LeftButton);
        QTRY_VERIFY(w.screen->state().consoleFlags().showTurtle);
        QVERIFY(w.screen->state().consoleFlags().showConsole);
        // The export button appears only once the turtle view is open.
        QTRY_VERIFY(w.button("exportImageButton")); // the row follows the views
    }

    // A header button that stays when the row changes is the same widget, so it keeps the focus,
    // pressed from the keyboard and through the accessibility interface alike.
    void aHeaderButtonKeepsItsFocusWhenTheRowChanges()
    {
        Window w(false);
        QPointer<QToolButton> terminal = w.button("terminalButton");
        QVERIFY(terminal);
        // Tab focus, as a keyboard user would reach the button.
        terminal->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(terminal->hasFocus());
        QTest::keyClick(terminal, Qt::Key_Space);
        QTRY_VERIFY(w.screen->state().consoleFlags().showConsole); // the button shows itself active
        // The same widget pointer after the row rebuilt itself, not an equal replacement.
        QCOMPARE(w.button("terminalButton"), terminal.data());
        QVERIFY(terminal->hasFocus());

        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(terminal);
        QVERIFY(access && access->actionInterface());
        // The second press, through accessibility, turns the console off again. Focus must still
        // stay on the same button.
        access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!w.screen->state().consoleFlags().showConsole);
        QCOMPARE(w.button("terminalButton"), terminal.data());
        QVERIFY(terminal->hasFocus());
    }

    // The strips follow the program, and their chips, dragged from the palette, fill the workspace's holes.
    void theNameStripsChipsFillHoles()
    {
        Window w(false);
        ChallengeScreenState &state = w.screen->state();
        // An assignment, a function f with parameters a and b, and two prints. The prints sit at
        // indices 2 and 3 and get the dropped chips.
        state.document().replaceAll(*program({"{0} = {1} | edad | 12", "def {0}({1}): | f | a, b", "print({0})", "print({0})"}));
        const PlacedBlockPtr first = state.document().blocks().at(2);
        const PlacedBlockPtr second = state.document().blocks().at(3);
        // Returns the centre of the first chip whose payload passes the test, or nullopt if none
        // does.
        const auto chipOf = [&](auto test) -> std::optional<QPoint> {
            for (const PaletteCanvas::ChipPlace &place : w.palette()->chipPlaces())
                if (test(place.payload))
                    return place.rect.center();
            return std::nullopt;
        };
        const auto variableChip = [&] {
            return chipOf([](const DragPayload &payload) {
                const auto *name = std::get_if<VariableName>(&payload);
                return name && name->name == u"edad";
            });
        };
        const auto callChip = [&] {
            return chipOf([](const DragPayload &payload) {
                const auto *drag = std::get_if<ReporterDrag>(&payload);
                // The call chip's template comes from f's two parameters, one hole each.
                return drag && drag->def->templateText == u"f({0}, {1})";
            });
        };
        QTRY_VERIFY(variableChip() && callChip());
        // Maps hole 0's centre from the workspace canvas to palette coordinates through global
        // ones. It then presses, moves 20 px to start a drag, moves over the hole and releases
        // there.
        const auto dragTo = [&](QPoint from, const PlacedBlockPtr &owner) {
            QApplication::processEvents();
            const QPoint over = w.palette()->mapFromGlobal(
                w.screen->canvas()->mapToGlobal(w.screen->canvas()->holeRect(*owner, 0)->center().toPoint()));
            QTest::mousePress(w.palette(), Qt::LeftButton, {}, from);
            QTest::mouseMove(w.palette(), from + QPoint(20, 0));
            QTest::mouseMove(w.palette(), over);
            QTest::mouseRelease(w.palette(), Qt::LeftButton, {}, over);
        };

        dragTo(*variableChip(), first);
        // A dropped variable chip becomes a reference block, whose template is the variable's
        // name.
        const auto *reference = std::get_if<PlacedBlockPtr>(&first->values()[0]);
        QVERIFY(reference && *reference);
        QCOMPARE((*reference)->def()->category, QStringLiteral("referencia"));
        QCOMPARE((*reference)->def()->templateText, QStringLiteral("edad"));

        // The test waits again because the first drop edits the program, and the strips follow the
        // program.
        QTRY_VERIFY(callChip());
        dragTo(*callChip(), second);
        const auto *call = std::get_if<PlacedBlockPtr>(&second->values()[0]);
        QVERIFY(call && *call);
        QCOMPARE((*call)->def()->templateText, QStringLiteral("f({0}, {1})"));
        QVERIFY((*call)->def()->isReporter);
    }

    void theTurtleButtonKeepsItsFocusThroughTheWorld_data()
    {
        QTest::addColumn<bool>("accessibility");
        QTest::newRow("mouse") << false;
        QTest::newRow("accessibility interface") << true;
    }

    // The world takes the keyboard when it opens, so that keys reach the program; closing it gives
    // the keyboard back to the button that opened it, not to whatever comes next.
    void theTurtleButtonKeepsItsFocusThroughTheWorld()
    {
        QFETCH(bool, accessibility);
        Window w(false);
        QPointer<QToolButton> turtle = w.button("turtleButton");
        turtle->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(turtle->hasFocus());
        const auto press = [&] {
            if (accessibility)
                QAccessible::queryAccessibleInterface(turtle)->actionInterface()->doAction(
                    QAccessibleActionInterface::pressAction());
            else
                QTest::mouseClick(turtle, Qt::LeftButton);
        };
        press();
        QTRY_VERIFY(w.screen->state().consoleFlags().showTurtle);
        // Opening the world moves the keyboard focus to the turtle canvas.
        QTRY_VERIFY(QApplication::focusWidget()
                    && QApplication::focusWidget()->objectName() == QStringLiteral("turtleCanvas"));
        press();
        QTRY_VERIFY(!w.screen->state().consoleFlags().showTurtle);
        QCOMPARE(w.button("turtleButton"), turtle.data());
        // Closing hands the focus back to the turtle button that opened the world.
        QTRY_VERIFY(turtle->hasFocus());
    }

    void theGlobeOpensTheWorldSettingsAndShowsWhenAnEdgeIsSet()
    {
        Window w(false);
        QTest::mouseClick(w.button("turtleButton"), Qt::LeftButton);
        QTRY_VERIFY(w.button("canvasSettingsButton"));
        // With both edges free the globe icon shows no active green.
        QVERIFY(!showsColour(*w.button("canvasSettingsButton"), activeGreen));
        // Setting one edge to wrap is enough to turn the icon green.
        w.screen->state().run().setEdgeModes(TurtleWorldEdgeMode::wrap, TurtleWorldEdgeMode::free);
        QTRY_VERIFY(showsColour(*w.button("canvasSettingsButton"), activeGreen));

        QTest::mouseClick(w.button("canvasSettingsButton"), Qt::LeftButton);
        QTRY_VERIFY(w.root.topOverlay());
        QVERIFY(w.root.topOverlay()->findChild<QLabel *>(QStringLiteral("worldSheetTitle")));
        // The icon follows the edge modes even while the settings sheet is open.
        w.screen->state().run().setEdgeModes(TurtleWorldEdgeMode::free, TurtleWorldEdgeMode::free);
        QTRY_VERIFY(!showsColour(*w.button("canvasSettingsButton"), activeGreen));
    }

    void theLaterToolsGoToTheirSeams()
    {
        // Mounts the palette on a bare area with no ChallengeScreen. The state has empty sound
        // callbacks, and three tool callbacks record their names.
        WindowRoot root;
        root.resize(1280, 720);
        auto page = std::make_unique<Page>();
        auto *area = new QWidget(page.get());
        (new QVBoxLayout(page.get()))->addWidget(area);
        ChallengeOpening opening;
        opening.pack = std::make_shared<const ContentPack>();
        ChallengeScreenState state(opening, {});
        QStringList called;
        mountPalette(*area, state, root.drags(), {},
                     {[&] { called << QStringLiteral("save"); }, [&] { called << QStringLiteral("open"); },
                      [&] { called << QStringLiteral("export"); }});
        ChallengeScreenState::ConsoleFlags flags = state.consoleFlags();
        // Turning on the console and the turtle together makes the row include the export button.
        flags.showConsole = flags.showTurtle = true;
        state.setConsoleFlags(flags);
        root.pages().push(std::move(page));
        root.show();
        for (const char *name : {"saveButton", "openButton", "exportImageButton"})
            QTest::mouseClick(area->findChild<QToolButton *>(QString::fromLatin1(name)), Qt::LeftButton);
        // Each button calls its own callback once, in the order the buttons were clicked.
        QTRY_COMPARE(called, (QStringList{QStringLiteral("save"), QStringLiteral("open"), QStringLiteral("export")}));
        QCOMPARE(state.consoleFlags().showTurtle, true); // no view changed
    }

    void aChallengeHasNoReporterStripsOrWorldButtons()
    {
        // Challenge mode: the reference button is shown, the turtle button is not, and every chip
        // is a block definition.
        Window w(true);
        QVERIFY(w.palette());
        QVERIFY(!w.button("turtleButton"));
        QVERIFY(w.button("referenceButton"));
        for (const auto &place : w.palette()->chipPlaces())
            QVERIFY(std::holds_alternative<BlockDefPtr>(place.payload));
    }
};

QTEST_MAIN(TestPaletteMount)
#include "test_palette_mount.moc"
