#pragma once

#include "services/text_set.h"
#include "services/value_holder.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <optional>

namespace zemarill {

// Points, solved challenges and the daily streak of first solves. Process-wide: no instances.
// Every operation changes memory before it writes; a failed write fails the task with
// SettingsWriteError and leaves the change in memory.
class ScoreKeeper {
public:
    ScoreKeeper() = delete;

    static inline ValueHolder<qint64> points;
    static inline TextSet completed;
    static inline ValueHolder<qint64> streak;
    // The date key of the last local day with a first solve.
    static inline std::optional<QString> lastActive;

    static QCoro::Task<> load();
    // A first solve of the challenge adds its points and moves the streak; a repeat does nothing.
    static QCoro::Task<> award(const QString &challengeId, qint64 challengePoints);
    static bool isCompleted(const QString &challengeId);
    static bool activeToday();
    // "2026-03-11" for 11 March 2026, from the date as given.
    static QString dateKey(const QDateTime &localDateTime);
    static QCoro::Task<> resetLocal();

private:
    friend class ServiceContext;
    // Every member back to what it is before the loads: where a new services' context starts.
    static void startOver();
};

} // namespace zemarill
