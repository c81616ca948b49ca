#pragma once

#include "engine/lab/data_collections.h"
#include "engine/lab/data_reporters.h"
#include "engine/expr/evaluator.h"
#include "engine/expr/expr_operations.h"
#include "engine/run/fiber_task.h"
#include "engine/world/input_state.h"
#include "engine/expr/name_table.h"
#include "engine/run/pending.h"
#include "engine/run/run_options.h"
#include "engine/program/placed_block.h"
#include "engine/lab/random_values.h"
#include "engine/run/scopes.h"
#include "engine/program/statement_templates.h"
#include "engine/world/turtle_world.h"
#include "engine/values/run_context.h"
#include "engine/values/value.h"
#include "engine/values/value_ops.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <array>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>

namespace zemarill {

struct IntRange;

// The interpreter of one run of a block program. It walks the live block tree on a fiber of its
// own: the program runs synchronously there and suspends only where it waits (every hundredth
// step, the pause gate, input, delays), handing control back to the event loop. The owner starts
// it with run() and learns the end from runEnded(); pause, resume, step and cancel are called
// from UI events while the program waits. It is its runs' context: its fiber installs it, so the
// values a program makes join its heap and their walks count in it, whatever runs between waits.
class MiniPython : public QObject, private ExprOperations, private RunContext {
    Q_OBJECT
public:
    // As the owners spell them; both are declared with the options in engine/run/run_options.h.
    using PendingInput = zemarill::PendingInput;
    using Options = RunOptions;

    explicit MiniPython(Options options, QObject *parent = nullptr);
    // Cancels a run still in progress and unwinds its fiber: nothing of it reaches the owner.
    ~MiniPython() override;

    // Starts running the program (read live: edits take effect when the run reaches them).
    // runEnded() follows on the event loop; then error() tells how it ended.
    void run(std::shared_ptr<const BlockList> program);
    void cancel();
    void pause();
    void resume();
    // Lets the program run exactly one step; stepCompleted() follows when it arrived at its next
    // step or ended.
    void stepOnce();
    // Steps until something visible changed, the run ended or 2000 steps were made;
    // stepCompleted() follows once.
    void stepUntilVisibleChange();

    PlacedBlockPtr currentBlock() const { return m_currentBlock ? m_currentBlock->block : nullptr; }
    bool wasCancelled() const { return m_wasCancelled; }
    // cancel() was called during the last run, whether or not the run noticed it before its end.
    bool isCancelRequested() const { return m_cancelled; }
    bool isFinished() const { return m_finished; }
    bool isPaused() const { return m_gate != nullptr; }
    qint64 steps() const { return m_steps; }
    // What the values its runs made hold now, in bytes, as counted against maxMemoryBytes: between
    // runs, only what outlives a run (the owner's collections, the compiled constants).
    qint64 valueBytesHeld() const { return heap().bytesHeld(); }
    // The error that ended the last run: a PyRuntimeError, or anything else (unexpected); null
    // when it ended normally or was cancelled.
    std::exception_ptr error() const { return m_error; }

signals:
    void runEnded();
    void stepCompleted();

private:
    enum class Flow { next, breakLoop, continueLoop, returned };
    using ListRef = std::shared_ptr<const BlockList>;

    // ExprOperations
    const Value *lookup(Symbol name) override { return m_scopes.find(name.id()); }
    Value callFunction(Symbol name, CallArguments args) override;
    void assign(Symbol name, Value value) override { m_scopes.assign(name.id(), std::move(value)); }
    std::optional<Value> turtleReporter(Symbol name, Arguments args) override;
    Value invokeValue(const Value &function, ValueList args) override;

    // Run lifecycle and step accounting
    void execute();
    // Lets go of the values the run made, those that hold each other too; what outlives the run
    // (the owner's collections, the caches) keeps what it holds.
    void releaseRunValues() noexcept;
    // Counts a step; the checks, the pause gate and the yields run only when one is due.
    void tick()
    {
        if (++m_steps < m_nextCheck) [[likely]]
            return;
        tickChecked();
    }
    void tickChecked();
    [[noreturn]] void throwStepLimit() const;
    void waitAtGate();
    // RunContext: a long walk of values gives way on the ticks' rhythm, counted in elements: it
    // yields, waits, notices a cancel and ends at its bound, but counts no step and never stops at
    // the pause gate, so that steps, pausing and stepping stay as the statements make them.
    void walkDue() override;
    void resetWalk();
    std::uint64_t walkLimit() const;
    void postStepCompleted();
    void stepArrivedOrEnded();

