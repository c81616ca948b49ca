#pragma once

#include "engine/values/value_heap.h"

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace zemarill {

// What the run whose program is running on this thread lends the value operations: the heap that
// its values join, counted against its memory budget, and the count of the elements that they
// walk, so that one operation on a vast structure (two lists that share their parts compare in 2^n
// element steps) still gives way to the event loop, notices a cancel and ends at the run's bound,
// though the steps of the run do not move. The run's fiber installs it around each stretch of the
// program, and nothing that runs between its waits counts in it. Outside a run (a screen showing a
// monitored value) nothing is counted.
class RunContext {
public:
    // The elements that a long flat walk takes between two counts: microseconds of work.
    static constexpr std::size_t walkChunk = 4096;

    // The context of the program running on this thread now, or none.
    static RunContext *current() noexcept { return s_current; }

    // Makes a context current for as long as it lives (none: no run), and restores the one before.
    class Installed {
    public:
        explicit Installed(RunContext *context) noexcept : m_outer(s_current) { s_current = context; }
        ~Installed() { s_current = m_outer; }
        Installed(const Installed &) = delete;
        Installed &operator=(const Installed &) = delete;

    private:
        RunContext *m_outer;
    };

    // Counts walked elements. When a look at the run is due it gives way, which may suspend the
    // program or throw its cancel or the step limit's error: a walk must leave every value whole
    // wherever it counts.
    void countWalked(std::uint64_t elements)
    {
        m_walked += elements;
        if (m_walked >= m_walkDue) [[unlikely]]
            walkDue();
    }
    std::uint64_t walked() const noexcept { return m_walked; }

    // The heap that the run's values join.
    ValueHeap &heap() noexcept { return m_heap; }
    const ValueHeap &heap() const noexcept { return m_heap; }

protected:
    explicit RunContext(qint64 budgetBytes) : m_heap(budgetBytes) {}
    ~RunContext() = default;
    RunContext(const RunContext &) = delete;
    RunContext &operator=(const RunContext &) = delete;

    // Called once m_walked reaches m_walkDue; sets the next m_walkDue.
    virtual void walkDue() = 0;

    std::uint64_t m_walked = 0;
    std::uint64_t m_walkDue = std::numeric_limits<std::uint64_t>::max();

private:
    // Outlives the members of the run that derives from this, which hold its values, and frees
    // the cycles they leave.
    ValueHeap m_heap;

    // Initial-exec: the application library is linked at start, never opened later, and every count
    // or text made then costs one load rather than a call into the dynamic linker.
#if defined(__GNUC__)
    [[gnu::tls_model("initial-exec")]]
#endif
    static inline constinit thread_local RunContext *s_current = nullptr;
};

// Counts walked elements for the run under way on this thread, if any.
inline void countWalked(std::uint64_t elements)
{
    if (RunContext *run = RunContext::current())
        run->countWalked(elements);
}

// Visits positions 0 .. count-1 while visit(i) answers true, counting them chunk by chunk: a long
// flat walk gives way within itself. Answers false when a visit answered false.
template <class Visit>
bool walkPositions(std::size_t count, Visit &&visit)
{
    for (std::size_t start = 0; start < count;) {
        const std::size_t end = std::min(count, start + RunContext::walkChunk);
        countWalked(end - start);
        for (; start < end; ++start)
            if (!visit(start))
                return false;
    }
    return true;
}

} // namespace zemarill
