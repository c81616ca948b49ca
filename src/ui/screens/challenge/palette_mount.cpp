/*
 * Mounts a palette section that fills the given area and keeps it redrawn from the challenge
 * screen state. viewsOf and showPalette turn the state's mode, console flags and the run's edge
 * modes into what the section shows. mountPalette wires the section's hooks: a tapped block is
 * appended to the editor, save, open and export go to the tools, the canvas settings button opens
 * the turtle world sheet, and every other button toggles the console views, which are written back
 * into the state. The section is redrawn on each state change, and on a run settings change only
 * when the edges flag flips.
 */
#include "ui/screens/challenge/palette_mount.h"

#include "ui/canvases/palette/palette_section.h"
#include "ui/kit/desktop_seams.h"
#include "ui/kit/window_root.h"
#include "ui/screens/challenge/challenge_screen_state.h"
#include "ui/screens/challenge/console/turtle_world_sheet.h"

#include <QVBoxLayout>

#include <utility>

namespace zemarill {
namespace {

PaletteViews viewsOf(const ChallengeScreenState &state)
{
    const ChallengeScreenState::ConsoleFlags &flags = state.consoleFlags();
    const RunController &run = state.run();
    // turtleEdgesSet is true as soon as either axis uses an edge mode other than free.
    return PaletteViews{.showConsole = flags.showConsole, .showTurtle = flags.showTurtle, .showData = flags.showData,
                        .turtleEdgesSet = run.edgeModeX() != TurtleWorldEdgeMode::free ||
                                          run.edgeModeY() != TurtleWorldEdgeMode::free};
}

void showPalette(PaletteSection &section, const ChallengeScreenState &state, const ProgramNamesSource &names)
{
    const PaletteMode mode{.hasChallenge = state.hasChallenge(), .levelZero = state.isLevelZero(),
                           .secretZone = state.isSecretZone()};
    // An empty names source draws the palette with empty ProgramNames rather than calling it.
    section.show(state.opening().palette, mode, viewsOf(state), names ? names() : ProgramNames{});
}

} // namespace

PaletteSection &mountPalette(QWidget &area, ChallengeScreenState &state, DragController &drags,
                             ProgramNamesSource names, PaletteTools tools)
{
    // One function-local clipboard, shared by every palette mounted and outliving each section.
    static SystemClipboard clipboard;
    PaletteSection::Hooks hooks;
    hooks.append = [&state](const BlockDefPtr &def) { state.editor().appendAtEnd(def); };
    // The hooks hold state and area by reference, so both must outlive the section.
    hooks.pressed = [&state, &area, tools = std::move(tools)](PaletteButton button) {
        switch (button) {
        case PaletteButton::save: return tools.saveProgram();
        case PaletteButton::open: return tools.openProgram();
        case PaletteButton::exportImage: return tools.exportTurtleAsImage();
        case PaletteButton::canvasSettings:
            // With no WindowRoot above the area, the button does nothing.
            if (WindowRoot *root = WindowRoot::of(&area))
                showTurtleWorldSheet(*root, state.run());
            return;
        default:
            break;
        }
        // Only the three show flags come from the toggled views; every other console flag keeps
        // its value.
        const PaletteViews views = toggledViews(viewsOf(state), button);
        ChallengeScreenState::ConsoleFlags flags = state.consoleFlags();
        flags.showConsole = views.showConsole;
        flags.showTurtle = views.showTurtle;
        flags.showData = views.showData;
        state.setConsoleFlags(flags);
    };
    hooks.referenceClosed = [&state] { state.tutorialEvent(QStringLiteral("opened_book")); };
    auto *section = new PaletteSection(drags, clipboard, std::move(hooks), &area);
    auto *layout = new QVBoxLayout(&area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(section);
    // The section is the connection's context, so the redraw stops once the section is destroyed.
    QObject::connect(&state, &ChallengeScreenState::changed, section,
                     [section, &state, names] { showPalette(*section, state, names); });
    // The globe's colour follows the edge modes; the speed, which changes often, shows nowhere here.
    QObject::connect(&state.run(), &RunController::settingsChanged, section,
                     [section, &state, names, edgesSet = viewsOf(state).turtleEdgesSet]() mutable {
                         // edgesSet starts from the value at mount time; exchange stores the new
                         // value and returns the old, so a speed change leaves it equal and skips
                         // the redraw, while a move from both free to one not free redraws once.
                         const bool now = viewsOf(state).turtleEdgesSet;
                         if (std::exchange(edgesSet, now) != now)
                             showPalette(*section, state, names);
                     });
    // First draw, before any signal has arrived.
    showPalette(*section, state, names);
    return *section;
}

} // namespace zemarill
