#pragma once

#include <QCoroTask>
#include <QPointer>

namespace zemarill {

class ChallengeScreenState;

// "Ejecutar" in challenge mode: a complete program stops the boss, runs to its end, and gets its
// verdict in the result dialog. A correct answer solves the screen; any other lets the boss go on
// from where it stopped. Nothing happens once the screen has closed.
QCoro::Task<> verifyProgram(QPointer<ChallengeScreenState> state);

} // namespace zemarill
