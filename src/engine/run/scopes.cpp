/*
 * Out-of-line parts of Scopes: binding a cell for an assignment, and emptying everything for a new
 * run.
 */
#include "engine/run/scopes.h"

namespace zemarill {

void Scopes::shadow(std::uint32_t id, Cell &cell)
{
    if (m_depth > 0)
        cover(id, cell);
    else
        cell.depth = 0;
}

void Scopes::clear()
{
    m_cells.clear();
    m_covered.clear();
    m_depth = 0;
}

} // namespace zemarill
