// The challenge screen in its modes and states: runs, the palette, hole editing, the reference.

#include "screen_gallery.h"

#include "engine/program/block_tables.h"
#include "sample_program.h"
#include "support/program_from_lines.h"
#include "ui/canvases/blocks/blocks_canvas.h"
#include "ui/canvases/palette/palette_canvas.h"
#include "ui/canvases/world/turtle_canvas.h"
#include "ui/dialogs/function_reference_sheet.h"
#include "ui/kit/drag_controller.h"
#include "ui/screens/challenge/challenge_screen.h"
#include "ui/screens/challenge/holes/hole_editing.h"
#include "ui/screens/challenge/world_sync.h"
#include "ui/screens/challenge/console/turtle_world_sheet.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace gallery {

// A pack with nothing in it and no challenge. The other openings start from this one and change
// only what they need.
ChallengeOpening freeMode()
{
    ChallengeOpening opening;
    opening.pack = std::make_shared<const ContentPack>();
    opening.title = QStringLiteral("Modo libre");
    return opening;
}

ChallengeOpening challengeMode()
{
    // Only id and title are set; the rest of the challenge keeps its defaults.
    auto challenge = std::make_shared<Challenge>();
    challenge->id = QStringLiteral("w1_hola");
    challenge->title = QStringLiteral("Hola, mundo");
    ChallengeOpening opening = freeMode();
    opening.challenge = challenge;
    opening.title = challenge->title;
    return opening;
}

void showConsole(Page &page)
{
    auto &state = static_cast<ChallengeScreen &>(page).state();
    // Read, change one flag, write back, so the other console flags keep their current values.
    ChallengeScreenState::ConsoleFlags flags = state.consoleFlags();
    flags.showConsole = true;
    state.setConsoleFlags(flags);
}

ChallengeOpening secretZone()
{
    ChallengeOpening opening = freeMode();
    opening.isSecretZone = true;
    opening.title = QStringLiteral("Zona secreta");
    return opening;
}

// Starts the program as "Ejecutar" does and lets it run until the condition holds.
void runProgram(Page &page, const QStringList &lines, const std::function<bool(RunController &)> &until)
{
    // Replaces the whole document, so any blocks placed before are gone.
    ChallengeScreenState &state = static_cast<ChallengeScreen &>(page).state();
    state.document().replaceAll(*testing::program(lines));
    state.run().runFree();
    // The predicate is checked against the live run controller until it holds, and runProgram
    // returns only after that.
    runUntil([&state, &until] { return until(state.run()); });
}

void waitForTurtleWorld(Page &page)
{
    const TurtleCanvas &canvas = static_cast<ChallengeScreen &>(page).worldSync().turtleCanvas();
    // Waits both for the canvas to show and for its icons to finish loading, so the picture never
    // catches the icons half loaded.
    runUntil([&canvas] { return canvas.isVisible() && !canvas.iconsLoading(); });
}

