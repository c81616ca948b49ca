/*
 * Builds the challenge screen's guidance widgets into place-holder widgets found by name and keeps
 * them in step with the guidance in ChallengeScreenState. The constructor makes a boss banner when
 * there is a boss, then either the tutorial banner and drag ghost at level zero or the goal card
 * elsewhere, and wires the hint button. Each guidanceChanged signal and each resize of the
 * workspace card's parent run stateChanged. That call updates the banners, starts or stops the two
 * loops, and posts one placeDecorations for the next event-loop turn. Every heartbeat beat also
 * runs placeDecorations, which pulses the buttons and the hand.
 */
#include "ui/screens/challenge/guidance_sync.h"

#include "paint/line_icons.h"
#include "paint/theme_colors.h"
#include "ui/canvases/palette/palette_canvas.h"
#include "ui/kit/animations.h"
#include "ui/screens/challenge/boss/boss_banner.h"
#include "ui/kit/page_stack.h"
#include "ui/screens/challenge/challenge_screen_state.h"
#include "ui/screens/challenge/guidance/goal_card.h"
#include "ui/screens/challenge/guidance/guidance_motion.h"
#include "ui/screens/challenge/guidance/tutorial_views.h"
#include "ui/screens/challenge/guide_flows.h"
#include "ui/screens/challenge/window_dialogs.h"
#include "ui/widgets/line_icon.h"

#include <QEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace zemarill {
namespace {

constexpr int hintIcon = 24;
constexpr int bookIcon = 18;
constexpr int tutorialBookIcon = 26;

QVBoxLayout &placeLayout(QWidget &place, int left, int top, int right, int bottom)
{
    auto *layout = new QVBoxLayout(&place);
    layout->setContentsMargins(left, top, right, bottom);
    return *layout;
}

// A pulsing button is drawn scaled about its centre: its icon grows inside a box big enough for
// the strongest beat.
void pulse(QToolButton &button, int iconSide, double scale)
{
    // Example: a 24 px icon at scale 1.1 becomes 26 px. The size is set only when it changes,
    // which spares the work on beats that round to the same side.
    const int side = int(std::lround(iconSide * scale));
    if (button.iconSize().width() != side)
        button.setIconSize(QSize(side, side));
}

} // namespace

GuidanceSync::GuidanceSync(const ScreenParts &parts) : m_parts(parts), m_card(parts.workspaceCard)
{
    ChallengeScreenState &state = parts.state;
    Page &screen = parts.page;
    state.setDialogs(windowDialogs(screen, state.isSecretZone()));

    if (BossCountdown *boss = state.boss()) {
        auto *place = screen.findChild<QWidget *>(QStringLiteral("bossBannerPlace"));
        m_boss = new BossBanner(*boss, place);
        placeLayout(*place, 12, 4, 12, 0).addWidget(m_boss);
        connect(boss, &BossCountdown::changed, m_boss, &BossBanner::refresh);
    }
    if (state.isLevelZero()) {
        auto *place = screen.findChild<QWidget *>(QStringLiteral("tutorialBannerPlace"));
        m_tutorial = new TutorialBanner(place);
        placeLayout(*place, 12, 8, 12, 0).addWidget(m_tutorial);
        connect(m_tutorial, &TutorialBanner::finishRequested, this, [this] {
            // The page is held through a QPointer because finishTutorial closes it only after an
            // asynchronous write, and by then the page may be gone.
            finishTutorial(&m_parts.state, [screen = QPointer<Page>(&m_parts.page)] {
                if (screen && screen->pageStack())
                    screen->pageStack()->close(screen);
            });
        });
        const std::vector<BlockDefPtr> &palette = state.opening().palette;
        // With an empty palette the ghost has no block and draws only its hand. Its parent is the
        // workspace card's parent, so placeDecorations can stretch it over the card and the
        // palette area.
        m_ghost = new DragGhost(palette.empty() ? nullptr : palette.front(), [this] { return firstChipInGhost(); },
                                m_card.parentWidget());
    } else {
        auto *place = screen.findChild<QWidget *>(QStringLiteral("goalCardPlace"));
        m_goal = new GoalCard(state.opening().challenge.get(), state.isSecretZone(), place);
        placeLayout(*place, 12, 4, 12, 8).addWidget(m_goal);
        connect(m_goal, &GoalCard::toggled, &state, [&state] { state.guidance().toggleIntro(); });
    }
    m_hint = screen.findChild<QToolButton *>(QStringLiteral("hintButton"));
    if (m_hint) {
        const int box = int(std::ceil(hintIcon * buttonPulseScale(1.22))) + 8;
        m_hint->setFixedSize(box, box);
        connect(m_hint, &QToolButton::clicked, &state, [&state] { showHint(&state); });
    }
    // A beat repaints nothing itself: what pulses (the hint and book buttons' icons, the hand)
    // repaints when its look changes, so a beat while nothing pulses costs no paint.
    m_heartbeat = std::make_unique<RepeatingAnimation>(heartbeatPeriod, nullptr);
    // Both loops always exist, with or without a ghost, so followLoops and placeDecorations use
    // them without null checks. Only a ghost's loop is tied to that widget and feeds its phase.
    m_ghostLoop = m_ghost ? std::make_unique<RepeatingAnimation>(*static_cast<QWidget *>(m_ghost), ghostPeriod)
                          : std::make_unique<RepeatingAnimation>(ghostPeriod, nullptr);
    if (m_ghost)
        connect(m_ghostLoop.get(), &RepeatingAnimation::phaseChanged, m_ghost, &DragGhost::setPhase);
    connect(m_heartbeat.get(), &RepeatingAnimation::phaseChanged, this, &GuidanceSync::placeDecorations);

    // A resize of the card's parent moves the ghost's column and the palette chips, so eventFilter
    // reruns stateChanged.
    m_card.parentWidget()->installEventFilter(this);
    connect(&state, &ChallengeScreenState::guidanceChanged, this, &GuidanceSync::stateChanged);
    stateChanged();
}

