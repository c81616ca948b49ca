/*
 * Builds the workspace page from a ChallengeOpening: the app bar, placeholder widgets for the boss
 * banner and the goal card, a main area laid out by hand, and the bottom bar. The widgets stay
 * thin. ChallengeScreenState holds the program, the run and the console flags, and its change
 * signals are batched into one deferred refresh of only the affected parts. The canvas and the
 * palette need the window's drag controller, so they are built on the first show that finds a
 * WindowRoot. Until then, the canvas getter handed to the sync helpers returns null.
 */
#include "ui/screens/challenge/challenge_screen.h"

#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/canvases/blocks/blocks_canvas.h"
#include "ui/canvases/blocks/workspace_card.h"
#include "ui/canvases/palette/palette_section.h"
#include "ui/dialogs/function_reference_sheet.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/labels.h"
#include "ui/kit/window_root.h"
#include "ui/canvases/blocks/clear_or_trash.h"
#include "ui/screens/challenge/bottom_bar_row.h"
#include "ui/screens/challenge/console/console_pane.h"
#include "ui/screens/challenge/files/program_files.h"
#include "ui/screens/challenge/files/program_files_dialogs.h"
#include "ui/screens/challenge/guidance_sync.h"
#include "ui/screens/challenge/guide_flows.h"
#include "ui/screens/challenge/holes/hole_editing.h"
#include "ui/screens/challenge/palette_mount.h"
#include "ui/widgets/dark_scroll.h"
#include "ui/widgets/line_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zemarill {
namespace {

// The inset in pixels around the workspace card, palette, console pane and bottom bar.
constexpr int pad = 12;


} // namespace

