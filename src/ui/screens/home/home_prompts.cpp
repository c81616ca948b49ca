/*
 * Builds the Prompt of each home dialog from balances passed in, choosing its text and buttons by
 * comparing those balances with costs. Each action's answer is the number askInWindow returns for
 * it: 0 for closing, promptYes for a yes, ChestKeyChoice values in the chest dialogs, and
 * updateLater or updateDownload in the update dialog. The home's flows compare answers against
 * these exact values, so an answer changed here must change wherever it is read. Prompt::action
 * finds a button by object name.
 */
#include "ui/screens/home/home_prompts.h"

#include "paint/image_assets.h"
#include "services/gem_keeper.h"
#include "services/key_keeper.h"
#include "ui/screens/home/chest_rules.h"

namespace zemarill {
namespace {

// "s" for more than one.
QString plural(qint64 count)
{
    // Every count other than exactly 1 takes the plural, including 0: a cost of 0 reads "llaves".
    return count == 1 ? QString() : QStringLiteral("s");
}

// "normal" takes "es" for more than one.
QString pluralOfNormal(qint64 count)
{
    // Follows the same rule as plural: 1 gives "normal", and 2 or 0 give "normales".
    return count == 1 ? QString() : QStringLiteral("es");
}

QString number(qint64 value)
{
    return QString::number(value);
}

// Answers 0 and is never primary. It is the default only where the caller asks for that.
PromptAction closeAction(bool isDefault = false)
{
    return {QStringLiteral("Cerrar"), QStringLiteral("closeAction"), 0, true, false, isDefault};
}

// The label shows the balance, so 2 master keys read "Usar llave maestra (2)". It answers
// ChestKeyChoice::master and is primary but never the default.
PromptAction masterKeyAction(qint64 masterKeys)
{
    return {QStringLiteral("Usar llave maestra (") + number(masterKeys) + u')', QStringLiteral("masterKeyAction"),
            int(ChestKeyChoice::master), true, true, false};
}

} // namespace

// Returns the first action with that object name, or null. The pointer points into actions, so it
// is valid only while this Prompt lives and its vector is unchanged.
const PromptAction *Prompt::action(const QString &objectName) const
{
    for (const PromptAction &candidate : actions) {
        if (candidate.objectName == objectName)
            return &candidate;
    }
    return nullptr;
}

// The unlock button is always shown but is enabled only when gems reach GemKeeper::unlockPrice;
// with fewer gems it stays visible, disabled, as the primary and default.
Prompt lockedLevelPrompt(qint64 gems)
{
    return {
        QStringLiteral("🔒 Nivel bloqueado"),
        QStringLiteral("Completa el reto anterior primero, o desbloquéalo con ") + number(GemKeeper::unlockPrice)
            + QStringLiteral(" 💎 (tienes ") + number(gems) + QStringLiteral(")."),
        {closeAction(),
         {QStringLiteral("Desbloquear (50 💎)"), QStringLiteral("unlockAction"), promptYes,
          gems >= GemKeeper::unlockPrice, true, true}},
        {},
    };
}

Prompt lockedChestPrompt(qint64 masterKeys)
{
    Prompt prompt{QStringLiteral("🔒 Cofre bloqueado"), {}, {closeAction(true)}, {}};
    // With no master key the dialog only explains how to get one and offers Close. With any master
    // key it offers the master key instead of the level.
    if (masterKeys == 0) {
        prompt.text = QStringLiteral(
            "Todavía no demuestras suficiente dominio aquí: completa el reto anterior primero. Junta 3 llaves "
            "normales para conseguir una llave maestra y abrir cofres bloqueados sin pasar el reto.");
    } else {
        prompt.text = QStringLiteral("Todavía no demuestras suficiente dominio aquí: completa el reto anterior, o "
                                     "usa una llave maestra para abrirlo sin hacerlo.");
        prompt.actions.push_back(masterKeyAction(masterKeys));
    }
    return prompt;
}

// Example: cost 2, 1 key and 0 master keys: keys are missing, so the buttons are Close (the
// default) and the shop. Cost 1, 3 keys and 1 master key: the buttons are Close, the keys (the
// default) and the master key.
Prompt unlockedChestPrompt(int cost, qint64 keys, qint64 masterKeys)
{
    const QString s = plural(cost);
    // A cost of 1 reads " llave normal", and a cost of 3 reads " llaves normales".
    const QString keysWord = QStringLiteral(" llave") + s + QStringLiteral(" normal") + pluralOfNormal(cost);
    // Close is the default exactly when the keys button, the default otherwise, is left out for
    // lack of keys.
    Prompt prompt{QStringLiteral("🔑 Usa llaves para abrir el cofre"), {}, {closeAction(keys < cost)}, {}};
    // Short of normal keys is not yet missing: a single master key opens any chest, so the shop is
    // offered only when both run short.
    const bool missingKeys = keys < cost && masterKeys == 0;
    if (missingKeys) {
        prompt.text = QStringLiteral("Necesitas ") + number(cost) + keysWord
            + QStringLiteral(" para revelar lo que guarda este Cofre (tienes ") + number(keys)
            + QStringLiteral("). También se compran en la tienda.");
    } else {
        prompt.text = QStringLiteral("Como toda variable del Ondrelia, este Cofre solo revela lo que guarda a quien "
                                     "tenga la llave: gasta ")
            + number(cost) + keysWord + QStringLiteral(" (o 1 maestra) para abrirlo.");
    }
    if (keys >= cost)
        prompt.actions.push_back({QStringLiteral("Usar ") + number(cost) + QStringLiteral(" llave") + s
                                      + QStringLiteral(" (") + number(keys) + u')',
                                  QStringLiteral("keysAction"), int(ChestKeyChoice::normal), true, true, true});
    if (masterKeys >= 1)
        prompt.actions.push_back(masterKeyAction(masterKeys));
    if (missingKeys)
        prompt.actions.push_back(
            {QStringLiteral("Ir a la tienda"), QStringLiteral("shopAction"), int(ChestKeyChoice::shop), true, true, false});
    return prompt;
}

// The single button answers promptYes, and its caller ignores the answer: the dialog only
// announces the reward.
Prompt chestRewardPrompt(qint64 gems)
{
    return {
        QStringLiteral("🎁 ¡Cofre abierto!"),
        QStringLiteral("Como toda variable del Ondrelia, este Cofre guardaba su valor esperando a que lo abrieras: "
                       "encontraste ")
            + number(gems) + QStringLiteral(" 💎 — úsalas para pedir pistas cuando te atores."),
        {{QStringLiteral("¡Genial!"), QStringLiteral("greatAction"), promptYes, true, true, true}},
        {},
    };
}

// Only Close is offered, since the balance cannot pay. The plural from cost applies to both
// "llave" and "maestra".
Prompt sealedArchivePrompt(int cost, qint64 masterKeys)
{
    const QString s = plural(cost);
    return {
        QStringLiteral("🔒 Archivo sellado"),
        QStringLiteral("Este archivo sellado del Ondrelia necesita ") + number(cost) + QStringLiteral(" llave") + s
            + QStringLiteral(" maestra") + s + QStringLiteral(" (tienes ") + number(masterKeys)
            + QStringLiteral(") para abrirse. Se consiguen fundiendo ") + number(KeyKeeper::keysPerMasterKey)
            + QStringLiteral(" llaves normales, o al azar completando cualquier reto."),
        {closeAction()},
        {},
    };
}

// Only the promptYes answer of the "Usar" button leads the master chest flow to pay; Close answers
// 0.
Prompt openArchivePrompt(int cost, qint64 masterKeys)
{
    const QString s = plural(cost);
    const QString keysWord = QStringLiteral(" llave") + s + QStringLiteral(" maestra") + s;
    return {
        QStringLiteral("🌌 Archivo sellado"),
        // Two, whatever the number of secret challenges: the story tells of two memories.
        QStringLiteral("Dentro esperan 2 recuerdos ocultos de este territorio. Usa ") + number(cost) + keysWord
            + QStringLiteral(" (tienes ") + number(masterKeys) + QStringLiteral(") para revelarlos."),
        {closeAction(),
         {QStringLiteral("Usar ") + number(cost) + keysWord, QStringLiteral("useMasterKeysAction"), promptYes, true,
          true, true}},
        {},
    };
}

// "Ahora no" answers 0 and is not the default. The title picture moves the master key image and
// the title into the body.
Prompt forgePrompt()
{
    return {
        QStringLiteral("¿Fundir 3 llaves en 1 llave maestra?"),
        QStringLiteral("La maestra abre CUALQUIER cofre, incluso uno todavía bloqueado. Una vez fundidas, no se "
                       "pueden separar de nuevo."),
        {{QStringLiteral("Ahora no"), QStringLiteral("notNowAction"), 0},
         {QStringLiteral("Fundir"), QStringLiteral("forgeAction"), promptYes, true, true, true}},
        images::masterKey.toString(),
    };
}

// The notes follow after a blank line only when they exist and are not empty; otherwise the
// sentence ends with a full stop. Dismissing the dialog gives neither answer, so its caller does
// nothing.
Prompt updatePrompt(const UpdateInfo &update)
{
    QString text = QStringLiteral("La versión ") + update.version + QStringLiteral(" ya está disponible");
    if (update.notes && !update.notes->isEmpty())
        text += QStringLiteral(":\n\n") + *update.notes;
    else
        text += u'.';
    return {
        QStringLiteral("Hay una nueva versión de Zemarill"),
        text,
        {{QStringLiteral("Más tarde"), QStringLiteral("laterAction"), updateLater},
         {QStringLiteral("Descargar"), QStringLiteral("downloadAction"), updateDownload, true, true, true}},
        {},
    };
}

} // namespace zemarill
