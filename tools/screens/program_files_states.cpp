// Keeping programs in free mode: the name dialog, the overwrite question, the sheet of saved
// programs, the question before the workspace is replaced, the community share's answer.

#include "screen_gallery.h"

#include "engine/program/code_engine.h"
#include "services/saved_programs.h"
#include "services/settings_store.h"
#include "support/program_from_lines.h"
#include "ui/screens/challenge/challenge_screen.h"
#include "ui/screens/challenge/files/program_files.h"

namespace gallery {
namespace {

// Source lines for testing::program. The same program fills the workspace and every saved entry.
const QStringList spiral{"{0} = Turtle() | t", "for {0} in range({1}): | i | 36", "  {0}.forward({1}) | t | i * 5",
                         "  {0}.left({1}) | t | 91"};

ProgramFiles &filesOf(Page &page)
{
    // The cast holds because every shot here is built by make as a ChallengeScreen in free mode.
    return static_cast<ChallengeScreen &>(page).programFiles();
}

void withSpiral(Page &page)
{
    // Puts the spiral on the canvas, so the save and replace prompts have a program in the
    // workspace.
    static_cast<ChallengeScreen &>(page).state().document().replaceAll(*testing::program(spiral));
}

// Only these programs, saved in this order.
void keepPrograms(const QStringList &names)
{
    // Removing the stored list first means only the given names remain, in the given order. An
    // empty list leaves no saved programs, which the empty-sheet shot relies on.
    SettingsStore::shared().remove(QStringLiteral("zemarill_saved_programs"));
    for (const QString &name : names)
        SavedProgramKeeper::save(name, CodeEngine::workspaceToJson(*testing::program(spiral)));
}

} // namespace

void addProgramFiles(Screens &screens)
{
    const auto make = [] { return std::make_unique<ChallengeScreen>(freeMode()); };
    addScreen(screens, {QStringLiteral("program_name_dialog"), make, [](Page &page) {
                            withSpiral(page);
                            filesOf(page).saveProgram();
                        }});
    addScreen(screens, {QStringLiteral("program_overwrite_question"), make, [](Page &page) {
                            keepPrograms({QStringLiteral("mi espiral")});
                            // The name was saved just before this call, so the overwrite check
                            // meets an existing program of the same name.
                            filesOf(page).confirmOverwriteIfNeeded(QStringLiteral("mi espiral"));
                        }});
    addScreen(screens, {QStringLiteral("program_saved_sheet"), make, [](Page &page) {
                            keepPrograms({QStringLiteral("mi espiral"), QStringLiteral("Saludo ñandú"),
                                          QStringLiteral("tabla del 7"), QStringLiteral("adivina el número"),
                                          QStringLiteral("🐢 estrella")});
                            filesOf(page).openProgram();
                        }});
    addScreen(screens, {QStringLiteral("program_saved_sheet_empty"), make, [](Page &page) {
                            keepPrograms({});
                            filesOf(page).openProgram();
                        }});
    addScreen(screens, {QStringLiteral("program_replace_question"), make, [](Page &page) {
                            withSpiral(page);
                            filesOf(page).confirmReplaceWorkspaceIfNeeded(QStringLiteral("tabla del 7"));
                        }});
    addScreen(screens, {QStringLiteral("program_share_answer"), make, [](Page &page) {
                            // Ended once its closing line follows what it printed.
                            runProgram(page, {"print({0}) | 'Hola, comunidad'"},
                                       [](RunController &run) { return run.terminal().size() == 2; });
                            // Sharing happens only after the run has ended.
                            filesOf(page).shareToCommunity();
                        }});
}

} // namespace gallery
