/*
 * Implements the compiled expression tree. Each node kind evaluates itself against an
 * ExprOperations, which supplies variable bindings, function calls, turtle reporters and
 * assignment. Nodes own their children through NodePtr and hold nothing from a run, so evaluate is
 * const and may re-enter the same tree. The factory functions at the end are the only way nodes
 * are built here, and they pick a specialised node where the shape allows: CallWithOne for a
 * one-argument call that is not a reporter, a Binary whose operands read a variable or a constant
 * in place, or a lone index turned into a Binary. The inspection helpers (isRangeCall,
 * rangeWithoutList, appendedOperand, constantValue) recognise those shapes by dynamic_cast.
 */
#include "engine/expr/expr_nodes.h"

#include "engine/expr/expr_operations.h"
#include "engine/values/value_messages.h"
#include "engine/values/value_methods.h"
#include "engine/values/run_context.h"
#include "engine/values/value_ops.h"

#include <memory>
#include <new>
#include <type_traits>

namespace zemarill::expr {

// The default answer builds the whole value and asks truthy. Not, and any Binary whose operator
// has a holds, override it so that no boolean Value is made.
bool Node::test(ExprOperations &operations) const
{
    return truthy(evaluate(operations));
}

namespace {

// Evaluates left to right into a heap list reserved to the node count. Displays use it, and so do
// calls with more than StackArguments::capacity arguments.
ValueList evaluateAll(const NodeList &nodes, ExprOperations &operations)
{
    ValueList values;
    values.reserve(nodes.size());
    for (const NodePtr &node : nodes)
        values.push_back(node->evaluate(operations));
    return values;
}

// The values of a call's few arguments, each made in place as it is evaluated: nearly every call
// has no more, and pays for neither the heap nor the places it does not use.
class StackArguments {
public:
    // withArguments sends a call with more arguments than this to the heap, so m_count never
    // exceeds it.
    static constexpr std::size_t capacity = 4;

    // The anonymous union leaves the array unconstructed, so this empty constructor builds no
    // Value. Only the first m_count places are ever live.
    StackArguments() {}
    StackArguments(const StackArguments &) = delete;
    StackArguments &operator=(const StackArguments &) = delete;
    // Destroys exactly the values that evaluate finished. If a later argument throws, the object
    // is already fully constructed, so unwinding still destroys the earlier values here.
    ~StackArguments() { std::destroy_n(m_values, m_count); }

