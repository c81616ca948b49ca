/*
 * Turns one verification request into a Verdict and, for a correct program, starts the score,
 * experience, master-key and key awards as coroutines that run on by themselves inside logFailure.
 * Every field except masterKeyDropped is settled from the request and the keepers before any award
 * starts. masterKeyDropped compares the master-key balance read just before the draw with the
 * balance read just after it started.
 */
#include "ui/screens/challenge/verdict/verdict.h"

#include "models/challenge_check.h"
#include "services/experience_keeper.h"
#include "services/key_keeper.h"
#include "services/score_keeper.h"

#include <QCoroTask>
#include <QDebug>

#include <exception>

namespace zemarill {
namespace {

// Lets a started award run on; its failure is only told, since the learner keeps it in memory.
template <class T>
QCoro::Task<> logFailure(QCoro::Task<T> award, QString what)
{
    // The award runs to its end here even after the caller has returned, and an exception becomes
    // only a warning.
    try {
        co_await award;
    } catch (const std::exception &error) {
        qWarning().noquote() << what << "no se pudo guardar:" << error.what();
    }
}

} // namespace

Verdict computeVerdict(const VerdictRequest &request, const std::function<void()> &playSuccessMusic)
{
    const Challenge &challenge = request.challenge;
    Verdict verdict;
    verdict.valid = CodeEngine::validate(request.blocks, challenge, request.indentSize);
    verdict.repeat = ScoreKeeper::isCompleted(challenge.id);
    verdict.points = challenge.points;
    // A repeat earns the keeper's repeat experience for the challenge's points, and a first solve
    // earns exactly its points.
    verdict.experience = verdict.repeat ? ExperienceKeeper::repeatXp(challenge.points) : challenge.points;
    verdict.recap = challenge.recap;
    if (!verdict.valid) {
        const QString diagnosis = CodeEngine::diagnose(request.blocks, challenge);
        // An empty diagnosis leaves the optional unset, so the dialog can tell "no hint" from a
        // hint.
        if (!diagnosis.isEmpty())
            verdict.diagnosis = diagnosis;
        return verdict;
    }
    // The key is earned only when this opening grants one and no key has been claimed for this
    // challenge yet.
    verdict.keyEarned = request.grantsKey && !KeyKeeper::hasClaimedKeyFor(challenge.id);
    const qint64 masterKeysBefore = KeyKeeper::masterKeys.value();
    logFailure(ScoreKeeper::award(challenge.id, challenge.points), QStringLiteral("El puntaje"));
    logFailure(ExperienceKeeper::awardForChallenge(verdict.experience), QStringLiteral("La experiencia"));
    logFailure(KeyKeeper::rollMasterKeyDrop(), QStringLiteral("La llave maestra"));
    if (playSuccessMusic)
        playSuccessMusic();
    // A balance larger than the one read before the draw means the draw produced a master key.
    verdict.masterKeyDropped = KeyKeeper::masterKeys.value() > masterKeysBefore;
    if (verdict.keyEarned)
        logFailure(KeyKeeper::earnKey(challenge.id), QStringLiteral("La llave"));
    return verdict;
}

QString experienceLine(const Verdict &verdict)
{
    if (verdict.repeat)
        return QStringLiteral("Ya habías completado este reto — ganaste %1 XP (experiencia) por repetirlo.")
            .arg(verdict.experience);
    // For a first solve experience equals points, so showing points gives the same number.
    return QStringLiteral("Ganaste %1 XP (experiencia).").arg(verdict.points);
}

} // namespace zemarill
