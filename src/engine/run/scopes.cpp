#include "engine/run/scopes.h"

namespace zemarill {

const Value *Scopes::findLocal(std::uint32_t id) const noexcept
{
    for (std::size_t scope = m_open; scope-- > 0;) {
        for (const auto &[bound, value] : m_locals[scope]) {
            if (bound == id)
                return &value;
        }
    }
    return id < m_globals.size() && m_globals[id] ? &*m_globals[id] : nullptr;
}

Value *Scopes::findInnermost(std::uint32_t id) noexcept
{
    if (m_open == 0)
        return id < m_globals.size() && m_globals[id] ? &*m_globals[id] : nullptr;
    for (auto &[bound, value] : m_locals[m_open - 1]) {
        if (bound == id)
            return &value;
    }
    return nullptr;
}

void Scopes::assignGrowing(std::uint32_t id, Value value)
{
    if (m_open == 0) {
        if (id >= m_globals.size())
            m_globals.resize(id + 1);
        m_globals[id] = std::move(value);
        return;
    }
    bindLocal(m_locals[m_open - 1], id, std::move(value));
}

void Scopes::pushCall(const std::vector<std::uint32_t> &params, ValueList &args)
{
    if (m_open == m_locals.size())
        m_locals.emplace_back();
    Local &scope = m_locals[m_open++];
    for (std::size_t i = 0; i < params.size(); ++i)
        bindLocal(scope, params[i], std::move(args[i]));
}

void Scopes::popCall() noexcept
{
    Local &scope = m_locals[--m_open];
    for (const auto &binding : scope)
        --m_localCounts[binding.first];
    scope.clear(); // keeps its storage for the next call at this depth
}

void Scopes::clear()
{
    m_globals.clear();
    m_locals.clear();
    m_open = 0;
    m_localCounts.clear();
}

void Scopes::bindLocal(Local &scope, std::uint32_t id, Value value)
{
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
    if (id >= m_localCounts.size())
        m_localCounts.resize(id + 1, 0);
    return m_localCounts[id];
}

} // namespace zemarill
