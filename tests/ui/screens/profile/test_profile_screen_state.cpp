/*
 * Checks ProfileScreenState against fakes. Each service and prompt it is given is a lambda over
 * one shared Fakes record, which logs calls, messages, opened addresses and login openings and
 * answers prompts with preset values. Each test sets the record, calls one state method, lets
 * settle run the event loop until the returned coroutine finishes, and compares the logs with the
 * expected rows. Sign-out and account deletion throw a CloudError while accountFails is set, and
 * the rows use that to stand for a guest.
 */
#include "services/auth_manager.h"
#include "ui/screens/profile/profile_screen_state.h"

#include <QTest>

using namespace zemarill;

namespace {

// Shared by every fake of one state, set before the call and read after it. The defaults show and
// confirm prompts, make sign-out and deletion fail, and let addresses open.
struct Fakes {
    QStringList calls;
    QStringList messages;
    bool shown = true;
    std::optional<QString> typedName;
    std::optional<QString> pickedAvatar;
    bool confirms = true;
    bool accountFails = true; // as it always does for a guest
    bool opens = true;
    QList<QUrl> opened;
    int logins = 0;
};

// The call is logged before it may throw, so a failing sign-out or deletion still shows in calls;
// only those two pass mayFail.
QCoro::Task<> record(std::shared_ptr<Fakes> fakes, QString call, bool mayFail = false)
{
    fakes->calls.append(call);
    if (mayFail && fakes->accountFails)
        throw CloudError(QStringLiteral("no hay sesión iniciada"));
    co_return;
}

// Wraps a preset answer in a task that is ready at once, so the state awaits prompts as it would
// await real dialogs.
template <class T>
QCoro::Task<T> answer(T value)
{
    co_return value;
}

std::shared_ptr<ProfileScreenState> profileOn(const std::shared_ptr<Fakes> &fakes)
{
    return std::make_shared<ProfileScreenState>(
        ProfileServices{.setDisplayName = [fakes](QString name) { return record(fakes, QStringLiteral("name ") + name); },
                        .setAvatar = [fakes](QString id) { return record(fakes, QStringLiteral("avatar ") + id); },
                        .signOut = [fakes] { return record(fakes, QStringLiteral("signOut"), true); },
                        .deleteAccount = [fakes] { return record(fakes, QStringLiteral("delete"), true); },
                        .resetProgress = [fakes] { return record(fakes, QStringLiteral("reset")); },
                        .openAddress = [fakes](const QUrl &address) {
                            // The address is logged whether or not opening is reported to succeed,
                            // so both licence attempts count.
                            fakes->opened.append(address);
                            return fakes->opens;
                        }},
        ProfilePrompts{.isShown = [fakes] { return fakes->shown; },
                       .showMessage = [fakes](const QString &text) { fakes->messages.append(text); },
                       .askName = [fakes](QString current) {
                           // Logs the name the prompt is seeded with, which the rows expect as
                           // "ask Jugadora".
                           fakes->calls.append(QStringLiteral("ask ") + current);
                           return answer(fakes->typedName);
                       },
                       .askAvatar = [fakes] { return answer(fakes->pickedAvatar); },
                       .confirmSignOut = [fakes] { return answer(fakes->confirms); },
                       .confirmDeleteAccount = [fakes] { return answer(fakes->confirms); },
                       .openLogin = [fakes] { ++fakes->logins; }});
}

void settle(QCoro::Task<> task)
{
    // Polls with the event loop running until the task is ready, and fails the test on timeout.
    QTRY_VERIFY(task.isReady());
}

} // namespace

class TestProfileScreenState : public QObject {
    Q_OBJECT
private slots:
    void editName_data()
    {
        QTest::addColumn<std::optional<QString>>("typed");
        QTest::addColumn<QStringList>("calls");
        const QString ask = QStringLiteral("ask Jugadora");
        // The rows show the typed name trimmed before it is saved, and a blank, empty or cancelled
        // answer saving nothing beyond the prompt itself.
        QTest::newRow("saved") << std::optional<QString>(QStringLiteral("Ana")) << QStringList{ask, QStringLiteral("name Ana")};
        QTest::newRow("trimmed") << std::optional<QString>(QStringLiteral("  Eva ")) << QStringList{ask, QStringLiteral("name Eva")};
        QTest::newRow("blank") << std::optional<QString>(QStringLiteral("   ")) << QStringList{ask};
        QTest::newRow("empty") << std::optional<QString>(QString()) << QStringList{ask};
        QTest::newRow("cancelled") << std::optional<QString>() << QStringList{ask};
    }

