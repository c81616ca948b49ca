#pragma once

#include "engine/values/value.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace zemarill {

// The variable scopes of one run: the globals and one scope per active call, innermost last.
// Names are the dense ids of the interpreter's name table. A name resolves through the whole
// stack of active calls (a function sees its caller's locals), so every scope is searched from
// the innermost out; a per-name count of local bindings lets a lookup of a name that no call
// binds go straight to the globals.
class Scopes {
public:
    // Number of open scopes, the globals included.
    std::size_t depth() const noexcept { return m_open + 1; }

    const Value *find(std::uint32_t id) const noexcept
    {
        if (id < m_localCounts.size() && m_localCounts[id] != 0)
            return findLocal(id);
        return id < m_globals.size() && m_globals[id] ? &*m_globals[id] : nullptr;
    }
    // The binding of the name in the innermost scope, where assign() would bind it; or null.
    Value *findInnermost(std::uint32_t id) noexcept;
    // Binds in the innermost scope.
    void assign(std::uint32_t id, Value value)
    {
        if (m_open == 0 && id < m_globals.size()) {
            m_globals[id] = std::move(value);
            return;
        }
        assignGrowing(id, std::move(value));
    }

    // Opens a call's scope with each parameter bound to the argument at its position (a repeated
    // name keeps the later one). The arguments are moved out; the emptied list stays the caller's.
    void pushCall(const std::vector<std::uint32_t> &params, ValueList &args);
    void popCall() noexcept;

    // Empties everything, for a new run.
    void clear();

private:
    using Local = std::vector<std::pair<std::uint32_t, Value>>;

    const Value *findLocal(std::uint32_t id) const noexcept;
    void assignGrowing(std::uint32_t id, Value value);
    void bindLocal(Local &scope, std::uint32_t id, Value value);
    std::uint32_t &localCount(std::uint32_t id);

    std::vector<std::optional<Value>> m_globals;
    std::vector<Local> m_locals; // the first m_open are open; the rest keep their storage for reuse
    std::size_t m_open = 0;
    std::vector<std::uint32_t> m_localCounts; // how many open calls bind each name
};

// Closes a call's scope on every way out of the call.
class CallScopeGuard {
public:
    explicit CallScopeGuard(Scopes &scopes) noexcept : m_scopes(scopes) {}
    ~CallScopeGuard() { m_scopes.popCall(); }
    CallScopeGuard(const CallScopeGuard &) = delete;
    CallScopeGuard &operator=(const CallScopeGuard &) = delete;

private:
    Scopes &m_scopes;
};

} // namespace zemarill
