#include "ui/kit/completion.h"

#include <QCoreApplication>
#include <QTimer>

namespace zemarill {

void Completion::finish() const
{
    if (m_state->finished)
        return;
    m_state->finished = true;
    // Never resumed from inside whatever finished it; with no event loop left (the process is
    // ending) nothing waits any more.
    if (QCoreApplication *application = QCoreApplication::instance()) {
        QTimer::singleShot(0, application, [waiters = std::move(m_state->waiters)] {
            for (const std::coroutine_handle<> waiter : waiters)
                waiter.resume();
        });
    }
    m_state->waiters.clear();
}

} // namespace zemarill
