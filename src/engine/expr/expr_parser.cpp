/*
 * Compiles tokens into expression trees by recursive descent, one method per precedence level from
 * ternary down to primary, each building its node through the expr factory functions. The three
 * entry points start at ternary, end with expectEnd so any leftover token is an error, and wrap
 * each tree with bind. All methods share one cursor, m_pos, read and advanced by at and accept,
 * and a depth counter that nested raises around every construct able to recurse.
 */
#include "engine/expr/expr_parser.h"

#include "engine/values/builtins.h"
#include "engine/expr/expr_nodes.h"
#include "engine/expr/expr_operations.h"
#include "engine/expr/name_table.h"
#include "engine/base/messages.h"
#include "engine/base/py_runtime_error.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace zemarill {

namespace {

using expr::Node;
using NodePtr = std::unique_ptr<const Node>;
using NodeList = std::vector<NodePtr>;

QString quoted(const QString &text) { return u'"' + text + u'"'; }

// The built-ins whose arguments the parser reads itself: those of one argument, which have their
// own closing message, and those whose count is checked here. The others (range, min, max) read a
// general argument list, counted when they run.
struct ArgumentRule {
    QStringView name;
    // single means exactly one argument with its own closing message; otherwise minArgs and
    // maxArgs bound the count inclusively and countError is the message thrown outside them.
    bool single = false;
    qsizetype minArgs = 0;
    qsizetype maxArgs = 0;
    QStringView countError = {};
};

// Exact-name linear search; null for a builtin without an entry, whose arguments are then not
// counted while parsing.
const ArgumentRule *argumentRule(QStringView name)
{
    static constexpr ArgumentRule rules[] = {
        {u"len", true},
        {u"str", true},
        {u"sum", true},
        {u"mean", true},
        {u"stdev", true},
        {u"enumerate", true},
        {u"zip", false, 2, 2, messages::zipArguments},
        {u"map", false, 2, 2, messages::mapArguments},
        {u"filter", false, 2, 2, messages::filterArguments},
        {u"count", false, 1, 2, messages::countArguments},
        {u"sorted", true},
        {u"all", true},
        {u"any", true},
        {u"abs", true},
        {u"pow", false, 2, 2, messages::powArguments},
        {u"float", true},
        {u"int", true},
        {u"list", true},
        {u"round", true},
        {u"sqrt", true},
        {u"sin", true},
        {u"cos", true},
        {u"tan", true},
        {u"atan2", false, 2, 2, messages::atan2Arguments},
    };
    for (const ArgumentRule &rule : rules) {
        if (rule.name == name)
            return &rule;
    }
    return nullptr;
}

// Reads decimal digits as a signed 64-bit integer; from_chars reports overflow, so
// 9223372036854775808, one past the maximum, raises the EngineError instead of wrapping.
qint64 intLiteral(const QString &digits)
{
    const QByteArray ascii = digits.toLatin1();
    qint64 value = 0;
    const auto [end, error] = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    if (error != std::errc() || end != ascii.constData() + ascii.size())
        throw EngineError(QStringLiteral("El número %1 no cabe en un entero de 64 bits.").arg(digits));
    return value;
}

double floatLiteral(const QString &text)
{
    const QByteArray ascii = text.toLatin1();
    double value = 0;
    const auto result = std::from_chars(ascii.constData(), ascii.constData() + ascii.size(), value);
    // from_chars leaves value untouched on a range error. A float token is always digits, a dot
    // and digits, so whole is the integer part: all zeros, as in 0.000…1 with hundreds of zeros,
    // reads as 0.0; anything else, as in a 1 followed by 400 digits, reads as infinity.
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the doubles either way: Python reads a huge literal as infinity, a tiny one as 0.
        const QByteArray whole = ascii.first(ascii.indexOf('.'));
        const bool tiny = std::all_of(whole.begin(), whole.end(), [](char c) { return c == '0'; });
        return tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return value;
}

} // namespace

ExprParser::ExprParser(const std::vector<Tok> &tokens, ExprOperations &operations, NameTable &names)
    : m_tokens(tokens), m_operations(operations), m_names(names)
{
}

// One expression that must use every token: for '1 2' ternary stops after 1 and expectEnd throws
// on the leftover 2.
Evaluator ExprParser::parse()
{
    NodePtr node = ternary();
    expectEnd();
    return bind(std::move(node));
}