    // Builds the Value by placement new in the next free place. m_count rises only after
    // construction succeeds, so a throwing argument leaves no counted place unbuilt.
    void evaluate(const Node &node, ExprOperations &operations)
    {
        ::new (static_cast<void *>(&m_values[m_count])) Value(node.evaluate(operations));
        ++m_count;
    }
    // A view over the live places, valid only while this object lives. withArguments calls use
    // before args goes out of scope.
    CallArguments values() { return {m_values, m_count}; }

private:
    union {
        Value m_values[capacity];
    };
    std::size_t m_count = 0;
};

// Evaluates the arguments of a call in order and hands them to `use`.
template <class Use>
auto withArguments(const NodeList &nodes, ExprOperations &operations, Use use)
{
    // One argument lives in a local Value and uses neither the heap nor the buffer.
    if (nodes.size() == 1) { // the most frequent call of all
        Value arg = nodes.front()->evaluate(operations);
        return use(CallArguments(&arg, 1));
    }
    // For example, f(a, b, c, d, e) has five arguments, which is more than the four places, so
    // they go to a heap ValueList.
    if (nodes.size() > StackArguments::capacity) {
        ValueList args = evaluateAll(nodes, operations);
        return use(CallArguments(args));
    }
    // Zero, two, three or four arguments go in the buffer. For example, f() builds nothing and
    // passes a view of length zero.
    StackArguments args;
    for (const NodePtr &node : nodes)
        args.evaluate(*node, operations);
    return use(args.values());
}

// Evaluation returns a copy of the stored value. value() lets binaryWith and constantValue read it
// without an evaluation call.
class Constant final : public Node {
public:
    explicit Constant(Value value) : m_value(std::move(value)) {}
    Value evaluate(ExprOperations &) const override { return m_value; }
    const Value &value() const { return m_value; }

private:
    const Value m_value;
};

class Variable final : public Node {
public:
    explicit Variable(Symbol name) : m_name(name) {}
    // Reads the binding that operations gives for the name. A missing binding is handed to
    // throwUnboundName.
    Value evaluate(ExprOperations &operations) const override
    {
        if (const Value *value = operations.binding(m_name))
            return *value;
        throwUnboundName(m_name);
    }
    Symbol name() const { return m_name; }

private:
    const Symbol m_name;
};

// Like Variable, except that an unbound name yields the fallback instead of an error. The fallback
// is made into a float Value once, at construction.
class VariableOr final : public Node {
public:
    VariableOr(Symbol name, double fallback) : m_name(name), m_fallback(Value::fromFloat(fallback)) {}
    Value evaluate(ExprOperations &operations) const override
    {
        if (const Value *value = operations.binding(m_name))
            return *value;
        return m_fallback;
    }

private:
    const Symbol m_name;
    const Value m_fallback;
};

class Call final : public Node {
public:
    Call(Symbol name, NodeList args, bool reporter) : m_name(name), m_args(std::move(args)), m_reporter(reporter) {}
    // All arguments are evaluated once, before either path. A reporter node asks turtleReporter
    // first, and an empty optional falls through to callFunction with the same arguments.
    Value evaluate(ExprOperations &operations) const override
    {
        return withArguments(m_args, operations, [&](CallArguments args) {
            if (m_reporter) {
                if (std::optional<Value> value = operations.turtleReporter(m_name, args))
                    return std::move(*value);
            }
            return operations.callFunction(m_name, args);
        });
    }

private:
    const Symbol m_name;
    const NodeList m_args;
    const bool m_reporter;
};

// f(x) of a name that no reporter answers, the commonest call of all: a node of its own, so that
// it pays for nothing of the general case.
class CallWithOne final : public Node {
public:
    CallWithOne(Symbol name, NodePtr argument) : m_name(name), m_argument(std::move(argument)) {}
    Value evaluate(ExprOperations &operations) const override
    {
        // The argument lives in this frame, and the one-place view given to callFunction points at
        // it for the duration of the call.
        Value argument = m_argument->evaluate(operations);
        return operations.callFunction(m_name, CallArguments(&argument, 1));
    }

private:
    const Symbol m_name;
    const NodePtr m_argument;
};

class BuiltinCall final : public Node {
public:
    BuiltinCall(BuiltinFunction function, NodeList args) : m_function(function), m_args(std::move(args)) {}
    Value evaluate(ExprOperations &operations) const override
    {
        // Lets the builtin call back into the interpreter with a function value. It captures
        // operations by reference, so it is valid only during this evaluate.
        const InvokeValue invoke = [&operations](const Value &function, const ValueList &arguments) {
            return operations.invokeValue(function, arguments);
        };
        return withArguments(m_args, operations, [&](CallArguments args) { return m_function(args, invoke); });
    }

private:
    const BuiltinFunction m_function;
    const NodeList m_args;
};

// evaluate makes range(...)'s Value through builtinRange. range() gives the same arguments to
// rangeOf as an IntRange, for callers that walk or reduce the range without making that Value.
class RangeCall final : public Node {
public:
    explicit RangeCall(NodeList args) : m_args(std::move(args)) {}
    Value evaluate(ExprOperations &operations) const override
    {
        return withArguments(m_args, operations, [](CallArguments args) { return builtinRange(args); });
    }
    IntRange range(ExprOperations &operations) const
    {
        return withArguments(m_args, operations, [](CallArguments args) { return rangeOf(args); });
    }

private:
    const NodeList m_args;
};

class RangeReduction final : public Node {
public:
    RangeReduction(Value (*reduce)(const IntRange &), NodePtr range) : m_reduce(reduce), m_range(std::move(range)) {}
    Value evaluate(ExprOperations &operations) const override
    {
        // The static_cast is unchecked, so rangeReduction must be given a node built by rangeCall.
        return m_reduce(static_cast<const RangeCall &>(*m_range).range(operations));
    }

private:
    Value (*const m_reduce)(const IntRange &);
    const NodePtr m_range; // a RangeCall
};

class Conditional final : public Node {
public:
    Conditional(NodePtr condition, NodePtr then, NodePtr otherwise)
        : m_condition(std::move(condition)), m_then(std::move(then)), m_otherwise(std::move(otherwise))
    {
    }
    Value evaluate(ExprOperations &operations) const override
    {
        // Only the chosen branch is evaluated. The condition goes through truthy on its full
        // value, not through test.
        return truthy(m_condition->evaluate(operations)) ? m_then->evaluate(operations)
                                                         : m_otherwise->evaluate(operations);
    }

private:
    const NodePtr m_condition, m_then, m_otherwise;
};

// "or" stops at the first truthy operand, "and" at the first falsy one; the result is that
// operand's value (or the last one's), not a boolean.
class ShortCircuit final : public Node {
public:
    // stopWhen is true for or and false for and (see logicalOr and logicalAnd). With no operands,
    // the loop never runs and the default-constructed Value is returned.
    ShortCircuit(NodeList operands, bool stopWhen) : m_operands(std::move(operands)), m_stopWhen(stopWhen) {}
    Value evaluate(ExprOperations &operations) const override
    {
        Value value;
        for (const NodePtr &operand : m_operands) {
            value = operand->evaluate(operations);
            // For 0 or 5 or 7: 0 is falsy, which is not the stop value true, so the loop goes on;
            // 5 is truthy, so it stops, and the result is 5 while 7 is never evaluated.
            if (truthy(value) == m_stopWhen)
                break;
        }
        return value;
    }

private:
    const NodeList m_operands;
    const bool m_stopWhen;
};

class Not final : public Node {
public:
    explicit Not(NodePtr operand) : m_operand(std::move(operand)) {}
    // evaluate goes through test, so "not a < b" reaches the comparison's holds without building
    // its boolean first.
    Value evaluate(ExprOperations &operations) const override { return Value::fromBool(test(operations)); }
    bool test(ExprOperations &operations) const override { return !m_operand->test(operations); }

private:
    const NodePtr m_operand;
};

// Used where the operator is known only at run time (ArithmeticChain). Add and subtract go to
// addSub, and every other operator goes to mulDivMod.
Value applyArithmetic(const Value &left, ArithmeticOp op, const Value &right)
{
    const bool additive = op == ArithmeticOp::add || op == ArithmeticOp::subtract;
    return additive ? addSub(left, op, right) : mulDivMod(left, op, right);
}

// The operands of a binary operator. A variable or a constant is read in place rather than by a
// node of its own, so that the commonest operands (n - 1, i < 10, d * d) cost no evaluation call;
// each keeps its node for what looks at the tree.
struct NodeOperand {
    NodePtr node;
    // Returns by value, because a node makes a new Value on each evaluation.
    Value read(ExprOperations &operations) const { return node->evaluate(operations); }
};

struct VariableOperand {
    // Its read returns a reference into the bindings, which stays valid only until something
    // changes them.
    NodePtr node;
    Symbol name;
    // Forced inline: the whole point of reading in place; left alone, the compiler calls it.
    [[gnu::always_inline]] const Value &read(ExprOperations &operations) const
    {
        if (const Value *value = operations.binding(name))
            return *value;
        throwUnboundName(name);
    }
};

struct ConstantOperand {
    // Kept only so that the tree still owns the Constant node. Reads return the copy in value.
    NodePtr node;
    Value value;
    const Value &read(ExprOperations &) const { return value; }
};

template <CompareOp op>
struct CompareWith {
    // Forced inline, with two ints decided in place: the general compare stays out of line.
    [[gnu::always_inline]] static bool holds(const Value &left, const Value &right)
    {
        // Two ints are decided by detail::holds. Any other pair of values goes to the general
        // compare.
        if (left.isInt() && right.isInt()) [[likely]]
            return detail::holds(op, left.asInt(), right.asInt());
        return compare(left, op, right);
    }
    static Value apply(const Value &left, const Value &right) { return Value::fromBool(holds(left, right)); }
};

template <bool negated>
struct MembershipWith {
    // The inequality flips contains when negated is true. For example, "x not in s" with x present
    // gives true != true, which is false.
    static bool holds(const Value &item, const Value &container) { return contains(item, container) != negated; }
    static Value apply(const Value &item, const Value &container) { return Value::fromBool(holds(item, container)); }
};

struct IndexWith {
    // Has no holds, so a Binary<IndexWith> used as a condition falls back to evaluate and truthy.
    static Value apply(const Value &target, const Value &key) { return index(target, key); }
};

template <ArithmeticOp op>
struct ArithmeticWith {
    static Value apply(const Value &left, const Value &right)
    {
        // The operator is a template argument, so this branch is settled at compile time with no
        // run-time switch.
        if constexpr (op == ArithmeticOp::add || op == ArithmeticOp::subtract)
            return addSub<op>(left, right);
        else
            return mulDivMod<op>(left, right);
    }
};

// One operator between two operands, both fixed when compiled: each node evaluates its own
// operator without a dispatch.
template <class Operator, class Left, class Right>
class Binary final : public Node {
public:
    Binary(Left left, Right right) : m_left(std::move(left)), m_right(std::move(right)) {}
    // The left operand is read before the right one.
    Value evaluate(ExprOperations &operations) const override
    {
        return withOperands(operations,
                            [](const Value &left, const Value &right) { return Operator::apply(left, right); });
    }
    bool test(ExprOperations &operations) const override
    {
        // Comparisons and membership have a holds, so they answer without making a Value.
        // Arithmetic and indexing fall back to Node::test.
        if constexpr (requires { Operator::holds(Value(), Value()); }) {
            return withOperands(operations,
                                [](const Value &left, const Value &right) { return Operator::holds(left, right); });
        } else {
            return Node::test(operations);
        }
    }

