/*
 * Runs one block program once per slider value and repetition, one run at a time, each in a new
 * MiniPython with fresh DataCollections that hold the slider's value and range. runParameterSweep
 * plans the sweep and queues either a refusal or the first startNextRun. Each runEnded records a
 * row and queues the next startNextRun, which destroys the finished interpreter only after its
 * runEnded has returned. finish() emits the rows and deletes the sweep on the event loop. cancel()
 * sets m_stopped, which every later step checks.
 */
#include "engine/run/parameter_sweep.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace zemarill {

ParameterSweep::ParameterSweep(SweepRequest request)
    // The application, not the caller, is the parent: a closed dialog must not end the sweep.
    : QObject(QCoreApplication::instance())
    , m_request(std::move(request))
{
}

QPointer<ParameterSweep> runParameterSweep(SweepRequest request)
{
    QPointer<ParameterSweep> sweep = new ParameterSweep(std::move(request));
    const SweepRequest &r = sweep->m_request;
    // The plan is either a SweepPlan or a QString that says why the request was refused.
    auto plan = planSweep(r.valueCount, r.lowest, r.highest, r.repetitions);
    if (auto *refusal = std::get_if<QString>(&plan)) {
        // Queued, so the caller holds the QPointer and can connect to refused() and finished()
        // before either is emitted.
        QMetaObject::invokeMethod(sweep, [sweep = sweep.data(), message = *refusal] {
            emit sweep->refused(message);
            sweep->finish();
        }, Qt::QueuedConnection);
        return sweep;
    }
    sweep->m_plan = std::get<SweepPlan>(std::move(plan));
    QMetaObject::invokeMethod(sweep, &ParameterSweep::startNextRun, Qt::QueuedConnection);
    return sweep;
}

void ParameterSweep::cancel()
{
    m_stopped = true;
    if (m_interpreter)
        m_interpreter->cancel();
}

void ParameterSweep::startNextRun()
{
    m_interpreter.reset(); // the last run's, now that its runEnded() has returned
    // The sweep ends when every planned run is done, when cancel() was called, or when the
    // caller's optional stopRequested answers true.
    if (m_next >= m_plan->total() || m_stopped || (m_request.stopRequested && m_request.stopRequested())) {
        finish();
        return;
    }
    // Runs are ordered value by value: with 3 repetitions, m_next 7 gives value index 7 / 3 = 2.
    const double value = m_plan->values[m_next / m_plan->repetitions];
    m_data = std::make_shared<DataCollections>();
    m_data->sliderValues.insertOrAssign(m_request.sliderName, value);
    m_data->sliderRanges.insertOrAssign(m_request.sliderName, {m_request.lowest, m_request.highest});

    MiniPython::Options options;
    options.maxSteps = m_request.maxSteps;
    options.data = m_data;
    // Output is dropped, and every input is answered at once with an empty text, so no run waits
    // for a learner.
    options.onOutput = [](const QString &) {};
    options.onInput = [](const QString &) {
        auto answer = std::make_shared<MiniPython::PendingInput>();
        answer->resolve(QString());
        return answer;
    };
    m_interpreter = std::make_unique<MiniPython>(std::move(options));
    connect(m_interpreter.get(), &MiniPython::runEnded, this, &ParameterSweep::runEnded);
    m_interpreter->run(m_request.program);
    emit interpreterStarted(m_interpreter.get());
}

void ParameterSweep::runEnded()
{
    // A run whose cancel was asked for gives no row, even when it ended before noticing.
    if (m_stopped || m_interpreter->isCancelRequested()) {
        finish();
        return;
    }
    const qint64 repetitions = m_plan->repetitions;
    // The row's repetition counts from 1: with 3 repetitions, m_next 7 gives 7 % 3 + 1 = 2. A run
    // counts as successful when it left no error.
    m_rows.push_back({m_plan->values[m_next / repetitions], int(m_next % repetitions + 1),
                      !m_interpreter->error(), m_data->monitors});
    ++m_next;
    emit progress(qint64(m_rows.size()), m_plan->total());
    // Queued rather than called, so the interpreter that emitted runEnded is reset only after this
    // slot has returned.
    QMetaObject::invokeMethod(this, &ParameterSweep::startNextRun, Qt::QueuedConnection);
}

void ParameterSweep::finish()
{
    m_stopped = true;
    emit finished(m_rows);
    // Once deleted, the QPointer returned by runParameterSweep becomes null.
    deleteLater();
}

} // namespace zemarill
