#pragma once

#include "models/challenge.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>

namespace zemarill {

class ChallengeScreenState;

// The flows of the guide Vor and of the tutorial's end, each a few waits long. After every wait
// they go on only while the screen is shown; a write that fails is told on standard error and
// never stops them, since what it records is already in memory.

// The hint button: the next block needed, or for a faulty start the line to look at; 15 gems.
QCoro::Task<> showHint(QPointer<ChallengeScreenState> state);
QCoro::Task<> showDebugHint(QPointer<ChallengeScreenState> state, ChallengePtr challenge);
// Once, to a learner who has gems: where the hint button is. Recorded before it shows.
QCoro::Task<> maybeShowHintGuide(QPointer<ChallengeScreenState> state);
// "Volver al inicio": level zero is recorded as seen, then the screen closes.
QCoro::Task<> finishTutorial(QPointer<ChallengeScreenState> state, std::function<void()> closeScreen);

} // namespace zemarill
