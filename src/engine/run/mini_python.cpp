/*
 * MiniPython runs a block program on a FiberTask and serves as that program's RunContext. run()
 * resets all run state and posts the task's start, so execute() always begins on the event loop
 * and never inside run(). While the body runs, tickChecked and walkDue are its checkpoints: they
 * throw on cancel or the step limit, wait at the pause or step gate, and yield or sleep on a fixed
 * rhythm. cancel(), pause(), resume() and the step calls only change m_cancelled, m_gate and the
 * check thresholds, and the body reacts at its next checkpoint. Expression, argument, print and
 * name texts are compiled once and cached, both by text and per block hole.
 */
#include "engine/run/mini_python.h"

#include "engine/run/control_signals.h"
#include "engine/expr/expr_nodes.h"
#include "engine/expr/expr_parser.h"
#include "engine/base/messages.h"
#include "engine/base/py_runtime_error.h"
#include "engine/expr/tokenizer.h"
#include "engine/values/value_ops.h"

#include <QMetaObject>

#include <limits>

namespace zemarill {
namespace {

using namespace std::chrono_literals;

// A long walk of values yields every so many elements, and waits 1 ms every so many more: about
// the time that the steps between two yields and two waits take.
constexpr std::uint64_t walkYieldEvery = 100'000;
constexpr std::uint64_t walkWaitEvery = 2'000'000;
// A run may walk this many elements for each step it may make.
constexpr std::uint64_t walkedPerStep = 1000;

PyRuntimeError missingValueError()
{
    return syntaxError(u"falta un valor en un hueco.");
}

} // namespace

// The RunContext base is built before any member, so it reads the memory cap from options before
// m_options takes the moved-from value.
MiniPython::MiniPython(Options options, QObject *parent)
    : QObject(parent)
    , RunContext(options.maxMemoryBytes)
    , m_options(std::move(options))
{
    readBindingsFrom(m_scopes.cells());
}

MiniPython::~MiniPython()
{
    m_cancelled = true;
    m_task.reset(); // unwinds a suspended program while everything it refers to still exists
}

// A run still going is first cancelled, then its task is destroyed, which unwinds the old body
// before any state below is reset.
void MiniPython::run(std::shared_ptr<const BlockList> program)
{
    if (m_task && !m_task->isFinished())
        cancel();
    m_task.reset();

    // Reset now, not when the fiber starts: a pause or cancel made before then is kept.
    m_program = std::move(program);
    m_scopes.clear();
    // Counting restarts at zero, so the step limit and the 100-step yield rhythm are measured from
    // this run's first step.
    m_steps = 0;
    m_nextCheck = 0;
    m_ticks = 0;
    m_cancelled = false;
    m_wasCancelled = false;
    m_finished = false;
    m_error = nullptr;
    m_currentBlock = nullptr;
    m_gate.reset();
    resetWalk();
    programMayHaveChanged();

    // The body captures this; m_task owns the task and the destructor resets it first, so the body
    // never outlives the interpreter.
    m_task = std::make_unique<FiberTask>([this] { execute(); });
    m_task->setRunContext(this);
    // When the body ends, a step still marked pending will never reach waitAtGate to be answered,
    // so it is answered here.
    connect(m_task.get(), &FiberTask::finished, this, [this](std::exception_ptr error) {
        m_error = error;
        m_finished = true;
        m_currentBlock = nullptr;
        if (m_stepPending) {
            m_stepPending = false;
            stepArrivedOrEnded();
        }
        // Posted: the owner may start the next run from its slot, after this fiber is left.
        QMetaObject::invokeMethod(this, &MiniPython::runEnded, Qt::QueuedConnection);
    });
    m_task->start();
}

// Runs the whole program inside the fiber. Release frees the run's values on every exit, including
// an error and the unwinding of a suspended body. A cancel ends the run quietly, while a return,
// break or continue that reaches the top level becomes an error, which the fiber keeps and
// finished() hands on as m_error.
void MiniPython::execute()
{
    struct Release {
        MiniPython &run;
        ~Release() { run.releaseRunValues(); }
    } release{*this};
    Flow flow = Flow::next;
    bool breakEscaped = false;
    bool continueEscaped = false;
    try {
        if (m_program)
            flow = execList(*m_program);
    } catch (const CancelledSignal &) {
        m_wasCancelled = true;
        return;
    } catch (const BreakSignal &) {
        breakEscaped = true;
    } catch (const ContinueSignal &) {
        continueEscaped = true;
    }
    if (flow == Flow::returned)
        throw outsideError(u"return", u"una función");
    if (flow == Flow::breakLoop || breakEscaped)
        throw outsideError(u"break", u"un for/while");
    if (flow == Flow::continueLoop || continueEscaped)
        throw outsideError(u"continue", u"un for/while");
}

// Must not throw, since it runs from Release's destructor. Dropping the scopes, return value and
// reporter arguments first leaves only cycles for collectCycles to find.
void MiniPython::releaseRunValues() noexcept
{
    m_scopes.clear();
    m_returnValue = Value();
    m_reporterArgs.clear();
    try {
        heap().collectCycles();
    } catch (const std::bad_alloc &) {
        // no room to look for cycles: those left go with the interpreter
    }
}

// Works whether the body runs or waits. Zeroing m_nextCheck and m_walkDue brings the step and walk
// checks forward, where m_cancelled is seen. The gate is moved out before it completes, so m_gate
// is null and no later check waits again. wake() ends a yield, sleep or gate wait at once.
void MiniPython::cancel()
{
    m_cancelled = true;
    m_nextCheck = 0;
    m_walkDue = 0;
    if (auto gate = std::move(m_gate))
        gate->complete();
    if (m_task)
        m_task->wake();
}

// Only creates a gate, and a second pause keeps the existing one. The body stops at its next
// tickChecked, which waits on the gate.
void MiniPython::pause()
{
    if (!m_gate)
        m_gate = std::make_shared<CompletionSignal>();
    m_nextCheck = 0;
}

// Moving the gate out lets later steps pass freely, and completing it ends the body's current wait
// at the gate.
void MiniPython::resume()
{
    if (auto gate = std::move(m_gate))
        gate->complete();
}

// Lets one step through. A fresh gate replaces the old one, and the old one is completed so the
// waiting body runs on. Its next tickChecked, forced by the zeroed m_nextCheck, finds the new
// gate, answers the step and waits again.
void MiniPython::stepOnce()
{
    if (m_finished) {
        postStepCompleted();
        return;
    }
    if (m_stepPending)
        postStepCompleted(); // the earlier step answers before it is replaced
    m_stepPending = true;
    m_nextCheck = 0;
    if (auto old = std::exchange(m_gate, std::make_shared<CompletionSignal>()))
        old->complete();
}

// Steps one at a time, for at most 2000 steps, until m_visibleChanges moves or the program ends.
// Example: if the third step draws, that step's arrival leaves 1997 steps left, sees the change
// and emits stepCompleted. With no drawing, the 2000th arrival drains the count and stops.
void MiniPython::stepUntilVisibleChange()
{
    if (m_finished) {
        postStepCompleted();
        return;
    }
    m_visibleChangesAtStart = m_visibleChanges;
    m_visibleStepsLeft = 2000;
    stepOnce();
}

void MiniPython::postStepCompleted()
{
    QMetaObject::invokeMethod(this, &MiniPython::stepCompleted, Qt::QueuedConnection);
}

void MiniPython::stepArrivedOrEnded()
{
    // Decided on the event loop, outside the program's fiber, so that a further step can move the gate.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Zero means a plain stepOnce, which is answered at once. Otherwise each arrival uses
            // up one step of the budget.
            if (m_visibleStepsLeft > 0) {
                --m_visibleStepsLeft;
                if (!m_finished && m_visibleChanges == m_visibleChangesAtStart && m_visibleStepsLeft > 0) {
                    stepOnce();
                    return;
                }
                m_visibleStepsLeft = 0;
            }
            emit stepCompleted();
        },
        Qt::QueuedConnection);
}

