#pragma once

#include <coroutine>
#include <memory>
#include <vector>

namespace zemarill {

// Something that happens once and that any number of flows wait for: co_await completion resumes,
// posted to the event loop, once it has happened, or goes on at once when it already has. Copies
// share one state, so a flow that waits keeps it alive after whatever finishes it is gone.
class Completion {
public:
    Completion() : m_state(std::make_shared<State>()) {}

    // Later calls change nothing.
    void finish() const;
    bool isFinished() const { return m_state->finished; }

    bool await_ready() const noexcept { return m_state->finished; }
    void await_suspend(std::coroutine_handle<> waiter) const { m_state->waiters.push_back(waiter); }
    void await_resume() const noexcept {}

private:
    struct State {
        bool finished = false;
        std::vector<std::coroutine_handle<>> waiters;
    };
    std::shared_ptr<State> m_state;
};

} // namespace zemarill
