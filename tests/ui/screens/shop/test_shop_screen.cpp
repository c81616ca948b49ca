/*
 * Shows the real ShopScreen over a plain page. Its wallet is wired to the experience, gem and key
 * keepers of a services context of its own, and its course loader returns the two-world small
 * course. Tests press offer cards by keyboard, click the buttons of whichever overlay opens, and
 * then compare the keepers, the message bar and the balance label.
 */
#include "services/keeper_fixture.h"
#include "shop_fakes.h"

#include "services/experience_keeper.h"
#include "services/gem_keeper.h"
#include "services/key_keeper.h"
#include "ui/kit/animations.h"
#include "ui/kit/card_frame.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/overlay.h"
#include "ui/kit/window_root.h"
#include "ui/screens/shop/shop_cards.h"
#include "ui/screens/shop/shop_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zemarill;

namespace {

// The shop over another page, on the keepers of a services' context of its own.
struct ShownShop {
    // Built before root, so the keepers exist when the shop is made and outlive the window.
    keeper_test::StoreFolder services{ServiceSetup{.dataFolder = QStringLiteral(SOURCE_ROOT)}};
    WindowRoot root;
    ShopScreen *shop;

    explicit ShownShop(qint64 xp)
    {
        // The balance is set before the shop is made, so its label starts from it.
        ExperienceKeeper::xp.set(xp);
        root.pages().push(std::make_unique<Page>());
        auto made = std::make_unique<ShopScreen>(ShopWallet::keepers(),
                                                 [] { return QtFuture::makeReadyFuture(shop_test::smallCourse()); });
        shop = made.get();
        root.pages().push(std::move(made));
        root.resize(900, 720);
        root.show();
        QApplication::processEvents();
    }

    void press(const QString &card) const
    {
        auto *frame = shop->findChild<CardFrame *>(card);
        // QVERIFY2 returns from press when no card has that name, and names it in the failure.
        QVERIFY2(frame, qPrintable(card));
        // By the keyboard: a click would land wherever the list has scrolled the button to.
        QPushButton *price = priceButton(*frame);
        price->setFocus();
        QTest::keyClick(price, Qt::Key_Space);
    }

    // The button of the overlay on top, once it is there.
    QPushButton *overlayButton(const QString &name) const
    {
        // The wait's result is dropped: a timeout leaves overlay null, and that null is returned
        // for the caller to check.
        Overlay *overlay = nullptr;
        (void)QTest::qWaitFor([&] { return (overlay = root.topOverlay()) != nullptr; });
        return overlay ? overlay->findChild<QPushButton *>(name) : nullptr;
    }

    QString message() const { return root.messages().text(); }
    QString balance() const { return shop->findChild<QLabel *>(QStringLiteral("xpBalance"))->text(); }
};

} // namespace

class TestShopScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void aGemPackIsBoughtThroughItsDialog()
    {
        const ShownShop shown(100);
        // 100 XP less the 80 XP price of the smallest gem pack leaves 20, alongside 20 gems.
        QCOMPARE(shown.balance(), QStringLiteral("100 XP disponibles"));
        shown.press(QStringLiteral("gemPack_gems_xs"));
        QPushButton *buy = shown.overlayButton(QStringLiteral("buyButton"));
        QVERIFY(buy);
        QCOMPARE(shown.root.topOverlay()->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(),
                 QStringLiteral("20 gemas por 80 XP"));
        QTest::mouseClick(buy, Qt::LeftButton);
        // The purchase finishes after the click returns, hence the polling comparisons.
        QTRY_COMPARE(GemKeeper::gems.value(), qint64(20));
        QCOMPARE(ExperienceKeeper::xp.value(), qint64(20));
        QTRY_COMPARE(shown.message(), QStringLiteral("¡Listo! +20 gemas"));
        QCOMPARE(shown.balance(), QStringLiteral("20 XP disponibles"));
    }

    void aShortBalanceOpensNoDialog()
    {
        const ShownShop shown(59);
        shown.press(QStringLiteral("keyPack_keys_s"));
        // 59 XP is one short of the 60 XP key pack, so the message comes at once and no dialog
        // opens.
        QCOMPARE(shown.message(), QStringLiteral("No te alcanza la experiencia (tienes 59 XP, necesitas 60)."));
        QVERIFY(!shown.root.topOverlay());
        QCOMPARE(KeyKeeper::keys.value(), qint64(0));
    }

    void theLevelChestOffersTheLockedLevelsInASheet()
    {
        const ShownShop shown(600);
        shown.press(QStringLiteral("levelChest"));
        QPushButton *boss = shown.overlayButton(QStringLiteral("levelRow_b"));
        QVERIFY(boss);
        const Overlay &sheet = *shown.root.topOverlay();
        QCOMPARE(sheet.objectName(), QStringLiteral("levelPickerSheet"));
        // Level a is absent from the sheet while b and c are offered, and only b, the boss,
        // carries a boss mark.
        QVERIFY(!sheet.findChild<QPushButton *>(QStringLiteral("levelRow_a")));
        QVERIFY(boss->findChild<QLabel *>(QStringLiteral("bossMark")));
        QPushButton *plain = sheet.findChild<QPushButton *>(QStringLiteral("levelRow_c"));
        QVERIFY(plain && !plain->findChild<QLabel *>(QStringLiteral("bossMark")));
        QCOMPARE(plain->findChild<QLabel *>(QStringLiteral("levelWorld"))->text(), QStringLiteral("Bucles"));

        QTest::mouseClick(boss, Qt::LeftButton);
        QPushButton *buy = nullptr;
        // Choosing a row opens the confirm dialog as a new overlay, so the button is awaited
        // again.
        QTRY_VERIFY((buy = shown.overlayButton(QStringLiteral("buyButton"))) != nullptr);
        QTest::mouseClick(buy, Qt::LeftButton);
        QTRY_VERIFY(GemKeeper::isUnlockedOverride(QStringLiteral("b")));
        // 600 XP less the chest's 500 XP leaves 100.
        QCOMPARE(ExperienceKeeper::xp.value(), qint64(100));
        QTRY_COMPARE(shown.message(), QStringLiteral("¡Listo! \"El dragón\" ya está desbloqueado."));
    }

    void cardsPulseInAWave()
    {
        const ShownShop shown(0);
        const QList<PulseIcon *> icons = shown.shop->findChildren<PulseIcon *>();
        // Nine cards carry a pulse icon.
        QCOMPARE(icons.size(), 9);
        // With animations off the pulse stands at phase 0, so each card shows its own offset.
        QCOMPARE(icons.front()->scale(), pulseScale(0, 0));
        QCOMPARE(icons.back()->scale(), pulseScale(0, levelChestPulse));
    }
};

QTEST_MAIN(TestShopScreen)
#include "test_shop_screen.moc"
