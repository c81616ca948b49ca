/*
 * Keeps a running count of drawing records and fails before any count would pass the limit.
 */
#include "engine/world/drawing_budget.h"

#include "engine/base/messages.h"

namespace zemarill {

void DrawingBudget::take(std::int64_t n)
{
    // Checked against the room left, so held plus n is never summed.
    if (n > m_limit - m_held)
        throw limitReachedError(m_limit, u"trazos dibujados por las tortugas",
                                u"usa .fadetrail(...) o evita dibujar dentro de un ciclo sin límite");
    m_held += n;
}

} // namespace zemarill
