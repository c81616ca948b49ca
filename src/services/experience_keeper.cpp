/*
 * Holds the experience balance in a process-wide holder: load reads it from the shared settings
 * store, and each award or spend changes the holder, then awaits writing it through
 * ProgressWrites.
 */
#include "services/experience_keeper.h"

#include "services/progress_writes.h"
#include "services/settings_store.h"

#include <algorithm>
#include <cmath>

namespace zemarill {
namespace {

const QString xpKey = QStringLiteral("zemarill_xp");

} // namespace

QCoro::Task<> ExperienceKeeper::load()
{
    xp.set(SettingsStore::shared().getInt(xpKey).value_or(0));
    co_return;
}

QCoro::Task<> ExperienceKeeper::persist()
{
    co_await ProgressWrites().integer(xpKey, xp.value()).finish();
}

QCoro::Task<> ExperienceKeeper::awardForChallenge(qint64 amount)
{
    xp.set(xp.value() + amount);
    co_await persist();
}

qint64 ExperienceKeeper::repeatXp(qint64 challengePoints)
{
    // A challenge worth nothing gives nothing again; the range 1..points would be empty.
    if (challengePoints < 1)
        return 0;
    // For example 25 points give round(2.5) = 3, and 4 points give 0, raised to 1 by the clamp.
    const auto tenth = static_cast<qint64>(std::round(static_cast<double>(challengePoints) * 0.1));
    return std::clamp<qint64>(tenth, 1, challengePoints);
}

QCoro::Task<> ExperienceKeeper::spend(qint64 amount)
{
    xp.set(std::max<qint64>(xp.value() - amount, 0));
    co_await persist();
}

void ExperienceKeeper::startOver()
{
    // Clears only the in-memory balance; resetLocal also removes the stored key.
    xp.set(0);
}

QCoro::Task<> ExperienceKeeper::resetLocal()
{
    startOver();
    co_await ProgressWrites().remove(xpKey).finish();
}

} // namespace zemarill
