/*
 * Holds points, solved challenge ids and the daily streak in static members, and mirrors them to
 * four settings keys through ProgressWrites. load reads the keys and breaks the streak when the
 * last active day is neither today nor yesterday. award adds points and moves the streak only on a
 * challenge's first solve. Days are keyed as zero-padded local dates in text and compared as
 * strings.
 */
#include "services/score_keeper.h"

#include "services/clock.h"
#include "services/progress_writes.h"
#include "services/settings_store.h"

namespace zemarill {
namespace {

const QString pointsKey = QStringLiteral("zemarill_points");
const QString completedKey = QStringLiteral("zemarill_completed");
const QString streakKey = QStringLiteral("zemarill_streak");
const QString lastActiveKey = QStringLiteral("zemarill_last_active");

QString padded(int number, int width)
{
    return QString::number(number).rightJustified(width, QLatin1Char('0'));
}

QString keyOf(const QDate &date)
{
    const int year = date.year();
    // Pads the year to four digits and adds a sign before year zero, e.g. 987-01-05 gives
    // "0987-01-05".
    return (year < 0 ? QStringLiteral("-") : QString()) + padded(year < 0 ? -year : year, 4) + QLatin1Char('-')
        + padded(date.month(), 2) + QLatin1Char('-') + padded(date.day(), 2);
}

QDate today()
{
    return currentDateTime().toLocalTime().date();
}

// The calendar day before, not the moment 24 hours earlier: the days of a clock change last 23
// or 25 hours.
QString dayBefore(const QDate &date)
{
    return keyOf(date.addDays(-1));
}

} // namespace

QString ScoreKeeper::dateKey(const QDateTime &localDateTime)
{
    return keyOf(localDateTime.date());
}

QCoro::Task<> ScoreKeeper::load()
{
    const SettingsStore &store = SettingsStore::shared();
    completed.assign(store.getStringList(completedKey).value_or(QStringList()));
    lastActive = store.getString(lastActiveKey);
    // Missing keys read as zero.
    points.set(store.getInt(pointsKey).value_or(0));
    streak.set(store.getInt(streakKey).value_or(0));

    const QDate date = today();
    // For today 2026-03-11, "2026-03-10" keeps the streak and "2026-03-09" resets it. With no
    // lastActive, the stored streak stays as read.
    if (lastActive && *lastActive != keyOf(date) && *lastActive != dayBefore(date)) {
        streak.set(0);
        co_await ProgressWrites().integer(streakKey, 0).finish();
    }
}

QCoro::Task<> ScoreKeeper::award(const QString &challengeId, qint64 challengePoints)
{
    // A repeat solve returns here, before any points, streak or write.
    if (!completed.insert(challengeId))
        co_return;

    // The streak moves in memory with the points, so a failing disk cannot lose the day's streak.
    const QDate date = today();
    const QString todayKey = keyOf(date);
    const bool streakMoves = lastActive != todayKey;
    if (streakMoves) {
        // A solve the day before adds one; an older day or none starts again at 1.
        const qint64 newStreak = lastActive == dayBefore(date) ? streak.value() + 1 : 1;
        lastActive = todayKey;
        streak.set(newStreak);
    }
    points.set(points.value() + challengePoints);

    ProgressWrites writes;
    writes.integer(pointsKey, points.value()).texts(completedKey, completed);
    // The streak keys are written only when the streak moved; the points and the whole completed
    // list are written every time.
    if (streakMoves)
        writes.integer(streakKey, streak.value()).text(lastActiveKey, *lastActive);
    co_await writes.finish();
}

bool ScoreKeeper::isCompleted(const QString &challengeId)
{
    return completed.contains(challengeId);
}

bool ScoreKeeper::activeToday()
{
    // An empty lastActive never equals a key, so this gives false.
    return lastActive == keyOf(today());
}

void ScoreKeeper::startOver()
{
    // Clears memory only; resetLocal also removes the stored keys.
    completed.clear();
    lastActive.reset();
    points.set(0);
    streak.set(0);
}

QCoro::Task<> ScoreKeeper::resetLocal()
{
    startOver();
    co_await ProgressWrites().remove(pointsKey).remove(completedKey).remove(streakKey).remove(lastActiveKey).finish();
}

} // namespace zemarill
