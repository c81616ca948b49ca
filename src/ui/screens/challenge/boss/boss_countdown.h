#pragma once

#include "models/challenge.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QTimer>

namespace zemarill {

// "01:30": whole minutes and seconds, each at least two digits.
QString bossTimeText(int seconds);

// A boss's clock, without widgets: it counts whole seconds down by ticks, one a second while it
// counts, and on the last one times out and starts again from the full limit. Stopping keeps the
// seconds left, so starting again goes on from there.
class BossCountdown : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds tickTime{1};
    // Below this share of the limit the time is short.
    static constexpr double shortFraction = 0.25;

    // A built-in boss is the secret zone's, for challenges without one of their own.
    BossCountdown(BossInfo boss, bool builtIn, QObject *parent = nullptr);

    const BossInfo &boss() const { return m_boss; }
    bool isBuiltIn() const { return m_builtIn; }
    // The content's limit, at least one second: below that there is nothing to count.
    int timeLimit() const;
    int secondsLeft() const { return m_secondsLeft; }
    QString timeText() const { return bossTimeText(m_secondsLeft); }
    // Seconds left over the limit, within 0..1.
    double fraction() const;
    bool isShort() const { return fraction() < shortFraction; }
    // Yellow when short, else magenta for a built-in boss and white for the challenge's own.
    QColor accent() const;

    bool isCounting() const { return m_timer.isActive(); }
    void start();
    void stop();
    // One second gone: the count goes down, or at its last second times out.
    void tick();

signals:
    void changed();
    // The time ran out; the count has already started again from the limit.
    void timedOut();

private:
    BossInfo m_boss;
    bool m_builtIn;
    int m_secondsLeft;
    QTimer m_timer;
};

} // namespace zemarill
