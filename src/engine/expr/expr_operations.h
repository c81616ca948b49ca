#pragma once

#include "engine/base/messages.h"
#include "engine/expr/name_cells.h"
#include "engine/expr/name_table.h"
#include "engine/base/py_runtime_error.h"
#include "engine/values/value.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace zemarill {

// The argument values of a call of a user function, which the call may move out.
using CallArguments = std::span<Value>;

// The five operations through which compiled expressions reach their interpreter. The interpreter
// implements them and hands itself to ExprParser; evaluators call them while they run, never
// while they compile. Every call may throw PyRuntimeError (or EngineError) and may run user code.
class ExprOperations {
public:
    virtual ~ExprOperations() = default;

    // The value bound to the name, searched from the innermost scope outwards; null when unbound.
    // (Evaluators raise unboundNameError then, except for pi and e, which fall back to constants.)
    // The binding may change with the next operation: evaluators copy the value at once.
    virtual const Value *lookup(Symbol name) = 0;

    // The same answer, read in place from the implementer's cells when it keeps them: the
    // evaluators' way to read a variable.
    // Forced inline: left alone, the compiler calls it from every variable read.
    [[gnu::always_inline]] const Value *binding(Symbol name)
    {
        if (m_cells) [[likely]]
            return boundValue(*m_cells, name.id());
        return lookup(name);
    }

    // Calls the user function bound to the name with the argument values.
    virtual Value callFunction(Symbol name, CallArguments args) = 0;

    // Binds the name in the innermost scope (the list comprehension's variable).
    virtual void assign(Symbol name, Value value) = 0;

    // The value of the runtime reporter of that name ("Turtle", "random", "mouse_x" …), or none
    // when the name is not one. Asked only for names isRuntimeReporterName accepts; on none the
    // call goes to callFunction with the same arguments.
    virtual std::optional<Value> turtleReporter(Symbol name, Arguments args) = 0;

    // Calls a function value (map, filter and count call their function through it).
    virtual Value invokeValue(const Value &function, ValueList args) = 0;

protected:
    // For an implementer whose lookup() answers exactly what these cells hold, for as long as it lives.
    void readBindingsFrom(const NameCells &cells) noexcept { m_cells = &cells; }

private:
    const NameCells *m_cells = nullptr;
};

// The names that the runtime reporters answer; such a call never reaches a user function.
bool isRuntimeReporterName(QStringView name);

// Throws the NameError of a name without binding (unboundNameError), shared by evaluators and the
// interpreter: out of line, so that the reads that may fail stay small enough to inline.
[[noreturn]] void throwUnboundName(Symbol name);

} // namespace zemarill
