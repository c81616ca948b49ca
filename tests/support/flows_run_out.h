#pragma once

#include <QCoreApplication>

namespace zemarill::testing {

// Lets the flows that were resumed (posted to the event loop, as every wait's end is) run to
// their end, and those they resume in turn: how a fixture that ends what its flows wait on leaves
// none suspended once its test is over.
inline void letFlowsRunOut()
{
    for (int round = 0; round < 8; ++round)
        QCoreApplication::processEvents();
}

// A fixture's first member: destroyed last, it lets the flows that the rest ended run out.
struct FlowsRunOutLast {
    FlowsRunOutLast() = default;
    FlowsRunOutLast(const FlowsRunOutLast &) = delete;
    FlowsRunOutLast &operator=(const FlowsRunOutLast &) = delete;
    ~FlowsRunOutLast() { letFlowsRunOut(); }
};

} // namespace zemarill::testing
