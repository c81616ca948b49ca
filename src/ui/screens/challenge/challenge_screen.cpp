#include "ui/screens/challenge/challenge_screen.h"

#include "paint/theme.h"
#include "ui/canvases/blocks/blocks_canvas.h"
#include "ui/canvases/blocks/workspace_card.h"
#include "ui/dialogs/function_reference_sheet.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/clear_layout.h"
#include "ui/kit/labels.h"
#include "ui/kit/window_root.h"
#include "ui/canvases/blocks/clear_or_trash.h"
#include "ui/screens/challenge/console_pane.h"
#include "ui/screens/challenge/guidance_views.h"
#include "ui/screens/challenge/hole_editing.h"
#include "ui/screens/challenge/palette_mount.h"
#include "ui/screens/challenge/program_files.h"
#include "ui/screens/challenge/program_files_dialogs.h"
#include "ui/widgets/dark_scroll.h"
#include "ui/widgets/line_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zemarill {
namespace {

constexpr int pad = 12;

LineIcon iconOf(BarControl::Icon icon)
{
    switch (icon) {
    case BarControl::Icon::share: return LineIcon::share;
    case BarControl::Icon::copy: return LineIcon::copy;
    case BarControl::Icon::flask: return LineIcon::flask;
    case BarControl::Icon::pause: return LineIcon::pause;
    case BarControl::Icon::play: return LineIcon::play;
    case BarControl::Icon::stepLine: return LineIcon::stepLine;
    case BarControl::Icon::stepChange: return LineIcon::stepChange;
    case BarControl::Icon::hourglass: return LineIcon::hourglass;
    case BarControl::Icon::forward: return LineIcon::forward;
    }
    return LineIcon::play;
}

} // namespace

ChallengeScreen::ChallengeScreen(ChallengeOpening opening, ChallengeScreenState::Sound sound)
    : m_state(std::make_unique<ChallengeScreenState>(std::move(opening), std::move(sound)))
{
    setObjectName(QStringLiteral("challengeScreen"));
    const bool secret = m_state->isSecretZone();
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, QColor::fromRgba(secret ? 0xFF0B0E1A : 0xFFF5F7FA));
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
    const QColor barInk = secret ? QColor::fromRgba(0xFF00E5FF) : QColor::fromRgba(0xFF2B2B2B);
    QToolButton *back = iconButton(lineIcon(LineIcon::back, barInk), QStringLiteral("Volver"), QStringLiteral("backButton"), this);
    back->setIconSize(QSize(24, 24));
    connect(back, &QToolButton::clicked, this, [this] {
        if (PageStack *stack = pageStack())
            stack->close(this);
    });
    bar->addWidget(back);
    QLabel *title = plainTextLabel(m_state->opening().title, this);
    title->setObjectName(QStringLiteral("screenTitle"));
    title->setFont(fontWithPixelSize(displayFamily.toString(), 24, 700));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(secret ? QStringLiteral("white") : QStringLiteral("#2B2B2B")));
    bar->addWidget(title, 1);
    if (m_state->hasChallenge()) {
        QToolButton *hint = iconButton(lineIcon(LineIcon::lightBulb, barInk), QStringLiteral("Pedir una pista (15 💎)"),
                                       QStringLiteral("hintButton"), this);
        hint->setIconSize(QSize(24, 24));
        bar->addWidget(hint);
    }
    column->addLayout(bar);

    // The places of the boss banner and of the goal card or tutorial banner, filled by their parts.
    auto *boss = new QWidget(this);
    boss->setObjectName(QStringLiteral("bossBannerPlace"));
    boss->setVisible(m_state->effectiveBoss().has_value());
    column->addWidget(boss);
    auto *goal = new QWidget(this);
    goal->setObjectName(m_state->isLevelZero() ? QStringLiteral("tutorialBannerPlace") : QStringLiteral("goalCardPlace"));
    column->addWidget(goal);

    m_mainArea = new QWidget(this);
    m_mainArea->setObjectName(QStringLiteral("mainArea"));
    m_mainArea->installEventFilter(this);
    column->addWidget(m_mainArea, 1);
    auto *card = new WorkspaceCard(secret, m_mainArea);
    m_workspaceCard = card;
    m_workspaceScroll = &card->scrollArea();
    m_palette = new QWidget(m_mainArea);
    m_palette->setObjectName(QStringLiteral("paletteArea"));
    m_console = new ConsolePane(m_mainArea);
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
    m_controls = new QHBoxLayout;
    m_controls->setSpacing(4);
    bottom->addLayout(m_controls, 1);
    column->addLayout(bottom);
    m_programFiles = std::make_unique<ProgramFiles>(*m_state, std::make_unique<ProgramFilesDialogs>(*this));
    m_runViews = std::make_unique<RunViews>(*this, *m_workspaceCard);
    m_guidanceViews = std::make_unique<GuidanceViews>(*this, *m_workspaceCard);
    m_worldViews = std::make_unique<WorldViews>(*this);

    // "Ver funciones disponibles" in the typing dialog: the reference sheet over it.
    m_functionReference = [this](std::function<void(const QString &)> insert) {
        if (BottomSheet *sheet = showFunctionReferenceSheet(*this, m_state->consoleFlags().showTurtle)) {
            sheet->onAnswer<QString>(*this, [insert = std::move(insert)](std::optional<QString> signature) {
                if (signature)
                    insert(*signature);
            });
        }
    };

    connect(m_state.get(), &ChallengeScreenState::changed, this, [this] {
        // Edits come in bursts (a move clears the drag too): one refresh for all of them.
        if (std::exchange(m_refreshPosted, true))
            return;
        QTimer::singleShot(0, this, [this] {
            m_refreshPosted = false;
            refresh();
        });
    });
    refresh();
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
            m_workspaceScroll->setWidget(m_canvas);
            connect(m_canvas, &BlocksCanvas::holeTapped, this, [this, root](const HoleRef &hole, bool dropdown, const QRectF &rect) {
                const QRect anchor(m_canvas->mapTo(root, rect.topLeft().toPoint()), rect.size().toSize());
                editTappedHole(m_state->editor(), *this, hole, dropdown, anchor, m_functionReference);
            });
            mountPalette(*m_palette, *m_state, root->drags(), [this] {
                const BlockList &blocks = m_state->document().blocks();
                return ProgramNames{knownVariables(blocks), knownFunctions(blocks)};
            }, PaletteTools{.saveProgram = [this] { m_programFiles->saveProgram(); },
                            .openProgram = [this] { m_programFiles->openProgram(); },
                            .exportTurtleAsImage = [this] { m_worldViews->exportTurtleAsImage(); }});
        }
    }
    m_state->open();
}

