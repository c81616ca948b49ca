#pragma once

#include <QCoreApplication>

namespace zemarill::testing {

// Runs what was posted to the event loop, and what that posts in turn: the layouts a shown window
// asks for, and the flows whose waits ended (every wait's end is posted), so that a fixture that
// ends what its flows wait on leaves none suspended once its test is over.
inline void drainEvents()
{
    for (int round = 0; round < 8; ++round)
        QCoreApplication::processEvents();
}

// A fixture's first member: destroyed last, it lets the flows that the rest ended run out.
struct DrainEventsLast {
    DrainEventsLast() = default;
    DrainEventsLast(const DrainEventsLast &) = delete;
    DrainEventsLast &operator=(const DrainEventsLast &) = delete;
    ~DrainEventsLast() { drainEvents(); }
};

} // namespace zemarill::testing
