/*
 * Runs the guide's hint and onboarding flows as coroutines over the state's dialogs, the gem
 * keeper and the onboarding flags. showHint gives a next-block hint, or for a buggy start hands
 * over to showDebugHint's line hint. Both pass their decision to askAndAnswer, which asks, spends
 * Guidance::hintPrice and answers. Writes go through recorded, which logs a failure with qWarning
 * and lets the flow go on.
 */
#include "ui/screens/challenge/guide_flows.h"

#include "services/first_run_flags.h"
#include "services/gem_keeper.h"
#include "ui/screens/challenge/challenge_screen_state.h"
#include "ui/screens/challenge/guidance/hint_decisions.h"

#include <QDebug>

#include <exception>

namespace zemarill {
namespace {

const QString askTitle = QStringLiteral("¿Pedirle una pista a Vor?");
const QString answerTitle = QStringLiteral("Vor responde");

bool shown(const QPointer<ChallengeScreenState> &state)
{
    // A null QPointer means the state was destroyed; a live but closed state also counts as not
    // shown.
    return state && !state->isClosed();
}

// The write is tried and waited for; its failure only costs the record on disk. Arguments of the
// waits below are named first: the compiler mishandles temporaries that live across a wait.
QCoro::Task<> recorded(QCoro::Task<> write, const char *what)
{
    try {
        co_await write;
    } catch (const std::exception &error) {
        qWarning().noquote() << what << "no se pudo guardar:" << error.what();
    }
}

// Asks, pays and answers; the answer shows even when the payment could not be written.
QCoro::Task<> askAndAnswer(QPointer<ChallengeScreenState> state, HintDecision decision, GuideDialog answer)
{
    // Callers check shown just before this with no wait in between, so the state is live here.
    // nothing ends quietly, and message shows a plain message without charging; only ask goes on
    // to the question.
    switch (decision.kind) {
    case HintDecision::Kind::nothing: co_return;
    case HintDecision::Kind::message: state->dialogs().message(decision.text); co_return;
    case HintDecision::Kind::ask: break;
    }
    const GuideDialog question{askTitle, decision.text, nullptr, true};
    const bool yes = co_await state->dialogs().guide(question);
    if (!yes || !shown(state))
        co_return;
    // Gems are spent only after a yes, and only while the screen is still shown.
    QCoro::Task<> payment = GemKeeper::spend(Guidance::hintPrice);
    co_await recorded(std::move(payment), "El pago de la pista");
    if (!shown(state))
        co_return;
    co_await state->dialogs().guide(answer);
}

} // namespace

QCoro::Task<> showHint(QPointer<ChallengeScreenState> state)
{
    if (!shown(state))
        co_return;
    // Tapping the hint stops the guide's pulse on the button, even when no hint follows.
    state->guidance().clearGuidePulse();
    const ChallengePtr challenge = state->opening().challenge;
    if (!challenge)
        co_return;
    if (challenge->buggyStart) {
        co_await showDebugHint(state, challenge);
        co_return;
    }
    const HintDecision decision = nextBlockHint(*challenge, state->document().blocks(), GemKeeper::gems.value());
    const GuideDialog answer{answerTitle, QStringLiteral("El siguiente bloque que necesitas es este:"), decision.block};
    co_await askAndAnswer(state, decision, answer);
}

QCoro::Task<> showDebugHint(QPointer<ChallengeScreenState> state, ChallengePtr challenge)
{
    if (!shown(state) || !challenge)
        co_return;
    const HintDecision decision = lineHint(*challenge, state->document().blocks(), GemKeeper::gems.value());
    const GuideDialog answer{answerTitle, QStringLiteral("Revisa la línea %1 con cuidado.").arg(decision.line)};
    co_await askAndAnswer(state, decision, answer);
}

QCoro::Task<> maybeShowHintGuide(QPointer<ChallengeScreenState> state)
{
    // A learner who cannot afford a hint never sees the guide, and the flag is not read at all.
    if (!shown(state) || !Guidance::canAffordHint())
        co_return;
    const bool seen = co_await OnboardingKeeper::hasSeenVorHintGuide();
    if (seen || !shown(state))
        co_return;
    // The guide is recorded as seen before it shows, so closing the screen during the dialog does
    // not bring it back later.
    QCoro::Task<> mark = OnboardingKeeper::markVorHintGuideSeen();
    co_await recorded(std::move(mark), "La guía de Vor");
    if (!shown(state))
        co_return;
    // The heartbeat is ensured before the pulse is set, so the bulb the dialog points to is
    // already beating while it shows.
    state->guidance().ensureHeartbeat();
    state->guidance().setGuidePulse();
    const GuideDialog guide{QStringLiteral("¡Ya tienes gemas!"),
                          QStringLiteral("Si te atoras en un reto, toca el ícono de la bombilla 💡 que está arriba a "
                                         "la derecha, latiendo: Vor te da una pista por 15 💎.")};
    co_await state->dialogs().guide(guide);
}

QCoro::Task<> finishTutorial(QPointer<ChallengeScreenState> state, std::function<void()> closeScreen)
{
    if (!shown(state))
        co_return;
    QCoro::Task<> mark = OnboardingKeeper::markLevelZeroSeen();
    co_await recorded(std::move(mark), "El nivel 0");
    if (shown(state) && closeScreen)
        closeScreen();
}

} // namespace zemarill