void MiniPython::tickChecked()
{
    --m_steps; // counted again below, after the checks that come first
    if (m_cancelled)
        throw CancelledSignal{};
    if (m_gate)
        waitAtGate();
    // Example with maxSteps 250: step 251 throws, and steps 100 and 200 yield. A longer run also
    // sleeps 1 ms at step 2000, 4000 and so on.
    if (++m_steps > m_options.maxSteps)
        throwStepLimit();
    if (m_steps % 100 == 0) {
        m_task->yieldNow();
        if (m_steps % 2000 == 0)
            m_task->sleep(1ms);
        programMayHaveChanged();
    }
    // pastLimit is maxSteps + 1 unless that would overflow qint64. Capping m_nextCheck there makes
    // the step past the limit come here and throw. Example: maxSteps 250 at step 200 gives
    // min(300, 251) = 251.
    const qint64 pastLimit = m_options.maxSteps == std::numeric_limits<qint64>::max() ? m_options.maxSteps
                                                                                       : m_options.maxSteps + 1;
    m_nextCheck = m_cancelled || m_gate ? 0 : std::min((m_steps / 100 + 1) * 100, pastLimit);
}

void MiniPython::throwStepLimit() const
{
    throw PyRuntimeError(messages::stepLimit.toString());
}

// The limit is maxSteps times walkedPerStep, with negatives taken as 0. A product that would
// overflow is held at max − 1, so walkLimit() + 1 never wraps. Example: 5000 steps allow 5,000,000
// elements.
std::uint64_t MiniPython::walkLimit() const
{
    const auto steps = std::uint64_t(std::max<qint64>(m_options.maxSteps, 0));
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max() - 1;
    return steps > most / walkedPerStep ? most : steps * walkedPerStep;
}

