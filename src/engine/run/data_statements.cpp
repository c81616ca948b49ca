/*
 * Runs the interpreter's data, sound and random statements, and answers calls of data reporter
 * names. execDataStatement evaluates a block's holes in order and passes the values to recording
 * helpers over the shared DataCollections, firing a data-changed notice after each one. Waits and
 * notes block the task. After each, programMayHaveChanged is called, and a cancelled run ends with
 * CancelledSignal. dataReporter caches, by each name's id, which reporter the name stands for.
 */
#include "engine/base/messages.h"
#include "engine/run/control_signals.h"
#include "engine/world/conversions.h"
#include "engine/run/mini_python.h"
#include "engine/base/py_runtime_error.h"
#include "engine/values/value_messages.h"
#include "engine/values/value_ops.h"
#include "engine/run/wait_duration.h"

namespace zemarill {

void MiniPython::execDataStatement(StatementKind kind, const PlacedBlock &block)
{
    DataCollections &data = *m_options.data;
    switch (kind) {
    case StatementKind::plot: {
        // The name hole is evaluated before the value hole, so side effects in the holes happen
        // left to right.
        const QString name = stringify(evalHole(block, 0));
        const Value value = evalHole(block, 1);
        recordPlot(data, m_options.dataLimits, name, value);
        fireDataChanged();
        return;
    }
    case StatementKind::plotXY: {
        const QString name = stringify(evalHole(block, 0));
        const Value x = evalHole(block, 1);
        const Value y = evalHole(block, 2);
        recordPlotXY(data, m_options.dataLimits, name, x, y);
        fireDataChanged();
        return;
    }
    case StatementKind::histogram: {
        const QString name = stringify(evalHole(block, 0));
        const Value list = evalHole(block, 1);
        recordHistogram(data, m_options.dataLimits, name, list);
        fireDataChanged();
        return;
    }
    case StatementKind::monitor: {
        const QString name = stringify(evalHole(block, 0));
        const Value value = evalHole(block, 1);
        // Unlike the other recorders, the monitor is not given the data limits.
        recordMonitor(data, name, value);
        fireDataChanged();
        return;
    }
    case StatementKind::randomSeed:
        // Only the generator is replaced; no data-changed notice is fired.
        m_rng = seededGenerator(evalHole(block, 0));
        return;
    case StatementKind::tickCounter:
        // The count is read back by the reporters through ReporterContext.
        ++m_ticks;
        return;
    case StatementKind::waitSeconds: {
        const double seconds = asDouble(evalHole(block, 0), QStringLiteral("wait(...)"));
        // Zero passes this test and still sleeps, so the event loop gets its turn.
        if (!(seconds >= 0)) // NaN included
            throw PyRuntimeError(messages::waitNotNegative.toString());
        sleepFor(waitDurationFromSeconds(seconds));
        return;
    }
    case StatementKind::playNote: {
        const Value note = evalHole(block, 0);
        if (!note.isText())
            throw needsKindError(u"play_note(nota, duración)", u"un texto de nota", note);
        const double seconds = asDouble(evalHole(block, 1), QStringLiteral("play_note(...)"));
        if (!(seconds > 0)) // NaN included
            throw PyRuntimeError(messages::noteDurationPositive.toString());
        waitDurationFromSeconds(seconds); // refuses an absurd length before any sound
        const double frequency = noteFrequencyHz(note.asText());
        // With no sound callback, the note is still checked and its frequency computed, but
        // nothing is awaited.
        if (!m_options.onPlayNote)
            return;
        const std::shared_ptr<CompletionSignal> played = m_options.onPlayNote(frequency, seconds);
        // Waits until the sound reports completion or the run is cancelled; a null signal means
        // there is nothing to wait for.
        while (played && !played->isCompleted() && !m_cancelled)
            m_task->waitFor(*played);
        programMayHaveChanged();
        if (m_cancelled)
            throw CancelledSignal{};
        return;
    }
    default:
        throw EngineError(QStringLiteral("Sentencia de datos desconocida."));
    }
}

// For example, 1500 microseconds sleeps 2 ms, and 0 sleeps 0 ms.
void MiniPython::sleepFor(std::chrono::microseconds duration)
{
    // The loop's timers count milliseconds: round up, so a wait never ends early. A wait of 0 still
    // gives the event loop its turn.
    m_task->sleep(std::chrono::ceil<std::chrono::milliseconds>(duration));
    programMayHaveChanged();
    if (m_cancelled)
        throw CancelledSignal{};
}

std::optional<Value> MiniPython::dataReporter(Symbol name, Arguments arguments)
{
    // Every call of a name asks here first: decide each name once, by its dense id.
    if (name.id() >= m_reporterOf.size())
        m_reporterOf.resize(m_names.size());
    std::optional<DataReporter> &known = m_reporterOf[name.id()];
    if (!known)
        known = dataReporterOf(name.text());
    const DataReporter reporter = *known;
    if (reporter == DataReporter::none)
        return std::nullopt;
    // Copies the arguments into a member list that is reused, so a ValueList is built without a
    // fresh vector on each call.
    m_reporterArgs.assign(arguments.begin(), arguments.end());
    const ValueList &args = m_reporterArgs;
    switch (reporter) {
    // Turtle and Patches create world objects through the interpreter itself, so they are answered
    // here before answerDataReporter is reached.
    case DataReporter::turtle:
        requireNoArgs(u"Turtle", args);
        return createTurtle();
    case DataReporter::patches:
        if (args.size() != 2 && args.size() != 3)
            throw PyRuntimeError(messages::patchesArguments.toString());
        // The third argument is passed on only when it was given.
        return createPatches(args[0], args[1], args.size() == 3 ? std::optional(args[2]) : std::nullopt);
    default:
        break;
    }
    ReporterContext context{m_rng, m_ticks, m_options.stepDelay, *m_options.data, *m_options.input};
    Value answer = answerDataReporter(reporter, args, context);
    // Only reporters that change the collections set this flag, so the others fire no notice.
    if (context.dataChanged)
        fireDataChanged();
    return answer;
}

} // namespace zemarill
