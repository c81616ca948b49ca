#pragma once

#include "services/timer_source.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <utility>

namespace zemarill::testing {

using namespace std::chrono_literals;

// A clock that only moves when the test says so.
class VirtualClock final : public TimerSource {
public:
    void schedule(std::chrono::microseconds delay, std::function<void()> callback) override
    {
        m_pending.emplace(std::make_pair(m_now + std::max(delay, std::chrono::microseconds::zero()), m_serial++),
                          std::move(callback));
    }

    // Runs every callback due up to now + step, in time order, moving the clock to each.
    void advance(std::chrono::microseconds step)
    {
        const auto target = m_now + step;
        while (!m_pending.empty() && m_pending.begin()->first.first <= target) {
            auto node = m_pending.extract(m_pending.begin());
            m_now = node.key().first;
            node.mapped()();
        }
        m_now = target;
    }

    void runAllNow() override
    {
        while (!m_pending.empty()) {
            auto node = m_pending.extract(m_pending.begin());
            m_now = std::max(m_now, node.key().first);
            node.mapped()();
        }
    }

    std::chrono::microseconds now() const { return m_now; }
    std::size_t pendingCount() const { return m_pending.size(); }

private:
    std::chrono::microseconds m_now{0};
    long m_serial = 0;
    std::map<std::pair<std::chrono::microseconds, long>, std::function<void()>> m_pending;
};

} // namespace zemarill::testing