GuidanceSync::~GuidanceSync() = default;

double GuidanceSync::heartbeatPhase() const
{
    return m_heartbeat->phase();
}

bool GuidanceSync::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_card.parentWidget() && event->type() == QEvent::Resize)
        stateChanged();
    return QObject::eventFilter(watched, event);
}

void GuidanceSync::stateChanged()
{
    const ChallengeScreenState &state = m_parts.state;
    const Guidance &guidance = state.guidance();
    if (m_goal)
        m_goal->setCollapsed(guidance.introCollapsed());
    if (m_tutorial)
        m_tutorial->showStep(guidance.tutorial().step());
    followLoops();
    // After the palette and the main area have followed the same change.
    if (!std::exchange(m_placePosted, true)) {
        // std::exchange lets only the first change in a turn post a call, so a burst of changes
        // places the decorations once. The timer's context is this, so the call is dropped if the
        // sync is destroyed first.
        QTimer::singleShot(0, this, [this] {
            m_placePosted = false;
            placeDecorations();
        });
    }
}

void GuidanceSync::followLoops()
{
    const Guidance &guidance = m_parts.state.guidance();
    // Any wanted value other than running stops a running loop. A loop is started or stopped only
    // when its state and the wanted value disagree, so repeated changes leave a running loop
    // alone.
    const auto follow = [](RepeatingAnimation &loop, Guidance::Loop wanted) {
        if (wanted == Guidance::Loop::running && !loop.isRunning())
            loop.start();
        else if (wanted != Guidance::Loop::running && loop.isRunning())
            loop.stop();
    };
    follow(*m_heartbeat, guidance.heartbeat());
    follow(*m_ghostLoop, guidance.ghost());
}

void GuidanceSync::placeDecorations()
{
    const ChallengeScreenState &state = m_parts.state;
    const Guidance &guidance = state.guidance();
    const double beat = heartbeatScale(m_heartbeat->phase());
    if (m_hint)
        pulse(*m_hint, hintIcon, guidance.hintPulses() ? buttonPulseScale(beat) : 1.0);
    if (!state.isLevelZero())
        return;
    const int step = guidance.tutorial().step();

    if (m_ghost) {
        // The ghost covers the union of the card's rectangle and the palette area's rectangle. It
        // shows only at step 0, which waits for the first block to be placed.
        const QRect column = m_card.geometry().united(m_parts.paletteArea.geometry());
        m_ghost->setGeometry(column);
        m_ghost->setVisible(step == 0);
        m_ghost->raise();
    }

    PaletteCanvas *canvas = paletteCanvas();
    if (canvas && step == 0) {
        // The hand is made only when first needed, as a child of the canvas. m_hand is a QPointer,
        // so if the canvas deletes the hand, a later call makes a new one.
        if (!m_hand)
            m_hand = new PointingHand(canvas);
        const std::vector<PaletteCanvas::ChipPlace> chips = canvas->chipPlaces();
        m_hand->setVisible(!chips.empty());
        if (!chips.empty())
            m_hand->pointAt(chips.front().rect);
        m_hand->setScale(beat);
    } else if (m_hand) {
        m_hand->hide();
    }

    if (auto *book = m_parts.paletteArea.findChild<QToolButton *>(QStringLiteral("referenceButton"))) {
        if (step == 3) {
            // The tutorialLook property makes the green icon and the larger fixed box a one-time
            // change to the button. At step 3, which waits for the book to be opened, the icon
            // then pulses on each beat.
            if (!book->property("tutorialLook").toBool()) {
                book->setProperty("tutorialLook", true);
                book->setIcon(lineIcon(LineIcon::book, QColor::fromRgba(themeColor::guidanceBookGreen)));
                const int box = int(std::ceil(tutorialBookIcon * buttonPulseScale(1.22))) + 6;
                book->setFixedSize(box, box);
            }
            pulse(*book, tutorialBookIcon, buttonPulseScale(beat));
        }
    }
}

PaletteCanvas *GuidanceSync::paletteCanvas() const
{
    return m_parts.paletteArea.findChild<PaletteCanvas *>();
}

std::optional<QPointF> GuidanceSync::firstChipInGhost() const
{
    PaletteCanvas *canvas = paletteCanvas();
    if (!canvas || !m_ghost || canvas->width() <= 0 || m_ghost->width() <= 0)
        return std::nullopt;
    const std::vector<PaletteCanvas::ChipPlace> chips = canvas->chipPlaces();
    if (chips.empty())
        return std::nullopt;
    QWidget *window = m_parts.page.window();
    // The canvas and the ghost have different parents, so the chip's corner is mapped through the
    // window's coordinates into the ghost's.
    return QPointF(m_ghost->mapFrom(window, canvas->mapTo(window, chips.front().rect.topLeft())));
}

} // namespace zemarill
