/*
 * Qt Test suite that drives the home screen inside a shown WindowRoot, with courses built in code
 * by the fixture's pack and world helpers. Each test builds a Home (or its own root) whose store
 * folder holds the keepers' state, changes that state through the keepers, and waits with settled
 * or settle before reading the screen. It then acts through mouse, wheel, keyboard and
 * accessibility interfaces, and checks the page stack's top objectName, dialogs found by object
 * name, and keeper values. Animations are off for the whole run; only secretCardsGrowInAndSettle
 * turns them on, and it turns them off again. The paint tests compare what the window shows with a
 * fresh paint of the same widget.
 */
#include "home_fixture.h"
#include "support/fake_web_opener.h"
#include "services/keeper_fixture.h"
#include "services/local_http_server.h"

#include "services/experience_keeper.h"
#include "services/gem_keeper.h"
#include "services/key_keeper.h"
#include "paint/raster/path_geometry.h"
#include "services/score_keeper.h"
#include "ui/kit/animations.h"
#include "ui/kit/desktop_seams.h"
#include "ui/kit/dialog_overlay.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/window_root.h"
#include "ui/screens/home/home_app_bar.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/home/world_map_view.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QGraphicsEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QScroller>
#include <QWheelEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QFuture>

#include <stdexcept>

using namespace zemarill;
using namespace home_test;
using keeper_test::settle;
using keeper_test::settled;

namespace {

// A window whose bottom page is the home on a course built in code. It stands within the
// offscreen platform's screen (800 x 800): a press below the screen's edge reaches no widget.
struct Home {
    // Declared first so it is built before root and destroyed after it, since members are
    // destroyed in reverse order: the store stays in place for as long as the window and its pages
    // live.
    keeper_test::StoreFolder folder{{.dataFolder = QStringLiteral(SOURCE_ROOT)}};
    WindowRoot root;
    // The page is owned by root's page stack once pushed, so it is held through a QPointer, which
    // turns null if the stack destroys the page.
    QPointer<HomeScreen> home;
    // Records what reaches the platform, past the kit's https rule.
    testing::FakeWebOpener opener;
    // Counts each call of the playChestSound service; the chest test expects exactly one per
    // opened chest.
    int chestSounds = 0;

    // quietHome supplies stubbed services. Passing true for realUpdateCheck empties the
    // update-check source, so the update test reaches an UpdateChecker that points at its local
    // server. size defaults to the whole offscreen screen.
    explicit Home(ContentPackPtr course, bool realUpdateCheck = false, QSize size = {800, 800})
    {
        HomeScreen::Services services = quietHome(course);
        if (realUpdateCheck)
            services.sources.checkForUpdate = {};
        // Every web open goes through the fake opener, so opener.opened lists only the addresses
        // the home actually passed on.
        services.openWeb = [this](const QUrl &address) { return opener.open(address); };
        services.playChestSound = [this] { ++chestSounds; };
        // The raw pointer must be taken before std::move hands the page to the stack on the next
        // line.
        auto page = std::make_unique<HomeScreen>(HomeScreen::Destinations{}, std::move(services));
        home = page.get();
        root.pages().push(std::move(page));
        root.resize(size);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        // The map shows only after the pack has loaded. aFailedLoadShowsItsError shows that
        // loading returns a QFuture, so the constructor waits here rather than checking once.
        QTRY_VERIFY(home->map().isVisible());
    }

    WorldMapView &map() const { return home->map(); }
    QString top() const { return root.pages().top()->objectName(); }

    void tap(const MapTarget &target) const
    {
        // reveal scrolls the target into view and gives its point in viewport coordinates, or
        // nothing when the map has no such target.
        const std::optional<QPoint> at = map().reveal(target);
        QVERIFY(at);
        QTest::mouseClick(map().viewport(), Qt::LeftButton, {}, *at);
    }

    template <class T = QWidget>
    T *find(const QString &name) const
    {
        return root.findChild<T *>(name);
    }

    void press(const QString &name) const
    {
        // Waits until the button both exists and is visible, because dialogs and sheets appear
        // after the event that opens them; click() then emits clicked without any pointer
        // position.
        QTRY_VERIFY(find<QAbstractButton>(name) && find<QAbstractButton>(name)->isVisible());
        find<QAbstractButton>(name)->click();
    }

