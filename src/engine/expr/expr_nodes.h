#pragma once

// The node kinds of compiled expressions, made by ExprParser only. Chains of one precedence level
// (a + b - c, a and b and c, x[0].f()[1]) are single nodes that loop over their operands, so the
// depth of a tree grows only with real nesting, which the parser bounds.

#include "engine/values/builtins.h"
#include "engine/expr/evaluator.h"
#include "engine/expr/name_table.h"
#include "engine/values/value_ops.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <vector>

namespace zemarill::expr {

using NodePtr = std::unique_ptr<const Node>;
using NodeList = std::vector<NodePtr>;

// One operator and its right operand in a chain of "+ -" or "* / // %".
struct ArithmeticStep {
    ArithmeticOp op;
    NodePtr operand;
};

// One [index], [start:end] or .method(args) after a primary.
struct PostfixStep {
    enum class Kind { index, slice, method };
    Kind kind = Kind::index;
    NodePtr first;  // the index, or the slice's start (may be null)
    NodePtr second; // the slice's end (may be null)
    QString method;
    NodeList args;
};

struct DictEntry {
    NodePtr key;
    NodePtr value;
};

NodePtr constant(Value value);
NodePtr variable(Symbol name);
// pi and e: the variable when one is bound, else the constant.
NodePtr variableOr(Symbol name, double fallback);
// name(args): a runtime reporter when `reporter`, else (or when it answers none) a user function.
NodePtr call(Symbol name, NodeList args, bool reporter);
NodePtr builtinCall(BuiltinFunction function, NodeList args);
// range(args), whose list a for, len and sum need not build.
NodePtr rangeCall(NodeList args);
// len or sum of the range(...) call `range`, worked out from the range without its list.
NodePtr rangeReduction(Value (*reduce)(const IntRange &), NodePtr range);
// The range when root is exactly a call of range(...), its arguments evaluated and checked as the
// call checks them; none for any other expression.
std::optional<IntRange> rangeWithoutList(const Node &root, ExprOperations &operations);
bool isRangeCall(const Node &root);

NodePtr conditional(NodePtr condition, NodePtr then, NodePtr otherwise);
NodePtr logicalOr(NodeList operands);
NodePtr logicalAnd(NodeList operands);
NodePtr logicalNot(NodePtr operand);
NodePtr comparison(NodePtr left, CompareOp op, NodePtr right);
NodePtr membership(NodePtr item, NodePtr container, bool negated);
// One level's chain: add and subtract, or the other four, in any mix within the level.
NodePtr arithmetic(NodePtr first, std::vector<ArithmeticStep> steps);
// The operand when root is exactly `name + operand`, else null: an assignment to name may then
// extend the text bound to it instead of copying it.
const Node *appendedOperand(const Node &root, Symbol name);
// The value when root is a constant, else null: a statement may then use it without evaluating.
const Value *constantValue(const Node &root);
NodePtr negate(NodePtr operand);
NodePtr power(NodePtr base, NodePtr exponent);
NodePtr postfix(NodePtr target, std::vector<PostfixStep> steps);

NodePtr tuple(NodeList items);
NodePtr list(NodeList items);
NodePtr dictionary(std::vector<DictEntry> entries);
NodePtr comprehension(NodePtr element, Symbol variable, NodePtr iterable, NodePtr condition);

} // namespace zemarill::expr
