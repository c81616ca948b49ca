#pragma once

#include <QString>
#include <QStringView>

namespace zemarill {

// The level-zero tutorial's steps: each waits for one thing the learner does, in order, and the
// last shows the closing banner until the learner leaves.
class Tutorial {
public:
    static constexpr int lastStep = 4;

    int step() const { return m_step; }
    bool isDone() const { return m_step == lastStep; }
    // Whether the event moves the tutorial on from its step ("placed", "filled", "ran",
    // "opened_book", in that order); it moves on when it does.
    bool advance(QStringView event);

    // The banner of steps 0 to 3; empty at the last.
    static QString bannerText(int step);

private:
    int m_step = 0;
};

} // namespace zemarill
