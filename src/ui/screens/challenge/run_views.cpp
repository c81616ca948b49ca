/*
 * Ties a challenge screen's run controller to the widgets that show it. The terminal view reads
 * the controller's lines directly and gets change signals, prompts and a route back for answers;
 * the speed row and stop button talk to the controller both ways. Step block changes reach the
 * canvas, and a scroll request waits one turn of the event loop before an animated scroll centres
 * the block. A paused badge over the workspace card follows the state's changed signal and is
 * placed again on each resize of the card; barAction maps bottom bar names, share included, to
 * closures.
 */
#include "ui/screens/challenge/run_views.h"

#include "ui/canvases/blocks/blocks_canvas.h"
#include "ui/kit/animations.h"
#include "ui/kit/message_bar.h"
#include "ui/screens/challenge/challenge_screen.h"
#include "ui/screens/challenge/console_pane.h"
#include "ui/screens/challenge/paused_badge.h"
#include "ui/screens/challenge/program_files.h"
#include "ui/screens/challenge/speed_row.h"
#include "ui/screens/challenge/terminal_view.h"

#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace zemarill {

int centredScrollValue(const QRect &box, int viewportHeight, int minimum, int maximum)
{
    // Example: box top 400, height 100, viewport 300 gives 400 + 50 − 150 = 300, then clamped.
    // std::max makes the upper bound no lower than the minimum, which std::clamp needs.
    return std::clamp(box.top() + box.height() / 2 - viewportHeight / 2, minimum, std::max(minimum, maximum));
}

// The badge is parented to the workspace card, which deletes it.
RunViews::RunViews(ChallengeScreen &screen, QWidget &workspaceCard)
    : m_screen(screen), m_card(workspaceCard), m_badge(new PausedBadge(screen.state().isSecretZone(), &workspaceCard)),
      m_scroll(std::make_unique<AnimatedValue>(screen.workspaceScroll()))
{
    ChallengeScreenState &state = screen.state();
    RunController &run = state.run();
    ConsolePane &console = screen.console();
    TerminalView &terminal = console.terminal();

    // The view reads the controller's own lines; the destructor clears this pointer.
    terminal.setLines(&run.terminal());
    connect(&run, &RunController::terminalChanged, &terminal, &TerminalView::linesChanged);
    connect(&run, &RunController::inputChanged, &terminal,
            [&terminal, &run] { terminal.showInput(run.inputPrompt(), run.inputCounter()); });
    connect(&terminal, &TerminalView::inputSubmitted, &run, &RunController::submitInput);
    connect(&run, &RunController::worldChanged, &console,
            [&console, &state] { console.showHeader(consoleHeader(state.consoleState())); });
    connect(&console, &ConsolePane::stopOrResetClicked, &run, &RunController::stopOrResetTurtles);

    // The current position is shown once here; settingsChanged keeps it in step afterwards.
    console.speedRow().showPosition(run.speedPosition());
    connect(&console.speedRow(), &SpeedRow::positionChanged, &run, &RunController::setSpeedPosition);
    connect(&run, &RunController::settingsChanged, &console,
            [&console, &run] { console.speedRow().showPosition(run.speedPosition()); });

    connect(&run, &RunController::message, this, [this](const QString &text) { showWindowMessage(m_screen, text); });
    connect(&run, &RunController::stepBlockChanged, this, [this, &run] {
        if (BlocksCanvas *canvas = m_screen.canvas())
            canvas->setStepBlock(run.stepBlock());
    });
    connect(&run, &RunController::stepBlockScrollRequested, this, [this] {
        // After the next frame, once the canvas has laid out the highlighted block.
        QTimer::singleShot(0, this, &RunViews::scrollToStepBlock);
    });
    connect(m_scroll.get(), &AnimatedValue::valueChanged, this,
            [this](double value) { m_screen.workspaceScroll().verticalScrollBar()->setValue(int(std::lround(value))); });

    // Hidden at first; stateChanged decides from the flags.
    m_badge->hide();
    workspaceCard.installEventFilter(this);
    connect(&state, &ChallengeScreenState::changed, this, &RunViews::stateChanged);
    // Run once so the pane matches the state from the start.
    stateChanged();
}

RunViews::~RunViews()
{
    // The lines go with the state, before the pane's widgets.
    m_screen.console().terminal().setLines(nullptr);
}

// The closures hold references to the state, the controller and the program files. "Continuar"
// holds a QPointer, so it does nothing once the screen is gone; any other name gives an empty
// function.
std::function<void()> RunViews::barAction(const QString &objectName)
{
    ChallengeScreenState &state = m_screen.state();
    RunController &run = state.run();
    if (objectName == u"runButton") {
        if (state.runFlags().solved) {
            // "Continuar": the screen closes; its opener learns nothing but that it closed.
            return [screen = QPointer<ChallengeScreen>(&m_screen)] {
                if (screen && screen->pageStack())
                    screen->pageStack()->close(screen);
            };
        }
        // With a challenge the state verifies the program, otherwise a free run starts; the choice
        // is fixed when the action is asked for.
        return state.hasChallenge() ? std::function<void()>([&state] { state.verify(); })
                                    : std::function<void()>([&run] { run.runFree(); });
    }
    if (objectName == u"pauseButton")
        return [&run] { run.togglePause(); };
    if (objectName == u"stepLineButton")
        return [&run] { run.stepLine(); };
    if (objectName == u"stepChangeButton")
        return [&run] { run.stepToNextChange(); };
    if (objectName == u"copyButton")
        return [&state, &run] { run.copyCode(state.codeText()); };
    if (objectName == u"shareButton")
        return [&files = m_screen.programFiles()] { files.shareToCommunity(); };
    return {};
}

bool RunViews::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_card && event->type() == QEvent::Resize)
        m_badge->place();
    // The event still passes on to the card.
    return QObject::eventFilter(watched, event);
}

void RunViews::stateChanged()
{
    const ChallengeScreenState &state = m_screen.state();
    const ChallengeScreenState::RunFlags &flags = state.runFlags();
    const ChallengeScreenState::ConsoleFlags &console = state.consoleFlags();
    // Turtle wins over data, data over terminal, and code is shown when none is set.
    m_screen.console().showBody(console.showTurtle ? ConsolePane::Body::turtle
                                : console.showData ? ConsolePane::Body::data
                                : console.terminalView ? ConsolePane::Body::terminal
                                                       : ConsolePane::Body::code);
    m_screen.console().terminal().setRunning(flags.isRunning);
    const bool paused = flags.isRunning && flags.isPaused;
    // The badge is touched only when its visibility has to flip.
    if (paused == m_badge->isHidden()) {
        m_badge->setVisible(paused);
        m_badge->place();
    }
}

void RunViews::scrollToStepBlock()
{
    const PlacedBlockPtr &block = m_screen.state().run().stepBlock();
    const BlocksCanvas *canvas = m_screen.canvas();
    // Stops when there is no block, canvas or shown screen, or when the canvas cannot place the
    // block.
    if (!block || !canvas || !m_screen.isStillShown())
        return;
    const std::optional<QRectF> box = canvas->rectOfBlock(*block);
    if (!box)
        return;
    const QScrollBar *bar = m_screen.workspaceScroll().verticalScrollBar();
    const int target = centredScrollValue(box->toAlignedRect(), m_screen.workspaceScroll().viewport()->height(),
                                          bar->minimum(), bar->maximum());
    // Starting from the bar's real value keeps the animation right after the learner has scrolled
    // by hand.
    m_scroll->jumpTo(bar->value());
    m_scroll->animateTo(target, stepScrollTime, cubicEaseOut());
}

} // namespace zemarill