    void editName()
    {
        QFETCH(std::optional<QString>, typed);
        auto fakes = std::make_shared<Fakes>();
        fakes->typedName = typed;
        settle(profileOn(fakes)->editName(QStringLiteral("Jugadora")));
        QTEST(fakes->calls, "calls");
    }

    void pickAvatar()
    {
        auto fakes = std::make_shared<Fakes>();
        const auto profile = profileOn(fakes);
        settle(profile->pickAvatar());
        // pickedAvatar starts empty, so the first pick stands for a closed picker and sets
        // nothing.
        QVERIFY(fakes->calls.isEmpty());
        fakes->pickedAvatar = QStringLiteral("avatar_23");
        settle(profile->pickAvatar());
        QCOMPARE(fakes->calls, QStringList{QStringLiteral("avatar avatar_23")});
    }

    void accountActions_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<bool>("confirms");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("logins");
        const QString failure = QStringLiteral("No se pudo eliminar la cuenta: no hay sesión iniciada");
        // A false confirms cancels before any service runs, and a true fails makes the service
        // throw. A guest's failed sign-out leaves no message and opens no login, while a failed
        // deletion shows the prefix joined with the CloudError text. A user's success opens the
        // login once, and deletion also calls resetProgress after deleteAccount.
        QTest::newRow("sign-out cancelled") << false << false << true << QStringList() << QStringList() << 0;
        QTest::newRow("guest signs out") << false << true << true << QStringList{QStringLiteral("signOut")} << QStringList() << 0;
        QTest::newRow("user signs out") << false << true << false << QStringList{QStringLiteral("signOut")} << QStringList() << 1;
        QTest::newRow("deletion cancelled") << true << false << true << QStringList() << QStringList() << 0;
        QTest::newRow("guest deletes") << true << true << true << QStringList{QStringLiteral("delete")} << QStringList{failure} << 0;
        QTest::newRow("user deletes") << true << true << false
                                      << QStringList{QStringLiteral("delete"), QStringLiteral("reset")} << QStringList() << 1;
    }

    void accountActions()
    {
        QFETCH(bool, deleting);
        QFETCH(bool, confirms);
        QFETCH(bool, fails);
        auto fakes = std::make_shared<Fakes>();
        fakes->confirms = confirms;
        fakes->accountFails = fails;
        const auto profile = profileOn(fakes);
        settle(deleting ? profile->confirmDeleteAccount() : profile->confirmSignOut());
        QTEST(fakes->calls, "calls");
        QTEST(fakes->messages, "messages");
        QTEST(fakes->logins, "logins");
    }

    void aClosedProfileOpensNothing()
    {
        auto fakes = std::make_shared<Fakes>();
        fakes->accountFails = false;
        // With the profile no longer shown, a successful sign-out or deletion opens no login, and
        // a failed deletion or licence opening shows no message.
        fakes->shown = false;
        const auto profile = profileOn(fakes);
        settle(profile->confirmSignOut());
        // deleteAccount is called directly here, not through confirmDeleteAccount.
        settle(profile->deleteAccount());
        QCOMPARE(fakes->logins, 0);
        fakes->accountFails = true;
        settle(profile->deleteAccount());
        fakes->opens = false;
        profile->openLicense();
        QVERIFY(fakes->messages.isEmpty());
    }

    void theLicenceOpensItsSpanishDeed()
    {
        auto fakes = std::make_shared<Fakes>();
        const auto profile = profileOn(fakes);
        // The first opening succeeds and is silent; the second is reported failed and shows one
        // message.
        profile->openLicense();
        QVERIFY(fakes->messages.isEmpty());
        fakes->opens = false;
        profile->openLicense();
        QCOMPARE(fakes->messages, QStringList{QStringLiteral("No se pudo abrir la licencia.")});
        // Both attempts reach openAddress, and the first one went to the Spanish deed of the
        // licence.
        QCOMPARE(fakes->opened.size(), 2);
        QCOMPARE(fakes->opened.front(), QUrl(QStringLiteral("https://creativecommons.org/licenses/by-nc-nd/4.0/deed.es")));
    }
};

// The state needs only an event loop, not widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestProfileScreenState)
#include "test_profile_screen_state.moc"
