/*
 * Drives the profile screen as a guest inside a WindowRoot. The ShownProfile fixture pushes a
 * blank page and then the ProfileScreen, so the profile always has a page beneath it. Tests click
 * controls found by object name, wait for the overlay a click opens on the root, and check what
 * guest actions leave unchanged: the shown name, the avatar, the progress and the page stack.
 * Links are opened through a FakeWebOpener, which records each URL and can be told to fail.
 * Animations are switched off once, before any test runs.
 */
#include "services/keeper_fixture.h"
#include "support/fake_web_opener.h"

#include "services/experience_keeper.h"
#include "services/gem_keeper.h"
#include "services/profile_manager.h"
#include "services/score_keeper.h"
#include "ui/kit/animations.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/overlay.h"
#include "ui/kit/window_root.h"
#include "ui/screens/profile/player_avatar_circle.h"
#include "ui/screens/account/login_screen.h"
#include "ui/screens/profile/profile_screen.h"
#include "ui/screens/story/game_intro_screen.h"
#include "ui/widgets/styled_text.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace zemarill;
using zemarill::testing::FakeWebOpener;

namespace {

// The profile of a guest over another page, its pages opened by a fake browser.
struct ShownProfile {
    // Members are built in declaration order, so the keeper services exist before the screen that
    // reads them.
    keeper_test::StoreFolder services{ServiceSetup{.dataFolder = QStringLiteral(SOURCE_ROOT)}};
    std::shared_ptr<FakeWebOpener> browser = std::make_shared<FakeWebOpener>();
    WindowRoot root;
    // The root's page stack owns the screen once it is pushed, and this pointer only observes it.
    ProfileScreen *profile;

    ShownProfile()
    {
        // A blank page under the profile, so the profile is never alone on the stack.
        root.pages().push(std::make_unique<Page>());
        auto made = std::make_unique<ProfileScreen>(ProfileServices::accounts(browser));
        // The pointer is taken before the unique_ptr is moved into the stack.
        profile = made.get();
        root.pages().push(std::move(made));
        root.resize(800, 720);
        root.show();
        // Lets the window show and lay out before any test clicks.
        QApplication::processEvents();
    }

    template <class T = QPushButton>
    T *find(const QString &name) const
    {
        return profile->findChild<T *>(name);
    }

    // The overlay on top, once there is one.
    Overlay *overlay() const
    {
        (void)QTest::qWaitFor([this] { return root.topOverlay() != nullptr; });
        // Gives nullptr if no overlay appeared before qWaitFor timed out.
        return root.topOverlay();
    }

    QString shownName() const { return find<StyledText>(QStringLiteral("profileName"))->text(); }
    // The avatar shown is read from the edit button, which is itself a PlayerAvatarCircle.
    QString shownAvatar() const { return find<PlayerAvatarCircle>(QStringLiteral("profileAvatarEditButton"))->avatar().id; }
};

} // namespace

class TestProfileScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void aGuestSeesTheSnakeAndJugador()
    {
        const ShownProfile shown;
        QCOMPARE(shown.shownAvatar(), QStringLiteral("avatar_1"));
        QCOMPARE(shown.shownName(), QStringLiteral("Jugador"));
        // A guest has no account line.
        QCOMPARE(shown.find<QLabel>(QStringLiteral("accountLine"))->text(), QString());
        QVERIFY(shown.profile->licenseBadge()->isVisible());
    }

    void theNameDialogTakesTwentyFourCharactersAndAGuestKeepsJugador()
    {
        const ShownProfile shown;
        QTest::mouseClick(shown.find(QStringLiteral("profileNameButton")), Qt::LeftButton);
        Overlay *dialog = shown.overlay();
        QVERIFY(dialog);
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("nameField"));
        QTRY_VERIFY(field->hasFocus());
        QCOMPARE(field->text(), QString());
        QCOMPARE(field->placeholderText(), QStringLiteral("Nombre de jugador"));
        // Typing 30 characters leaves 24 in the field.
        QTest::keyClicks(field, QString(30, u'a'));
        QCOMPARE(field->text().size(), 24);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("nameCounter"))->text(), QStringLiteral("24/24"));

        field->clear();
        QTest::keyClicks(field, QStringLiteral("Ana"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("saveButton")), Qt::LeftButton);
        QTRY_VERIFY(!shown.root.topOverlay());
        // A short wait lets any work queued by the save run before the checks.
        QTest::qWait(20);
        // The guest's name is never stored, so the screen keeps showing "Jugador".
        QCOMPARE(ProfileManager::instance().displayName().value(), std::nullopt);
        QCOMPARE(shown.shownName(), QStringLiteral("Jugador"));
    }

    // The profile's holders change when the signed-in user does; the row's controls stay the same
    // widgets, keeping the focus and their accessible names.
    void thePlayerRowKeepsItsControlsWhenTheProfileChanges()
    {
        const ShownProfile shown;
        const QPointer<QWidget> name = shown.find(QStringLiteral("profileNameButton"));
        const QPointer<PlayerAvatarCircle> avatar = shown.find<PlayerAvatarCircle>(QStringLiteral("profileAvatarEditButton"));
        name->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(name->hasFocus());
        // Simulates a change of signed-in user.
        ProfileManager::instance().onUserChanged();
        QApplication::processEvents();
        // A QPointer becomes null when its widget is deleted, so both still being set shows the
        // controls were not rebuilt.
        QVERIFY(name && avatar);
        QCOMPARE(shown.find(QStringLiteral("profileNameButton")), name.data());
        QVERIFY(name->hasFocus());
        // The avatar's accessible name is "Avatar " followed by its emoji.
        QCOMPARE(QAccessible::queryAccessibleInterface(avatar)->text(QAccessible::Name), QStringLiteral("Avatar %1").arg(avatar->avatar().emoji));
        // Space activates the focused name button from the keyboard.
        QTest::keyClick(name, Qt::Key_Space);
        QTRY_VERIFY(shown.overlay()); // and it still opens the name dialog
    }

    void theAvatarSheetRingsTheCurrentAvatarAndAGuestKeepsIt()
    {
        const ShownProfile shown;
        QTest::mouseClick(shown.find<PlayerAvatarCircle>(QStringLiteral("profileAvatarEditButton")), Qt::LeftButton);
        Overlay *sheet = shown.overlay();
        QVERIFY(sheet);
        const QList<PlayerAvatarCircle *> options = sheet->findChildren<PlayerAvatarCircle *>();
        // The sheet offers one option per table avatar, 25 in all, and no "google" option.
        QCOMPARE(options.size(), 25);
        QVERIFY(!sheet->findChild<PlayerAvatarCircle *>(QStringLiteral("avatarOption_avatar_google")));
        auto *snake = sheet->findChild<PlayerAvatarCircle *>(QStringLiteral("avatarOption_avatar_1"));
        QVERIFY(snake->isSelected());
        // The current avatar's option uses the ring sizes checked in the avatar tests.
        QCOMPARE(snake->contentDiameter(), 58);
        QCOMPARE(snake->emojiPixelSize(), 32.0);
        auto *gem = sheet->findChild<PlayerAvatarCircle *>(QStringLiteral("avatarOption_avatar_23"));
        QVERIFY(!gem->isSelected());

        QTest::mouseClick(gem, Qt::LeftButton);
        QTRY_VERIFY(!shown.root.topOverlay());
        QTest::qWait(20);
        // The guest's choice is not kept, so the snake still shows.
        QCOMPARE(shown.shownAvatar(), QStringLiteral("avatar_1"));
    }

    void deletingTheAccountFailsAndKeepsTheProgress()
    {
        const ShownProfile shown;
        // Progress is set first, so the test can show the failed deletion leaves it untouched.
        ScoreKeeper::points.set(40);
        GemKeeper::gems.set(7);
        ExperienceKeeper::xp.set(90);
        QTest::mouseClick(shown.find(QStringLiteral("deleteAccountAction")), Qt::LeftButton);
        Overlay *dialog = shown.overlay();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("⚠️ Eliminar cuenta"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("deleteAllButton")), Qt::LeftButton);
        // For a guest the deletion fails, and the root's message bar reports why.
        QTRY_VERIFY(shown.root.messages().text().startsWith(QStringLiteral("No se pudo eliminar la cuenta: ")));
        QCOMPARE(ScoreKeeper::points.value(), qint64(40));
        QCOMPARE(GemKeeper::gems.value(), qint64(7));
        QCOMPARE(ExperienceKeeper::xp.value(), qint64(90));
        QCOMPARE(shown.root.pages().top(), shown.profile);
    }

    // Return in the warning keeps everything: the safe choice is the default.
    void returnInTheAccountWarningDeletesNothing()
    {
        ShownProfile shown;
        // The window must be active for the dialog to move focus to its cancel button.
        QApplication::setActiveWindow(&shown.root);
        QVERIFY(QTest::qWaitForWindowActive(&shown.root));
        QTest::mouseClick(shown.find(QStringLiteral("deleteAccountAction")), Qt::LeftButton);
        QVERIFY(shown.overlay());
        // The dialog starts with focus on cancel, so pressing Return cancels.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cancelButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!shown.root.topOverlay());
        QTest::qWait(20);
        QCOMPARE(shown.root.messages().text(), QString()); // no deletion was tried
        QCOMPARE(shown.root.pages().top(), shown.profile);
    }

    void signingOutChangesNothingForAGuest()
    {
        const ShownProfile shown;
        QTest::mouseClick(shown.find(QStringLiteral("signOutAction")), Qt::LeftButton);
        Overlay *dialog = shown.overlay();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("¿Cerrar sesión?"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("signOutButton")), Qt::LeftButton);
        QTRY_VERIFY(!shown.root.topOverlay());
        QTest::qWait(20);
        QCOMPARE(shown.root.pages().top(), shown.profile);
        QCOMPARE(shown.root.messages().text(), QString());
    }

    void chapterOneOpensTheStoryIntroduction()
    {
        const ShownProfile shown;
        QTest::mouseClick(shown.find(QStringLiteral("storyIntroButton")), Qt::LeftButton);
        QVERIFY(qobject_cast<GameIntroScreen *>(shown.root.pages().top()));
    }

    // What no guest reaches: a sign-out that succeeds leaves the sign-in screen alone on the stack.
    void aSignOutThatSucceedsLeavesOnlyTheSignInScreen()
    {
        keeper_test::StoreFolder services{ServiceSetup{.dataFolder = QStringLiteral(SOURCE_ROOT)}};
        ProfileServices signsOut = ProfileServices::accounts(std::make_shared<FakeWebOpener>());
        // Replaces sign-out with a coroutine that completes at once, so the sign-out succeeds.
        signsOut.signOut = []() -> QCoro::Task<> { co_return; };
        WindowRoot root;
        root.pages().push(std::make_unique<Page>());
        auto made = std::make_unique<ProfileScreen>(std::move(signsOut));
        ProfileScreen &profile = *made;
        root.pages().push(std::move(made));
        root.resize(800, 720);
        root.show();
        QTest::mouseClick(profile.findChild<QPushButton *>(QStringLiteral("signOutAction")), Qt::LeftButton);
        QPushButton *confirm = nullptr;
        // The assignment inside the condition keeps the confirm button once the overlay holds it.
        QTRY_VERIFY(root.topOverlay() && (confirm = root.topOverlay()->findChild<QPushButton *>(QStringLiteral("signOutButton"))));
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<LoginScreen *>(root.pages().top()));
        // Depth 1 means both the blank page and the profile were removed from beneath the sign-in
        // screen.
        QCOMPARE(root.pages().depth(), 1);
    }

    void theLicenceBadgeOpensTheDeedOrSaysItCouldNot()
    {
        ShownProfile shown;
        QTest::mouseClick(shown.profile->licenseBadge(), Qt::LeftButton);
        // The first click opens one URL on the Creative Commons host and shows no message.
        QCOMPARE(shown.browser->opened.size(), 1);
        QCOMPARE(shown.browser->opened.front().host(), QStringLiteral("creativecommons.org"));
        QCOMPARE(shown.root.messages().text(), QString());
        // With opens set to false the fake reports failure, and the screen shows an error message
        // instead.
        shown.browser->opens = false;
        QTest::mouseClick(shown.profile->licenseBadge(), Qt::LeftButton);
        QCOMPARE(shown.root.messages().text(), QStringLiteral("No se pudo abrir la licencia."));
    }
};

QTEST_MAIN(TestProfileScreen)
#include "test_profile_screen.moc"
