/*
 * Drives ShopScreenState alone through the fake wallet, prompts and pack loader of shop_fakes.h,
 * so balances, dialogs, sheets and load failures can be set per test. Each test starts purchases
 * without keeping the returned task, waits with settle until isPurchasing is false again, and then
 * reads the fakes' logs and balances. A purchase checks the balance, asks for confirmation, then
 * spends XP and adds gems, keys or an unlocked level. The level chest first loads the course and
 * offers its locked levels in a sheet.
 */
#include "shop_fakes.h"

#include <QTest>

using namespace zemarill;
using namespace shop_test;

namespace {

// Lets the posted resumptions run until the shop has no purchase under way.
void settle(const ShopScreenState &shop)
{
    // Fails the test if a purchase is still under way when the polling times out.
    QTRY_VERIFY(!shop.isPurchasing());
}

enum class Offer { gemsXs, gemsXl, keysS, keysM, bigChest };

// Maps an offer to the state method that starts it: the first and last gem and key packs, and the
// big chest after the switch.
QCoro::Task<> buy(ShopScreenState &shop, Offer offer)
{
    switch (offer) {
    case Offer::gemsXs:
        return shop.confirmGemPurchase(gemPacks.front());
    case Offer::gemsXl:
        return shop.confirmGemPurchase(gemPacks.back());
    case Offer::keysS:
        return shop.confirmKeyPurchase(keyPacks.front());
    case Offer::keysM:
        return shop.confirmKeyPurchase(keyPacks.back());
    case Offer::bigChest:
        break;
    }
    return shop.buyBigGemChest();
}

} // namespace

// Registers Offer with Qt's meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(Offer)

class TestShopScreenState : public QObject {
    Q_OBJECT
private slots:
    void purchases_data()
    {
        QTest::addColumn<Offer>("offer");
        QTest::addColumn<qint64>("xp");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("message");
        QTest::addColumn<qint64>("xpAfter");
        QTest::addColumn<qint64>("gems");
        QTest::addColumn<qint64>("keys");

        const QString ask80 = QStringLiteral("20 gemas por 80 XP | ¿Gastar 80 XP en esto?");
        // Worked prices: 80 of 80 leaves 0 and adds 20 gems, and 79 is one short, so no dialog
        // opens. 3000 less 2800 leaves 200; 100 less 60 leaves 40 with 3 keys; 150 less 150 leaves
        // 0 with 8 keys. 1200 less 1000 leaves 200 with 250 gems, and 999 is one short of the big
        // chest.
        QTest::newRow("exactly the price") << Offer::gemsXs << qint64(80) << true << ask80
                                           << QStringLiteral("¡Listo! +20 gemas") << qint64(0) << qint64(20) << qint64(0);
        QTest::newRow("one short") << Offer::gemsXs << qint64(79) << true << QString()
                                   << QStringLiteral("No te alcanza la experiencia (tienes 79 XP, necesitas 80).")
                                   << qint64(79) << qint64(0) << qint64(0);
        // A refused dialog leaves the balance as it was and shows no message.
        QTest::newRow("cancelled") << Offer::gemsXs << qint64(500) << false << ask80 << QString() << qint64(500)
                                   << qint64(0) << qint64(0);
        QTest::newRow("rare gems") << Offer::gemsXl << qint64(3000) << true
                                   << QStringLiteral("700 gemas por 2800 XP | ¿Gastar 2800 XP en esto?")
                                   << QStringLiteral("¡Listo! +700 gemas") << qint64(200) << qint64(700) << qint64(0);
        QTest::newRow("three keys") << Offer::keysS << qint64(100) << true
                                    << QStringLiteral("3 llaves por 60 XP | ¿Gastar 60 XP en esto?")
                                    << QStringLiteral("¡Listo! +3 llaves") << qint64(40) << qint64(0) << qint64(3);
        QTest::newRow("eight keys") << Offer::keysM << qint64(150) << true
                                    << QStringLiteral("8 llaves por 150 XP | ¿Gastar 150 XP en esto?")
                                    << QStringLiteral("¡Listo! +8 llaves") << qint64(0) << qint64(0) << qint64(8);
        QTest::newRow("big chest") << Offer::bigChest << qint64(1200) << true
                                   << QStringLiteral("Cofre de gemas grande — 1000 XP | Contiene 250 gemas. ¿Gastar 1000 XP en esto?")
                                   << QStringLiteral("¡Listo! +250 gemas") << qint64(200) << qint64(250) << qint64(0);
        QTest::newRow("big chest short") << Offer::bigChest << qint64(999) << true << QString()
                                         << QStringLiteral("No te alcanza la experiencia (tienes 999 XP, necesitas 1000).")
                                         << qint64(999) << qint64(0) << qint64(0);
    }