void MiniPython::resetWalk()
{
    m_walked = 0;
    m_walkDue = std::min(walkYieldEvery, walkLimit() + 1);
    m_walkWaitDue = walkWaitEvery;
}

// The walk counterpart of tickChecked. Cancel is checked again after the yield and sleep, because
// cancel() may have been called while the body was suspended.
void MiniPython::walkDue()
{
    if (m_cancelled)
        throw CancelledSignal{};
    if (m_walked > walkLimit())
        throwStepLimit();
    m_task->yieldNow();
    if (m_walked >= m_walkWaitDue) {
        m_task->sleep(1ms);
        // Example: with 2,100,000 elements walked, the next 1 ms sleep falls due at 4,000,000.
        m_walkWaitDue = (m_walked / walkWaitEvery + 1) * walkWaitEvery;
    }
    programMayHaveChanged();
    if (m_cancelled)
        throw CancelledSignal{};
    // Example: with 250,000 elements walked, the next check falls at 300,000, or at walkLimit() +
    // 1 if that is lower.
    m_walkDue = std::min((m_walked / walkYieldEvery + 1) * walkYieldEvery, walkLimit() + 1);
}

// The step being waited for has reached this gate, so it is answered first. The gate is held in a
// local shared_ptr because stepOnce, resume and cancel replace or drop m_gate while the body is
// suspended. The wait loops because wake() can end a wait without completing the gate.
void MiniPython::waitAtGate()
{
    if (m_stepPending) {
        m_stepPending = false;
        stepArrivedOrEnded();
    }
    const std::shared_ptr<CompletionSignal> gate = m_gate;
    while (!gate->isCompleted() && !m_cancelled)
        m_task->waitFor(*gate);
    programMayHaveChanged();
    if (m_cancelled)
        throw CancelledSignal{};
}

// Each text is parsed once and its Evaluator kept by text; HoleCache stores pointers into these
// entries. A text with no tokens is reported as a missing value.
const Evaluator &MiniPython::compiledExpression(const QString &text)
{
    auto found = m_exprCache.find(text);
    if (found == m_exprCache.end()) {
        const std::vector<Tok> tokens = tokenize(text);
        if (tokens.empty())
            throw missingValueError();
        found = m_exprCache.emplace(text, ExprParser(tokens, *this, m_names).parse()).first;
    }
    return found->second;
}

const std::vector<Evaluator> &MiniPython::compiledArgList(const QString &text)
{
    auto found = m_argListCache.find(text);
    if (found == m_argListCache.end()) {
        const std::vector<Tok> tokens = tokenize(text);
        if (tokens.empty())
            throw missingValueError();
        found = m_argListCache.emplace(text, ExprParser(tokens, *this, m_names).parseCommaList()).first;
    }
    return found->second;
}

// Unlike the other two, an empty text is not rejected here; parsePrintArgs decides what it means.
const CompiledPrintArgs &MiniPython::compiledPrintArgs(const QString &text)
{
    auto found = m_printArgsCache.find(text);
    if (found == m_printArgsCache.end())
        found = m_printArgsCache.emplace(text, ExprParser(tokenize(text), *this, m_names).parsePrintArgs()).first;
    return found->second;
}

Value MiniPython::eval(const QString &text)
{
    return compiledExpression(text)();
}

ValueList MiniPython::evalArgList(const QString &text)
{
    return evalArgs(compiledArgList(text));
}

