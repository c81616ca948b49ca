#pragma once

#include "engine/program/placed_block.h"
#include "engine/run/experiment_row.h"
#include "ui/canvases/world/experiment_form.h"
#include "ui/canvases/world/export_sink.h"
#include "ui/kit/overlay.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace zemarill {

class CardFrame;
class MiniPython;
class ParameterSweep;

enum class ExperimentPhase { form, running, results };

// The dialog of a parameter sweep over the workspace's program: the form, the progress with
// Cancelar, and the table of results with its CSV export. The sweep runs a copy of the program
// taken when it starts, so the workspace may change or close meanwhile. Closing the dialog lets a
// sweep go on unseen to its end; its rows are dropped.
class ExperimentPanel : public Overlay {
    Q_OBJECT
public:
    ExperimentPanel(std::shared_ptr<const BlockList> blocks, ExportSink exports);
    ~ExperimentPanel() override;

    ExperimentPhase phase() const { return m_phase; }
    qint64 doneRuns() const { return m_doneRuns; }
    qint64 totalRuns() const { return m_totalRuns; }
    const std::vector<ExperimentRow> &rows() const { return m_rows; }
    const ExperimentFields &fields() const { return m_fields; }
    // Fills the form as if typed, for the screen gallery and tests.
    void setFields(ExperimentFields fields);

    // Checks the form and, when it passes, runs the sweep.
    void start();
    void cancel();
    void exportCsv();
    // Back to the form, which keeps its texts.
    void newExperiment();

    QRect cardRect() const override;

signals:
    // For the screen, which cancels it when it closes.
    void sweepStarted(zemarill::ParameterSweep *sweep);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class ProgressBar;
    // Where the card goes when its height changes: centred, or grown downwards from its top.
    enum class Placement { centred, keepTop };

    void showBody();
    void showError();
    void showProgress();
    void placeCard(Placement placement = Placement::centred);
    std::unique_ptr<QWidget> formBody();
    std::unique_ptr<QWidget> runningBody();
    std::unique_ptr<QWidget> resultsBody();
    QLineEdit *field(QWidget &parent, const QString &label, QString ExperimentFields::*text, const QString &hint,
                     const QString &objectName);
    void sweepFinished(const std::vector<ExperimentRow> &rows);

    std::shared_ptr<const BlockList> m_blocks;
    ExportSink m_exports;
    ExperimentPhase m_phase = ExperimentPhase::form;
    std::optional<QString> m_errorText;
    qint64 m_doneRuns = 0;
    qint64 m_totalRuns = 0;
    std::shared_ptr<bool> m_cancelRequested = std::make_shared<bool>(false);
    std::vector<ExperimentRow> m_rows;
    QPointer<MiniPython> m_currentInterpreter;
    QPointer<ParameterSweep> m_sweep;
    ExperimentFields m_fields;
    CardFrame *m_card;
    QWidget *m_title;
    QScrollArea *m_body;
    // The parts of the shown body that change in place; each goes with its body.
    QPointer<QWidget> m_errorBox;
    QPointer<QLabel> m_errorLabel;
    QPointer<QLabel> m_progressText;
    QPointer<ProgressBar> m_progressBar;
    QPointer<QPushButton> m_cancelButton;
};

} // namespace zemarill
