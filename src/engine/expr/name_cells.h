#pragma once

#include "engine/values/value.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace zemarill {

// The binding each name has now, indexed by symbol id. An interpreter that binds names shallowly
// (a call binds over a name's cell and puts back what it held when it ends) keeps one, and the
// evaluators read a variable there without a call into the interpreter.
struct NameCell {
    static constexpr std::uint32_t unbound = std::numeric_limits<std::uint32_t>::max();

    Value value;
    std::uint32_t depth = unbound; // of the scope that holds the binding
    bool isBound() const noexcept { return depth != unbound; }
};

using NameCells = std::vector<NameCell>;

// Bounded by address: the count of cells would cost a division at every read.
inline const Value *boundValue(const NameCells &cells, std::uint32_t id) noexcept
{
    const auto first = reinterpret_cast<std::uintptr_t>(cells.data());
    const auto cell = first + std::uintptr_t(id) * sizeof(NameCell);
    if (cell >= first + cells.size() * sizeof(NameCell))
        return nullptr;
    const NameCell &found = *reinterpret_cast<const NameCell *>(cell);
    return found.isBound() ? &found.value : nullptr;
}

} // namespace zemarill
