#pragma once

#include <cstdint>

namespace zemarill {

// Counts the drawing records (segments, dots, stamps, writings, fill points) that the turtles of
// one run hold together, so that a program drawing without end fails with a message instead of
// exhausting memory. Records trimmed or cleared away are given back.
class DrawingBudget {
public:
    static constexpr std::int64_t defaultLimit = 1'000'000;

    explicit DrawingBudget(std::int64_t limit = defaultLimit) : m_limit(limit) {}

    std::int64_t held() const noexcept { return m_held; }
    std::int64_t limit() const noexcept { return m_limit; }

    // Counts n more records, or fails with the learner's RuntimeError when that would pass the limit.
    void take(std::int64_t n = 1);
    void giveBack(std::int64_t n) noexcept { m_held -= n; }

private:
    std::int64_t m_limit;
    std::int64_t m_held = 0;
};

} // namespace zemarill