    void purchases()
    {
        QFETCH(Offer, offer);
        QFETCH(qint64, xp);
        QFETCH(bool, answer);
        QFETCH(QString, dialog);
        QFETCH(QString, message);
        auto fakes = std::make_shared<Fakes>();
        fakes->xp = xp;
        fakes->answer = answer;
        const auto shop = shopOn(fakes);

        // The task is dropped, and progress is observed through isPurchasing instead.
        buy(*shop, offer);
        settle(*shop);

        // An empty expected string stands for no dialog, or no message, at all.
        QCOMPARE(fakes->dialogs, dialog.isEmpty() ? QStringList() : QStringList{dialog});
        QCOMPARE(fakes->messages, message.isEmpty() ? QStringList() : QStringList{message});
        QTEST(fakes->xp, "xpAfter");
        QTEST(fakes->gems, "gems");
        QTEST(fakes->keys, "keys");
    }

    // The learner keeps in memory what the disk refused: the reward comes with the payment.
    void aPurchaseThatCannotBeWrittenIsStillMade()
    {
        auto fakes = std::make_shared<Fakes>();
        // This is enough for the smallest gem pack and then the level chest. Each fake that
        // changes a balance makes its change before throwing SettingsWriteError.
        fakes->xp = 80 + levelChest.price;
        fakes->writesFail = true;
        // Nothing is open in the fakes, so c is among the locked levels offered.
        fakes->pick = QStringLiteral("c");
        const auto shop = shopOn(fakes);

        buy(*shop, Offer::gemsXs);
        settle(*shop);
        shop->pickLevelToUnlock();
        settle(*shop);

        QCOMPARE(fakes->gems, 20);
        QCOMPARE(fakes->unlocked, QStringList{"c"});
        QCOMPARE(fakes->spent, (QStringList{"80", QString::number(levelChest.price)}));
        // Two messages come, one per purchase; only the first is checked word for word.
        QCOMPARE(fakes->messages.size(), 2);
        QCOMPARE(fakes->messages.front(), QStringLiteral("¡Listo! +20 gemas"));
    }

    void aShopClosedDuringTheDialogSpendsNothing()
    {
        auto fakes = std::make_shared<Fakes>();
        fakes->xp = 100;
        // An unfinished gate holds the dialog open until finish is called.
        fakes->answerGate.emplace();
        const auto shop = shopOn(fakes);
        shop->confirmGemPurchase(gemPacks.front());
        // The shop is hidden while the dialog waits, so the yes that follows buys nothing and
        // shows nothing.
        fakes->shown = false;
        fakes->answerGate->finish();
        settle(*shop);
        QCOMPARE(fakes->xp, qint64(100));
        QVERIFY(fakes->spent.isEmpty());
        QVERIFY(fakes->messages.isEmpty());
    }

    void aSecondPressWhileOneIsUnderWayDoesNothing()
    {
        auto fakes = std::make_shared<Fakes>();
        fakes->xp = 200;
        fakes->answerGate.emplace();
        const auto shop = shopOn(fakes);
        // With the first dialog held open, the second gem press and the chest press are ignored.
        shop->confirmGemPurchase(gemPacks.front());
        shop->confirmGemPurchase(gemPacks.front());
        shop->pickLevelToUnlock();
        QVERIFY(shop->isPurchasing());
        fakes->answerGate->finish();
        settle(*shop);
        QCOMPARE(fakes->dialogs.size(), 1);
        QCOMPARE(fakes->spent, QStringList{QStringLiteral("80")});
        // 200 less one 80 XP payment leaves 120.
        QCOMPARE(fakes->xp, qint64(120));

        // Once it has ended, the shop sells again.
        fakes->answerGate.reset();
        // Without a gate the dialog answers at once, so this purchase completes.
        shop->confirmGemPurchase(gemPacks.front());
        settle(*shop);
        QCOMPARE(fakes->spent.size(), 2);
    }

    void theLevelChestUnlocksTheChosenLevel()
    {
        auto fakes = std::make_shared<Fakes>();
        fakes->xp = 600;
        // Only a, at world 0 and challenge 0, is open, so the sheet offers b and c in course
        // order.
        fakes->open = {{0, 0}};
        fakes->pick = QStringLiteral("b");
        const auto shop = shopOn(fakes);
        shop->pickLevelToUnlock();
        settle(*shop);
        QCOMPARE(fakes->sheets, (std::vector<QStringList>{{QStringLiteral("b"), QStringLiteral("c")}}));
        QCOMPARE(fakes->dialogs, QStringList{QStringLiteral("Desbloquear \"El dragón\" — 500 XP | Vas a poder jugarlo sin "
                                                            "pasar por el reto anterior. ¿Gastar 500 XP en esto?")});
        QCOMPARE(fakes->unlocked, QStringList{QStringLiteral("b")});
        QCOMPARE(fakes->xp, qint64(100));
        QCOMPARE(fakes->messages, QStringList{QStringLiteral("¡Listo! \"El dragón\" ya está desbloqueado.")});
    }

