/*
 * Creates the turtle canvas and data panel over the run controller's shared state, hands them to
 * the console pane, and repaints or refreshes them when the run signals worldChanged or
 * dataChanged. Every export, whether from the data panel, the canvas image or the experiment
 * dialog, goes through one sink that checks the page still exists before it shows a message. The
 * experiment dialog reports each sweep it starts, and closing the screen cancels the last reported
 * sweep if it still exists.
 */
#include "ui/screens/challenge/world_sync.h"

#include "engine/run/parameter_sweep.h"
#include "services/file_saving.h"
#include "ui/canvases/world/data_panel.h"
#include "ui/canvases/world/experiment_panel.h"
#include "ui/canvases/world/turtle_canvas.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/window_root.h"
#include "ui/kit/page_stack.h"
#include "ui/screens/challenge/challenge_screen_state.h"
#include "ui/screens/challenge/console/console_pane.h"

namespace zemarill {

WorldSync::WorldSync(const ScreenParts &parts) : m_parts(parts)
{
    ChallengeScreenState &state = parts.state;
    RunController &run = state.run();
    m_canvas = new TurtleCanvas(run.turtles(), run.patchGrids(), run.inputState());
    const std::shared_ptr<DataCollections> data = run.data();
    m_panel = new DataPanel(
        data, [data](const QString &name, double value) { data->sliderValues.insertOrAssign(name, value); }, exports());
    parts.console.setWorldViews(m_canvas, m_panel);

    connect(&run, &RunController::worldChanged, m_canvas, qOverload<>(&QWidget::update));
    connect(&run, &RunController::dataChanged, m_panel, &DataPanel::refresh);
    // m_sweep is a QPointer, so a sweep that is already gone is skipped.
    connect(&state, &ChallengeScreenState::closing, this, [this] {
        if (m_sweep)
            m_sweep->cancel();
    });
}

WorldSync::~WorldSync() = default;

ExportSink WorldSync::exports()
{
    // The sink captures only a QPointer to the page, so an export that finishes after the page is
    // gone reports the page as not shown and shows no message.
    return [screen = QPointer<Page>(&m_parts.page)](QByteArray bytes, QString name) {
        ScreenContext context{
            .isShown = [screen] { return screen && screen->isStillShown(); },
            .showMessage =
                [screen](const QString &text, std::chrono::milliseconds duration) {
                    if (screen)
                        showWindowMessage(*screen, text, duration);
                },
        };
        saveOrShareBytes(std::move(context), std::move(bytes), std::move(name));
    };
}

std::function<void()> WorldSync::barAction(const QString &objectName)
{
    if (objectName == u"experimentButton")
        return [this] { openExperiment(); };
    // An empty function tells the caller that this control is not handled here.
    return {};
}

void WorldSync::exportTurtleAsImage()
{
    // A hidden or zero-size canvas has nothing to render, so nothing is exported.
    if (!m_canvas->isVisible() || m_canvas->size().isEmpty())
        return;
    const QByteArray bytes = pngBytes(m_canvas->renderedImage());
    // An empty encoding is dropped rather than saved, and a saved file is named with the export
    // timestamp and ".png".
    if (!bytes.isEmpty())
        exports()(bytes, QStringLiteral("zemarill_lienzo_") + exportTimestamp() + QStringLiteral(".png"));
}

void WorldSync::openExperiment()
{
    WindowRoot *root = WindowRoot::of(&m_parts.page);
    if (!root || m_parts.state.isClosed())
        return;
    auto dialog = std::make_unique<ExperimentPanel>(m_parts.state.document().liveBlocks(), exports());
    connect(dialog.get(), &ExperimentPanel::sweepStarted, this, [this](ParameterSweep *sweep) { m_sweep = sweep; });
    // m_experiment is a QPointer, so experiment() returns null once the dialog has been destroyed.
    m_experiment = &root->open(std::move(dialog));
}

} // namespace zemarill