std::vector<Evaluator> ExprParser::parseCommaList()
{
    std::vector<Evaluator> items;
    do
        items.push_back(bind(ternary()));
    while (accept(TokKind::comma));
    expectEnd();
    return items;
}

// An empty token list gives no values and neither keyword. A keyword needs the name followed by a
// lone '=' token, so 'sep == x' stays a positional comparison, '==' being one token. Keywords and
// values may mix in any order; a repeated sep or end replaces the earlier one.
CompiledPrintArgs ExprParser::parsePrintArgs()
{
    CompiledPrintArgs args;
    if (atEnd())
        return args;
    do {
        const bool keyword = (atKeyword(u"sep") || atKeyword(u"end")) && m_pos + 1 < m_tokens.size()
                             && m_tokens[m_pos + 1].kind == TokKind::op && m_tokens[m_pos + 1].text == u"=";
        if (keyword) {
            const bool sep = m_tokens[m_pos].text == u"sep";
            m_pos += 2;
            (sep ? args.sep : args.end) = bind(ternary());
        } else {
            args.values.push_back(bind(ternary()));
        }
    } while (accept(TokKind::comma));
    expectEnd();
    return args;
}

// The limit is checked before descending, so the 200th nested level still parses and the 201st
// throws; restoring the counter on return keeps siblings such as list items from adding up.
ExprParser::NodePtr ExprParser::nested(NodePtr (ExprParser::*level)())
{
    if (m_depth >= maxNesting)
        throw syntaxError(
            QStringLiteral("la expresión tiene demasiados niveles anidados (el máximo es %1).").arg(maxNesting));
    ++m_depth;
    NodePtr node = (this->*level)();
    --m_depth;
    return node;
}

// In 'a if c else b' the value and condition stop at the or level and the else branch recurses
// into ternary, so 'a if c else b if d else e' nests to the right. The factory takes the condition
// first.
ExprParser::NodePtr ExprParser::ternary()
{
    NodePtr value = orLevel();
    if (!atKeyword(u"if"))
        return value;
    ++m_pos;
    NodePtr condition = orLevel();
    if (!atKeyword(u"else"))
        throw syntaxError(u"a este \"if\" dentro de una expresión le falta su \"else\".");
    ++m_pos;
    NodePtr otherwise = nested(&ExprParser::ternary);
    return expr::conditional(std::move(condition), std::move(value), std::move(otherwise));
}

// A single operand is returned as is; 'a or b or c' becomes one node with three operands rather
// than two nested nodes.
ExprParser::NodePtr ExprParser::orLevel()
{
    NodePtr first = andLevel();
    if (!atKeyword(u"or"))
        return first;
    NodeList operands;
    operands.push_back(std::move(first));
    while (atKeyword(u"or")) {
        ++m_pos;
        operands.push_back(andLevel());
    }
    return expr::logicalOr(std::move(operands));
}

ExprParser::NodePtr ExprParser::andLevel()
{
    NodePtr first = notLevel();
    if (!atKeyword(u"and"))
        return first;
    NodeList operands;
    operands.push_back(std::move(first));
    while (atKeyword(u"and")) {
        ++m_pos;
        operands.push_back(notLevel());
    }
    return expr::logicalAnd(std::move(operands));
}

// Each 'not' goes one level deeper through nested, so a long run of nots counts against
// maxNesting.
ExprParser::NodePtr ExprParser::notLevel()
{
    if (!atKeyword(u"not"))
        return comparison();
    ++m_pos;
    return expr::logicalNot(nested(&ExprParser::notLevel));
}

// At most one comparison per level: after 'a < b' a second '<' is left for the caller, so at top
// level 'a < b < c' fails in expectEnd. 'not in' needs not followed directly by the identifier in.
ExprParser::NodePtr ExprParser::comparison()
{
    NodePtr left = additive();
    if (const std::optional<CompareOp> op = at(TokKind::op) ? compareOperator(m_tokens[m_pos].text) : std::nullopt) {
        ++m_pos;
        return expr::comparison(std::move(left), *op, additive());
    }
    if (atKeyword(u"in")) {
        ++m_pos;
        return expr::membership(std::move(left), additive(), false);
    }
    if (atKeyword(u"not") && m_pos + 1 < m_tokens.size() && m_tokens[m_pos + 1].kind == TokKind::ident
        && m_tokens[m_pos + 1].text == u"in") {
        m_pos += 2;
        return expr::membership(std::move(left), additive(), true);
    }
    return left;
}

