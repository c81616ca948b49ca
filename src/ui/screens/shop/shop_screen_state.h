#pragma once

#include "models/content_pack.h"
#include "ui/screens/shop/shop_catalog.h"

#include <QCoroTask>
#include <QFuture>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zemarill {

// The balances the shop reads and changes: the progress keepers, or a test's own.
struct ShopWallet {
    std::function<qint64()> xp;
    std::function<QCoro::Task<>(qint64)> spend;
    std::function<QCoro::Task<>(qint64)> addGems;
    std::function<QCoro::Task<>(qint64)> addKeys;
    std::function<QCoro::Task<>(QString)> unlockFree;
    std::function<bool(const ContentPack &, qsizetype, qsizetype)> isUnlocked;

    static ShopWallet keepers();
};

// A level the level chest can open.
struct LockedLevel {
    WorldPtr world;
    ChallengePtr challenge;
};

// What the purchases ask of the screen: the view gives it.
struct ShopPrompts {
    std::function<bool()> isShown;
    // At the bottom of the screen, for four seconds.
    std::function<void(const QString &)> showMessage;
    // Yes for "Comprar"; no for "Cancelar" and for a dismissed dialog.
    std::function<QCoro::Task<bool>(const QString &content, const QString &title)> confirm;
    // The challenge of the row tapped; none when the sheet was closed otherwise.
    std::function<QCoro::Task<ChallengePtr>(std::vector<LockedLevel>)> pickLevel;
};

// The shop's purchases, without widgets. Held in a shared pointer: a purchase keeps it alive
// while it waits, and checks the screen is still shown after every wait.
class ShopScreenState : public std::enable_shared_from_this<ShopScreenState> {
public:
    using PackLoader = std::function<QFuture<ContentPackPtr>()>;

    ShopScreenState(ShopWallet wallet, ShopPrompts prompts, PackLoader loadPack);

    // True when the balance covers the price; otherwise says how much is missing.
    bool canAfford(qint64 price) const;
    // While one is under way, a press on any card does nothing.
    bool isPurchasing() const { return m_purchasing; }

    QCoro::Task<> confirmGemPurchase(GemPack pack);
    QCoro::Task<> confirmKeyPurchase(KeyPack pack);
    QCoro::Task<> buyBigGemChest();
    QCoro::Task<> pickLevelToUnlock();

    // Every level of the pack that is locked, world by world along each path.
    static std::vector<LockedLevel> lockedLevels(const ContentPack &pack, const ShopWallet &wallet);

private:
    struct Offer {
        qint64 price;
        QString title;
        QString content;
        std::function<QCoro::Task<>()> reward;
        QString message;
    };

    // Runs the purchase unless another is under way.
    QCoro::Task<> exclusive(std::function<QCoro::Task<>()> purchase);
    // Checks the balance, then goes on to confirmAndPay.
    QCoro::Task<> buy(Offer offer);
    // Confirms, checks the balance again, spends, rewards and says so.
    QCoro::Task<> confirmAndPay(Offer offer);
    QCoro::Task<> pickLevelAndBuy();
    // Loaded at its first use; a failed load stays failed (none) for the life of the screen.
    QCoro::Task<ContentPackPtr> pack();

    ShopWallet m_wallet;
    ShopPrompts m_prompts;
    PackLoader m_loadPack;
    std::optional<ContentPackPtr> m_pack;
    bool m_purchasing = false;
};

} // namespace zemarill
