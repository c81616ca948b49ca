/*
 * Ties a challenge screen's run controller to the widgets that show it. The terminal view reads
 * the controller's lines directly and is told of changes, prompts go to it and submitted answers
 * come back; the speed row and the stop button talk to the controller both ways. Step block
 * changes go to the canvas, and scroll requests wait one turn of the event loop before an animated
 * scroll centres the block. A paused badge over the workspace card follows the run and console
 * flags and is placed again on each resize of the card; barAction turns bottom bar object names
 * into closures.
 */
#include "ui/screens/challenge/run_sync.h"

#include "ui/canvases/blocks/blocks_canvas.h"
#include "ui/kit/animations.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/page_stack.h"
#include "ui/screens/challenge/challenge_screen_state.h"
#include "ui/screens/challenge/console/console_pane.h"
#include "ui/screens/challenge/console/paused_badge.h"
#include "ui/screens/challenge/verification.h"
#include "ui/screens/challenge/console/speed_row.h"
#include "ui/screens/challenge/console/terminal_view.h"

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
    // std::max keeps the upper bound at least the minimum, since std::clamp needs low ≤ high.
    return std::clamp(box.top() + box.height() / 2 - viewportHeight / 2, minimum, std::max(minimum, maximum));
}

// The badge is parented to the workspace card, so the card deletes it.
RunSync::RunSync(const ScreenParts &parts)
    : m_parts(parts), m_badge(new PausedBadge(parts.state.isSecretZone(), &parts.workspaceCard)),
      m_scroll(std::make_unique<AnimatedValue>(parts.workspaceScroll))
{
    ChallengeScreenState &state = parts.state;
    RunController &run = state.run();
    ConsolePane &console = parts.console;
    TerminalView &terminal = console.terminal();

    // The view points at the controller's own lines; the destructor clears the pointer.
    terminal.setLines(&run.terminal());
    connect(&run, &RunController::terminalChanged, &terminal, &TerminalView::linesChanged);
    connect(&run, &RunController::inputChanged, &terminal,
            [&terminal, &run] { terminal.showInput(run.inputPrompt(), run.inputCounter()); });
    connect(&terminal, &TerminalView::inputSubmitted, &run, &RunController::submitInput);
    connect(&run, &RunController::worldChanged, &console,
            [&console, &state] { console.showHeader(consoleHeader(state.consoleState())); });
    connect(&console, &ConsolePane::stopOrResetClicked, &run, &RunController::stopOrResetTurtles);

    // The position is shown once here; settingsChanged keeps it in step afterwards.
    console.speedRow().showPosition(run.speedPosition());
    connect(&console.speedRow(), &SpeedRow::positionChanged, &run, &RunController::setSpeedPosition);
    connect(&run, &RunController::settingsChanged, &console,
            [&console, &run] { console.speedRow().showPosition(run.speedPosition()); });

    connect(&run, &RunController::message, this, [this](const QString &text) { showWindowMessage(m_parts.page, text); });
    connect(&run, &RunController::stepBlockChanged, this, [this, &run] {
        if (BlocksCanvas *canvas = m_parts.canvas())
            canvas->setStepBlock(run.stepBlock());
    });
    connect(&run, &RunController::stepBlockScrollRequested, this, [this] {
        // After the next frame, once the canvas has laid out the highlighted block.
        QTimer::singleShot(0, this, &RunSync::scrollToStepBlock);
    });
    connect(m_scroll.get(), &AnimatedValue::valueChanged, this,
            [this](double value) { m_parts.workspaceScroll.verticalScrollBar()->setValue(int(std::lround(value))); });

    // Hidden at first; stateChanged decides from the flags.
    m_badge->hide();
    parts.workspaceCard.installEventFilter(this);
    connect(&state, &ChallengeScreenState::runChanged, this, &RunSync::stateChanged);
    connect(&state, &ChallengeScreenState::consoleChanged, this, &RunSync::stateChanged);
    // Run once so the pane matches the state from the start.
    stateChanged();
}

RunSync::~RunSync()
{
    // The lines go with the state, before the pane's widgets.
    m_parts.console.terminal().setLines(nullptr);
}

// The closures hold the state and controller by reference. "Continuar" holds a QPointer, so it
// does nothing once the page is gone; any other name gives an empty function.
std::function<void()> RunSync::barAction(const QString &objectName)
{
    ChallengeScreenState &state = m_parts.state;
    RunController &run = state.run();
    if (objectName == u"runButton") {
        if (state.runFlags().solved) {
            // "Continuar": the screen closes; its opener learns nothing but that it closed.
            return [page = QPointer<Page>(&m_parts.page)] {
                if (page && page->pageStack())
                    page->pageStack()->close(page);
            };
        }
        // The choice is made when the action is asked for, from whether the screen has a
        // challenge.
        return state.hasChallenge() ? std::function<void()>([&state] { verifyProgram(&state); })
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
    return {};
}

bool RunSync::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_parts.workspaceCard && event->type() == QEvent::Resize)
        m_badge->place();
    // The event still passes on to the card.
    return QObject::eventFilter(watched, event);
}

void RunSync::stateChanged()
{
    const ChallengeScreenState &state = m_parts.state;
    const ChallengeScreenState::RunFlags flags = state.runFlags();
    const ChallengeScreenState::ConsoleFlags &console = state.consoleFlags();
    // Turtle wins over data, data over terminal, and code is shown when none is set.
    m_parts.console.showBody(console.showTurtle ? ConsolePane::Body::turtle
                                : console.showData ? ConsolePane::Body::data
                                : console.terminalView ? ConsolePane::Body::terminal
                                                       : ConsolePane::Body::code);
    m_parts.console.terminal().setRunning(flags.isRunning);
    const bool paused = flags.isRunning && flags.isPaused;
    // The badge is touched only when its visibility has to flip.
    if (paused == m_badge->isHidden()) {
        m_badge->setVisible(paused);
        m_badge->place();
    }
}

void RunSync::scrollToStepBlock()
{
    const PlacedBlockPtr &block = m_parts.state.run().stepBlock();
    const BlocksCanvas *canvas = m_parts.canvas();
    // Stops when there is no block, canvas or shown page, or when the canvas cannot place the
    // block.
    if (!block || !canvas || !m_parts.page.isStillShown())
        return;
    const std::optional<QRectF> box = canvas->rectOfBlock(*block);
    if (!box)
        return;
    const QScrollBar *bar = m_parts.workspaceScroll.verticalScrollBar();
    const int target = centredScrollValue(box->toAlignedRect(), m_parts.workspaceScroll.viewport()->height(),
                                          bar->minimum(), bar->maximum());
    // Starting from the bar's real value keeps the animation right after the learner has scrolled
    // by hand.
    m_scroll->jumpTo(bar->value());
    m_scroll->animateTo(target, stepScrollTime, cubicEaseOut());
}

} // namespace zemarill