MiniPython::PrintArgs MiniPython::evalPrintArgs(const QString &text)
{
    return evalPrint(compiledPrintArgs(text));
}

ValueList MiniPython::evalArgs(const std::vector<Evaluator> &evaluators)
{
    ValueList values;
    values.reserve(evaluators.size());
    for (const Evaluator &evaluator : evaluators)
        values.push_back(evaluator());
    return values;
}

MiniPython::PrintArgs MiniPython::evalPrint(const CompiledPrintArgs &compiled)
{
    PrintArgs args;
    args.values.reserve(compiled.values.size());
    for (const Evaluator &evaluator : compiled.values)
        args.values.push_back(evaluator());
    if (compiled.sep)
        args.sep = (*compiled.sep)();
    if (compiled.end)
        args.end = (*compiled.end)();
    return args;
}

// Looks up in two levels: the recent slot chosen by recentSlot(block), then m_blocks keyed by
// address. A block not owned by a shared_ptr is compiled into the single m_unsharedBlock, replaced
// on every such call, and is never placed in a recent slot.
MiniPython::BlockCache &MiniPython::blockCacheFound(const PlacedBlock &block)
{
    auto &recent = m_recentBlocks[recentSlot(block)];
    if (recent.first != &block) {
        auto found = m_blocks.find(&block);
        if (found == m_blocks.end()) {
            // Pinned, the block's address cannot be taken by another block while the cache names it.
            // Blocks are always shared; one that is not would just be compiled again each time.
            const auto holeCount = std::size_t(block.valueCount());
            BlockCache cache{std::const_pointer_cast<PlacedBlock>(block.weak_from_this().lock()),
                             statementKindOf(block.def()->templateText), std::make_unique<HoleCache[]>(holeCount),
                             holeCount};
            if (!cache.block) {
                m_unsharedBlock = std::move(cache);
                return m_unsharedBlock;
            }
            found = m_blocks.emplace(&block, std::move(cache)).first;
        }
        recent = {&block, &found->second};
    }
    return *recent.second;
}

// Gives a cache only for a non-empty plain text value, so anything else is compiled from its
// rendered text on each call. The cache is cleared when the value's string data or size differs
// from the cached source, so a QString sharing the same data keeps its compiled forms.
MiniPython::HoleCache *MiniPython::plainHoleChecking(BlockCache &cache, const PlacedBlock &block, int index)
{
    if (!cache.block || index < 0 || std::size_t(index) >= cache.holeCount)
        return nullptr;
    const QString *text = std::get_if<QString>(&block.values()[std::size_t(index)]);
    if (!text || text->isEmpty())
        return nullptr;
    HoleCache &hole = cache.holes[std::size_t(index)];
    if (hole.source.constData() != text->constData() || hole.source.size() != text->size()) {
        hole = HoleCache{};
        hole.source = *text;
    }
    hole.checkedAt = m_epoch;
    return &hole;
}

// A hole with no rendered value gives an empty text, which eval and evalArgList report as a
// missing value.
QString MiniPython::holeText(const PlacedBlock &block, int index) const
{
    return block.renderedValue(index).value_or(QString());
}

const expr::Node &MiniPython::compiledHole(HoleCache &hole)
{
    if (!hole.expression)
        hole.expression = &compiledExpression(hole.source).root();
    return *hole.expression;
}

Value MiniPython::evalHoleCompiling(const PlacedBlock &block, int index)
{
    if (HoleCache *hole = plainHole(block, index)) {
        return compiledHole(*hole).evaluate(*this);
    }
    return eval(holeText(block, index));
}

ValueList MiniPython::evalHoleArgs(const PlacedBlock &block, int index)
{
    if (HoleCache *hole = plainHole(block, index)) {
        if (!hole->arguments)
            hole->arguments = &compiledArgList(hole->source);
        return evalArgs(*hole->arguments);
    }
    return evalArgList(holeText(block, index));
}

MiniPython::PrintArgs MiniPython::evalHolePrint(const PlacedBlock &block, int index)
{
    if (HoleCache *hole = plainHole(block, index)) {
        if (!hole->printArgs)
            hole->printArgs = &compiledPrintArgs(hole->source);
        return evalPrint(*hole->printArgs);
    }
    return evalPrintArgs(holeText(block, index));
}

Symbol MiniPython::holeNameChecking(const PlacedBlock &block, int index)
{
    if (HoleCache *hole = plainHole(block, index)) {
        if (!hole->name)
            hole->name = nameOf(hole->source);
        return *hole->name;
    }
    return nameOf(holeText(block, index));
}