    // Returns the first scene node whose first caption matches title, so with duplicate titles the
    // earliest node wins; a node with no captions is skipped.
    const MapNode &node(const QString &title) const
    {
        for (const MapNode &each : map().map().scene.nodes) {
            if (!each.captions.empty() && each.captions.front().text == title)
                return each;
        }
        // qFatal ends the whole test run, not just this test, when no node carries the title.
        qFatal("no node titled %s", qPrintable(title));
    }
};

// Records the regions a widget repaints.
struct PaintRegions : QObject {
    // The filter stays installed until this object is destroyed, when Qt removes it, so each test
    // creates one PaintRegions for its own scope.
    explicit PaintRegions(QWidget &widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent *>(event)->region());
        // Returning false lets the paint event go on to the widget, so recording never changes
        // what is drawn.
        return false;
    }
    std::vector<QRegion> regions;
};

// The widget as the window shows it now, after the repaints so far, not painted afresh.
QImage onScreen(const QWidget &widget)
{
    // The widget's origin in window coordinates; grabWindow takes its rectangle from the window,
    // so it returns the pixels already composed rather than a new paint.
    const QPoint at = widget.mapTo(widget.window(), QPoint());
    // Both helpers convert to RGB32 so that QImage equality compares pixels, not the formats the
    // two grab paths produce.
    return widget.screen()
        ->grabWindow(widget.window()->winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage paintedAfresh(QWidget &widget)
{
    // grab() renders the widget again from scratch, the reference for onScreen.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestHomeScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void aTappedLevelOpensItsChallengeAndTheMapShowsItSolvedOnReturn()
    {
        // One world with two levels; only the first is open at the start.
        Home home(pack({world(1, 2)}));
        // Level 1 is locked, so the tap opens its dialog, and with no keys the unlock action is
        // disabled.
        home.tap({MapTarget::Kind::level, 0, 1}); // locked: its dialog, nothing opens
        QTRY_VERIFY(home.find("unlockAction"));
        QVERIFY(!home.find<QPushButton>("unlockAction")->isEnabled());
        home.press(QStringLiteral("closeAction"));
        // The next tap waits until the home is no longer busy with the closing dialog.
        QTRY_VERIFY(!home.home->state().isBusy());

        home.tap({MapTarget::Kind::level, 0, 0});
        QTRY_COMPARE(home.top(), QStringLiteral("challengeScreen"));
        QCOMPARE(home.root.pages().top()->findChild<QLabel *>(QStringLiteral("screenTitle"))->text(),
                 QStringLiteral("Reto w1c0"));
        // The score is awarded while the challenge is on top, so the map has to pick up the change
        // when the home returns.
        QVERIFY(settled(ScoreKeeper::award(QStringLiteral("w1c0"), 10)));
        home.press(QStringLiteral("backButton"));
        QTRY_COMPARE(home.top(), QStringLiteral("homeScreen"));
        QTRY_COMPARE(home.node(QStringLiteral("Reto w1c0")).tile->icon, LineIcon::tick);
        // Solving w1c0 turns its tile to a tick and w1c1's to play; the node titled "Usa 1 llave"
        // is then fully opaque.
        QCOMPARE(home.node(QStringLiteral("Reto w1c1")).tile->icon, LineIcon::play);
        QCOMPARE(home.node(QStringLiteral("Usa 1 llave")).opacity, 1.0);
    }

    void theMapScrollsByWheel()
    {
        // Four worlds of six levels make the map taller than the viewport, so the bar's maximum is
        // positive.
        std::vector<WorldPtr> worlds;
        for (int order = 1; order <= 4; ++order)
            worlds.push_back(world(order, 6));
        Home home(pack(worlds));
        QScrollBar &bar = *home.map().verticalScrollBar();
        QVERIFY(bar.maximum() > 0);
        const QPoint middle = home.map().viewport()->rect().center();
        // A delta of -120 is one notch downwards, which moves the bar by 120 pixels.
        QWheelEvent wheel(middle, home.map().viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(home.map().viewport(), &wheel);
        QTRY_COMPARE(bar.value(), 120);
        // Dragged upwards, the map follows the pointer; the press that became a drag taps nothing.
        QWidget *viewport = home.map().viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, middle);
        // Ten moves of 20 pixels upwards, 200 pixels in all, paced 10 ms apart.
        for (int step = 1; step <= 10; ++step) {
            QMouseEvent move(QEvent::MouseMove, middle - QPoint(0, step * 20), viewport->mapToGlobal(middle - QPoint(0, step * 20)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
            QTest::qWait(10); // the pointer's pace, from which the flick takes its speed
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, middle - QPoint(0, 200));
        // 120 from the wheel plus at least 150 from the drag and its flick; the release point
        // matches the last move.
        QTRY_VERIFY(bar.value() >= 120 + 150);
        QCOMPARE(home.top(), QStringLiteral("homeScreen"));
        // A press during the flick only stops it.
        QTRY_COMPARE(QScroller::scroller(viewport)->state(), QScroller::Inactive);
        // A tile far down still answers once revealed.
        home.tap({MapTarget::Kind::card, 3});
        QTRY_COMPARE(home.top(), QStringLiteral("worldStoryScreen"));
    }

    void theChipsFollowTheKeepers()
    {
        Home home(pack({world(1, 2)}));
        auto *gems = home.find<BalanceChip>(QStringLiteral("gemsChip"));
        // The chip follows the gem keeper straight after the change settles, without any rebuild.
        QCOMPARE(gems->valueText(), QStringLiteral("0"));
        QVERIFY(settled(GemKeeper::addGems(35)));
        QCOMPARE(gems->valueText(), QStringLiteral("35"));
        // The streak chip is hidden until a level has been scored.
        QVERIFY(!home.find(QStringLiteral("streakChip"))->isVisible());
        QVERIFY(settled(ScoreKeeper::award(QStringLiteral("w1c0"), 10)));
        QVERIFY(home.find(QStringLiteral("streakChip"))->isVisible());

        QVERIFY(settled(KeyKeeper::addKeys(2)));
        // With two keys neither the forge button nor the master key count shows; the third key
        // brings the forge button.
        QVERIFY(!home.find(QStringLiteral("forgeButton"))->isVisible());
        QVERIFY(!home.find(QStringLiteral("masterKeyCount"))->isVisible());
        QVERIFY(settled(KeyKeeper::addKeys(1)));
        QVERIFY(home.find(QStringLiteral("forgeButton"))->isVisible());

        // The wand forges; the rest of the chip opens the shop.
        home.press(QStringLiteral("forgeButton"));
        // The forge button opens a dialog; forgeAction in it confirms, and the result shows in the
        // window's message bar.
        home.press(QStringLiteral("forgeAction"));
        QTRY_COMPARE(home.root.messages().text(), QStringLiteral("¡Fundidas! +1 llave maestra."));
        QCOMPARE(home.find<QLabel>(QStringLiteral("masterKeyCount"))->text(), QStringLiteral("1"));
        QVERIFY(!home.find(QStringLiteral("forgeButton"))->isVisible());
        QCOMPARE(home.top(), QStringLiteral("homeScreen"));
        QWidget *keys = home.find(QStringLiteral("keysChip"));
        // Clicking six pixels in from the chip's left edge, halfway down, stays clear of the forge
        // wand and opens the shop.
        QTest::mouseClick(keys, Qt::LeftButton, {}, QPoint(6, keys->height() / 2));
        QTRY_COMPARE(home.top(), QStringLiteral("shopScreen"));
    }

    void aChestOpensThroughItsDialogs()
    {
        Home home(pack({world(1, 2)}));
        QVERIFY(settled(ScoreKeeper::award(QStringLiteral("w1c0"), 10)));
        QVERIFY(settled(KeyKeeper::addKeys(1)));
        // rebuild draws the map again from the keepers, so the chest reflects the solved level and
        // the key before it is tapped.
        home.home->rebuild();
        home.tap({MapTarget::Kind::chest, 0});
        // keysAction spends normal keys; the reward dialog with greatAction follows.
        home.press(QStringLiteral("keysAction"));
        QTRY_VERIFY(home.find(QStringLiteral("greatAction")));
        QCOMPARE(home.chestSounds, 1);
        // Once open, the chest node's second caption is empty.
        QCOMPARE(home.node(QStringLiteral("Cofre abierto")).captions[1].text, QString());
        home.press(QStringLiteral("greatAction"));
        QTRY_VERIFY(!home.root.topOverlay());
        // After the reward is dismissed the opened chest is no longer a tappable area.
        QVERIFY(!home.map().map().areaOf({MapTarget::Kind::chest, 0}));
    }

    // The tour's own "Saltar" marks it seen, so the next start goes straight to the map.
    void aFirstStartShowsTheTourUntilItIsSkipped()
    {
        // One folder serves both passes, so what the first pass stores about the tour is read by
        // the second.
        const keeper_test::StoreFolder folder{{.dataFolder = QStringLiteral(SOURCE_ROOT)}};
        const ContentPackPtr course = pack({world(1, 2)});
        // Each pass builds and destroys its own root; the first skips the tour, the second must
        // find it already seen.
        for (const bool firstStart : {true, false}) {
            WindowRoot root;
            HomeScreen::Services services = quietHome(course);
            // Emptying the stubbed hasSeenTour source leaves the home to read the stored flag.
            services.sources.hasSeenTour = {};
            root.pages().push(std::make_unique<HomeScreen>(HomeScreen::Destinations{}, std::move(services)));
            root.resize(800, 800);
            root.show();
            QVERIFY(QTest::qWaitForWindowExposed(&root));
            if (!firstStart) {
                // In the second pass nothing must appear, so it waits a fixed 200 ms and then
                // checks that no onboarding page was pushed.
                QTest::qWait(200);
                QCOMPARE(root.pages().top()->objectName(), QStringLiteral("homeScreen"));
                continue;
            }
            QTRY_COMPARE(root.pages().top()->objectName(), QStringLiteral("onboardingScreen"));
            QTest::mouseClick(root.findChild<QPushButton *>(QStringLiteral("tourSkipButton")), Qt::LeftButton);
            QTRY_COMPARE(root.pages().top()->objectName(), QStringLiteral("homeScreen"));
        }
    }

    // Assistive technology reads each chip as it shows, and presses it as a click does.
    void theChipsReadAsTheyShowAndPressAsAClickDoes()
    {
        Home home(pack({world(1, 2)}));
        QVERIFY(settled(GemKeeper::addGems(1)));
        QVERIFY(settled(ScoreKeeper::award(QStringLiteral("w1c0"), 10)));
        QVERIFY(settled(KeyKeeper::addKeys(3)));
        // Master keys are set directly on the keeper rather than forged.
        KeyKeeper::masterKeys.set(2);
        const auto spoken = [&](const char *chip) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(home.find(QLatin1String(chip)));
            return accessible->text(QAccessible::Name);
        };
        QCOMPARE(spoken("gemsChip"), QStringLiteral("1 gema"));
        // The XP figure comes from whatever the award gave, so the expected name is built from the
        // keeper's value.
        QCOMPARE(spoken("xpChip"), QStringLiteral("%1 XP").arg(ExperienceKeeper::xp.value()));
        QCOMPARE(spoken("keysChip"), QStringLiteral("3 llaves, 2 llaves maestras"));
        QCOMPARE(spoken("streakChip"), QStringLiteral("1 día de racha"));
        QVERIFY(settled(GemKeeper::addGems(4)));
        // The name follows the count: "1 gema" for one, "5 gemas" after four more.
        QCOMPARE(spoken("gemsChip"), QStringLiteral("5 gemas"));

        QAccessibleInterface *gems = QAccessible::queryAccessibleInterface(home.find(QStringLiteral("gemsChip")));
        QCOMPARE(gems->role(), QAccessible::Button);
        // An accessible press on the chip does what a click does and opens the shop.
        gems->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(home.top(), QStringLiteral("shopScreen"));
    }

    // The painted map's areas reach assistive technology as buttons named as they read, and a
    // press is a tap: an open level opens; under it, the map answers no press.
    void theMapsAreasReadAsTheyShowAndPressAsATapDoes()
    {
        // One world of three levels yields five areas: the world card, three levels and the chest.
        Home home(pack({world(1, 3)}));
        QAccessibleInterface *map = QAccessible::queryAccessibleInterface(&home.map());
        QStringList names;
        for (int i = 0; i < map->childCount(); ++i) {
            QCOMPARE(map->child(i)->role(), QAccessible::Button);
            // indexOfChild must return the index each child was fetched by.
            QCOMPARE(map->indexOfChild(map->child(i)), i);
            names << map->child(i)->text(QAccessible::Name);
        }
        // The order is the map's order from the world card down, each name giving its state,
        // reward or lock.
        QCOMPARE(names, QStringList({QStringLiteral("Mundo 1, 0 / 3 retos completados"),
                                     QStringLiteral("Reto w1c0, 10 pts, da una llave"),
                                     QStringLiteral("Cofre, Bloqueado, +25 💎"),
                                     QStringLiteral("Reto w1c1, 10 pts, bloqueado"),
                                     QStringLiteral("Reto w1c2, 10 pts, bloqueado")}));
        const auto press = [&](const QString &name) {
            QAccessibleInterface *area = map->child(int(names.indexOf(name)));
            // Before pressing, the area's global rectangle must overlap the viewport, so the area
            // is pressed where it shows.
            QVERIFY(area->rect().intersects(
                QRect(home.map().viewport()->mapToGlobal(QPoint()), home.map().viewport()->size())));
            area->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        };
        press(QStringLiteral("Reto w1c0, 10 pts, da una llave"));
        QTRY_COMPARE(home.top(), QStringLiteral("challengeScreen"));
        // Once a challenge covers the home, the map's areas report themselves disabled.
        QVERIFY(map->child(0)->state().disabled);
        // Pressing a locked level on the covered map must not open its dialog; a fixed wait gives
        // it time to appear if it did.
        press(QStringLiteral("Reto w1c2, 10 pts, bloqueado"));
        QTest::qWait(150);
        QVERIFY(!home.root.topOverlay());
    }

    // With a level open, nothing of the home under it answers, nor is it offered.
    void aCoveredHomeIsOutOfReach()
    {
        Home home(pack({world(1, 2)}));
        home.tap({MapTarget::Kind::level, 0, 0});
        QTRY_COMPARE(home.top(), QStringLiteral("challengeScreen"));
        // The more button lies on the covered home; its accessible press must open nothing.
        QAccessibleInterface *more = QAccessible::queryAccessibleInterface(home.find(QStringLiteral("moreButton")));
        more->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(150);
        QVERIFY(!home.root.topOverlay());
        QAccessibleInterface *pages = QAccessible::queryAccessibleInterface(&home.root.pages());
        // The page stack offers assistive technology only its top page.
        QCOMPARE(pages->childCount(), 1);
        QCOMPARE(pages->child(0)->object(), home.root.pages().top());
    }

    // A double click on what opens a dialog leaves the dialog open: its second press lands on
    // the scrim, which is no answer.
    void aDoubleClickOpensTheDialog_data()
    {
        // The kind is stored as an int so the data column needs no metatype registered for
        // MapTarget::Kind.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("action");
        QTest::newRow("a locked level") << int(MapTarget::Kind::level) << "unlockAction";
        QTest::newRow("a locked chest") << int(MapTarget::Kind::chest) << "closeAction";
    }
    void aDoubleClickOpensTheDialog()
    {
        QFETCH(int, kind);
        QFETCH(QString, action);
        Home home(pack({world(1, 2)}));
        const MapTarget target = kind == int(MapTarget::Kind::level) ? MapTarget{MapTarget::Kind::level, 0, 1}
                                                                     : MapTarget{MapTarget::Kind::chest, 0};
        const std::optional<QPoint> at = home.map().reveal(target);
        QVERIFY(at);
        // The double click goes to the window at window coordinates, so its second press is routed
        // to whatever lies there by then, as a real one would be.
        QTest::mouseDClick(home.root.windowHandle(), Qt::LeftButton, {},
                           home.map().viewport()->mapTo(&home.root, *at));
        QTRY_VERIFY(home.find(action));
        // After half a double-click interval the dialog must still be open, since the second press
        // hit the scrim.
        QTest::qWait(QApplication::doubleClickInterval() / 2);
        QVERIFY(home.root.topOverlay());
        QVERIFY(home.find(action)->isVisible());
    }

    // Return never spends a master key: it presses the normal keys when there are enough, else
    // "Cerrar".
    void returnOnAChestsDialogSparesTheMasterKeys_data()
    {
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("keysLeft");
        // Columns: whether w1c0 is solved first, the keys given, and the keys expected after
        // Return.
        QTest::newRow("enough keys") << true << 3 << 2;
        QTest::newRow("too few keys") << true << 0 << 0;
        QTest::newRow("a locked chest") << false << 3 << 3;
    }
    void returnOnAChestsDialogSparesTheMasterKeys()
    {
        QFETCH(bool, unlocked);
        QFETCH(int, keys);
        QFETCH(int, keysLeft);
        Home home(pack({world(1, 2)}));
        if (unlocked)
            QVERIFY(settled(ScoreKeeper::award(QStringLiteral("w1c0"), 10)));
        if (keys > 0)
            QVERIFY(settled(KeyKeeper::addKeys(keys)));
        // Two master keys in every row, so each row can show that Return leaves them untouched.
        KeyKeeper::masterKeys.set(2);
        home.home->rebuild();
        home.tap({MapTarget::Kind::chest, 0});
        QTRY_VERIFY(home.find(QStringLiteral("masterKeyAction")));
        QTRY_VERIFY(QApplication::focusWidget());
        // Focus must not rest on the master key action, so Return cannot press it.
        QVERIFY(QApplication::focusWidget()->objectName() != QStringLiteral("masterKeyAction"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Only an unlocked chest with keys opens and shows the reward; otherwise Return closes the
        // dialog.
        if (unlocked && keys > 0) {
            QTRY_VERIFY(home.find(QStringLiteral("greatAction")));
        } else {
            QTRY_VERIFY(!home.root.topOverlay());
        }
        QCOMPARE(KeyKeeper::masterKeys.value(), 2);
        QCOMPARE(KeyKeeper::keys.value(), keysLeft);
    }

    // The unlocked chest's three actions all show whole, on a window as narrow as it gets.
    void theChestsThreeActionsShowWhole()
    {
        // A 700 by 720 window.
        Home home(pack({world(1, 2)}), false, {700, 720});
        QVERIFY(settled(ScoreKeeper::award(QStringLiteral("w1c0"), 10)));
        QVERIFY(settled(KeyKeeper::addKeys(1)));
        KeyKeeper::masterKeys.set(1);
        home.home->rebuild();
        home.tap({MapTarget::Kind::chest, 0});
        QTRY_VERIFY(home.find(QStringLiteral("masterKeyAction")));
        // Processes pending events so the dialog's layout has placed its buttons before they are
        // measured.
        QApplication::processEvents();
        const QWidget *card = home.find(QStringLiteral("dialogCard"));
        QList<QRect> placed;
        for (const char *name : {"closeAction", "keysAction", "masterKeyAction"}) {
            const auto *button = home.find<QPushButton>(QLatin1String(name));
            QVERIFY2(button && button->isVisible(), name);
            // Each button's rectangle in the card's coordinates.
            const QRect where(button->mapTo(card, QPoint(0, 0)), button->size());
            QVERIFY2(card->rect().contains(where), name);
            // Each button must lie wholly inside the card, be no narrower than its size hint, and
            // not overlap any button checked before it.
            QVERIFY2(button->width() >= button->sizeHint().width(), name);
            for (const QRect &other : placed)
                QVERIFY2(!other.intersects(where), name);
            placed.append(where);
        }
    }

    void theMoreSheetOpensItsScreens()
    {
        Home home(pack({world(1, 2)}));
        home.press(QStringLiteral("moreButton"));
        QTRY_VERIFY(home.find(QStringLiteral("moreSheet")));
        for (const char *entry : {"moreProfile", "moreShop", "moreSound", "moreFreeMode", "moreHowToPlay"})
            QVERIFY2(home.find(QString::fromLatin1(entry)), entry);
        const QStringList texts = [&] {
            QStringList all;
            for (const QPushButton *button : home.find(QStringLiteral("moreSheet"))->findChildren<QPushButton *>())
                all << button->text();
            return all;
        }();
        // The sheet's buttons must not include "Ranking" or "Comunidad".
        QVERIFY(!texts.contains(QStringLiteral("Ranking")) && !texts.contains(QStringLiteral("Comunidad")));

        // Free mode opens a challenge screen titled "Modo libre".
        home.press(QStringLiteral("moreFreeMode"));
        QTRY_COMPARE(home.top(), QStringLiteral("challengeScreen"));
        QCOMPARE(home.root.pages().top()->findChild<QLabel *>(QStringLiteral("screenTitle"))->text(),
                 QStringLiteral("Modo libre"));
        home.press(QStringLiteral("backButton"));
        QTRY_COMPARE(home.top(), QStringLiteral("homeScreen"));

        home.press(QStringLiteral("moreButton"));
        for (const auto &[entry, screen] : {std::pair{"moreProfile", "profileScreen"}, std::pair{"moreShop", "shopScreen"},
                                            std::pair{"moreSound", "audioSettingsScreen"},
                                            std::pair{"moreHowToPlay", "onboardingScreen"}}) {
            home.press(QStringLiteral("moreButton"));
            home.press(QString::fromLatin1(entry));
            QTRY_COMPARE(home.top(), QString::fromLatin1(screen));
            // Each screen is popped straight off the stack, and the home must be back on top
            // before the next entry.
            home.root.pages().pop();
            QTRY_COMPARE(home.top(), QStringLiteral("homeScreen"));
        }
    }

    void theUpdateDialogShowsPlainTextAndOpensOnlyHttps_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("reached");
        // Each row names the address the manifest points to and whether the opener should receive
        // it.
        QTest::newRow("https") << "https://example.org/zemarill" << true;
        // The checker lets a local page through for a local manifest; the opener does not.
        QTest::newRow("local http") << "http://127.0.0.1:9/zemarill" << false;
    }

    void theUpdateDialogShowsPlainTextAndOpensOnlyHttps()
    {
        QFETCH(QString, address);
        testing::LocalHttpServer server;
        // A manifest with a high version so an update is offered, and notes with markup that must
        // show as literal text.
        server.setResponse({.body = QStringLiteral(R"({"version": "99.0.0", "url": "%1", "notes": "<b>Más</b> bloques"})")
                                        .arg(address)
                                        .toUtf8()});
        // The site is global to UpdateChecker, so the test resets it at the end to keep other
        // tests off this server.
        UpdateChecker::setSite(server.site());
        Home home(pack({world(1, 1)}), true);
        QTRY_VERIFY(home.find(QStringLiteral("downloadAction")));
        auto *text = home.find<QLabel>(QStringLiteral("dialogText"));
        QCOMPARE(text->textFormat(), Qt::PlainText);
        QVERIFY(text->text().endsWith(QStringLiteral("<b>Más</b> bloques")));
        home.press(QStringLiteral("downloadAction"));
        QFETCH(bool, reached);
        if (reached)
            QTRY_COMPARE(home.opener.opened, QList<QUrl>{QUrl(address)});
        // Waits a further 50 ms so that a late open in the local http row would still be counted.
        QTest::qWait(50);
        QCOMPARE(home.opener.opened.size(), reached ? 1 : 0);
        UpdateChecker::setSite(QString());
    }

    void secretLevelsShowTheirTitlesAsPlainTextAndOpenInTheSecretZone_data()
    {
        QTest::addColumn<bool>("accessible");
        QTest::newRow("a click on the card") << false;
        QTest::newRow("an accessible press") << true;
    }
    void secretLevelsShowTheirTitlesAsPlainTextAndOpenInTheSecretZone()
    {
        QFETCH(bool, accessible);
        // The world and challenge are copied before the title is changed, so the fixture's own
        // objects keep theirs.
        auto made = std::make_shared<World>(*world(1, 2, {QStringLiteral("w1c1")}));
        auto secret = std::make_shared<Challenge>(*made->challenges[1]);
        // A title with markup, which must show as literal text.
        secret->title = QStringLiteral("<i>Oculto</i>");
        made->challenges[1] = secret;
        Home home(pack({made}));
        // Opening the master chest through the keeper yields a settled result whose value must be
        // true.
        QVERIFY(settle(KeyKeeper::openMasterChest(QStringLiteral("masterchest_w1"))).value);
        home.home->rebuild();
        // After the rebuild the node titled "Nivel secreto" is fully opaque.
        QCOMPARE(home.node(QStringLiteral("Nivel secreto")).opacity, 1.0);
        home.tap({MapTarget::Kind::masterChest, 0});
        QTRY_VERIFY(home.find(QStringLiteral("secretLevelCard")));
        auto *title = home.find<QLabel>(QStringLiteral("secretLevelTitle"));
        QCOMPARE(title->textFormat(), Qt::PlainText);
        QCOMPARE(title->text(), QStringLiteral("<i>Oculto</i>"));
        QWidget *card = home.find(QStringLiteral("secretLevelCard"));
        if (accessible) {
            QAccessibleInterface *chosen = QAccessible::queryAccessibleInterface(card);
            QCOMPARE(chosen->text(QAccessible::Name), QStringLiteral("<i>Oculto</i>"));
            chosen->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else {
            QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        }
        QTRY_COMPARE(home.top(), QStringLiteral("challengeScreen"));
        // The challenge screen shows the same title, markup included.
        QCOMPARE(home.root.pages().top()->findChild<QLabel *>(QStringLiteral("screenTitle"))->text(),
                 QStringLiteral("<i>Oculto</i>"));
    }

    void secretCardsGrowInAndSettle()
    {
        Home home(pack({world(1, 2, {QStringLiteral("w1c1")})}));
        QVERIFY(settle(KeyKeeper::openMasterChest(QStringLiteral("masterchest_w1"))).value);
        // Animations are enabled only here so the card's grow-in can be seen.
        Animations::setEnabled(true);
        home.tap({MapTarget::Kind::masterChest, 0});
        QTRY_VERIFY(home.find(QStringLiteral("secretLevelCard")));
        QWidget *card = home.find(QStringLiteral("secretLevelCard"));
        // The card carries a graphics effect while it grows, and the effect is removed once it has
        // settled, within three seconds.
        QVERIFY(card->graphicsEffect()); // growing
        QTRY_VERIFY_WITH_TIMEOUT(!card->graphicsEffect(), 3000);
        // Turned off again so later tests run without animation.
        Animations::setEnabled(false);
    }

    void theWaveRepaintsOnlyTheNodesItMovesAndLeavesNothingBehind()
    {
        // One world of three rows: from a quarter to three quarters of the period none is lifted.
        Home home(pack({world(1, 2)}));
        WorldMapView &map = home.map();
        // Phases 0.5 to 0.6 fall in the span the note above gives, with no node lifted, so the
        // step must repaint nothing.
        map.setWavePhase(0.5);
        QApplication::processEvents();
        // Counts backdrop draws so far; the wave must never add to it.
        const int backdrops = map.backdropDraws();
        PaintRegions painted(*map.viewport());
        map.setWavePhase(0.6);
        QApplication::processEvents();
        QVERIFY(painted.regions.empty());

        // Where the nodes can be at any phase: nothing else is ever repainted.
        QRegion nodes;
        for (const MapNode &node : map.map().scene.nodes)
            nodes += node.slot.adjusted(-10, -pathGeometry::waveHeight - 1, 10, 1).toAlignedRect();
        for (int frame = 0; frame <= 60; ++frame) {
            // 61 frames from phase 0.6 to 1.5, crossing the span where nodes lift.
            map.setWavePhase(0.6 + frame / 60.0 * 0.9);
            QApplication::processEvents();
        }
        QVERIFY(!painted.regions.empty());
        for (const QRegion &region : painted.regions)
            QVERIFY((region - nodes.translated(0, -map.verticalScrollBar()->value())).isEmpty());
        QCOMPARE(map.backdropDraws(), backdrops);
        // After all the partial repaints the window must match a fresh paint, so no trace of an
        // earlier frame remains.
        QCOMPARE(onScreen(*map.viewport()), paintedAfresh(*map.viewport()));
    }

    void aScrolledMapShowsWhatOneDrawnWholeShows()
    {
        std::vector<WorldPtr> worlds;
        for (int order = 1; order <= 4; ++order)
            worlds.push_back(world(order, 6));
        Home home(pack(worlds));
        WorldMapView &map = home.map();
        QScrollBar &bar = *map.verticalScrollBar();
        map.setWavePhase(0.1);
        QApplication::processEvents();
        // Steps of mixed size and direction, added to the current value; the bar clamps any value
        // past its range.
        for (const int by : {37, 1, 250, -90, -3}) {
            const int backdrops = map.backdropDraws();
            bar.setValue(bar.value() + by);
            QApplication::processEvents();
            QCOMPARE(map.backdropDraws(), backdrops); // only the rows that came in were drawn
            const QImage shifted = onScreen(*map.viewport());
            // rebuild draws the backdrop whole, so the fresh paint is the reference for the
            // scrolled picture.
            map.rebuild(); // which draws the backdrop whole
            QCOMPARE(paintedAfresh(*map.viewport()), shifted);
        }
    }

    void aFailedLoadShowsItsError()
    {
        // A folder with default options, since no pack is ever loaded.
        keeper_test::StoreFolder folder;
        WindowRoot root;
        HomeScreen::Services services = quietHome(nullptr);
        // Loading fails with an exceptional future carrying "roto", whose message the error label
        // shows after "Error: ".
        services.sources.loadPack = [] {
            return QtFuture::makeExceptionalFuture<ContentPackPtr>(std::make_exception_ptr(std::runtime_error("roto")));
        };
        root.pages().push(std::make_unique<HomeScreen>(HomeScreen::Destinations{}, std::move(services)));
        root.show();
        QTRY_VERIFY(root.findChild<QLabel *>(QStringLiteral("loadError"))
                    && root.findChild<QLabel *>(QStringLiteral("loadError"))->isVisible());
        QCOMPARE(root.findChild<QLabel *>(QStringLiteral("loadError"))->text(), QStringLiteral("Error: roto"));
    }
};

// QTEST_MAIN creates the application and runs each private slot in order; the moc include is
// needed because the Q_OBJECT class lives in this source file.
QTEST_MAIN(TestHomeScreen)
#include "test_home_screen.moc"