    struct BlockCache;
    struct HoleCache;

    // Evaluation with the compile caches
    Value eval(const QString &text);
    ValueList evalArgList(const QString &text);
    struct PrintArgs {
        ValueList values;
        std::optional<Value> sep;
        std::optional<Value> end;
    };
    PrintArgs evalPrintArgs(const QString &text);
    ValueList evalUnpackTargets(const QString &text, std::size_t count);

    // The holes of the block being run. A hole holding plain text is compiled once and found
    // again by the identity of its text, which the cache pins; any other hole by its rendering.
    QString holeText(const PlacedBlock &block, int index) const;
    // Inline for a hole compiled already: the run's most frequent question.
    Value evalHole(const PlacedBlock &block, int index) { return evalHole(blockCache(block), block, index); }
    // The same with the block's cache at hand, as the statements have it.
    Value evalHole(BlockCache &cache, const PlacedBlock &block, int index)
    {
        if (const HoleCache *hole = plainHole(cache, block, index); hole && hole->expression)
            return hole->expression->evaluate(*this);
        return evalHoleCompiling(block, index);
    }
    Value evalHoleCompiling(const PlacedBlock &block, int index);
    // The hole's expression, compiled at its first use.
    const expr::Node &compiledHole(HoleCache &hole);
    // Whether the hole's value is true, as evalHole(...) would be tested.
    bool testHole(BlockCache &cache, const PlacedBlock &block, int index)
    {
        if (const HoleCache *hole = plainHole(cache, block, index); hole && hole->expression)
            return hole->expression->test(*this);
        return truthy(evalHoleCompiling(block, index));
    }
    ValueList evalHoleArgs(const PlacedBlock &block, int index);
    PrintArgs evalHolePrint(const PlacedBlock &block, int index);
    Symbol holeName(const PlacedBlock &block, int index) { return holeName(blockCache(block), block, index); }
    Symbol holeName(BlockCache &cache, const PlacedBlock &block, int index)
    {
        if (const HoleCache *hole = plainHole(cache, block, index); hole && hole->name)
            return *hole->name;
        return holeNameChecking(block, index);
    }
    Symbol holeNameChecking(const PlacedBlock &block, int index);
    // The hole's value when it holds a constant (compiled here if need be), else null.
    const Value *holeConstant(BlockCache &cache, const PlacedBlock &block, int index)
    {
        if (const HoleCache *hole = plainHole(cache, block, index); hole && hole->constant)
            return *hole->constant;
        return holeConstantChecking(block, index);
    }
    const Value *holeConstantChecking(const PlacedBlock &block, int index);
    const std::vector<Symbol> &holeTargets(BlockCache &cache, const PlacedBlock &block, int index)
    {
        if (const HoleCache *hole = plainHole(cache, block, index); hole && hole->targets)
            return *hole->targets;
        return holeTargetsChecking(block, index);
    }
    const std::vector<Symbol> &holeTargetsChecking(const PlacedBlock &block, int index);

    // Names
    Value lookupOrFail(Symbol name)
    {
        if (const Value *value = m_scopes.find(name.id()))
            return *value;
        throwUnboundName(name);
    }
    Symbol nameOf(const QString &holeText);
    const std::vector<Symbol> &targetsOf(const QString &holeText);
    QStringList parseParamNames(const QString &text) const;
    std::vector<std::uint32_t> paramIdsOf(const QStringList &params);

    // Calls
    Value invoke(const Value &function, CallArguments args, const QString &name);
    // The same, for a caller whose whole work it is: inlined there.
    Value invokeInlined(const Value &function, CallArguments args, const QString &name);