// The level's operators collect into one flat step list read left to right: 'a - b + c' gives
// first a, then steps (subtract, b) and (add, c). Without steps no node is made.
ExprParser::NodePtr ExprParser::additive()
{
    NodePtr first = multiplicative();
    std::vector<expr::ArithmeticStep> steps;
    while (const std::optional<ArithmeticOp> op = atArithmetic({ArithmeticOp::add, ArithmeticOp::subtract})) {
        ++m_pos;
        steps.push_back({*op, multiplicative()});
    }
    return steps.empty() ? std::move(first) : expr::arithmetic(std::move(first), std::move(steps));
}

ExprParser::NodePtr ExprParser::multiplicative()
{
    NodePtr first = unary();
    std::vector<expr::ArithmeticStep> steps;
    while (const std::optional<ArithmeticOp> op = atArithmetic(
               {ArithmeticOp::multiply, ArithmeticOp::divide, ArithmeticOp::floorDivide, ArithmeticOp::modulo})) {
        ++m_pos;
        steps.push_back({*op, unary()});
    }
    return steps.empty() ? std::move(first) : expr::arithmetic(std::move(first), std::move(steps));
}

// Only '-' is a prefix operator: '+x' reaches primary, which throws on the '+' token.
ExprParser::NodePtr ExprParser::unary()
{
    if (!atOperator(u"-"))
        return power();
    ++m_pos;
    return expr::negate(nested(&ExprParser::unary));
}

// The base is a postfix expression and the exponent goes back through unary, so '-2 ** 2' is -(2
// ** 2) = -4, '2 ** -1' is accepted, and '2 ** 3 ** 2' groups to the right as 2 ** 9.
ExprParser::NodePtr ExprParser::power()
{
    NodePtr base = postfix();
    if (!atOperator(u"**"))
        return base;
    ++m_pos;
    return expr::power(std::move(base), nested(&ExprParser::unary));
}

ExprParser::NodePtr ExprParser::postfix()
{
    NodePtr base = primary();
    std::vector<expr::PostfixStep> steps;
    for (;;) {
        if (accept(TokKind::lbracket))
            parseSubscript(steps);
        else if (accept(TokKind::dot))
            parseMethodCall(steps);
        else
            break;
    }
    return steps.empty() ? std::move(base) : expr::postfix(std::move(base), std::move(steps));
}

// Called after '['. '[i]' is an index; '[a:b]', '[:b]', '[a:]' and '[:]' are slices with null
// bounds where absent; '[]' is rejected as unclosed, and so is '[a:b:c]', whose second ':' stands
// where ']' must.
void ExprParser::parseSubscript(std::vector<expr::PostfixStep> &steps)
{
    const QString unclosed = QStringLiteral("falta cerrar \"]\".");
    expr::PostfixStep step;
    if (!at(TokKind::colon) && !at(TokKind::rbracket))
        step.first = nested(&ExprParser::ternary);
    if (accept(TokKind::colon)) {
        step.kind = expr::PostfixStep::Kind::slice;
        if (!at(TokKind::rbracket))
            step.second = nested(&ExprParser::ternary);
    } else {
        step.kind = expr::PostfixStep::Kind::index;
        if (!step.first)
            throw syntaxError(unclosed);
    }
    if (!accept(TokKind::rbracket))
        throw syntaxError(unclosed);
    steps.push_back(std::move(step));
}

void ExprParser::parseMethodCall(std::vector<expr::PostfixStep> &steps)
{
    if (!at(TokKind::ident))
        throw syntaxError(u"se esperaba el nombre de un método después de \".\".");
    expr::PostfixStep step;
    step.kind = expr::PostfixStep::Kind::method;
    step.method = m_tokens[m_pos++].text;
    if (!accept(TokKind::lparen))
        throw syntaxError(QStringLiteral("a \".") + step.method + QStringLiteral("\" le falta \"(...)\"."));
    step.args = parseArgs();
    steps.push_back(std::move(step));
}

