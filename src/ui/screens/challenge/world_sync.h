#pragma once

#include "ui/canvases/world/experiment_panel.h"
#include "ui/canvases/world/export_sink.h"
#include "ui/screens/challenge/screen_parts.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace zemarill {

class DataPanel;
class ParameterSweep;
class TurtleCanvas;

// What the challenge screen shows of a run's world and data: the turtle canvas and the data panel
// in the console pane, kept in step with the run controller; their exports; and the experiment
// dialog, whose sweep ends when the screen closes.
class WorldSync : public QObject {
    Q_OBJECT
public:
    explicit WorldSync(const ScreenParts &parts);
    ~WorldSync() override;

    // The action of a bottom bar control, or none for a control that is not the world's.
    std::function<void()> barAction(const QString &objectName);

    TurtleCanvas &turtleCanvas() const { return *m_canvas; }
    DataPanel &dataPanel() const { return *m_panel; }
    // The dialog open now, if any.
    ExperimentPanel *experiment() const { return m_experiment; }

    void exportTurtleAsImage();
    void openExperiment();

private:
    ExportSink exports();

    ScreenParts m_parts;
    TurtleCanvas *m_canvas;
    DataPanel *m_panel;
    QPointer<ExperimentPanel> m_experiment;
    QPointer<ParameterSweep> m_sweep;
};

} // namespace zemarill
