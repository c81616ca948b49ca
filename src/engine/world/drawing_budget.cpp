#include "engine/world/drawing_budget.h"

#include "engine/base/py_runtime_error.h"

namespace zemarill {

void DrawingBudget::take(std::int64_t n)
{
    if (n > m_limit - m_held)
        throw PyRuntimeError(QStringLiteral("RuntimeError: ya hay ") + QString::number(m_limit)
                             + QStringLiteral(" trazos dibujados por las tortugas (el máximo) — usa .fadetrail(...) "
                                              "o evita dibujar dentro de un ciclo sin límite."));
    m_held += n;
}

} // namespace zemarill
