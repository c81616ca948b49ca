/*
 * Checks the account screens: sign-in, ranking and community, each pushed over a blank page on a
 * shown WindowRoot with a guest's services. Shown builds that setup and finds the screen's widgets
 * by object name. SignIn holds switches that accountOn turns into the sign-in screen's account
 * hooks: whether the button is offered, whether sign-in fails, and an optional gate that holds
 * sign-in until the test finishes it. The community tests use a fake web opener that records every
 * address it is asked to open and succeeds or fails as told.
 */
#include "services/keeper_fixture.h"
#include "support/fake_web_opener.h"

#include "services/auth_manager.h"
#include "ui/kit/animations.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/window_root.h"
#include "ui/screens/account/community_screen.h"
#include "ui/screens/account/leaderboard_screen.h"
#include "ui/screens/account/login_screen.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace zemarill;
using zemarill::testing::FakeWebOpener;

namespace {

// A screen over another page, on a guest's services.
struct Shown {
    // Declared before root, so it is built first and destroyed after the root and the screens in
    // it.
    keeper_test::StoreFolder services{ServiceSetup{.dataFolder = QStringLiteral(SOURCE_ROOT)}};
    WindowRoot root;
    Page *page = nullptr;

    void show(std::unique_ptr<Page> shown)
    {
        // A blank page goes under the screen, so the screen is never the stack's only page.
        root.pages().push(std::make_unique<Page>());
        page = shown.get();
        root.pages().push(std::move(shown));
        root.resize(800, 640);
        root.show();
        // Lets layout and showing settle before the test looks at visibility.
        QApplication::processEvents();
    }

    template <class T = QPushButton>
    T *find(const char *name) const
    {
        // Searches only within the screen and returns null when no child has that name.
        return page->findChild<T *>(QString::fromLatin1(name));
    }
};

struct SignIn {
    bool offersGoogle = false;
    bool fails = true;
    // When set, sign-in waits on it, so a test can see the busy state before the outcome.
    std::optional<Completion> gate;
    int homes = 0;
};

QCoro::Task<> signInOn(std::shared_ptr<SignIn> fakes)
{
    // Waits on the gate if there is one, then either throws CloudError or returns, which counts as
    // success.
    if (fakes->gate)
        co_await *fakes->gate;
    if (fakes->fails)
        throw CloudError(QStringLiteral("sin servicio"));
}

LoginScreenState::Account accountOn(const std::shared_ptr<SignIn> &fakes)
{
    // Each hook captures the shared SignIn, so switches changed after the screen is built still
    // take effect.
    return {.canUseGoogleButton = [fakes] { return fakes->offersGoogle; },
            .signInWithGoogle = [fakes] { return signInOn(fakes); },
            .hasUser = [fakes] { return !fakes->fails; }};
}

} // namespace

class TestAccountScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void theSignInScreenShowsTheGoogleNoticeToAGuest()
    {
        Shown shown;
        // Built with no account hooks, the screen offers no sign-in button and shows a notice
        // instead.
        shown.show(std::make_unique<LoginScreen>());
        QVERIFY(!shown.find("googleButton"));
        QCOMPARE(shown.find<QLabel>("googleNotice")->text(), QStringLiteral("Google Sign-In no está disponible en este dispositivo"));
        QTest::mouseClick(shown.find("appleButton"), Qt::LeftButton);
        // The other sign-in button only posts a message; the screen stays on top and no error is
        // shown.
        QCOMPARE(shown.root.messages().text(),
                 QStringLiteral("Disponible próximamente (falta activar la cuenta de Apple Developer)"));
        QCOMPARE(shown.root.pages().top(), shown.page);
        QVERIFY(!shown.find<QLabel>("loginError")->isVisibleTo(shown.page));
    }

    void aFailedSignInShowsItsErrorAndTheButtonsAgain()
    {
        Shown shown;
        auto fakes = std::make_shared<SignIn>();
        fakes->offersGoogle = true;
        // An unfinished gate keeps sign-in waiting, so the progress view stays up.
        fakes->gate.emplace();
        shown.show(std::make_unique<LoginScreen>(accountOn(fakes), [] { return std::make_unique<Page>(); }));
        // The buttons are the same widgets before and after, so assistive technology keeps its place.
        const QPointer<QPushButton> google = shown.find("googleButton");
        const QPointer<QPushButton> apple = shown.find("appleButton");
        google->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(google->hasFocus());
        // Space activates the focused button, as a keyboard user would.
        QTest::keyClick(google, Qt::Key_Space);
        QTRY_VERIFY(shown.find<QWidget>("loginProgress")->isVisible());
        QVERIFY(!google->isVisible());
        // Releases the sign-in, which then throws because fails is still true.
        fakes->gate->finish();
        QTRY_VERIFY(google && google->isVisible());
        // The same widget objects come back, not rebuilt ones.
        QCOMPARE(shown.find("googleButton"), google.data());
        QCOMPARE(shown.find("appleButton"), apple.data());
        QVERIFY(!shown.find<QWidget>("loginProgress")->isVisible());
        QCOMPARE(shown.find<QLabel>("loginError")->text(), QStringLiteral("No se pudo iniciar sesión. Intenta de nuevo."));
        QVERIFY(shown.find<QLabel>("loginError")->isVisible());
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(google);
        // Assistive technology sees the button as visible again, under its label.
        QVERIFY(!access->state().invisible);
        QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Continuar con Google"));
        QVERIFY(!static_cast<LoginScreen *>(shown.page)->state().isBusy());
    }

    void aSignedInUserGoesHome()
    {
        Shown shown;
        auto fakes = std::make_shared<SignIn>();
        // Sign-in succeeds and hasUser reports true.
        fakes->fails = false;
        Page *home = nullptr;
        shown.show(std::make_unique<LoginScreen>(accountOn(fakes), [&home] {
            auto made = std::make_unique<Page>();
            home = made.get();
            return made;
        }));
        // Calling the user-changed hook directly runs the home factory.
        static_cast<LoginScreen *>(shown.page)->state().onUserChanged();
        QVERIFY(home);
        QCOMPARE(shown.root.pages().top(), home);
        // A depth of 2 rules out the home page simply being pushed over both earlier pages.
        QCOMPARE(shown.root.pages().depth(), 2);
    }

    void theRankingHasATitleAndNoBody()
    {
        Shown shown;
        shown.show(std::make_unique<LeaderboardScreen>());
        QCOMPARE(shown.find<QLabel>("screenTitle")->text(), QStringLiteral("Ranking"));
        QVERIFY(shown.find<QWidget>("screenPicture"));
        // The ranking list has no children at all.
        QVERIFY(shown.find<QWidget>("rankingList")->children().isEmpty());
    }

    void theWikiCardOpensTheWikiOrSaysItCouldNot_data()
    {
        QTest::addColumn<QUrl>("wiki");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<int>("reached");
        QTest::addColumn<QString>("message");
        const QUrl site(QStringLiteral("https://zemarill.example/wiki.html"));
        // "reached" counts the addresses that got to the opener. Only https addresses do: http and
        // a bare path stop at 0 and show the same message as a failed open.
        QTest::newRow("opened") << site << true << 1 << QString();
        QTest::newRow("browser fails") << site << false << 1 << QStringLiteral("No se pudo abrir la wiki.");
        QTest::newRow("not https") << QUrl(QStringLiteral("http://zemarill.example/wiki.html")) << true << 0
                                   << QStringLiteral("No se pudo abrir la wiki.");
        QTest::newRow("no site") << QUrl(QStringLiteral("/wiki.html")) << true << 0 << QStringLiteral("No se pudo abrir la wiki.");
    }

    void theWikiCardOpensTheWikiOrSaysItCouldNot()
    {
        QFETCH(QUrl, wiki);
        QFETCH(bool, opens);
        Shown shown;
        auto browser = std::make_shared<FakeWebOpener>(opens);
        shown.show(std::make_unique<CommunityScreen>(browser, wiki));
        QCOMPARE(shown.find<QLabel>("screenTitle")->text(), QStringLiteral("Comunidad"));
        QVERIFY(shown.find<QWidget>("communityList")->children().isEmpty());
        QTest::mouseClick(shown.find("wikiCard"), Qt::LeftButton);
        // QTEST compares against this row's column of that name.
        QTEST(int(browser->opened.size()), "reached");
        QTEST(shown.root.messages().text(), "message");
    }

    void theWikiIsOnTheProductsSite()
    {
        // Only the path is checked, not the host.
        QVERIFY(CommunityScreen::wikiAddress().path().endsWith(QStringLiteral("/wiki.html")));
    }
};

QTEST_MAIN(TestAccountScreens)
#include "test_account_screens.moc"
