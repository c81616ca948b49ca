/*
 * Keeps each problem the first time it is reported and emits reported() only then; an empty path
 * for a damaged file is ignored.
 */
#include "services/store_problems.h"

#include <utility>

namespace zemarill {

void StoreProblems::reportCannotSave()
{
    if (std::exchange(m_cannotSave, true))
        return;
    emit reported();
}

void StoreProblems::reportDamagedFile(const QString &keptAt)
{
    if (!m_damagedFile.isEmpty() || keptAt.isEmpty())
        return;
    m_damagedFile = keptAt;
    emit reported();
}

} // namespace zemarill
