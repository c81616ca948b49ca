#pragma once

#include "engine/expr/name_cells.h"
#include "engine/values/value.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zemarill {

// The variable scopes of one run: the globals and one scope per active call, innermost last.
// Names resolve through the whole stack of active calls (a function sees its caller's locals), so
// the binding a lookup finds is always the newest one of its name: each name (a dense id of the
// interpreter's name table) has one cell holding that binding. A call binds its names over the
// cells, saving what they held, and its end puts that back; a lookup or an assignment is one index.
class Scopes {
public:
    // Number of open scopes, the globals included.
    std::size_t depth() const noexcept { return m_depth + 1; }

    const Value *find(std::uint32_t id) const noexcept { return boundValue(m_cells, id); }
    // Every name's binding now, which find() reads: the vector itself stays while the scopes live.
    const NameCells &cells() const noexcept { return m_cells; }
    // The binding of the name in the innermost scope, where assign() would bind it; or null.
    Value *findInnermost(std::uint32_t id) noexcept
    {
        return id < m_cells.size() && m_cells[id].depth == m_depth ? &m_cells[id].value : nullptr;
    }
    // Binds in the innermost scope.
    void assign(std::uint32_t id, Value value)
    {
        Cell &cell = cellOf(id);
        if (cell.depth != m_depth)
            shadow(id, cell);
        cell.value = std::move(value);
    }

    // Opens a call's scope with each parameter bound to the argument at its position (a repeated
    // name keeps the later one); each argument is exchanged for what its cell held, which the
    // caller lets go. Answers the mark that closes it. Forced inline, as popCall: a call's frame
    // of its own would cost each call more than the binding.
    [[gnu::always_inline]] std::size_t pushCall(std::span<const std::uint32_t> params, std::span<Value> args)
    {
        const std::size_t mark = m_covered.size();
        ++m_depth;
        for (std::size_t i = 0; i < params.size(); ++i) {
            Cell &cell = cellOf(params[i]);
            if (cell.depth != m_depth)
                cover(params[i], cell);
            cell.value.swap(args[i]);
        }
        return mark;
    }
    // Closes the innermost call's scope, opened at that mark: its names get back what they held.
    [[gnu::always_inline]] void popCall(std::size_t mark) noexcept
    {
        const Covered *const first = m_covered.data() + mark; // compared by address: a count is a division
        while (m_covered.data() + m_covered.size() != first) {
            Covered &covered = m_covered.back();
            Cell &cell = m_cells[covered.id];
            cell.value.swap(covered.value);
            cell.depth = covered.depth;
            m_covered.pop_back();
        }
        --m_depth;
    }

    // Empties everything, for a new run.
    void clear();

private:
    using Cell = NameCell;
    // What a call's binding covered, to be put back when the call ends.
    struct Covered {
        std::uint32_t id;
        std::uint32_t depth;
        Value value;
    };

    Cell &cellOf(std::uint32_t id)
    {
        if (id >= m_cells.size()) [[unlikely]]
            m_cells.resize(std::size_t(id) + 1);
        return m_cells[id];
    }
    // Makes the cell the innermost call's, keeping what it held for the call's end.
    void cover(std::uint32_t id, Cell &cell)
    {
        m_covered.push_back({id, cell.depth, std::move(cell.value)});
        cell.depth = m_depth;
    }
    // The same for an assignment, in a call or in the globals, which cover nothing: they are the
    // outermost scope, never closed during a run.
    void shadow(std::uint32_t id, Cell &cell);

    NameCells m_cells;
    std::vector<Covered> m_covered; // innermost call's last
    std::uint32_t m_depth = 0;      // open calls
};

// Closes a call's scope on every way out of the call.
class CallScopeGuard {
public:
    [[gnu::always_inline]] CallScopeGuard(Scopes &scopes, std::span<const std::uint32_t> params, std::span<Value> args)
        : m_scopes(scopes), m_mark(scopes.pushCall(params, args))
    {
    }
    [[gnu::always_inline]] ~CallScopeGuard() { m_scopes.popCall(m_mark); }
    CallScopeGuard(const CallScopeGuard &) = delete;
    CallScopeGuard &operator=(const CallScopeGuard &) = delete;

private:
    Scopes &m_scopes;
    const std::size_t m_mark;
};

} // namespace zemarill