// Expects '(' already consumed. No trailing comma is allowed: in 'f(a,)' the comma leads to
// another argument and primary throws on ')'.
std::vector<ExprParser::NodePtr> ExprParser::parseArgs()
{
    NodeList args;
    if (accept(TokKind::rparen))
        return args;
    for (;;) {
        args.push_back(nested(&ExprParser::ternary));
        if (accept(TokKind::comma))
            continue;
        if (accept(TokKind::rparen))
            return args;
        throw syntaxError(u"falta cerrar paréntesis de la llamada.");
    }
}

// The token is consumed before the switch, so the default case can quote it; number text is
// converted now, and a string token already holds its unescaped value.
ExprParser::NodePtr ExprParser::primary()
{
    if (atEnd())
        throw syntaxError(u"falta un valor.");
    const Tok &tok = m_tokens[m_pos++];
    switch (tok.kind) {
    case TokKind::intLit:
        return expr::constant(Value::fromInt(intLiteral(tok.text)));
    case TokKind::floatLit:
        return expr::constant(Value::fromFloat(floatLiteral(tok.text)));
    case TokKind::strLit:
        return expr::constant(Value::fromText(tok.text));
    case TokKind::ident:
        return name(tok);
    case TokKind::lparen:
        return parenthesised();
    case TokKind::lbracket:
        return bracketed();
    case TokKind::lbrace:
        return dictionary();
    default:
        throw syntaxError(QStringLiteral("no esperaba ") + quoted(tok.text) + QStringLiteral(" ahí."));
    }
}

// True and False are always constants. A name followed by '(' is tried as a builtin first, so a
// user function sharing a builtin's name is never reached from a call; other calls are marked as
// reporter calls when isRuntimeReporterName accepts the name. A bare name with a builtin constant
// compiles to variableOr.
ExprParser::NodePtr ExprParser::name(const Tok &tok)
{
    if (tok.text == u"True" || tok.text == u"False")
        return expr::constant(Value::fromBool(tok.text == u"True"));
    if (accept(TokKind::lparen)) {
        if (const BuiltinFunction builtin = findBuiltin(tok.text))
            return builtinCall(tok.text, builtin);
        return expr::call(m_names.intern(tok.text), parseArgs(), isRuntimeReporterName(tok.text));
    }
    const Symbol symbol = m_names.intern(tok.text);
    if (const std::optional<double> constant = builtinConstant(tok.text))
        return expr::variableOr(symbol, *constant);
    return expr::variable(symbol);
}

// A single-argument builtin reads exactly one: 'len(a, b)' finds ',' where ')' must be, and
// 'len()' fails in primary on ')'. Other ruled builtins are counted here and thrown as
// PyRuntimeError, e.g. 'count(a, b, c)' has 3 against a maximum of 2.
ExprParser::NodePtr ExprParser::builtinCall(const QString &name, BuiltinFunction function)
{
    const ArgumentRule *rule = argumentRule(name);
    NodeList args;
    if (rule && rule->single) {
        args.push_back(nested(&ExprParser::ternary));
        if (!accept(TokKind::rparen))
            throw syntaxError(QStringLiteral("falta cerrar paréntesis de ") + name + QStringLiteral("(...)."));
    } else {
        args = parseArgs();
        const auto count = qsizetype(args.size());
        if (rule && (count < rule->minArgs || count > rule->maxArgs))
            throw PyRuntimeError(rule->countError.toString());
    }
    // A range's list is built only where a program can see it: a for over it, and its len and
    // sum, give the same without it.
    if (name == u"range")
        return expr::rangeCall(std::move(args));
    // Only a lone argument that is itself range(...) is rewritten; 'len(list(range(n)))' keeps the
    // ordinary builtin call.
    if ((name == u"len" || name == u"sum") && args.size() == 1 && expr::isRangeCall(*args.front()))
        return expr::rangeReduction(name == u"len" ? builtinLenOfRange : builtinSumOfRange, std::move(args.front()));
    return expr::builtinCall(function, std::move(args));
}

