/*
 * Runs the challenge program to its end, then turns the run into a verdict and a result dialog.
 * Each step after a suspension checks shown() again, because the screen may close or be destroyed
 * while this coroutine waits. runOrClose finishes on whichever comes first: the run ending, the
 * screen closing or the state being destroyed.
 */
#include "ui/screens/challenge/verification.h"

#include "engine/base/messages.h"
#include "ui/kit/completion.h"
#include "ui/screens/challenge/challenge_screen_state.h"

namespace zemarill {
namespace {

bool shown(const QPointer<ChallengeScreenState> &state)
{
    // The QPointer is null once the state is destroyed, and isClosed catches a screen that is
    // closing but still alive.
    return state && !state->isClosed();
}

// Finished when the run has ended or the screen closed, whichever comes first.
Completion runOrClose(ChallengeScreenState &state)
{
    Completion done;
    const auto finish = [done] { done.finish(); };
    QObject::connect(&state.run(), &RunController::runEnded, &state, finish, Qt::SingleShotConnection);
    QObject::connect(&state, &ChallengeScreenState::closing, &state, finish, Qt::SingleShotConnection);
    // No context object here, since the state itself is what goes away.
    QObject::connect(&state, &QObject::destroyed, finish);
    return done;
}

} // namespace

QCoro::Task<> verifyProgram(QPointer<ChallengeScreenState> state)
{
    // A program already running, or a screen already solved, ignores the press, so two
    // verifications never overlap.
    if (!shown(state) || !state->hasChallenge() || state->runFlags().isRunning || state->runFlags().solved)
        co_return;
    // An incomplete program gets only a message, and the boss keeps counting.
    if (!isRunnable(state->document().blocks())) {
        state->dialogs().message(messages::fillEveryHole.toString());
        co_return;
    }
    BossCountdown *boss = state->boss();
    if (boss)
        boss->stop();
    // Connected before runFree starts the run, so an end signalled at once is still caught.
    const Completion ended = runOrClose(*state);
    state->run().runFree();
    co_await ended;
    if (!shown(state))
        co_return;
    const ChallengeScreenState::Sound &sound = state->sound();
    const ChallengeOpening &opening = state->opening();
    const Verdict verdict = computeVerdict({*opening.challenge, state->document().blocks(),
                                            opening.pack ? opening.pack->indentSize : ContentPack().indentSize,
                                            opening.grantsKey},
                                           sound.playSuccessMusic);
    const std::optional<bool> answer = co_await state->dialogs().result(verdict);
    if (!shown(state))
        co_return;
    // A dialog that ends with no answer counts as not correct, so the boss starts again.
    if (answer.value_or(false)) {
        state->markSolved();
    } else if (BossCountdown *resumed = state->boss()) {
        resumed->start();
    }
}

} // namespace zemarill