// Unlike the other hole forms, the constant is worked out again on each call, stored in the hole,
// then returned. A hole with no plain text gives null.
const Value *MiniPython::holeConstantChecking(const PlacedBlock &block, int index)
{
    HoleCache *hole = plainHole(block, index);
    if (!hole)
        return nullptr;
    hole->constant = expr::constantValue(compiledHole(*hole));
    return *hole->constant;
}

const std::vector<Symbol> &MiniPython::holeTargetsChecking(const PlacedBlock &block, int index)
{
    if (HoleCache *hole = plainHole(block, index)) {
        if (!hole->targets)
            hole->targets = &targetsOf(hole->source);
        return *hole->targets;
    }
    return targetsOf(holeText(block, index));
}

// Example: for a, b, the text 1, 2 gives two values directly. A single value with two items is
// unpacked. One with three items reports 2 expected and 3 found.
ValueList MiniPython::evalUnpackTargets(const QString &text, std::size_t count)
{
    ValueList values = evalArgList(text);
    if (values.size() == count)
        return values;
    std::size_t found = values.size();
    if (values.size() == 1) {
        if (const ValueList *items = asItemsList(values.front())) {
            if (items->size() == count)
                return *items;
            found = items->size();
        }
    }
    throw unpackCountError(std::int64_t(count), std::int64_t(found));
}

std::optional<Value> MiniPython::turtleReporter(Symbol name, Arguments args)
{
    return dataReporter(name, args);
}

Value MiniPython::invokeValue(const Value &function, ValueList args)
{
    const QString name = function.isFunction() ? function.asFunction().name : QStringLiteral("la función");
    return invoke(function, args, name);
}

// Accepts only a trimmed text that is exactly one identifier token. The cache is keyed by the
// untrimmed text, so " x" and "x" are separate entries with the same symbol. A tokenizer error is
// replaced by the invalid-name message.
Symbol MiniPython::nameOf(const QString &holeText)
{
    if (const auto found = m_nameCache.constFind(holeText); found != m_nameCache.cend())
        return *found;
    const QString name = holeText.trimmed();
    if (name.isEmpty())
        throw missingValueError();
    bool identifier = false;
    try {
        const std::vector<Tok> tokens = tokenize(name);
        identifier = tokens.size() == 1 && tokens.front().kind == TokKind::ident;
    } catch (const PyRuntimeError &) {
        identifier = false; // reported below, in the words of a name
    }
    if (!identifier)
        throw syntaxError(u'"' + name + QStringLiteral("\" no es un nombre válido para una variable."));
    const Symbol symbol = m_names.intern(name);
    m_nameCache.insert(holeText, symbol);
    return symbol;
}

// Splits on commas and skips empty pieces, so "a, , b" gives a and b. Each piece goes through
// nameOf, and a text with no names is a missing value.
const std::vector<Symbol> &MiniPython::targetsOf(const QString &holeText)
{
    if (const auto found = m_targetsCache.find(holeText); found != m_targetsCache.end())
        return found->second;
    std::vector<Symbol> targets;
    for (const QString &piece : holeText.split(QLatin1Char(','))) {
        if (!piece.trimmed().isEmpty())
            targets.push_back(nameOf(piece));
    }
    if (targets.empty())
        throw missingValueError();
    return m_targetsCache.emplace(holeText, std::move(targets)).first->second;
}

std::vector<std::uint32_t> MiniPython::paramIdsOf(const QStringList &params)
{
    std::vector<std::uint32_t> ids;
    ids.reserve(std::size_t(params.size()));
    for (const QString &param : params)
        ids.push_back(m_names.intern(param).id());
    return ids;
}

// Unlike targetsOf, the pieces are only trimmed and not checked as identifiers.
QStringList MiniPython::parseParamNames(const QString &text) const
{
    QStringList names;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        const QString name = piece.trimmed();
        if (!name.isEmpty())
            names.push_back(name);
    }
    return names;
}

// Counting visible changes is what lets stepUntilVisibleChange stop at the first step that draws
// or changes data.
void MiniPython::fireTurtleChanged()
{
    ++m_visibleChanges;
    callOwner(m_options.onTurtleChanged);
}

void MiniPython::fireDataChanged()
{
    ++m_visibleChanges;
    callOwner(m_options.onDataChanged);
}

} // namespace zemarill
