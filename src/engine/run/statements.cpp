#include "engine/base/messages.h"
#include "engine/values/builtins.h"
#include "engine/expr/expr_nodes.h"
#include "engine/run/control_signals.h"
#include "engine/run/mini_python.h"
#include "engine/values/number_text.h"
#include "engine/base/py_runtime_error.h"
#include "engine/values/run_context.h"
#include "engine/values/value_messages.h"
#include "engine/values/value_ops.h"

#include <algorithm>
#include <optional>

namespace zemarill {
namespace {

constexpr std::size_t maxScopes = 40; // the globals and 39 active calls

// The calls' errors, out of line: the call itself stays small.
[[noreturn, gnu::noinline]] void throwNotCallable(const QString &name)
{
    throw notCallableError(name);
}

[[noreturn, gnu::noinline]] void throwArgumentCount(const QString &name, std::size_t expected, std::size_t given)
{
    throw argumentCountError(name, std::int64_t(expected), std::int64_t(given));
}

[[noreturn, gnu::noinline]] void throwTooDeep(const QString &name)
{
    throw tooManyCallsError(name);
}

[[noreturn, gnu::noinline]] void throwNoReturn(const QString &name)
{
    throw noReturnError(name);
}

QStringView listMethodName(StatementKind kind)
{
    switch (kind) {
    case StatementKind::listAppend:
        return u"append";
    case StatementKind::listSort:
        return u"sort";
    case StatementKind::listReverse:
        return u"reverse";
    case StatementKind::listRemove:
        return u"remove";
    default:
        return u"insert";
    }
}

ArithmeticOp augmentedOperator(StatementKind kind)
{
    switch (kind) {
    case StatementKind::multiplyAssign:
        return ArithmeticOp::multiply;
    case StatementKind::divideAssign:
        return ArithmeticOp::divide;
    case StatementKind::floorDivideAssign:
        return ArithmeticOp::floorDivide;
    case StatementKind::moduloAssign:
        return ArithmeticOp::modulo;
    default: // += and -= have statements of their own
        Q_UNREACHABLE();
    }
}

} // namespace

[[gnu::always_inline]] inline MiniPython::Flow MiniPython::execIfChain(const BlockList &list, std::size_t &position,
                                                                       const PlacedBlock &block, BlockCache &cache)
{
    bool branchRan = false;
    if (testHole(cache, block, 0)) {
        branchRan = true;
        if (const Flow flow = execList(block.children); flow != Flow::next)
            return flow;
    }
    // The elif and else blocks that follow belong to this chain: consumed here, no step of their own.
    StatementKind next = kindAfter(cache, list, position);
    while (next == StatementKind::elifAlone) {
        const PlacedBlock &elif = *list[++position];
        BlockCache &elifCache = blockCache(elif);
        if (!branchRan && testHole(elifCache, elif, 0)) {
            branchRan = true;
            if (const Flow flow = execList(elif.children); flow != Flow::next)
                return flow;
        }
        next = kindAfter(elifCache, list, position);
    }
    if (next == StatementKind::elseAlone) {
        const PlacedBlock &otherwise = *list[++position];
        if (!branchRan)
            return execList(otherwise.children);
    }
    return Flow::next;
}

[[gnu::always_inline]] inline MiniPython::Flow MiniPython::execReturn(const PlacedBlock &block, BlockCache &cache)
{
    m_returnValue = evalHole(cache, block, 0);
    return Flow::returned;
}

// `n += 1` and `n -= 1` on an int bound in this scope, the commonest of all: the result replaces
// it in place, as the whole statement would bind it, with nothing to look up, copy or evaluate.
[[gnu::always_inline]] inline MiniPython::Flow MiniPython::execAugmentedInt(const PlacedBlock &block, BlockCache &cache,
                                                                           ArithmeticOp op)
{
    const Symbol name = holeName(cache, block, 0);
    // The binding first, as the whole statement looks it up before the value; compiling the
    // value only interns names, so the binding stays where it is.
    if (Value *binding = m_scopes.findInnermost(name.id()); binding && binding->isInt()) {
        if (const Value *right = holeConstant(cache, block, 1); right && right->isInt()) {
            const std::int64_t a = binding->asInt();
            const std::int64_t b = right->asInt();
            *binding = Value::fromInt(op == ArithmeticOp::add ? detail::wrappingAdd(a, b) : detail::wrappingSub(a, b));
            return Flow::next;
        }
    }
    return execAugmented(block, cache, op);
}

// The statements met at nearly every step, each handed on at once. Inlined into the list's loop,
// as is the return statement: a frame of their own would cost each step more than their work.
[[gnu::always_inline]] inline MiniPython::Flow MiniPython::execBlock(const BlockList &list, std::size_t &position,
                                                                     const PlacedBlock &b, BlockCache &cache)
{
    switch (const StatementKind kind = cache.kind; kind) {
    case StatementKind::ifChain:
        return execIfChain(list, position, b, cache);
    case StatementKind::elifAlone:
    case StatementKind::elseAlone:
    case StatementKind::exceptAlone:
    case StatementKind::comment:
        return Flow::next;
    case StatementKind::forRange:
        return execForRange(b, cache);
    case StatementKind::forEach:
        return execForEach(b, cache);
    case StatementKind::whileLoop:
        return execWhile(b, cache);
    case StatementKind::tryBlock:
        return execTry(list, position, b, cache);
    case StatementKind::breakLoop:
        return Flow::breakLoop;
    case StatementKind::continueLoop:
        return Flow::continueLoop;
    case StatementKind::returnValue:
        return execReturn(b, cache);
    case StatementKind::assign:
        return execAssign(b, cache);
    case StatementKind::addAssign:
        return execAugmentedInt(b, cache, ArithmeticOp::add);
    case StatementKind::subtractAssign:
        return execAugmentedInt(b, cache, ArithmeticOp::subtract);
    case StatementKind::multiplyAssign:
    case StatementKind::divideAssign:
    case StatementKind::floorDivideAssign:
    case StatementKind::moduloAssign:
        return execAugmented(b, cache, augmentedOperator(kind));
    default:
        return execStatement(b, kind);
    }
}

[[gnu::always_inline]] inline MiniPython::Flow MiniPython::execListInlined(const BlockList &list)
{
    // The list is read by position at every step: the editor may change it while the run waits.
    // A block's cache holds it from its first step to the end of the run, so neither the block
    // nor the lists it owns go away under the program however it is edited.
    for (std::size_t position = 0; position < list.size(); ++position) {
        const PlacedBlock &block = *list[position];
        BlockCache &cache = blockCache(block);
        m_currentBlock = &cache;
        tick();
        if (const Flow flow = execBlock(list, position, block, cache); flow != Flow::next)
            return flow;
    }
    return Flow::next;
}

MiniPython::Flow MiniPython::execList(const BlockList &list)
{
    return execListInlined(list);
}

// The body runs in the call's own frame, and in the frame of the call's node's callFunction: a
// frame of the list's own, or of the call's, would cost each call more than its checks.
//
// The function is not held for the call: the binding it was found in lives on however the body
// rebinds names, since a call binds over a cell and puts back what it covered, never overwriting a
// binding of an outer call or of the globals. Only the cell's place may move (the cells grow), so
// what the call needs of the function is read before its body runs.
[[gnu::always_inline]] inline Value MiniPython::invokeInlined(const Value &function, CallArguments args,
                                                              const QString &name)
{
    const bool mayEndWithoutReturn = std::exchange(m_discardNextCallResult, false);
    if (!function.isFunction() && !function.isLambda()) [[unlikely]]
        throwNotCallable(name);
    PyFunction *const defined = function.isFunction() ? &function.asFunction() : nullptr;
    PyLambda *const lambda = defined ? nullptr : &function.asLambda();
    const QStringList &params = defined ? defined->params : lambda->params;
    std::vector<std::uint32_t> &paramIds = defined ? defined->paramIds : lambda->paramIds;
    if (paramIds.size() != std::size_t(params.size())) [[unlikely]]
        paramIds = paramIdsOf(params); // a function value made outside this interpreter's statements
    if (args.size() != paramIds.size()) [[unlikely]]
        throwArgumentCount(name, paramIds.size(), args.size());
    if (m_scopes.depth() >= maxScopes) [[unlikely]]
        throwTooDeep(name);

    const CallScopeGuard scope(m_scopes, paramIds, args);
    tick();

    if (lambda)
        return eval(lambda->body);
    const FunctionBody &body = defined->body;
    switch (body ? execListInlined(*body) : Flow::next) {
    case Flow::returned:
        return std::exchange(m_returnValue, Value());
    case Flow::breakLoop:
        throw BreakSignal{}; // travels on to the caller's loop
    case Flow::continueLoop:
        throw ContinueSignal{};
    case Flow::next:
        break;
    }
    if (mayEndWithoutReturn)
        return Value::voidResult();
    throwNoReturn(name);
}

Value MiniPython::callFunction(Symbol name, CallArguments args)
{
    if (const Value *function = m_scopes.find(name.id()))
        return invokeInlined(*function, args, name.text());
    throwUnboundName(name);
}

Value MiniPython::invoke(const Value &function, CallArguments args, const QString &name)
{
    return invokeInlined(function, args, name);
}

StatementKind MiniPython::kindAfterFound(BlockCache &at, const PlacedBlock &next)
{
    const BlockCache &cache = blockCache(next);
    if (!at.block || !cache.block)
        return cache.kind; // a block without a cache of its own is not remembered
    at.follower = &next;
    at.followerKind = cache.kind;
    return cache.kind;
}

// Inlined into each loop, and the body's list with it: a frame of either's own would cost each
// turn more than its work.
[[gnu::always_inline]] inline std::optional<MiniPython::Flow> MiniPython::runLoopTurn(const PlacedBlock &loop)
{
    Flow flow = Flow::next;
    try {
        flow = execListInlined(loop.children);
    } catch (const BreakSignal &) {
        flow = Flow::breakLoop; // from a function called in the body
    } catch (const ContinueSignal &) {
        flow = Flow::next;
    }
    if (flow == Flow::breakLoop)
        return Flow::next;
    if (flow == Flow::returned)
        return flow;
    tick(); // the turn's own step
    return std::nullopt;
}

MiniPython::Flow MiniPython::execAssign(const PlacedBlock &block, BlockCache &cache)
{
    const std::vector<Symbol> &targets = holeTargets(cache, block, 0);
    if (targets.size() == 1) {
        assignHole(targets.front(), block, cache, 1);
        return Flow::next;
    }
    ValueList values = evalUnpackTargets(holeText(block, 1), targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i)
        assign(targets[i], std::move(values[i]));
    return Flow::next;
}

MiniPython::Flow MiniPython::execStatement(const PlacedBlock &b, StatementKind kind)
{
    switch (kind) {
    case StatementKind::def: {
        const Symbol name = holeName(b, 0);
        const Ref<PyFunction> function = makeRef<PyFunction>(name.text(), parseParamNames(holeText(b, 1)),
                                                                  FunctionBody(blockCache(b).block, &b.children));
        function->paramIds = paramIdsOf(function->params);
        assign(name, Value(function));
        return Flow::next;
    }
    case StatementKind::lambdaAssign: {
        const Symbol name = holeName(b, 0);
        const Ref<PyLambda> lambda = makeRef<PyLambda>(parseParamNames(holeText(b, 1)), holeText(b, 2));
        lambda->paramIds = paramIdsOf(lambda->params);
        assign(name, Value(lambda));
        return Flow::next;
    }

    case StatementKind::operatorAssign: {
        const Symbol name = holeName(b, 0);
        const Value right = evalHole(b, 2);
        const Value left = lookupOrFail(name);
        const QString op = holeText(b, 1);
        assign(name, op == u"+" || op == u"-" ? addSub(left, op, right) : mulDivMod(left, op, right));
        return Flow::next;
    }
    case StatementKind::listLiteralAssign: {
        const Symbol name = holeName(b, 0);
        assign(name, eval(QLatin1Char('[') + holeText(b, 1) + QLatin1Char(']')));
        return Flow::next;
    }
    case StatementKind::mapAssign:
    case StatementKind::filterAssign: {
        const Symbol name = holeName(b, 0);
        const Value function = evalHole(b, 1);
        const Value items = evalHole(b, 2);
        const InvokeValue invoke = [this](const Value &f, const ValueList &args) { return invokeValue(f, args); };
        assign(name, kind == StatementKind::mapAssign ? builtinMap(function, items, invoke)
                                                                 : builtinFilter(function, items, invoke));
        return Flow::next;
    }
    case StatementKind::indexAssign: {
        const Value target = lookupOrFail(holeName(b, 0));
        const Value key = evalHole(b, 1);
        const Value value = evalHole(b, 2);
        setIndex(target, key, value);
        fireTurtleChanged(); // the target may be a row of patches
        return Flow::next;
    }
    case StatementKind::nestedIndexAssign: {
        const Value target = lookupOrFail(holeName(b, 0));
        const Value inner = index(target, evalHole(b, 1));
        const Value key = evalHole(b, 2);
        const Value value = evalHole(b, 3);
        setIndex(inner, key, value);
        fireTurtleChanged();
        return Flow::next;
    }

    case StatementKind::print:
        execPrint(b);
        return Flow::next;
    case StatementKind::inputDiscarded:
        askInput(holeText(b, 0));
        return Flow::next;
    case StatementKind::inputAssign: {
        const Symbol name = holeName(b, 0);
        assign(name, Value::fromText(askInput(holeText(b, 1))));
        return Flow::next;
    }
    case StatementKind::intInputAssign: {
        const Symbol name = holeName(b, 0);
        const QString answer = askInput(holeText(b, 1));
        const std::optional<std::int64_t> number = parseIntegerText(answer.trimmed());
        if (!number)
            throw conversionError(answer, u"un número entero");
        assign(name, Value::fromInt(*number));
        return Flow::next;
    }
    case StatementKind::floatInputAssign: {
        const Symbol name = holeName(b, 0);
        const QString answer = askInput(holeText(b, 1));
        const std::optional<double> number = parseRealText(answer.trimmed());
        if (!number)
            throw conversionError(answer, u"un número decimal");
        assign(name, Value::fromFloat(*number));
        return Flow::next;
    }

    case StatementKind::listAppend:
    case StatementKind::listRemove:
        execListStatement(kind, b, 0, 1, -1);
        return Flow::next;
    case StatementKind::listSort:
    case StatementKind::listReverse:
        execListStatement(kind, b, 0, -1, -1);
        return Flow::next;
    case StatementKind::listInsert:
        execListStatement(StatementKind::listInsert, b, 0, 1, 2);
        return Flow::next;
    case StatementKind::methodWithArgument:
        execMethodByName(b, true);
        return Flow::next;
    case StatementKind::methodWithoutArgument:
        execMethodByName(b, false);
        return Flow::next;

    case StatementKind::plot:
    case StatementKind::plotXY:
    case StatementKind::histogram:
    case StatementKind::monitor:
    case StatementKind::randomSeed:
    case StatementKind::tickCounter:
    case StatementKind::waitSeconds:
    case StatementKind::playNote:
        execDataStatement(kind, b);
        return Flow::next;
    case StatementKind::expression:
        execExpression(b);
        return Flow::next;
    case StatementKind::unknown:
        break;
    default:
        if (isWorldStatement(kind))
            return execWorldStatement(kind, b);
        break;
    }
    throw PyRuntimeError(QStringLiteral("Todavía no sé ejecutar el bloque \"") + b.def()->templateText
                         + QStringLiteral("\"."));
}

MiniPython::Flow MiniPython::execTry(const BlockList &list, std::size_t &position, const PlacedBlock &block,
                                     BlockCache &cache)
{
    // The handler only keeps the error: no program code runs inside a catch, where a fiber switch
    // would mix this run's exception state with another's.
    std::optional<PyRuntimeError> caught;
    Flow flow = Flow::next;
    try {
        flow = execList(block.children);
    } catch (const PyRuntimeError &error) {
        caught = error;
    }
    const bool exceptFollows = kindAfter(cache, list, position) == StatementKind::exceptAlone;
    if (!exceptFollows) {
        if (caught)
            throw *caught;
        return flow;
    }
    const PlacedBlock &handler = *list[++position];
    if (!caught)
        return flow;
    assign(holeName(handler, 0), Value::fromText(caught->message()));
    return execList(handler.children);
}

MiniPython::Flow MiniPython::execForRange(const PlacedBlock &block, BlockCache &cache)
{
    const Symbol variable = holeName(cache, block, 0);
    const ValueList args = evalHoleArgs(block, 1);
    return walkRange(block, variable, rangeOf(args)); // without building its list
}

MiniPython::Flow MiniPython::walkRange(const PlacedBlock &loop, Symbol variable, const IntRange &range)
{
    for (std::uint64_t i = 0; i < range.length; ++i) {
        assign(variable, Value::fromInt(range.at(i)));
        if (const std::optional<Flow> end = runLoopTurn(loop))
            return *end;
    }
    return Flow::next;
}

MiniPython::Flow MiniPython::execForEach(const PlacedBlock &block, BlockCache &cache)
{
    const std::vector<Symbol> &targets = holeTargets(cache, block, 0);
    // Over range(...), its list would be seen by nobody: the range itself is walked.
    if (HoleCache *hole = plainHole(cache, block, 1); hole && targets.size() == 1) {
        if (const std::optional<IntRange> range = expr::rangeWithoutList(compiledHole(*hole), *this))
            return walkRange(block, targets.front(), *range);
    }
    const Value iterable = evalHole(cache, block, 1);
    ItemWalker walker(iterableItems(iterable, QStringLiteral("no se puede recorrer con for algo que es")));
    Value item;
    while (walker.next(item)) {
        if (targets.size() == 1) {
            assign(targets.front(), item);
        } else {
            const ValueList *parts = asItemsList(item);
            if (!parts || parts->size() != targets.size())
                throw unpackCountError(std::int64_t(targets.size()), parts ? std::int64_t(parts->size()) : 1);
            for (std::size_t i = 0; i < targets.size(); ++i)
                assign(targets[i], (*parts)[i]);
        }
        if (const std::optional<Flow> end = runLoopTurn(block))
            return *end;
    }
    return Flow::next;
}

MiniPython::Flow MiniPython::execWhile(const PlacedBlock &block, BlockCache &cache)
{
    while (testHole(cache, block, 0)) {
        if (const std::optional<Flow> end = runLoopTurn(block))
            return *end;
    }
    return Flow::next;
}

MiniPython::Flow MiniPython::execAugmented(const PlacedBlock &block, BlockCache &cache, ArithmeticOp op)
{
    const Symbol name = holeName(cache, block, 0);
    Value left = lookupOrFail(name);
    const Value right = evalHole(cache, block, 1);
    if (op == ArithmeticOp::add && left.isText() && appendInPlace(name, std::move(left), right))
        return Flow::next;
    const bool additive = op == ArithmeticOp::add || op == ArithmeticOp::subtract;
    assign(name, additive ? addSub(left, op, right) : mulDivMod(left, op, right));
    return Flow::next;
}

void MiniPython::assignHole(Symbol name, const PlacedBlock &block, BlockCache &cache, int index)
{
    HoleCache *hole = plainHole(cache, block, index);
    if (!hole) {
        assign(name, eval(holeText(block, index)));
        return;
    }
    const expr::Node &expression = compiledHole(*hole);
    if (hole->appendCheckedFor != name.id()) {
        hole->appendCheckedFor = name.id();
        hole->appendOperand = expr::appendedOperand(expression, name);
    }
    if (!hole->appendOperand) {
        assign(name, expression.evaluate(*this));
        return;
    }
    // name = name + operand, evaluated in the same order and with the same errors as the sum.
    Value left = lookupOrFail(name);
    const Value right = hole->appendOperand->evaluate(*this);
    if (!appendInPlace(name, std::move(left), right))
        assign(name, addSub(left, ArithmeticOp::add, right));
}

bool MiniPython::appendInPlace(Symbol name, Value &&left, const Value &right)
{
    // Only where the sum would be bound anyway, and only while that binding and `left` are the
    // text's two holders: then nobody else can see it grow.
    Value *binding = m_scopes.findInnermost(name.id());
    if (!binding || !left.isText() || !right.isText() || !binding->sameObject(left) || left.object()->refCount() != 2)
        return false;
    checkSequenceLength(std::uint64_t(left.asText().size()) + std::uint64_t(right.asText().size()), u"el texto",
                        u"caracteres");
    left = Value();
    return binding->appendToSoleText(right.asText());
}

void MiniPython::execPrint(const PlacedBlock &block)
{
    const PrintArgs args = evalHolePrint(block, 0);
    const QString separator = args.sep ? stringify(*args.sep) : QStringLiteral(" ");
    QString text;
    for (std::size_t i = 0; i < args.values.size(); ++i) {
        if (i > 0)
            text += separator;
        text += stringify(args.values[i]);
    }
    text += args.end ? stringify(*args.end) : QStringLiteral("\n");
    callOwner(m_options.onOutput, text);
}

QString MiniPython::askInput(const QString &holeText)
{
    const QString prompt = stringify(eval(holeText));
    if (!m_options.onInput)
        return {};
    const std::shared_ptr<PendingInput> answer = m_options.onInput(prompt);
    programMayHaveChanged();
    if (!answer)
        return {};
    while (!answer->isResolved() && !m_cancelled)
        m_task->waitFor(answer->done());
    programMayHaveChanged();
    if (m_cancelled)
        throw CancelledSignal{}; // the run ends here, without an answer
    return answer->value();
}

void MiniPython::execListStatement(StatementKind kind, const PlacedBlock &block, int nameHole, int argumentHole,
                                   int secondArgumentHole)
{
    const Symbol name = holeName(block, nameHole);
    const Value target = lookupOrFail(name);
    if (!target.isList())
        throw nameHoldsKindError(name.text(), target,
                                 QStringLiteral("no tiene .") + listMethodName(kind).toString()
                                     + QStringLiteral("() (eso es de listas)"));
    ValueList &items = target.asList().items;

    switch (kind) {
    case StatementKind::listAppend: {
        target.asList().append(evalHole(block, argumentHole));
        return;
    }
    case StatementKind::listSort:
        sortList(items);
        return;
    case StatementKind::listReverse:
        std::reverse(items.begin(), items.end());
        return;
    case StatementKind::listRemove: {
        const Value item = evalHole(block, argumentHole);
        std::optional<std::size_t> found;
        walkPositions(items.size(), [&](std::size_t i) {
            if (valuesEqual(items[i], item))
                found = i;
            return !found;
        });
        if (!found)
            throw notInListError(item);
        items.erase(items.begin() + std::ptrdiff_t(*found));
        return;
    }
    default: {
        const Value position = evalHole(block, argumentHole);
        if (!position.isInt())
            throw indexNotNumberError(u"insert");
        const auto length = std::int64_t(items.size());
        std::int64_t at = position.asInt();
        if (at < 0)
            at += length;
        at = std::clamp<std::int64_t>(at, 0, length);
        Value item = evalHole(block, secondArgumentHole);
        // The item's evaluation may have shortened the list: the position is taken within it.
        target.asList().insert(std::size_t(at), std::move(item));
        return;
    }
    }
}

void MiniPython::execMethodByName(const PlacedBlock &block, bool withArgument)
{
    const QString method = holeText(block, 1).trimmed();
    const StatementKind kind = statementKindOfMethod(method, withArgument);
    if (isWorldStatement(kind))
        return execTurtleCall(kind, holeText(block, 0), withArgument ? holeText(block, 2) : QString());
    if (kind != StatementKind::unknown)
        return execListStatement(kind, block, 0, withArgument ? 2 : -1, -1);
    throw unknownMethodError(method);
}

void MiniPython::execExpression(const PlacedBlock &block)
{
    struct DiscardGuard {
        bool &flag;
        ~DiscardGuard() { flag = false; }
    } guard{m_discardNextCallResult};
    m_discardNextCallResult = true;
    evalHole(block, 0);
}

} // namespace zemarill
