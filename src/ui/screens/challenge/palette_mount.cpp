#include "ui/screens/challenge/palette_mount.h"

#include "ui/canvases/palette/palette_section.h"
#include "ui/kit/desktop_seams.h"
#include "ui/screens/challenge/challenge_screen_state.h"

#include <QVBoxLayout>

namespace zemarill {
namespace {

PaletteViews viewsOf(const ChallengeScreenState::ConsoleFlags &flags)
{
    return PaletteViews{.showConsole = flags.showConsole, .showTurtle = flags.showTurtle, .showData = flags.showData};
}

void showPalette(PaletteSection &section, const ChallengeScreenState &state, const ProgramNamesSource &names)
{
    const PaletteMode mode{.hasChallenge = state.hasChallenge(), .levelZero = state.isLevelZero(),
                           .secretZone = state.isSecretZone()};
    section.show(state.opening().palette, mode, viewsOf(state.consoleFlags()), names ? names() : ProgramNames{});
}

} // namespace

PaletteSection &mountPalette(QWidget &area, ChallengeScreenState &state, DragController &drags,
                             ProgramNamesSource names, PaletteButtonAction screenAction)
{
    static SystemClipboard clipboard;
    PaletteSection::Hooks hooks;
    hooks.append = [&state](const BlockDefPtr &def) { state.editor().appendAtEnd(def); };
    hooks.pressed = [&state, screenAction = std::move(screenAction)](PaletteButton button) {
        if (screenAction && screenAction(button))
            return;
        // The canvas settings and the image export come with their own screens.
        const PaletteViews views = toggledViews(viewsOf(state.consoleFlags()), button);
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
    QObject::connect(&state, &ChallengeScreenState::changed, section,
                     [section, &state, names] { showPalette(*section, state, names); });
    showPalette(*section, state, names);
    return *section;
}

} // namespace zemarill
