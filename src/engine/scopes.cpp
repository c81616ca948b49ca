/*
 * Stores variable values by symbol id. Globals live in a vector indexed by id, where an empty slot
 * means unbound. Locals live in a stack of per-call lists of (id, value) pairs. m_localCounts
 * records how many call scopes bind each id, which lets find skip the local search for ids that no
 * call binds. assign writes to the innermost call scope, or to the globals when no call is active.
 * Each pushCall needs a matching popCall so that the counts stay in step with the stack.
 */
#include "engine/scopes.h"

namespace zemarill {

const Value *Scopes::find(std::uint32_t id) const noexcept
{
    // A zero count proves no call scope binds this id, so the scan of every frame is skipped. When
    // the scan does run, it visits every call scope from the innermost outward, not just the top
    // one.
    if (id < m_localCounts.size() && m_localCounts[id] != 0) {
        for (auto scope = m_locals.rbegin(); scope != m_locals.rend(); ++scope) {
            for (const auto &[bound, value] : *scope) {
                if (bound == id)
                    return &value;
            }
        }
    }
    // An id past the end of m_globals, or an empty slot, has never been assigned at global level.
    // In that case the lookup yields nullptr.
    if (id < m_globals.size() && m_globals[id])
        return &*m_globals[id];
    return nullptr;
}

void Scopes::assign(std::uint32_t id, Value value)
{
    if (m_locals.empty()) {
        // Grows the global table on demand. For example, assigning id 7 into a table of size 3
        // resizes it to 8, and ids 3 to 6 stay unbound.
        if (id >= m_globals.size())
            m_globals.resize(id + 1);
        m_globals[id] = std::move(value);
        return;
    }
    bindLocal(m_locals.back(), id, std::move(value));
}

void Scopes::pushCall(const std::vector<std::pair<std::uint32_t, Value>> &bindings)
{
    // A new frame is pushed even when bindings is empty, so that the matching popCall has a frame
    // to remove.
    Local &scope = m_locals.emplace_back();
    scope.reserve(bindings.size());
    for (const auto &[id, value] : bindings)
        bindLocal(scope, id, value);
}

void Scopes::popCall() noexcept
{
    // Undoes the count increments made by bindLocal for this frame. Each id appears only once per
    // frame, so each count drops by exactly one.
    for (const auto &binding : m_locals.back())
        --m_localCounts[binding.first];
    m_locals.pop_back();
}

void Scopes::clear()
{
    m_globals.clear();
    m_locals.clear();
    m_localCounts.clear();
}

void Scopes::bindLocal(Local &scope, std::uint32_t id, Value value)
{
    // Rebinding an id already in this frame overwrites its value and leaves its count unchanged. A
    // repeated id in pushCall's bindings therefore keeps the later value and is counted once.
    for (auto &[bound, existing] : scope) {
        if (bound == id) {
            existing = std::move(value);
            return;
        }
    }
    scope.emplace_back(id, std::move(value));
    ++localCount(id);
}

std::uint32_t &Scopes::localCount(std::uint32_t id)
{
    // New ids start at a count of 0 in the grown table.
    if (id >= m_localCounts.size())
        m_localCounts.resize(id + 1, 0);
    return m_localCounts[id];
}

} // namespace zemarill