    // The right operand when this is `name + right`, else null.
    const Node *appendedTo(Symbol name) const
    {
        // Only Binary<add> with a variable on the left can match. For s + t asked about s, the
        // result is t's node; asked about any other name, it is null.
        if constexpr (std::is_same_v<Operator, ArithmeticWith<ArithmeticOp::add>>
                      && std::is_same_v<Left, VariableOperand>)
            return m_left.name == name ? m_right.node.get() : nullptr;
        return nullptr;
    }

private:
    template <class Apply>
    auto withOperands(ExprOperations &operations, Apply apply) const
    {
        if constexpr (std::is_same_v<Right, NodeOperand>) {
            // The right operand may run anything, which a binding read in place would not survive.
            const Value left = m_left.read(operations);
            return apply(left, m_right.read(operations));
        } else {
            // Here the right operand is a variable or a constant, and reading it runs no code, so
            // the left reference is still valid when apply uses it.
            const auto &left = m_left.read(operations);
            return apply(left, m_right.read(operations));
        }
    }

    const Left m_left;
    const Right m_right;
};

template <class Operator, class Left>
NodePtr binaryWith(Left left, NodePtr right)
{
    // The value is copied out before right is moved. The Constant node itself moves into the
    // operand so that the tree stays whole.
    if (const auto *constant = dynamic_cast<const Constant *>(right.get())) {
        Value value = constant->value();
        return std::make_unique<Binary<Operator, Left, ConstantOperand>>(
            std::move(left), ConstantOperand{std::move(right), std::move(value)});
    }
    if (const auto *variable = dynamic_cast<const Variable *>(right.get())) {
        const Symbol name = variable->name();
        return std::make_unique<Binary<Operator, Left, VariableOperand>>(std::move(left),
                                                                         VariableOperand{std::move(right), name});
    }
    // Anything that is neither a Constant nor a Variable keeps its node and is evaluated through a
    // call.
    return std::make_unique<Binary<Operator, Left, NodeOperand>>(std::move(left), NodeOperand{std::move(right)});
}

template <class Operator>
NodePtr binary(NodePtr left, NodePtr right)
{
    // Only a Variable on the left is read in place; a constant on the left stays a NodeOperand. So
    // 1 - n reads n in place but evaluates 1 through a call.
    if (const auto *variable = dynamic_cast<const Variable *>(left.get())) {
        const Symbol name = variable->name();
        return binaryWith<Operator>(VariableOperand{std::move(left), name}, std::move(right));
    }
    return binaryWith<Operator>(NodeOperand{std::move(left)}, std::move(right));
}

// A chain of one level, a + b - c: left to right, each operand evaluated just before its step.
class ArithmeticChain final : public Node {
public:
    ArithmeticChain(NodePtr first, std::vector<ArithmeticStep> steps)
        : m_first(std::move(first)), m_steps(std::move(steps))
    {
    }
    // For a + b - c with a = 5, b = 2 and c = 4: the result starts at 5, becomes 7 after + b, then
    // 3 after - c. Each operand is evaluated just before its own step.
    Value evaluate(ExprOperations &operations) const override
    {
        Value result = m_first->evaluate(operations);
        for (const ArithmeticStep &step : m_steps) {
            const Value right = step.operand->evaluate(operations);
            result = applyArithmetic(result, step.op, right);
        }
        return result;
    }

private:
    const NodePtr m_first;
    const std::vector<ArithmeticStep> m_steps;
};

class Negate final : public Node {
public:
    explicit Negate(NodePtr operand) : m_operand(std::move(operand)) {}
    Value evaluate(ExprOperations &operations) const override
    {
        return zemarill::negate(m_operand->evaluate(operations));
    }

private:
    const NodePtr m_operand;
};

class Power final : public Node {
public:
    Power(NodePtr base, NodePtr exponent) : m_base(std::move(base)), m_exponent(std::move(exponent)) {}
    Value evaluate(ExprOperations &operations) const override
    {
        // The base is evaluated before the exponent.
        const Value base = m_base->evaluate(operations);
        const Value exponent = m_exponent->evaluate(operations);
        return powValue(base, exponent);
    }

private:
    const NodePtr m_base, m_exponent;
};

class Postfix final : public Node {
public:
    Postfix(NodePtr target, std::vector<PostfixStep> steps) : m_target(std::move(target)), m_steps(std::move(steps))
    {
    }
    Value evaluate(ExprOperations &operations) const override
    {
        // Each step takes the previous value by move, so no copy of the intermediate is kept.
        Value value = m_target->evaluate(operations);
        for (const PostfixStep &step : m_steps)
            value = apply(step, std::move(value), operations);
        return value;
    }

private:
    // The value of each step is handed on to the next: a text that only the chain holds may be
    // reused by the next method or slice.
    static Value apply(const PostfixStep &step, Value target, ExprOperations &operations)
    {
        switch (step.kind) {
        case PostfixStep::Kind::index:
            // The key is evaluated after the target.
            return index(target, step.first->evaluate(operations));
        case PostfixStep::Kind::slice:
            return sliceOf(step, std::move(target), operations);
        case PostfixStep::Kind::method:
            return withArguments(step.args, operations, [&](CallArguments args) {
                return callMethod(std::move(target), step.method, args);
            });
        }
        // Every Kind returns inside the switch, so leaving it is marked as impossible.
        Q_UNREACHABLE();
    }