// '()' is an empty tuple, '(x)' is just x, and a comma makes a tuple; a ')' right after a comma
// ends the loop, so '(x,)' has one item and '(a, b,)' two.
ExprParser::NodePtr ExprParser::parenthesised()
{
    if (accept(TokKind::rparen))
        return expr::tuple({});
    NodePtr first = nested(&ExprParser::ternary);
    if (!at(TokKind::comma)) {
        if (!accept(TokKind::rparen))
            throw syntaxError(u"falta cerrar paréntesis.");
        return first;
    }
    NodeList items;
    items.push_back(std::move(first));
    while (accept(TokKind::comma)) {
        if (at(TokKind::rparen))
            break;
        items.push_back(nested(&ExprParser::ternary));
    }
    if (!accept(TokKind::rparen))
        throw syntaxError(u"falta cerrar paréntesis de la tupla.");
    return expr::tuple(std::move(items));
}

// A 'for' after the first element makes a comprehension. Unlike a tuple, a list takes no trailing
// comma: in '[a,]' primary throws on ']'.
ExprParser::NodePtr ExprParser::bracketed()
{
    if (accept(TokKind::rbracket))
        return expr::list({});
    NodePtr first = nested(&ExprParser::ternary);
    if (atKeyword(u"for")) {
        ++m_pos;
        return comprehension(std::move(first));
    }
    NodeList items;
    items.push_back(std::move(first));
    while (accept(TokKind::comma))
        items.push_back(nested(&ExprParser::ternary));
    if (!accept(TokKind::rbracket))
        throw syntaxError(u"falta cerrar \"]\" de la lista.");
    return expr::list(std::move(items));
}

// Exactly one identifier is the loop variable, so '[x for a, b in c]' fails at the ',' where 'in'
// must be.
ExprParser::NodePtr ExprParser::comprehension(NodePtr element)
{
    if (!at(TokKind::ident))
        throw syntaxError(
            u"se esperaba el nombre de una variable después de \"for\" en la comprensión de lista.");
    const Symbol variable = m_names.intern(m_tokens[m_pos++].text);
    if (!atKeyword(u"in"))
        throw syntaxError(u"se esperaba \"in\" después de la variable en la comprensión de lista.");
    ++m_pos;
    // The iterable stops before "if", which starts the condition rather than a conditional.
    NodePtr iterable = nested(&ExprParser::orLevel);
    NodePtr condition;
    if (atKeyword(u"if")) {
        ++m_pos;
        condition = nested(&ExprParser::ternary);
    }
    if (!accept(TokKind::rbracket))
        throw syntaxError(u"falta cerrar \"]\" de la comprensión de lista.");
    return expr::comprehension(std::move(element), variable, std::move(iterable), std::move(condition));
}

// Entries are separated by commas with no trailing one: after a comma parseDictEntry fails on '}'.
ExprParser::NodePtr ExprParser::dictionary()
{
    std::vector<expr::DictEntry> entries;
    if (!accept(TokKind::rbrace)) {
        do
            entries.push_back(parseDictEntry());
        while (accept(TokKind::comma));
        if (!accept(TokKind::rbrace))
            throw syntaxError(u"falta cerrar \"}\" del diccionario.");
    }
    return expr::dictionary(std::move(entries));
}

expr::DictEntry ExprParser::parseDictEntry()
{
    NodePtr key = nested(&ExprParser::ternary);
    if (!accept(TokKind::colon))
        throw syntaxError(u"falta \":\" entre la clave y el valor del diccionario.");
    return {std::move(key), nested(&ExprParser::ternary)};
}

bool ExprParser::atKeyword(QStringView word) const
{
    return at(TokKind::ident) && m_tokens[m_pos].text == word;
}

bool ExprParser::atOperator(QStringView op) const { return at(TokKind::op) && m_tokens[m_pos].text == op; }

std::optional<ArithmeticOp> ExprParser::atArithmetic(std::initializer_list<ArithmeticOp> level) const
{
    const std::optional<ArithmeticOp> op = at(TokKind::op) ? arithmeticOperator(m_tokens[m_pos].text) : std::nullopt;
    return op && std::find(level.begin(), level.end(), *op) != level.end() ? op : std::nullopt;
}

bool ExprParser::accept(TokKind kind)
{
    if (!at(kind))
        return false;
    ++m_pos;
    return true;
}

void ExprParser::expectEnd()
{
    if (!atEnd())
        throw syntaxError(QStringLiteral("sobra algo después de ") + quoted(m_tokens[m_pos].text) + u'.');
}

Evaluator ExprParser::bind(NodePtr node) const { return Evaluator(std::shared_ptr<const expr::Node>(std::move(node)), m_operations); }

} // namespace zemarill
