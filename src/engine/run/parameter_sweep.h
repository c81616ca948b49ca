#pragma once

#include "engine/run/experiment_row.h"
#include "engine/run/mini_python.h"
#include "engine/run/sweep_plan.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zemarill {

// One block program run once per value of one slider and repetition.
struct SweepRequest {
    std::shared_ptr<const BlockList> program;
    QString sliderName;
    double lowest = 0;
    double highest = 0;
    qint64 valueCount = 1;
    qint64 repetitions = 1;
    qint64 maxSteps = 20'000'000; // of each run
    // Asked before every run; true ends the sweep. Optional.
    std::function<bool()> stopRequested;
};

// A sweep in progress. Its runs go one after another on the event loop, each in a fresh
// interpreter with its own collections. It owns itself: it goes on to its end when its owner stops
// listening (connections made with a context object drop with that object), then deletes itself.
class ParameterSweep : public QObject {
    Q_OBJECT
public:
    // Ends the sweep: no further run starts and the current one is cancelled, giving no row.
    void cancel();

signals:
    // Each run's interpreter, before it runs, so that its owner can cancel it.
    void interpreterStarted(zemarill::MiniPython *interpreter);
    void progress(qint64 finishedRuns, qint64 totalRuns);
    // The rows finished, in run order; the last signal of every sweep.
    void finished(const std::vector<zemarill::ExperimentRow> &rows);
    // The request asked for too many runs; finished() follows with no rows.
    void refused(const QString &message);

private:
    friend QPointer<ParameterSweep> runParameterSweep(SweepRequest request);
    explicit ParameterSweep(SweepRequest request);

    void startNextRun();
    void runEnded();
    void finish();

    SweepRequest m_request;
    std::optional<SweepPlan> m_plan;
    qint64 m_next = 0; // index of the next run: value index * repetitions + repetition - 1
    bool m_stopped = false;
    std::vector<ExperimentRow> m_rows;
    std::shared_ptr<DataCollections> m_data;
    std::unique_ptr<MiniPython> m_interpreter;
};

// Starts a sweep on the event loop; the answer is for connecting and cancelling, and becomes null
// once the sweep has deleted itself.
QPointer<ParameterSweep> runParameterSweep(SweepRequest request);

} // namespace zemarill
