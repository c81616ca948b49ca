/*
 * Formats a boss's time and counts its seconds with a one-second timer, signalling each change and
 * each timeout.
 */
#include "ui/screens/challenge/boss/boss_countdown.h"

#include "paint/theme_colors.h"

#include <algorithm>

namespace zemarill {

QString bossTimeText(int seconds)
{
    // Negative counts show as "00:00", and 125 gives "02:05". Minutes above 99 simply take more
    // digits.
    const int shown = std::max(0, seconds);
    return QStringLiteral("%1:%2").arg(shown / 60, 2, 10, QLatin1Char('0')).arg(shown % 60, 2, 10, QLatin1Char('0'));
}

BossCountdown::BossCountdown(BossInfo boss, bool builtIn, QObject *parent)
    : QObject(parent), m_boss(std::move(boss)), m_builtIn(builtIn), m_secondsLeft(timeLimit())
{
    m_timer.setInterval(tickTime);
    connect(&m_timer, &QTimer::timeout, this, &BossCountdown::tick);
}

int BossCountdown::timeLimit() const
{
    // A zero or negative limit becomes 1, so fraction never divides by zero.
    return std::max(1, m_boss.timeLimitSeconds);
}

double BossCountdown::fraction() const
{
    return std::clamp(double(m_secondsLeft) / timeLimit(), 0.0, 1.0);
}

QColor BossCountdown::accent() const
{
    if (isShort())
        return QColor::fromRgba(themeColor::bossTimeShort);
    return m_builtIn ? QColor::fromRgba(themeColor::secretMagenta) : QColor(Qt::white);
}

void BossCountdown::start()
{
    m_timer.start();
}

void BossCountdown::stop()
{
    m_timer.stop();
}

void BossCountdown::tick()
{
    // The count never shows zero. With a limit of 3 it shows 3, 2, 1, and the next tick resets it
    // to 3 and times out. Because changed is sent before timedOut, timeout handlers already see
    // the full count.
    if (m_secondsLeft > 1) {
        --m_secondsLeft;
        emit changed();
        return;
    }
    m_secondsLeft = timeLimit();
    emit changed();
    emit timedOut();
}

} // namespace zemarill