    // Statements
    Flow execList(const BlockList &list);
    // The same, for a caller whose whole work it is: inlined there.
    Flow execListInlined(const BlockList &list);
    // Runs the loop's body once and counts the turn: the flow that ends the loop, or none.
    std::optional<Flow> runLoopTurn(const PlacedBlock &loop);
    Flow execBlock(const BlockList &list, std::size_t &position, const PlacedBlock &block, BlockCache &cache);
    Flow execStatement(const PlacedBlock &block, StatementKind kind);
    Flow execReturn(const PlacedBlock &block, BlockCache &cache);
    Flow execAssign(const PlacedBlock &block, BlockCache &cache);
    Flow execIfChain(const BlockList &list, std::size_t &position, const PlacedBlock &block, BlockCache &cache);
    Flow execTry(const BlockList &list, std::size_t &position, const PlacedBlock &block, BlockCache &cache);
    Flow execForRange(const PlacedBlock &block, BlockCache &cache);
    Flow execForEach(const PlacedBlock &block, BlockCache &cache);
    // Runs the loop's body once for each int of the range, bound to variable.
    Flow walkRange(const PlacedBlock &loop, Symbol variable, const IntRange &range);
    Flow execWhile(const PlacedBlock &block, BlockCache &cache);
    Flow execAugmented(const PlacedBlock &block, BlockCache &cache, ArithmeticOp op);
    Flow execAugmentedInt(const PlacedBlock &block, BlockCache &cache, ArithmeticOp op);
    // Binds name to the hole's value, building `name = name + text` on the bound text.
    void assignHole(Symbol name, const PlacedBlock &block, BlockCache &cache, int index);
    // name = left + right for two texts, built on the text bound to name; false when it cannot be.
    bool appendInPlace(Symbol name, Value &&left, const Value &right);
    void execPrint(const PlacedBlock &block);
    QString askInput(const QString &holeText);
    void execListStatement(StatementKind kind, const PlacedBlock &block, int nameHole, int argumentHole,
                           int secondArgumentHole);
    void execMethodByName(const PlacedBlock &block, bool withArgument);
    void execExpression(const PlacedBlock &block);

    // The turtle world (turtle_statements.cpp)
public:
    // A new turtle in the shared list, or the RuntimeError of the turtle limit.
    Value createTurtle();
    // A new grid in the shared list; rows and cols must be ints, mode a text (none: wrap).
    Value createPatches(const Value &rows, const Value &cols, const std::optional<Value> &mode);

private:
    std::shared_ptr<TurtleState> turtleOf(const QString &nameText);
    std::shared_ptr<PatchGrid> patchesOf(const QString &nameText);
    void turtleStep();
    Flow execWorldStatement(StatementKind kind, const PlacedBlock &block);
    void execTurtleCall(StatementKind kind, const QString &nameText, const QString &argument);
    Flow execFill(const PlacedBlock &block);
    void execPatchCellStatement(StatementKind kind, const PlacedBlock &block);

    // Data, sound, randomness and input (data_statements.cpp)
    void execDataStatement(StatementKind kind, const PlacedBlock &block);
    void sleepFor(std::chrono::microseconds duration);
    std::optional<Value> dataReporter(Symbol name, Arguments args);

    void fireTurtleChanged();
    void fireDataChanged();

    Options m_options;
    NameTable m_names;
    Scopes m_scopes;
    ListRef m_program;

    qint64 m_steps = 0;
    qint64 m_nextCheck = 0; // the step count at which tick() looks further; 0 while a flag is raised
    qint64 m_visibleChanges = 0;
    std::uint64_t m_walkWaitDue = 0; // the walked count at which a walk waits 1 ms next
    bool m_cancelled = false;
    bool m_wasCancelled = false;
    bool m_finished = false;
    bool m_discardNextCallResult = false;
    qint64 m_ticks = 0;
    RandomGenerator m_rng = unseededGenerator();
    std::vector<std::optional<DataReporter>> m_reporterOf; // by symbol id, decided at first call
    ValueList m_reporterArgs; // a reporter's arguments as a list; reporters call no user code
    Value m_returnValue; // carried from a return statement to its call
    std::exception_ptr m_error;

    std::shared_ptr<CompletionSignal> m_gate;
    bool m_stepPending = false;
    qint64 m_visibleStepsLeft = 0; // while stepping until a visible change
    qint64 m_visibleChangesAtStart = 0;

    // Compiled forms by text. Node-based maps: a reference stays valid while others are added.
    const Evaluator &compiledExpression(const QString &text);
    const std::vector<Evaluator> &compiledArgList(const QString &text);
    const CompiledPrintArgs &compiledPrintArgs(const QString &text);
    ValueList evalArgs(const std::vector<Evaluator> &evaluators);
    PrintArgs evalPrint(const CompiledPrintArgs &compiled);