bool ChallengeScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mainArea && event->type() == QEvent::Resize)
        placeMainArea();
    return Page::eventFilter(watched, event);
}

void ChallengeScreen::pageClosed()
{
    m_state->close();
}

void ChallengeScreen::refresh()
{
    m_console->showHeader(consoleHeader(m_state->consoleState()));
    m_console->showCode(m_state->codeText());
    buildBottomBar();
    placeMainArea();
}

void ChallengeScreen::buildBottomBar()
{
    clearLayout(*m_controls);
    const QColor ink = m_state->isSecretZone() ? QColor::fromRgba(0xFF00E5FF) : QColor::fromRgba(0xFF2B2B2B);
    for (const BarControl &control : bottomBar(m_state->barState())) {
        if (control.objectName == u"runButton") {
            m_controls->addSpacing(4);
            QPushButton *run = accessibleButton(control.text, control.objectName, this);
            run->setIcon(lineIcon(iconOf(control.icon), Qt::white, QColor(255, 255, 255, 150)));
            run->setEnabled(control.enabled);
            run->setMinimumHeight(52);
            run->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            run->setStyleSheet(QStringLiteral("QPushButton { background: #306998; color: white; border: none;"
                                              " border-radius: 14px; font-weight: 700; font-size: 16px; }"
                                              "QPushButton:disabled { background: #9DB4C8; }"));
            if (auto action = barAction(control.objectName))
                connect(run, &QPushButton::clicked, this, action);
            m_controls->addWidget(run, 1);
            continue;
        }
        QToolButton *button = iconButton(lineIcon(iconOf(control.icon), ink), control.tooltip, control.objectName, this);
        button->setIconSize(QSize(24, 24));
        button->setMinimumSize(44, 52);
        button->setEnabled(control.enabled);
        if (auto action = barAction(control.objectName))
            connect(button, &QToolButton::clicked, this, action);
        m_controls->addWidget(button);
    }
}

std::function<void()> ChallengeScreen::barAction(const QString &objectName) const
{
    if (auto action = m_runViews->barAction(objectName))
        return action;
    return m_worldViews->barAction(objectName);
}

void ChallengeScreen::placeMainArea()
{
    const QRect area = m_mainArea->rect();
    const bool console = m_state->consoleFlags().showConsole;
    if (isWideArea(area.width())) {
        // A row: the left column with flex 3, the console pane with flex 2 at full height.
        const int left = console ? area.width() * 3 / 5 : area.width();
        const int workspace = area.height() * 5 / 8;
        m_workspaceCard->setGeometry(pad, 0, left - 2 * pad, workspace);
        m_palette->setGeometry(pad, workspace, left - 2 * pad, area.height() - workspace);
        m_console->setVisible(console);
        m_console->setGeometry(left, pad, area.width() - left - pad, area.height() - 2 * pad);
        return;
    }
    // A column: workspace (flex 5), the compact console pane between, palette (flex 3).
    const int consoleHeight = console ? m_console->heightAround(compactConsoleHeight(m_state->consoleState())) + 2 * pad : 0;
    const int rest = std::max(0, area.height() - consoleHeight);
    const int workspace = rest * 5 / 8;
    m_workspaceCard->setGeometry(pad, 0, area.width() - 2 * pad, workspace);
    m_console->setVisible(console);
    m_console->setGeometry(pad, workspace + pad, area.width() - 2 * pad, consoleHeight - 2 * pad);
    m_palette->setGeometry(pad, workspace + consoleHeight, area.width() - 2 * pad, rest - workspace);
}

} // namespace zemarill
