/*
 * Runs the shop's purchases as coroutines, without widgets. Every purchase goes through exclusive,
 * which lets one run at a time. buy or pickLevelAndBuy then checks the balance, asks through the
 * prompts, checks the balance again, spends the XP and grants the reward through the wallet. After
 * each wait it asks isShown, so a closed screen gets no more dialogs or success messages. The
 * content pack the level chest needs is loaded on first use and kept, whether the load succeeded
 * or failed.
 */
#include "ui/screens/shop/shop_screen_state.h"

#include "services/experience_keeper.h"
#include "services/gem_keeper.h"
#include "services/key_keeper.h"
#include "services/level_lock.h"
#include "services/progress_writes.h"

#include <QCoroFuture>
#include <QtGlobal>

#include <exception>

namespace zemarill {
namespace {

QString spendQuestion(qint64 price)
{
    return QStringLiteral("¿Gastar %1 XP en esto?").arg(price);
}

QString quoted(const QString &title)
{
    return u'"' + title + u'"';
}

} // namespace

ShopWallet ShopWallet::keepers()
{
    // Links the wallet to the app's keepers; tests build a ShopWallet of their own instead.
    return {.xp = [] { return ExperienceKeeper::xp.value(); },
            .spend = ExperienceKeeper::spend,
            .addGems = GemKeeper::addGems,
            .addKeys = KeyKeeper::addKeys,
            .unlockFree = [](QString id) { return GemKeeper::unlockFree(id); },
            .isUnlocked = LevelLock::isUnlocked};
}

ShopScreenState::ShopScreenState(ShopWallet wallet, ShopPrompts prompts, PackLoader loadPack)
    : m_wallet(std::move(wallet)), m_prompts(std::move(prompts)), m_loadPack(std::move(loadPack))
{
}

bool ShopScreenState::canAfford(qint64 price) const
{
    const qint64 balance = m_wallet.xp();
    if (balance >= price)
        return true;
    // With 300 XP against a 480 price, this reads "tienes 300 XP, necesitas 480".
    m_prompts.showMessage(QStringLiteral("No te alcanza la experiencia (tienes %1 XP, necesitas %2).").arg(balance).arg(price));
    return false;
}

QCoro::Task<> ShopScreenState::confirmGemPurchase(GemPack pack)
{
    // The pack is captured by value, so the offer does not depend on the card that was pressed.
    co_await exclusive([this, pack] {
        return buy({.price = pack.price,
                    .title = QStringLiteral("%1 gemas por %2 XP").arg(pack.gems).arg(pack.price),
                    .content = spendQuestion(pack.price),
                    .reward = [this, pack] { return m_wallet.addGems(pack.gems); },
                    .message = QStringLiteral("¡Listo! +%1 gemas").arg(pack.gems)});
    });
}

QCoro::Task<> ShopScreenState::confirmKeyPurchase(KeyPack pack)
{
    co_await exclusive([this, pack] {
        // keyCount(3) gives the title "3 llaves por 60 XP".
        return buy({.price = pack.price,
                    .title = QStringLiteral("%1 por %2 XP").arg(keyCount(pack.keys)).arg(pack.price),
                    .content = spendQuestion(pack.price),
                    .reward = [this, pack] { return m_wallet.addKeys(pack.keys); },
                    .message = QStringLiteral("¡Listo! +") + keyCount(pack.keys)});
    });
}

QCoro::Task<> ShopScreenState::buyBigGemChest()
{
    co_await exclusive([this] {
        const qint64 price = bigGemChest.price;
        return buy({.price = price,
                    .title = QStringLiteral("%1 — %2 XP").arg(bigGemChest.title).arg(price),
                    .content = QStringLiteral("Contiene %1 gemas. ").arg(bigGemChestGems) + spendQuestion(price),
                    .reward = [this] { return m_wallet.addGems(bigGemChestGems); },
                    .message = QStringLiteral("¡Listo! +%1 gemas").arg(bigGemChestGems)});
    });
}

QCoro::Task<> ShopScreenState::pickLevelToUnlock()
{
    co_await exclusive([this] { return pickLevelAndBuy(); });
}

// Walks world by world and, within each world, challenge by challenge, passing the pack and both
// indices to isUnlocked. An empty pack yields an empty list.
std::vector<LockedLevel> ShopScreenState::lockedLevels(const ContentPack &pack, const ShopWallet &wallet)
{
    std::vector<LockedLevel> locked;
    for (qsizetype w = 0; w < qsizetype(pack.worlds.size()); ++w) {
        const WorldPtr &world = pack.worlds[std::size_t(w)];
        for (qsizetype c = 0; c < qsizetype(world->challenges.size()); ++c) {
            if (!wallet.isUnlocked(pack, w, c))
                locked.push_back({world, world->challenges[std::size_t(c)]});
        }
    }
    return locked;
}

QCoro::Task<> ShopScreenState::exclusive(std::function<QCoro::Task<>()> purchase)
{
    // A second press while a purchase waits returns at once, with no prompt.
    if (m_purchasing)
        co_return;
    // The purchase keeps its own reference, so the state outlives the screen while a dialog or
    // load is pending.
    const auto self = shared_from_this();
    m_purchasing = true;
    // A failed write is logged instead of escaping. In that case, as on success, m_purchasing is
    // cleared so the next press works.
    try {
        co_await purchase();
    } catch (const std::exception &error) {
        qWarning("zemarill: la compra no se pudo guardar: %s", error.what());
    }
    m_purchasing = false;
}

QCoro::Task<> ShopScreenState::buy(Offer offer)
{
    // When the balance is short, canAfford has already shown the message, and no dialog opens.
    if (canAfford(offer.price))
        co_await confirmAndPay(std::move(offer));
}

QCoro::Task<> ShopScreenState::confirmAndPay(Offer offer)
{
    // Cancelling, or closing the screen while the dialog was up, stops before anything is spent.
    const bool confirmed = co_await m_prompts.confirm(offer.content, offer.title);
    if (!confirmed || !m_prompts.isShown())
        co_return;
    // The balance may have changed since it was checked: while the level sheet or the dialog was open.
    if (!canAfford(offer.price))
        co_return;
    // A payment or a reward that cannot be written is still made: the learner keeps it in memory.
    QCoro::Task<> paying = evenIfUnsaved(m_wallet.spend(offer.price));
    co_await paying;
    // The reward is granted only after the spending has finished.
    QCoro::Task<> rewarding = evenIfUnsaved(offer.reward());
    co_await rewarding;
    // The success message appears only while the screen is still shown.
    if (m_prompts.isShown())
        m_prompts.showMessage(offer.message);
}

QCoro::Task<> ShopScreenState::pickLevelAndBuy()
{
    // Checked before the pack is loaded, so a short balance never triggers a load or the sheet.
    if (!canAfford(levelChest.price))
        co_return;
    // A pack that failed to load comes back null, and the chest then stops without a message.
    const ContentPackPtr loaded = co_await pack();
    if (!loaded || !m_prompts.isShown())
        co_return;
    std::vector<LockedLevel> locked = lockedLevels(*loaded, m_wallet);
    // With nothing locked there is nothing to sell, so the XP is left alone.
    if (locked.empty()) {
        m_prompts.showMessage(QStringLiteral("¡No tienes ningún nivel bloqueado ahora mismo!"));
        co_return;
    }
    // A null challenge means the sheet was closed without a choice.
    const ChallengePtr chosen = co_await m_prompts.pickLevel(std::move(locked));
    if (!chosen || !m_prompts.isShown())
        co_return;
    const qint64 price = levelChest.price;
    // Named first: GCC 12 destroys an aggregate built inside a co_await expression twice.
    Offer offer{.price = price,
                .title = QStringLiteral("Desbloquear %1 — %2 XP").arg(quoted(chosen->title)).arg(price),
                .content = QStringLiteral("Vas a poder jugarlo sin pasar por el reto anterior. ") + spendQuestion(price),
                .reward = [this, id = chosen->id] { return m_wallet.unlockFree(id); },
                .message = QStringLiteral("¡Listo! %1 ya está desbloqueado.").arg(quoted(chosen->title))};
    // confirmAndPay checks the balance again, since it may have changed while the sheet was open.
    co_await confirmAndPay(std::move(offer));
}

QCoro::Task<ContentPackPtr> ShopScreenState::pack()
{
    // An empty optional means no load has been tried yet; an optional holding null means the load
    // failed.
    if (!m_pack) {
        try {
            m_pack = co_await m_loadPack();
        } catch (const std::exception &error) {
            qWarning("zemarill: la tienda no pudo cargar los niveles: %s", error.what());
            // Storing null means later presses do not retry the load.
            m_pack = ContentPackPtr();
        }
    }
    // A copy: QCoro moves from an lvalue given to co_return, which would empty the kept pack.
    co_return ContentPackPtr(*m_pack);
}

} // namespace zemarill