    void theLevelChestStopsEarly_data()
    {
        QTest::addColumn<qint64>("xp");
        QTest::addColumn<bool>("allOpen");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<QString>("message");
        // 499 is one short of the chest's 500, and with all three levels open there is nothing to
        // offer. An empty pick closes the sheet with no level, so no dialog follows.
        QTest::newRow("too little") << qint64(499) << false << QStringLiteral("c") << 0
                                    << QStringLiteral("No te alcanza la experiencia (tienes 499 XP, necesitas 500).");
        QTest::newRow("nothing locked") << qint64(900) << true << QStringLiteral("c") << 0
                                        << QStringLiteral("¡No tienes ningún nivel bloqueado ahora mismo!");
        QTest::newRow("sheet closed") << qint64(900) << false << QString() << 1 << QString();
    }

    void theLevelChestStopsEarly()
    {
        QFETCH(qint64, xp);
        QFETCH(bool, allOpen);
        QFETCH(QString, pick);
        QFETCH(QString, message);
        auto fakes = std::make_shared<Fakes>();
        fakes->xp = xp;
        fakes->pick = pick;
        if (allOpen)
            fakes->open = {{0, 0}, {0, 1}, {1, 0}};
        const auto shop = shopOn(fakes);
        shop->pickLevelToUnlock();
        settle(*shop);
        QTEST(int(fakes->sheets.size()), "sheets");
        QVERIFY(fakes->dialogs.isEmpty());
        QCOMPARE(fakes->messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(fakes->xp, xp);
        QVERIFY(fakes->unlocked.isEmpty());
    }

    // The balance was enough when the chest was pressed, and is no longer once "Comprar" is.
    void theLevelChestChecksTheBalanceAgainAfterComprar()
    {
        auto fakes = std::make_shared<Fakes>();
        fakes->xp = 500;
        fakes->pick = QStringLiteral("c");
        // A raw pointer is used because a copy of the shared pointer stored inside the record it
        // points at would keep that record alive in a cycle.
        fakes->whileSheetOpen = [raw = fakes.get()] { raw->xp = 120; };
        const auto shop = shopOn(fakes);
        shop->pickLevelToUnlock();
        settle(*shop);
        // The dialog still opens; then the balance is checked again, and the 120 XP left falls
        // short of 500.
        QCOMPARE(fakes->dialogs.size(), 1);
        QCOMPARE(fakes->messages, QStringList{QStringLiteral("No te alcanza la experiencia (tienes 120 XP, necesitas 500).")});
        QVERIFY(fakes->spent.isEmpty());
        QVERIFY(fakes->unlocked.isEmpty());
        QCOMPARE(fakes->xp, qint64(120));
    }

    void aPackThatCannotBeLoadedIsNotTriedAgain()
    {
        auto fakes = std::make_shared<Fakes>();
        fakes->xp = 900;
        fakes->loadFails = true;
        fakes->pick = QStringLiteral("c");
        const auto shop = shopOn(fakes);
        // The failed load must log a warning matching this pattern; ignoreMessage also fails the
        // test if the warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no pudo cargar")));
        shop->pickLevelToUnlock();
        settle(*shop);
        shop->pickLevelToUnlock();
        settle(*shop);
        // The second press finds the load already failed and does not call the loader again, nor
        // open a sheet or show a message.
        QCOMPARE(fakes->loads, 1);
        QVERIFY(fakes->sheets.empty());
        QVERIFY(fakes->messages.isEmpty());
        QCOMPARE(fakes->xp, qint64(900));

        // A pack that loads is loaded once and kept.
        auto loading = std::make_shared<Fakes>();
        loading->xp = 2000;
        loading->pick = QStringLiteral("c");
        const auto kept = shopOn(loading);
        kept->pickLevelToUnlock();
        settle(*kept);
        kept->pickLevelToUnlock();
        settle(*kept);
        QCOMPARE(loading->loads, 1);
        // The second shop's course loads on the first press and is reused for the second, so two
        // sheets come from one load.
        QCOMPARE(loading->sheets.size(), std::size_t(2));
    }

    void thePulseRunsInAWaveBetweenItsBounds()
    {
        // The three points fit a sine centred on 1.01: a quarter of the cycle adds 0.09 and three
        // quarters take 0.09 away.
        QCOMPARE(pulseScale(0, 0), 1.01);
        QCOMPARE(pulseScale(0.25, 0), 1.10);
        QCOMPARE(pulseScale(0.75, 0), 0.92);
        // Each card lags its neighbour by the same phase.
        QVERIFY(qFuzzyCompare(pulseScale(0.3 + 0.6 / (2 * M_PI), 1), pulseScale(0.3, 0)));
        // The shop screen has nine pulsing cards, so the chest's offset of 8 puts it last, as the
        // screen test checks.
        QCOMPARE(levelChestPulse, 8);
    }
};

// Only an event loop is needed, so no GUI application is made.
QTEST_GUILESS_MAIN(TestShopScreenState)
#include "test_shop_screen_state.moc"