ChallengeScreen::ChallengeScreen(ChallengeOpening opening, ChallengeScreenState::Sound sound)
    : m_state(std::make_unique<ChallengeScreenState>(std::move(opening), std::move(sound)))
{
    setObjectName(QStringLiteral("challengeScreen"));
    // The secret-zone flag picks the whole colour scheme through zoneLook and drives the canvas
    // and bottom-bar variants further down.
    const bool secret = m_state->isSecretZone();
    const ZoneLook look = zoneLook(secret);
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, look.background);
    setPalette(page);
    // The platform's light scroll bars would stand out as white squares on the dark screen.
    if (secret)
        setStyleSheet(darkScrollBarStyle());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The app bar: back, title, and in challenge mode the hint button's place.
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 6);
    QToolButton *back = iconButton(lineIcon(LineIcon::back, look.barInk), QStringLiteral("Volver"), QStringLiteral("backButton"), this);
    back->setIconSize(QSize(24, 24));
    // Closing goes through the page stack; a screen that is not on a stack ignores the back
    // button.
    connect(back, &QToolButton::clicked, this, [this] {
        if (PageStack *stack = pageStack())
            stack->close(this);
    });
    bar->addWidget(back);
    QLabel *title = plainTextLabel(m_state->opening().title, this);
    title->setObjectName(QStringLiteral("screenTitle"));
    title->setFont(fontWithPixelSize(displayFamily.toString(), 24, 700));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(look.title.rgba())));
    bar->addWidget(title, 1);
    // Only challenges get a hint button; free mode and level zero leave that slot empty.
    if (m_state->hasChallenge()) {
        QToolButton *hint = iconButton(lineIcon(LineIcon::lightBulb, look.barInk), QStringLiteral("Pedir una pista (15 💎)"),
                                       QStringLiteral("hintButton"), this);
        hint->setIconSize(QSize(24, 24));
        bar->addWidget(hint);
    }
    column->addLayout(bar);

    // The places of the boss banner and of the goal card or tutorial banner, filled by their parts.
    auto *boss = new QWidget(this);
    boss->setObjectName(QStringLiteral("bossBannerPlace"));
    // The boss banner's place shows only when effectiveBoss finds one, either the challenge's own
    // boss or the secret zone's.
    boss->setVisible(m_state->effectiveBoss().has_value());
    column->addWidget(boss);
    auto *goal = new QWidget(this);
    // Level zero puts a tutorial banner where other openings put the goal card, so the placeholder
    // is named for whichever part will fill it.
    goal->setObjectName(m_state->isLevelZero() ? QStringLiteral("tutorialBannerPlace") : QStringLiteral("goalCardPlace"));
    column->addWidget(goal);

    m_mainArea = new QWidget(this);
    m_mainArea->setObjectName(QStringLiteral("mainArea"));
    // The main area has no layout, and placeMainArea positions its children by hand. This filter
    // lets each resize of the area run placeMainArea again.
    m_mainArea->installEventFilter(this);
    column->addWidget(m_mainArea, 1);
    auto *card = new WorkspaceCard(secret, m_mainArea);
    m_workspaceCard = card;
    m_workspaceScroll = &card->scrollArea();
    m_palette = new QWidget(m_mainArea);
    m_palette->setObjectName(QStringLiteral("paletteArea"));
    m_console = new ConsolePane(m_mainArea);
    // Flipping terminalView goes through the run controller. Its consoleChanged signal then
    // refreshes the header, the bar and the area through follow below, so nothing is redrawn here.
    connect(m_console, &ConsolePane::toggleLinkClicked, this, [this] {
        ChallengeScreenState::ConsoleFlags flags = m_state->consoleFlags();
        flags.terminalView = !flags.terminalView;
        m_state->setConsoleFlags(flags);
    });

    // The bottom bar: "Limpiar" or the trash, an 8 px gap, then the mode's controls.
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(pad, 0, pad, pad);
    bottom->setSpacing(8);
    m_clear = new ClearOrTrash(m_state->editor(), this);
    connect(m_clear, &ClearOrTrash::clearRequested, this, [this] { m_state->clearProgram(); });
    bottom->addWidget(m_clear);
    m_controls = new BottomBarRow(secret, this);
    m_controls->setObjectName(QStringLiteral("bottomBarControls"));
    // Bar buttons report their object name. barAction maps the name to a handler and returns an
    // empty function for unknown names, which are ignored.
    connect(m_controls, &BottomBarRow::pressed, this, [this](const QString &objectName) {
        if (const std::function<void()> action = barAction(objectName))
            action();
    });
    bottom->addWidget(m_controls, 1);
    column->addLayout(bottom);
    m_programFiles = std::make_unique<ProgramFiles>(m_state->document(), m_state->run(),
                                                    std::make_unique<ProgramFilesDialogs>(*this));
    // The canvas is passed as a getter because it does not exist yet. Each sync helper reads
    // m_canvas at the time it needs it and must allow for null before the first show.
    const ScreenParts parts{.page = *this,
                            .state = *m_state,
                            .console = *m_console,
                            .workspaceCard = *m_workspaceCard,
                            .workspaceScroll = *m_workspaceScroll,
                            .paletteArea = *m_palette,
                            .canvas = [this] { return m_canvas; }};
    m_runSync = std::make_unique<RunSync>(parts);
    m_guidanceSync = std::make_unique<GuidanceSync>(parts);
    m_worldSync = std::make_unique<WorldSync>(parts);

    // "Ver funciones disponibles" in the typing dialog: the reference sheet over it.
    m_functionReference = [this](std::function<void(std::optional<QString>)> closed) {
        if (BottomSheet *sheet = showFunctionReferenceSheet(*this, m_state->consoleFlags().showTurtle))
            sheet->onAnswer<QString>(*this, std::move(closed));
    };

    // Each change refreshes only what shows it.
    const auto follow = [this](void (ChallengeScreenState::*change)(), unsigned parts) {
        connect(m_state.get(), change, this, [this, parts] { refreshLater(parts); });
    };
    // A console change can alter the body's height, so it also re-places the main area; program
    // and run changes leave the geometry alone.
    follow(&ChallengeScreenState::programChanged, codePart | barPart);
    follow(&ChallengeScreenState::runChanged, headerPart | barPart);
    follow(&ChallengeScreenState::consoleChanged, headerPart | barPart | areaPart);
    // The first full refresh happens at once so that the screen never shows empty labels.
    refresh(codePart | headerPart | barPart | areaPart);
}

