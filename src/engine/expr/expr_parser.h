#pragma once

#include "engine/values/builtins.h"
#include "engine/expr/evaluator.h"
#include "engine/expr/tokenizer.h"
#include "engine/values/value_ops.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace zemarill {

class ExprOperations;
class NameTable;

namespace expr {
class Node;
struct PostfixStep;
struct DictEntry;
}

// Compiles the tokens of one hole into evaluators: a recursive descent with one method per
// precedence level. Every syntax error is a PyRuntimeError thrown here, before anything is
// evaluated; an integer literal beyond 64 bits is an EngineError. Nesting deeper than
// maxNesting levels is refused, so no text can exhaust the stack.
//
// The evaluators it returns call `operations` when they run and hold Symbols of `names`: both
// must outlive them. A parser is used for one compilation and then dropped.
class ExprParser {
public:
    static constexpr int maxNesting = 200;

    ExprParser(const std::vector<Tok> &tokens, ExprOperations &operations, NameTable &names);

    Evaluator parse();                       // one expression
    std::vector<Evaluator> parseCommaList(); // one or more, separated by commas
    CompiledPrintArgs parsePrintArgs();      // positional values and the keywords sep and end

private:
    using NodePtr = std::unique_ptr<const expr::Node>;

    NodePtr ternary();
    NodePtr orLevel();
    NodePtr andLevel();
    NodePtr notLevel();
    NodePtr comparison();
    NodePtr additive();
    NodePtr multiplicative();
    NodePtr unary();
    NodePtr power();
    NodePtr postfix();
    NodePtr primary();
    NodePtr name(const Tok &tok);
    NodePtr builtinCall(const QString &name, BuiltinFunction function);
    NodePtr parenthesised();
    NodePtr bracketed();
    NodePtr comprehension(NodePtr element);
    NodePtr dictionary();
    expr::DictEntry parseDictEntry();
    std::vector<NodePtr> parseArgs();
    void parseSubscript(std::vector<expr::PostfixStep> &steps);
    void parseMethodCall(std::vector<expr::PostfixStep> &steps);

    // Runs one nested construct one level deeper, refusing it past maxNesting.
    NodePtr nested(NodePtr (ExprParser::*level)());

    bool atEnd() const { return m_pos >= m_tokens.size(); }
    bool at(TokKind kind) const { return !atEnd() && m_tokens[m_pos].kind == kind; }
    bool atKeyword(QStringView word) const;
    bool atOperator(QStringView op) const;
    // The operator at the current token when it is one of the level's.
    std::optional<ArithmeticOp> atArithmetic(std::initializer_list<ArithmeticOp> level) const;
    bool accept(TokKind kind);
    void expectEnd();
    Evaluator bind(NodePtr node) const;

    const std::vector<Tok> &m_tokens;
    ExprOperations &m_operations;
    NameTable &m_names;
    std::size_t m_pos = 0;
    int m_depth = 0;
};

} // namespace zemarill
