/*
 * Builds a sweep's plan, or the Spanish message refusing it when values times repetitions would
 * pass maxSweepRuns.
 */
#include "engine/run/sweep_plan.h"

#include <algorithm>
#include <limits>

namespace zemarill {

std::variant<SweepPlan, QString> planSweep(qint64 valueCount, double lowest, double highest, qint64 repetitions)
{
    // Negative repetitions become 0, a plan of no runs that the check below lets through.
    SweepPlan plan{Linspace(valueCount, lowest, highest), std::max<qint64>(repetitions, 0)};
    // Compared by division: the product of two large counts would overflow.
    if (plan.repetitions > 0 && plan.values.size() > maxSweepRuns / plan.repetitions) {
        // The exact total is shown only where the product fits in qint64; otherwise a word stands
        // in its place.
        const bool fitsExactly = plan.values.size() <= std::numeric_limits<qint64>::max() / plan.repetitions;
        const QString runs = fitsExactly ? QString::number(plan.total()) : QStringLiteral("demasiadas");
        return QStringLiteral("El experimento tendría ") + runs
            + QStringLiteral(" corridas, más que el máximo de ") + QString::number(maxSweepRuns)
            + QStringLiteral(". Usa menos valores o menos repeticiones.");
    }
    return plan;
}

} // namespace zemarill