// Collects the parts asked for until the event loop runs again. For example, programChanged
// (code|bar = 5) followed by consoleChanged (header|bar|area = 14) leaves m_refreshParts at 15.
// Only the first call, when the field was still 0, schedules a timer. The timer resets the field
// to 0 before it draws, so later changes schedule a new pass.
void ChallengeScreen::refreshLater(unsigned parts)
{
    // Edits come in bursts (a move clears the drag too): one refresh for all of them.
    if (std::exchange(m_refreshParts, m_refreshParts | parts) != 0)
        return;
    // The timer is bound to this screen, so a screen destroyed before it fires never gets the
    // callback.
    QTimer::singleShot(0, this, [this] { refresh(std::exchange(m_refreshParts, 0)); });
}

ChallengeScreen::~ChallengeScreen() = default;

bool ChallengeScreen::isWide() const
{
    return isWideArea(m_mainArea->width());
}

void ChallengeScreen::showEvent(QShowEvent *event)
{
    Page::showEvent(event);
    // The canvas drags through its window's drag controller, known once the screen is shown.
    if (!m_canvas) {
        if (WindowRoot *root = WindowRoot::of(this)) {
            m_canvas = new BlocksCanvas(m_state->editor(), root->drags());
            m_canvas->setSecretZone(m_state->isSecretZone());
            // setWidget makes the scroll area own the canvas.
            m_workspaceScroll->setWidget(m_canvas);
            connect(m_canvas, &BlocksCanvas::holeTapped, this, [this, root](const HoleRef &hole, bool dropdown, const QRectF &rect) {
                // The tapped hole's rectangle comes in canvas coordinates. It is mapped into the
                // root window so that the hole editor anchors to the right place on screen, even
                // after the workspace has scrolled.
                const QRect anchor(m_canvas->mapTo(root, rect.topLeft().toPoint()), rect.size().toSize());
                editTappedHole(m_state->editor(), *this, hole, dropdown, anchor, m_functionReference);
            });
            // The names callback recomputes variables and functions from the current blocks each
            // time it is called, so the palette always offers what the program declares right now.
            m_paletteSection = &mountPalette(*m_palette, *m_state, root->drags(), [this] {
                const BlockList &blocks = m_state->document().blocks();
                return ProgramNames{knownVariables(blocks), knownFunctions(blocks)};
            }, PaletteTools{.saveProgram = [this] { m_programFiles->saveProgram(); },
                            .openProgram = [this] { m_programFiles->openProgram(); },
                            .exportTurtleAsImage = [this] { m_worldSync->exportTurtleAsImage(); }});
        }
    }
    // The state's opening sequence and the hint guide run on the first show only; later shows
    // after hiding skip them.
    if (!std::exchange(m_opened, true)) {
        m_state->open();
        if (m_state->hasChallenge())
            maybeShowHintGuide(m_state.get());
    }
}

bool ChallengeScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Resizes of the main area trigger a re-layout. All other events go to the base class
    // unchanged.
    if (watched == m_mainArea && event->type() == QEvent::Resize)
        placeMainArea();
    return Page::eventFilter(watched, event);
}

void ChallengeScreen::pageClosed()
{
    // Stops the boss countdown, guidance and the run controller; the state ignores repeated close
    // calls.
    m_state->close();
}

// Each bit in parts redraws one piece from the state's current values. Calling it with 0 does
// nothing.
void ChallengeScreen::refresh(unsigned parts)
{
    if (parts & headerPart)
        m_console->showHeader(consoleHeader(m_state->consoleState()));
    if (parts & codePart)
        m_console->showCode(m_state->codeText());
    if (parts & barPart)
        m_controls->showControls(bottomBar(m_state->barState()));
    if (parts & areaPart)
        placeMainArea();
}