namespace {

// A run that asked, was answered, and ended: normally, or with an error.
void finishedRun(Page &page, const QString &last)
{
    // The program stops at its input line. `last` runs after the answer: "'fin'" ends the run
    // normally, while "10 / 0" ends it with an error.
    runProgram(page,
               {"print({0}) | 'Hola, Python'", "for {0} in range({1}): | i | 3", "  print({0}) | 'vuelta', i, end=' · '",
                "print({0}) | ''", "{0} = input({1}) | nombre | '¿Cómo te llamas? '", "print({0}) | 'Mucho gusto,', nombre",
                last},
               [](RunController &run) { return run.inputPrompt().has_value(); });
    ChallengeScreenState &state = static_cast<ChallengeScreen &>(page).state();
    // The answer is given as the learner would type it; the run then goes on to print the greeting
    // and `last`.
    state.run().submitInput(QStringLiteral("Ada"));
    // Waits for the run to end, whichever way it ends.
    runUntil([&state] { return !state.runFlags().isRunning; });
}

void pausedRun(Page &page)
{
    // It prints all it will print before it is paused, so the picture never depends on how far
    // the run got.
    runProgram(page,
               {"for {0} in range({1}): | i | 40", "  print({0}) | i + 1", "while {0}: | True", "  {0} += {1} | i | 0"},
               [](RunController &run) { return run.terminal().size() >= 40; });
    ChallengeScreenState &state = static_cast<ChallengeScreen &>(page).state();
    state.run().togglePause();
    // The condition never holds, so this only lets events run up to the limit of 100.
    runUntil([] { return false; }, 100); // it settles at its next step
}

void fillProgram(Page &page)
{
    // Its order fixes the indices used below: 0 is the Turtle line, 1 the loop, 2 the empty loop.
    static_cast<ChallengeScreen &>(page).state().document().replaceAll(tools::galleryProgram().blocks);
    showConsole(page);
}

// The sample program with its first loop's first seam hovered, as during a palette drag.
void hoverSeam(Page &page)
{
    auto &screen = static_cast<ChallengeScreen &>(page);
    fillProgram(page);
    // Lets the canvas lay out the new blocks first; seamRect and holeRect are read from that
    // layout.
    QApplication::processEvents();
    BlocksCanvas *canvas = screen.canvas();
    const PlacedBlockPtr loop = screen.state().document().blocks().at(1);
    // Seam 1 of the loop's own list. The optional is read without a check, so the sample program
    // must keep that seam.
    const QRectF seam = *canvas->seamRect(ListRef{loop}, 1);
    QPixmap image(150, 36);
    image.fill(QColor::fromRgba(0xCCFFD43B));
    // The drag carries a variable name. It is grabbed 20 px in and halfway down the 150 × 36
    // image, and placed 30 px left of the seam's right end, at the seam's height.
    WindowRoot::of(&page)->drags().begin(VariableName{QStringLiteral("x")}, image, QPoint(20, 18),
                                         canvas->mapToGlobal(QPoint(int(seam.right()) - 30, int(seam.center().y()))));
}

// A long press lifted the first block and holds it over the trash.
void dragOverTrash(Page &page)
{
    auto &screen = static_cast<ChallengeScreen &>(page);
    fillProgram(page);
    QApplication::processEvents();
    BlocksCanvas *canvas = screen.canvas();
    const PlacedBlockPtr first = screen.state().document().blocks().front();
    // The editor is told of the lift before the drag controller starts, as a long press on the
    // canvas would do.
    screen.state().editor().startDrag(first);
    // The trash is found by its object name, so renaming "clearButton" breaks this state.
    QWidget *trash = page.findChild<QWidget *>(QStringLiteral("clearButton"));
    QPixmap image(120, 34);
    image.fill(QColor::fromRgba(0xCC7CB342));
    QApplication::processEvents();
    // The drag starts over the centre of the trash.
    WindowRoot::of(&page)->drags().begin(first, image, QPoint(20, 17), trash->mapToGlobal(trash->rect().center()));
    Q_UNUSED(canvas);
}

// The empty loop's hole while a variable's name hovers it.
void hoverHole(Page &page)
{
    auto &screen = static_cast<ChallengeScreen &>(page);
    fillProgram(page);
    QApplication::processEvents();
    // Hole 0 of the empty while loop, which holds "False".
    const PlacedBlockPtr emptyLoop = screen.state().document().blocks().at(2);
    const QRectF hole = *screen.canvas()->holeRect(*emptyLoop, 0);
    QPixmap image(60, 28);
    image.fill(QColor::fromRgba(0xCCFF8E1B));
    WindowRoot::of(&page)->drags().begin(VariableName{QStringLiteral("x")}, image, QPoint(10, 14),
                                         screen.canvas()->mapToGlobal(hole.center().toPoint()));
}

// A tap on a hole of the sample program, as the canvas reports it.
void tapHole(Page &page, const PlacedBlockPtr &owner, int hole, bool dropdown)
{
    auto &screen = static_cast<ChallengeScreen &>(page);
    // The hole's rectangle is in canvas coordinates. The anchor moves its corner into the window
    // root's coordinates and keeps its size, so a pop-up opens next to the hole.
    const QRectF rect = *screen.canvas()->holeRect(*owner, hole);
    const QRect anchor(screen.canvas()->mapTo(WindowRoot::of(&page), rect.topLeft().toPoint()), rect.size().toSize());
    // The callback does nothing, so whatever gets picked is never written back to the program.
    editTappedHole(screen.state().editor(), page, HoleRef{owner, hole, std::nullopt}, dropdown, anchor,
                   [](const auto &) {});
}

void openPicker(Page &page)
{
    fillProgram(page);
    QApplication::processEvents();
    // The empty loop's condition, tapped as a plain hole, which opens the value picker.
    tapHole(page, static_cast<ChallengeScreen &>(page).state().document().blocks().at(2), 0, false);
}

void openTyping(Page &page)
{
    openPicker(page);
    QApplication::processEvents();
    // The picker is a child of the window root, not of the page, so its "pickerType" button is
    // looked up there. The lookup is not checked.
    WindowRoot::of(&page)->findChild<QPushButton *>(QStringLiteral("pickerType"))->click();
    QApplication::processEvents();
}

// The turtle's colour drop-down inside the first loop's conditional.
void openDropdownMenu(Page &page)
{
    fillProgram(page);
    QApplication::processEvents();
    const PlacedBlockPtr loop = static_cast<ChallengeScreen &>(page).state().document().blocks().at(1);
    // The loop's children are forward, the conditional and turn, and the conditional's children
    // are print and the colour block. Hole 1 of the colour block is the red/blue drop-down.
    tapHole(page, loop->children.at(1)->children.at(1), 1, true);
}

// A palette of several categories, the turtle's among them.
std::vector<BlockDefPtr> samplePalette()
{
    std::vector<BlockDefPtr> palette;
    // The three tables are joined in this order, and the palette follows it.
    for (const BlockTable *table : {&dataBlocks(), &soundBlocks(), &turtleMethodBlocks()})
        palette.insert(palette.end(), table->begin(), table->end());
    return palette;
}

ChallengeOpening freeModeWithPalette()
{
    ChallengeOpening opening = freeMode();
    opening.palette = samplePalette();
    return opening;
}

ChallengeOpening challengeWithPalette()
{
    ChallengeOpening opening = challengeMode();
    // Only the sound blocks, unlike the free mode's three tables.
    opening.palette = soundBlocks();
    return opening;
}

// A secret level: a challenge in the dark look.
ChallengeOpening secretWithPalette()
{
    ChallengeOpening opening = challengeMode();
    opening.palette = samplePalette();
    opening.isSecretZone = true;
    opening.title = QStringLiteral("Zona secreta");
    return opening;
}

// A program that defines variables and a function, so that their strips show.
void defineNames(Page &page)
{
    static_cast<ChallengeScreen &>(page).state().document().replaceAll(*testing::program(
        {"{0} = {1} | edad | 12", "def {0}({1}): | saludar | nombre, veces", "  print({0}) | nombre * veces"}));
}

// The palette scrolled to the strips of the program's names, below the reporter strips.
void scrollToNames(Page &page)
{
    defineNames(page);
    auto *canvas = page.findChild<PaletteCanvas *>(QStringLiteral("paletteCanvas"));
    QScrollBar *scroll = page.findChild<QScrollArea *>(QStringLiteral("paletteScroll"))->verticalScrollBar();
    // The first chip carrying a variable name, raised 30 px so a little of what is above it shows.
    // It is empty when no such chip exists yet.
    const auto namesTop = [canvas]() -> std::optional<int> {
        for (const PaletteCanvas::ChipPlace &place : canvas->chipPlaces())
            if (std::holds_alternative<VariableName>(place.payload))
                return place.rect.top() - 30;
        return std::nullopt;
    };
    // The palette follows the program once the screen's refresh and its layout have run.
    runUntil([&] { return namesTop() && scroll->maximum() >= *namesTop(); }, 1000);
    // If the names never appeared, the palette stays scrolled to its top.
    scroll->setValue(namesTop().value_or(0));
}

ChallengeOpening levelZero()
{
    ChallengeOpening opening = freeMode();
    // A palette of one print block with a single plain slot, made here rather than taken from a
    // table.
    opening.isLevelZero = true;
    // The tutorial's single print block.
    BlockDef print{.templateText = QStringLiteral("print({0})"), .category = QStringLiteral("salida")};
    print.slotDefs.push_back(std::make_shared<const SlotDef>());
    opening.palette = {std::make_shared<const BlockDef>(std::move(print))};
    return opening;
}

void showTurtleWorld(Page &page)
{
    auto &state = static_cast<ChallengeScreen &>(page).state();
    // Turns on both the console and the turtle view; the other flags keep their values.
    ChallengeScreenState::ConsoleFlags flags = state.consoleFlags();
    flags.showConsole = true;
    flags.showTurtle = true;
    state.setConsoleFlags(flags);
}

void openReference(Page &page)
{
    showFunctionReferenceSheet(page, false);
}

// As the typing dialog's "Ver funciones disponibles" opens it: the reference over the dialog.
void openReferenceOverTyping(Page &page)
{
    // The typing dialog must be open first so that the reference sheet opens over it.
    openTyping(page);
    openReference(page);
}

} // namespace

