#pragma once

#include "engine/values/value.h"

#include <memory>
#include <optional>
#include <vector>

namespace zemarill {

class ExprOperations;

namespace expr {

// One node of a compiled expression. Nodes hold only what compiling fixed (constants, names,
// operators, their operands), never a value of a run, so one tree may be evaluated again while an
// earlier evaluation of it is still on the stack (a recursive function evaluating its own hole).
class Node {
public:
    Node() = default;
    Node(const Node &) = delete;
    Node &operator=(const Node &) = delete;
    virtual ~Node() = default;

    virtual Value evaluate(ExprOperations &operations) const = 0;
    // True when the value counts as true, as an if or a while asks; a comparison answers without making
    // the value.
    virtual bool test(ExprOperations &operations) const;
};

} // namespace expr

// A compiled hole expression bound to its interpreter's operations: compile once, call many
// times. Copies share the compiled tree.
class Evaluator {
public:
    Evaluator(std::shared_ptr<const expr::Node> root, ExprOperations &operations)
        : m_root(std::move(root)), m_operations(&operations)
    {
    }

    Value operator()() const { return m_root->evaluate(*m_operations); }
    const expr::Node &root() const { return *m_root; }

private:
    std::shared_ptr<const expr::Node> m_root;
    ExprOperations *m_operations;
};

// The compiled arguments of a print block. The interpreter evaluates the values in order, then
// sep, then end.
struct CompiledPrintArgs {
    std::vector<Evaluator> values;
    std::optional<Evaluator> sep;
    std::optional<Evaluator> end;
};

} // namespace zemarill