    static Value sliceOf(const PostfixStep &step, Value target, ExprOperations &operations)
    {
        // Both bounds are evaluated before either is checked, the start first.
        const std::optional<Value> start = step.first ? std::optional(step.first->evaluate(operations)) : std::nullopt;
        const std::optional<Value> end = step.second ? std::optional(step.second->evaluate(operations)) : std::nullopt;
        const std::optional<std::int64_t> from = sliceBound(start);
        const std::optional<std::int64_t> to = sliceBound(end);
        return slice(std::move(target), from, to);
    }

    static std::optional<std::int64_t> sliceBound(const std::optional<Value> &bound)
    {
        // An absent bound leaves that side of the slice open.
        if (!bound)
            return std::nullopt;
        // For example, s[1.5:] fails here with the Spanish kind message, while s[:2] gives an open
        // start and an end of 2.
        if (!bound->isInt())
            throw kindError(u"los límites de [inicio:fin] deben ser números, no", *bound);
        return bound->asInt();
    }

    const NodePtr m_target;
    const std::vector<PostfixStep> m_steps;
};

// A tuple or list display: its items in order, then the sequence made of them.
template <Value (*makeSequence)(std::vector<Value>)>
class SequenceDisplay final : public Node {
public:
    // tuple and list instantiate this template with Value::newTuple and Value::newList
    // respectively.
    explicit SequenceDisplay(NodeList items) : m_items(std::move(items)) {}
    Value evaluate(ExprOperations &operations) const override
    {
        return makeSequence(evaluateAll(m_items, operations));
    }

private:
    const NodeList m_items;
};

class DictDisplay final : public Node {
public:
    explicit DictDisplay(std::vector<DictEntry> entries) : m_entries(std::move(entries)) {}
    Value evaluate(ExprOperations &operations) const override
    {
        Value dict = Value::newDict();
        for (const DictEntry &entry : m_entries) {
            // For each entry, in order, the key is evaluated before its value.
            const Value key = entry.key->evaluate(operations);
            dict.asDict().set(key, entry.value->evaluate(operations));
        }
        return dict;
    }

private:
    const std::vector<DictEntry> m_entries;
};

class Comprehension final : public Node {
public:
    Comprehension(NodePtr element, Symbol variable, NodePtr iterable, NodePtr condition)
        : m_element(std::move(element)), m_variable(variable), m_iterable(std::move(iterable)),
          m_condition(std::move(condition))
    {
    }
    Value evaluate(ExprOperations &operations) const override
    {
        ValueList results;
        // Over range(...), its list would be seen by nobody: the range itself is walked.
        if (const std::optional<IntRange> range = rangeWithoutList(*m_iterable, operations)) {
            // Walks range->at(0) up to range->at(length - 1) as int Values without building the
            // list.
            for (std::uint64_t i = 0; i < range->length; ++i)
                visit(operations, Value::fromInt(range->at(i)), results);
            return Value::newList(std::move(results));
        }
        // The text is built once, on the first evaluation, and iterableItems uses it in the error
        // for a value that cannot be walked.
        static const QString description = QStringLiteral("no se puede recorrer con for algo que es");
        ItemWalker walker(iterableItems(m_iterable->evaluate(operations), description));
        Value item;
        while (walker.next(item))
            visit(operations, item, results);
        return Value::newList(std::move(results));
    }

private:
    void visit(ExprOperations &operations, const Value &item, ValueList &results) const
    {
        // Each item counts as one walked step on both paths. The loop variable is then assigned
        // before the condition and the element are evaluated.
        countWalked(1);
        operations.assign(m_variable, item);
        // With no condition, every item's element is kept. Otherwise, the element is evaluated
        // only for items whose condition is truthy.
        if (!m_condition || truthy(m_condition->evaluate(operations)))
            appendItem(results, m_element->evaluate(operations));
    }

