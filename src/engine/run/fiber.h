#pragma once

#include "engine/run/sanitizer_fiber_switch.h"

#include <boost/context/fiber.hpp>

#include <cstddef>
#include <exception>
#include <functional>

namespace zemarill {

// A body of code on a stack of its own that can hand control back to whoever resumed it and be
// resumed later where it left off. Exceptions never cross the boundary: an error that ends the
// body is kept for the owner. Destroying a suspended fiber unwinds its stack, running every
// destructor on it, so any `catch (...)` inside the body must rethrow.
class Fiber {
public:
    static constexpr std::size_t defaultStackBytes = std::size_t{8} << 20;

    explicit Fiber(std::function<void()> body, std::size_t stackBytes = defaultStackBytes);
    ~Fiber();
    Fiber(const Fiber &) = delete;
    Fiber &operator=(const Fiber &) = delete;

    // Runs the body until it suspends or ends.
    void resume();
    // Hands control back to resume()'s caller. Only from inside this fiber's body.
    void suspend();

    bool isStarted() const { return m_started; }
    bool isFinished() const { return m_finished; }
    // The error that ended the body, if any.
    std::exception_ptr error() const { return m_error; }

    // The fiber whose body is running on this thread, or none.
    static Fiber *current();

private:
    struct Unwind {};

    boost::context::fiber run(boost::context::fiber &&caller);
    void switchToCaller();

    boost::context::fiber m_self;   // where the body continues, while it is suspended
    boost::context::fiber m_caller; // where resume() continues, while the body runs
    std::function<void()> m_body;
    std::exception_ptr m_error;
    sanitizer::StackBounds m_stack;
    sanitizer::StackBounds m_callerStack;
    void *m_callerFakeStack = nullptr;
    void *m_fakeStack = nullptr;
    bool m_started = false;
    bool m_finished = false;
    bool m_unwinding = false;
};

} // namespace zemarill
