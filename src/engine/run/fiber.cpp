#include "engine/run/fiber.h"

#include <boost/context/protected_fixedsize_stack.hpp>

#include <cassert>
#include <utility>

namespace zemarill {
namespace {

thread_local Fiber *runningFiber = nullptr;

// A guarded stack that tells its owner where it lies, for the sanitizer's switch notes.
class BoundedStack {
public:
    BoundedStack(std::size_t bytes, sanitizer::StackBounds &bounds) : m_inner(bytes), m_bounds(&bounds) {}

    boost::context::stack_context allocate()
    {
        const boost::context::stack_context stack = m_inner.allocate();
        m_bounds->bottom = static_cast<const char *>(stack.sp) - stack.size;
        m_bounds->size = stack.size;
        return stack;
    }

    void deallocate(boost::context::stack_context &stack) noexcept { m_inner.deallocate(stack); }

private:
    boost::context::protected_fixedsize_stack m_inner;
    sanitizer::StackBounds *m_bounds;
};

} // namespace

Fiber::Fiber(std::function<void()> body, std::size_t stackBytes)
    : m_body(std::move(body))
{
    m_self = boost::context::fiber(std::allocator_arg, BoundedStack(stackBytes, m_stack),
                                   [this](boost::context::fiber &&caller) { return run(std::move(caller)); });
}

Fiber::~Fiber()
{
    // Unwind a suspended body ourselves (rather than through boost's forced unwind) so that
    // every stack switch stays visible to the sanitizer.
    if (!m_finished) {
        m_unwinding = true;
        resume();
    }
}

boost::context::fiber Fiber::run(boost::context::fiber &&caller)
{
    sanitizer::finishSwitch(nullptr, &m_callerStack);
    m_caller = std::move(caller);
    try {
        if (!m_unwinding)
            m_body();
    } catch (const Unwind &) {
        // destroyed while suspended: the stack is unwound, nothing to report
    } catch (...) {
        m_error = std::current_exception();
    }
    m_finished = true;
    sanitizer::startSwitch(nullptr, m_callerStack); // this stack is left for good
    return std::move(m_caller);
}

void Fiber::resume()
{
    if (m_finished)
        return;
    m_started = true;
    Fiber *const outer = std::exchange(runningFiber, this);
    sanitizer::startSwitch(&m_callerFakeStack, m_stack);
    m_self = std::move(m_self).resume();
    sanitizer::finishSwitch(m_callerFakeStack, nullptr);
    runningFiber = outer;
}

void Fiber::suspend()
{
    assert(runningFiber == this);
    switchToCaller();
    runningFiber = this;
    if (m_unwinding)
        throw Unwind{};
}

void Fiber::switchToCaller()
{
    sanitizer::startSwitch(&m_fakeStack, m_callerStack);
    m_caller = std::move(m_caller).resume();
    sanitizer::finishSwitch(m_fakeStack, &m_callerStack);
}

Fiber *Fiber::current()
{
    return runningFiber;
}

} // namespace zemarill