    const NodePtr m_element;
    const Symbol m_variable;
    const NodePtr m_iterable, m_condition;
};

} // namespace

NodePtr constant(Value value) { return std::make_unique<Constant>(std::move(value)); }
NodePtr variable(Symbol name) { return std::make_unique<Variable>(name); }
NodePtr variableOr(Symbol name, double fallback) { return std::make_unique<VariableOr>(name, fallback); }
// A call that is not a reporter and has exactly one argument gets CallWithOne. Reporters, and
// calls with any other argument count, get Call.
NodePtr call(Symbol name, NodeList args, bool reporter)
{
    if (!reporter && args.size() == 1)
        return std::make_unique<CallWithOne>(name, std::move(args.front()));
    return std::make_unique<Call>(name, std::move(args), reporter);
}
NodePtr builtinCall(BuiltinFunction function, NodeList args)
{
    return std::make_unique<BuiltinCall>(function, std::move(args));
}

NodePtr rangeCall(NodeList args)
{
    return std::make_unique<RangeCall>(std::move(args));
}
NodePtr rangeReduction(Value (*reduce)(const IntRange &), NodePtr range)
{
    return std::make_unique<RangeReduction>(reduce, std::move(range));
}
// True only for a node built by rangeCall, not for other expressions whose value is a range.
bool isRangeCall(const Node &root)
{
    return dynamic_cast<const RangeCall *>(&root) != nullptr;
}
// Only a RangeCall root yields an IntRange. Any other root gives nullopt and has to be evaluated
// instead.
std::optional<IntRange> rangeWithoutList(const Node &root, ExprOperations &operations)
{
    if (const auto *call = dynamic_cast<const RangeCall *>(&root))
        return call->range(operations);
    return std::nullopt;
}

NodePtr conditional(NodePtr condition, NodePtr then, NodePtr otherwise)
{
    return std::make_unique<Conditional>(std::move(condition), std::move(then), std::move(otherwise));
}
// or stops at a truthy operand, and and stops at a falsy one.
NodePtr logicalOr(NodeList operands) { return std::make_unique<ShortCircuit>(std::move(operands), true); }
NodePtr logicalAnd(NodeList operands) { return std::make_unique<ShortCircuit>(std::move(operands), false); }
NodePtr logicalNot(NodePtr operand) { return std::make_unique<Not>(std::move(operand)); }

// Each operator gets its own Binary instantiation, so the comparison is fixed at compile time. For
// example, i < 10 becomes Binary<CompareWith<less>, VariableOperand, ConstantOperand>.
NodePtr comparison(NodePtr left, CompareOp op, NodePtr right)
{
    using enum CompareOp;
    switch (op) {
    case equal:
        return binary<CompareWith<equal>>(std::move(left), std::move(right));
    case notEqual:
        return binary<CompareWith<notEqual>>(std::move(left), std::move(right));
    case less:
        return binary<CompareWith<less>>(std::move(left), std::move(right));
    case greater:
        return binary<CompareWith<greater>>(std::move(left), std::move(right));
    case lessEqual:
        return binary<CompareWith<lessEqual>>(std::move(left), std::move(right));
    case greaterEqual:
        return binary<CompareWith<greaterEqual>>(std::move(left), std::move(right));
    }
    Q_UNREACHABLE();
}

NodePtr membership(NodePtr item, NodePtr container, bool negated)
{
    // negated picks the instantiation whose holds flips contains.
    return negated ? binary<MembershipWith<true>>(std::move(item), std::move(container))
                   : binary<MembershipWith<false>>(std::move(item), std::move(container));
}

NodePtr arithmetic(NodePtr first, std::vector<ArithmeticStep> steps)
{
    // Zero steps, or two or more, make a chain. With zero steps, the chain returns first's value
    // unchanged.
    if (steps.size() != 1)
        return std::make_unique<ArithmeticChain>(std::move(first), std::move(steps));
    // A single step becomes a Binary for its operator. For example, n - 1 becomes Binary<subtract>
    // reading n and 1 in place.
    NodePtr second = std::move(steps.front().operand);
    using enum ArithmeticOp;
    switch (steps.front().op) {
    case add:
        return binary<ArithmeticWith<add>>(std::move(first), std::move(second));
    case subtract:
        return binary<ArithmeticWith<subtract>>(std::move(first), std::move(second));
    case multiply:
        return binary<ArithmeticWith<multiply>>(std::move(first), std::move(second));
    case divide:
        return binary<ArithmeticWith<divide>>(std::move(first), std::move(second));
    case floorDivide:
        return binary<ArithmeticWith<floorDivide>>(std::move(first), std::move(second));
    case modulo:
        return binary<ArithmeticWith<modulo>>(std::move(first), std::move(second));
    }
    Q_UNREACHABLE();
}

const Node *appendedOperand(const Node &root, Symbol name)
{
    using Sum = ArithmeticWith<ArithmeticOp::add>;
    // Only these three add shapes, each with a variable on the left, can answer. A constant or an
    // expression on the left, or a chain such as s + a + b, gives null.
    if (const auto *sum = dynamic_cast<const Binary<Sum, VariableOperand, NodeOperand> *>(&root))
        return sum->appendedTo(name);
    if (const auto *sum = dynamic_cast<const Binary<Sum, VariableOperand, VariableOperand> *>(&root))
        return sum->appendedTo(name);
    if (const auto *sum = dynamic_cast<const Binary<Sum, VariableOperand, ConstantOperand> *>(&root))
        return sum->appendedTo(name);
    return nullptr;
}

const Value *constantValue(const Node &root)
{
    // The pointer aims into the Constant node, so it is valid only as long as that node lives.
    const auto *constant = dynamic_cast<const Constant *>(&root);
    return constant ? &constant->value() : nullptr;
}

NodePtr negate(NodePtr operand) { return std::make_unique<Negate>(std::move(operand)); }
NodePtr power(NodePtr base, NodePtr exponent) { return std::make_unique<Power>(std::move(base), std::move(exponent)); }
NodePtr postfix(NodePtr target, std::vector<PostfixStep> steps)
{
    // x[i] alone, the commonest: its operands read in place where they can be.
    if (steps.size() == 1 && steps.front().kind == PostfixStep::Kind::index)
        return binary<IndexWith>(std::move(target), std::move(steps.front().first));
    return std::make_unique<Postfix>(std::move(target), std::move(steps));
}

NodePtr tuple(NodeList items) { return std::make_unique<SequenceDisplay<&Value::newTuple>>(std::move(items)); }
NodePtr list(NodeList items) { return std::make_unique<SequenceDisplay<&Value::newList>>(std::move(items)); }
NodePtr dictionary(std::vector<DictEntry> entries) { return std::make_unique<DictDisplay>(std::move(entries)); }
NodePtr comprehension(NodePtr element, Symbol variable, NodePtr iterable, NodePtr condition)
{
    return std::make_unique<Comprehension>(std::move(element), variable, std::move(iterable), std::move(condition));
}

} // namespace zemarill::expr
