#include "services/timer_source.h"

#include <QTimer>

#include <algorithm>

namespace zemarill {

void QtTimerSource::schedule(std::chrono::microseconds delay, std::function<void()> callback)
{
    using namespace std::chrono;
    constexpr microseconds longest = hours(24);
    const microseconds now = std::clamp(delay, microseconds::zero(), longest);
    const microseconds rest = std::max(delay - longest, microseconds::zero());
    const auto ms = duration_cast<milliseconds>(now + microseconds(500));
    QTimer::singleShot(ms, Qt::PreciseTimer, &m_context, [this, rest, callback = std::move(callback)]() mutable {
        if (rest > microseconds::zero())
            schedule(rest, std::move(callback));
        else
            callback();
    });
}

} // namespace zemarill
