#pragma once

#include "ui/kit/page_stack.h"
#include "ui/screens/shop/shop_screen_state.h"

#include <functional>
#include <memory>

class QLabel;
class QScrollArea;

namespace zemarill {

class RepeatingAnimation;

// The shop: experience spent on gems, keys, a big chest of gems or a locked level.
class ShopScreen : public Page {
    Q_OBJECT
public:
    ShopScreen();
    // Tests and the gallery give balances and a pack of their own.
    ShopScreen(ShopWallet wallet, ShopScreenState::PackLoader loadPack);
    ~ShopScreen() override;

    QScrollArea &scrollArea() const { return *m_scroll; }

protected:
    void showEvent(QShowEvent *event) override;
    void pageClosed() override;

private:
    void showBalance();
    QWidget *xpBanner();
    void addSection(const QString &title, const QString &text);
    // The three sections: gems, keys and the special chests.
    void addOffers();

    std::function<qint64()> m_xp; // the balance the banner shows
    std::shared_ptr<ShopScreenState> m_state;
    std::unique_ptr<RepeatingAnimation> m_pulse;
    QScrollArea *m_scroll;
    QWidget *m_content;
    QLabel *m_balance = nullptr;
};

} // namespace zemarill
