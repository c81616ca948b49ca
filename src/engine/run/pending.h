#pragma once

#include "engine/run/fiber_task.h"

#include <utility>

namespace zemarill {

// An answer that arrives later: its owner resolves it, the interpreter waits for it.
template <class T>
class Pending {
public:
    void resolve(T value)
    {
        if (m_done.isCompleted())
            return;
        m_value = std::move(value);
        m_done.complete();
    }
    bool isResolved() const { return m_done.isCompleted(); }
    const T &value() const { return m_value; }
    CompletionSignal &done() { return m_done; }

private:
    CompletionSignal m_done;
    T m_value{};
};

} // namespace zemarill
