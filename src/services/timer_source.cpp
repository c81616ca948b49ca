/*
 * Runs callbacks on the Qt event loop. Each callback waits in m_pending under a growing id, so
 * runAllNow() can run it early and the late timer then finds nothing to run.
 */
#include "services/timer_source.h"

#include <QTimer>

#include <algorithm>

namespace zemarill {

void QtTimerSource::schedule(std::chrono::microseconds delay, std::function<void()> callback)
{
    using namespace std::chrono;
    constexpr microseconds longest = hours(24);
    // A delay is cut to at most 24 hours, and the rest is chained. Example: 30 hours makes a
    // 24-hour timer that then schedules the remaining 6 hours. Adding 500 µs rounds to the nearest
    // millisecond: 1499 µs gives 1 ms, 1500 µs gives 2 ms.
    const microseconds now = std::clamp(delay, microseconds::zero(), longest);
    const microseconds rest = std::max(delay - longest, microseconds::zero());
    const auto ms = duration_cast<milliseconds>(now + microseconds(500));
    const quint64 id = m_nextId++;
    m_pending.emplace(id, std::move(callback));
    QTimer::singleShot(ms, Qt::PreciseTimer, &m_context, [this, rest, id] {
        // Taking the callback out before running it means a callback runs at most once, whether
        // runAllNow() or this timer gets to it first.
        auto node = m_pending.extract(id);
        if (node.empty())
            return;
        if (rest > microseconds::zero())
            schedule(rest, std::move(node.mapped()));
        else
            node.mapped()();
    });
}

void QtTimerSource::runAllNow()
{
    while (!m_pending.empty())
        m_pending.extract(m_pending.begin()).mapped()();
}

} // namespace zemarill