void addChallengeScreen(Screens &screens)
{
    // Takes an opening function and returns a factory that builds a new ChallengeScreen from a
    // fresh opening at each call, so no state carries over from one picture to the next.
    const auto make = [](ChallengeOpening (*opening)()) {
        return [opening] { return std::make_unique<ChallengeScreen>(opening()); };
    };
    // An entry gives the picture's name, the screen factory and, when the picture needs it, the
    // steps that bring the screen into its state.
    addScreen(screens, {QStringLiteral("challenge_free_empty"), make(freeMode)});
    addScreen(screens, {QStringLiteral("challenge_free_console"), make(freeMode), showConsole});
    addScreen(screens, {QStringLiteral("challenge_mode"), make(challengeMode), showConsole});
    addScreen(screens, {QStringLiteral("challenge_run_finished"), make(freeMode),
                        [](Page &page) { finishedRun(page, QStringLiteral("print({0}) | 'fin'")); }});
    addScreen(screens, {QStringLiteral("challenge_run_error"), make(freeMode),
                        [](Page &page) { finishedRun(page, QStringLiteral("print({0}) | 10 / 0")); }});
    addScreen(screens, {QStringLiteral("challenge_run_input"), make(freeMode), [](Page &page) {
                            runProgram(page, {"print({0}) | 'Vamos a sumar.'", "{0} = int(input({1})) | a | 'Primer número: '"},
                                       [](RunController &run) { return run.inputPrompt().has_value(); });
                        }});
    addScreen(screens, {QStringLiteral("challenge_run_paused"), make(freeMode), pausedRun});
    addScreen(screens, {QStringLiteral("challenge_run_paused_secret"), make(secretZone), pausedRun});
    addScreen(screens, {QStringLiteral("challenge_turtle_view_running"), make(freeMode), [](Page &page) {
                            ChallengeScreenState &state = static_cast<ChallengeScreen &>(page).state();
                            runProgram(page,
                                       {"for {0} in range({1}): | i | 3", "  {0} = Turtle() | t",
                                        "{0} = input({1}) | a | '¿Listo? '"},
                                       [](RunController &run) { return run.inputPrompt().has_value(); });
                            // The flags are read after the run has stopped at its input, and
                            // written back once the turtles' pictures are fixed.
                            ChallengeScreenState::ConsoleFlags flags = state.consoleFlags();
                            // Each turtle's picture is drawn at random; the gallery's are fixed.
                            for (const std::shared_ptr<TurtleState> &turtle : *state.run().turtles())
                                turtle->variant = 0;
                            flags.showTurtle = true;
                            state.setConsoleFlags(flags);
                            waitForTurtleWorld(page);
                        }});
    addScreen(screens, {QStringLiteral("challenge_world_sheet"), make(freeMode), [](Page &page) {
                            RunController &run = static_cast<ChallengeScreen &>(page).state().run();
                            // The edge modes are set on the run before the sheet opens, so the
                            // sheet shows these two rather than the defaults.
                            run.setEdgeModes(TurtleWorldEdgeMode::wrap, TurtleWorldEdgeMode::free);
                            showTurtleWorldSheet(*WindowRoot::of(&page), run);
                        }});
    addScreen(screens, {QStringLiteral("challenge_free_program"), make(freeMode), fillProgram});
    addScreen(screens, {QStringLiteral("challenge_hovered_seam"), make(freeMode), hoverSeam});
    addScreen(screens, {QStringLiteral("challenge_drag_over_trash"), make(freeMode), dragOverTrash});
    addScreen(screens, {QStringLiteral("challenge_hovered_hole"), make(freeMode), hoverHole});
    addScreen(screens, {QStringLiteral("challenge_value_picker"), make(freeMode), openPicker});
    addScreen(screens, {QStringLiteral("challenge_typing_dialog"), make(freeMode), openTyping});
    addScreen(screens, {QStringLiteral("challenge_typing_reference"), make(freeMode), openReferenceOverTyping});
    addScreen(screens, {QStringLiteral("challenge_dropdown_menu"), make(freeMode), openDropdownMenu});
    addScreen(screens, {QStringLiteral("palette_free"), make(freeModeWithPalette)});
    addScreen(screens, {QStringLiteral("palette_free_turtle"), make(freeModeWithPalette), showTurtleWorld});
    addScreen(screens, {QStringLiteral("palette_free_every_strip"), make(freeModeWithPalette), defineNames});
    addScreen(screens, {QStringLiteral("palette_free_names"), make(freeModeWithPalette), scrollToNames});
    addScreen(screens, {QStringLiteral("palette_challenge"), make(challengeWithPalette)});
    addScreen(screens, {QStringLiteral("palette_secret_zone"), make(secretWithPalette), defineNames});
    addScreen(screens, {QStringLiteral("palette_level_zero"), make(levelZero)});
    addScreen(screens, {QStringLiteral("function_reference_sheet"), make(freeModeWithPalette), openReference});
}


} // namespace gallery