    std::unordered_map<QString, Evaluator> m_exprCache;
    std::unordered_map<QString, std::vector<Evaluator>> m_argListCache;
    std::unordered_map<QString, CompiledPrintArgs> m_printArgsCache;
    QHash<QString, Symbol> m_nameCache;
    std::unordered_map<QString, std::vector<Symbol>> m_targetsCache;

    struct HoleCache {
        QString source; // pinned: while held, no other text can take its address
        std::uint64_t checkedAt = 0; // the epoch in which the hole was last seen holding source
        const expr::Node *expression = nullptr; // the compiled tree itself: one load less at each evaluation
        const std::vector<Evaluator> *arguments = nullptr;
        const CompiledPrintArgs *printArgs = nullptr;
        std::optional<Symbol> name;
        const std::vector<Symbol> *targets = nullptr;
        std::optional<std::uint32_t> appendCheckedFor; // the name the expression was matched with
        const expr::Node *appendOperand = nullptr;     // of `name + operand`, for that name
        std::optional<const Value *> constant; // the expression's value when it is a constant, else null
    };
    struct BlockCache {
        PlacedBlockPtr block; // pinned, so that its address names it
        StatementKind kind = StatementKind::unknown;
        // One per hole, fixed for the block's life: its count is at hand, not divided out of a size.
        std::unique_ptr<HoleCache[]> holes;
        std::size_t holeCount = 0;
        // The block met after this one in its list, pinned as well, and its kind: an if or a try
        // looks there for the blocks it consumes.
        const PlacedBlock *follower = nullptr;
        StatementKind followerKind = StatementKind::unknown;
    };
    // Inline for the common cases: every step asks for its block's cache several times.
    BlockCache &blockCache(const PlacedBlock &block)
    {
        if (const auto &recent = m_recentBlocks[recentSlot(block)]; recent.first == &block)
            return *recent.second;
        return blockCacheFound(block);
    }
    std::size_t recentSlot(const PlacedBlock &block) const
    {
        return (reinterpret_cast<std::uintptr_t>(&block) >> 4) % m_recentBlocks.size();
    }
    BlockCache &blockCacheFound(const PlacedBlock &block);
    // Only the owner edits the program, and only while the run waits or calls back: a hole seen
    // holding plain text is not read again until then.
    HoleCache *plainHole(const PlacedBlock &block, int index) { return plainHole(blockCache(block), block, index); }
    HoleCache *plainHole(BlockCache &cache, const PlacedBlock &block, int index)
    {
        if (std::size_t(index) < cache.holeCount) {
            HoleCache &hole = cache.holes[std::size_t(index)];
            if (hole.checkedAt == m_epoch)
                return &hole;
        }
        return plainHoleChecking(cache, block, index);
    }
    HoleCache *plainHoleChecking(BlockCache &cache, const PlacedBlock &block, int index);
    // The kind of the block after the one at position (whose cache is `at`), or unknown at the end.
    StatementKind kindAfter(BlockCache &at, const BlockList &list, std::size_t position)
    {
        if (position + 1 >= list.size())
            return StatementKind::unknown;
        const PlacedBlock &next = *list[position + 1];
        return at.follower == &next ? at.followerKind : kindAfterFound(at, next);
    }
    StatementKind kindAfterFound(BlockCache &at, const PlacedBlock &next);
    // The owner may have run (the run waited or called back): every hole is checked again.
    void programMayHaveChanged() { ++m_epoch; }
    // Calls one of the owner's callbacks, when it gave one; without one nobody can have edited
    // the program, and the holes stay as they were checked.
    template <class Callback, class... Args>
    void callOwner(const Callback &callback, const Args &...args)
    {
        if (callback) {
            callback(args...);
            programMayHaveChanged();
        }
    }
    std::uint64_t m_epoch = 1;
    std::unordered_map<const PlacedBlock *, BlockCache> m_blocks;
    // Blocks met lately, by a few bits of their address: most steps find theirs here.
    std::array<std::pair<const PlacedBlock *, BlockCache *>, 64> m_recentBlocks{};
    const BlockCache *m_currentBlock = nullptr; // the cache holds the block
    BlockCache m_unsharedBlock;
    std::shared_ptr<DrawingBudget> m_drawingBudget = std::make_shared<DrawingBudget>();

    std::unique_ptr<FiberTask> m_task; // last: its fiber's stack refers to everything above
};

} // namespace zemarill