// Share is handled here first, then the run sync's buttons, then the world sync's. The first
// non-empty handler wins, and an empty function means nothing handles the name.
std::function<void()> ChallengeScreen::barAction(const QString &objectName) const
{
    if (objectName == u"shareButton")
        return [this] { m_programFiles->shareToCommunity(); };
    if (auto action = m_runSync->barAction(objectName))
        return action;
    return m_worldSync->barAction(objectName);
}

void ChallengeScreen::placeMainArea()
{
    const QRect area = m_mainArea->rect();
    const bool console = m_state->consoleFlags().showConsole;
    // The palette keeps a whole row of chips in view at every size, or nothing could be dragged:
    // the workspace scrolls, and the compact console's body scrolls, so they give way first.
    const int paletteLeast = m_paletteSection ? m_paletteSection->oneRowHeight() : 0;
    if (isWideArea(area.width())) {
        // A row: the left column with flex 3, the console pane with flex 2 at full height.
        const int left = console ? area.width() * 3 / 5 : area.width();
        // The palette gets the remainder of 5/8 of the height, but never less than one row and
        // never more than the whole height. For a height of 800 with a one-row height of 120:
        // max(800 − 500, 120) = 300 for the palette and 500 for the workspace.
        const int palette = std::min(area.height(), std::max(area.height() - area.height() * 5 / 8, paletteLeast));
        const int workspace = area.height() - palette;
        m_workspaceCard->setGeometry(pad, 0, left - 2 * pad, workspace);
        m_palette->setGeometry(pad, workspace, left - 2 * pad, palette);
        m_console->setVisible(console);
        // The console's geometry is set even while it is hidden, so showing it later needs no
        // extra pass.
        m_console->setGeometry(left, pad, area.width() - left - pad, area.height() - 2 * pad);
        return;
    }
    // A column: workspace (flex 5), the compact console pane between, palette (flex 3). When the
    // palette's share is short of a row, the console's body gives up what is missing, down to its
    // header, and then the workspace.
    int consoleHeight = 0;
    // With the console hidden, consoleHeight stays 0 and the workspace and palette share the full
    // height.
    if (console) {
        const int wanted = m_console->heightAround(compactConsoleHeight(m_state->consoleState())) + 2 * pad;
        const int least = m_console->heightAround(0) + 2 * pad;
        const int rest = std::max(0, area.height() - wanted);
        // The palette's share is what 5/8 leaves of the height after the console. Take height 700,
        // a console wanting 254 and a one-row height of 200: rest is 446, the share is 446 − 278 =
        // 168, so the shortfall is 32 and the console shrinks to 222. It never shrinks below
        // least, which is its header alone.
        const int shortfall = std::max(0, paletteLeast - (rest - rest * 5 / 8));
        consoleHeight = std::max(least, wanted - shortfall);
    }
    const int rest = std::max(0, area.height() - consoleHeight);
    // Continuing the example: rest is 478 and 478 − 298 = 180, which is below one row, so the
    // palette gets 200 and the workspace 278. If the console is already down to least, the
    // workspace gives up the rest.
    const int palette = std::min(rest, std::max(rest - rest * 5 / 8, paletteLeast));
    const int workspace = rest - palette;
    m_workspaceCard->setGeometry(pad, 0, area.width() - 2 * pad, workspace);
    m_console->setVisible(console);
    // The console's slot includes a pad above and below it, so the pane itself is inset by pad on
    // each side.
    m_console->setGeometry(pad, workspace + pad, area.width() - 2 * pad, consoleHeight - 2 * pad);
    m_palette->setGeometry(pad, workspace + consoleHeight, area.width() - 2 * pad, palette);
}

} // namespace zemarill
