#pragma once

#include "services/value_holder.h"

#include <QCoro/QCoroTask>

namespace zemarill {

// The experience balance: earned by solving, spent in the shop. Process-wide: no instances.
class ExperienceKeeper {
public:
    ExperienceKeeper() = delete;

    static inline ValueHolder<qint64> xp;

    static QCoro::Task<> load();
    static QCoro::Task<> awardForChallenge(qint64 amount);
    // The experience for solving an already-solved challenge worth the given points.
    static qint64 repeatXp(qint64 challengePoints);
    // Never refuses: the balance stops at 0. Callers check the balance first.
    static QCoro::Task<> spend(qint64 amount);
    static QCoro::Task<> resetLocal();

private:
    friend class ServiceContext;
    // Every member back to what it is before the loads: where a new services' context starts.
    static void startOver();
    static QCoro::Task<> persist();
};

} // namespace zemarill
