#pragma once

#include "ui/kit/page_stack.h"
#include "ui/screens/challenge/challenge_opening.h"
#include "ui/screens/challenge/challenge_screen_state.h"
#include "ui/screens/challenge/holes/value_picker.h"
#include "ui/screens/challenge/run_sync.h"
#include "ui/screens/challenge/world_sync.h"

#include <memory>

class QLabel;
class QScrollArea;
class QToolButton;

namespace zemarill {

class BlocksCanvas;
class BottomBarRow;
class ClearOrTrash;
class ConsolePane;
class GuidanceSync;
class PaletteSection;
class ProgramFiles;

// The workspace page: app bar, the boss banner's and the goal card's places, the main area
// (workspace card and palette, and the console pane beside or between them), the bottom bar.
class ChallengeScreen : public Page {
    Q_OBJECT
public:
    explicit ChallengeScreen(ChallengeOpening opening, ChallengeScreenState::Sound sound = {});
    ~ChallengeScreen() override;

    ChallengeScreenState &state() const { return *m_state; }
    // The widget that holds the workspace's canvas, and the palette's place.
    QScrollArea &workspaceScroll() const { return *m_workspaceScroll; }
    QWidget &paletteArea() const { return *m_palette; }
    // The workspace's canvas; it exists once the screen is shown in a window.
    BlocksCanvas *canvas() const { return m_canvas; }
    ConsolePane &console() const { return *m_console; }
    GuidanceSync &guidanceSync() const { return *m_guidanceSync; }
    WorldSync &worldSync() const { return *m_worldSync; }
    ProgramFiles &programFiles() const { return *m_programFiles; }
    bool isWide() const;
    // "Ver funciones disponibles" of the typing dialog opens the function reference through this.
    void setFunctionReference(FunctionReferenceSeam reference) { m_functionReference = std::move(reference); }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void pageClosed() override;

private:
    // What a refresh redraws.
    enum Part : unsigned { codePart = 1, headerPart = 2, barPart = 4, areaPart = 8 };
    void refresh(unsigned parts);
    void refreshLater(unsigned parts);
    void placeMainArea();
    std::function<void()> barAction(const QString &objectName) const;

    std::unique_ptr<ChallengeScreenState> m_state;
    QWidget *m_mainArea;
    QWidget *m_workspaceCard;
    QScrollArea *m_workspaceScroll;
    BlocksCanvas *m_canvas = nullptr;
    QWidget *m_palette;
    PaletteSection *m_paletteSection = nullptr;
    ConsolePane *m_console;
    ClearOrTrash *m_clear;
    BottomBarRow *m_controls;
    std::unique_ptr<ProgramFiles> m_programFiles;
    std::unique_ptr<RunSync> m_runSync;
    std::unique_ptr<GuidanceSync> m_guidanceSync;
    std::unique_ptr<WorldSync> m_worldSync;
    unsigned m_refreshParts = 0;
    bool m_opened = false;
    FunctionReferenceSeam m_functionReference = [](const auto &closed) { closed(std::nullopt); };
};

} // namespace zemarill
