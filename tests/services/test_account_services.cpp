/*
 * Checks the account services as a guest with no cloud. Signing in, signing out and deleting the
 * account fail at once with a message. Deleting leaves the stored progress file unchanged byte for
 * byte, the profile ignores changes and keeps its guest values, and cloud calls are finished as
 * soon as they are made. Every test gets its own StoreFolder from init and drops it in cleanup, so
 * singletons and the settings store start fresh each time.
 */
#include "services/auth_manager.h"
#include "services/cloud_services.h"
#include "services/profile_manager.h"
#include "services/settings_store.h"

#include "keeper_fixture.h"
#include "wait_task.h"

#include <QSignalSpy>
#include <QtTest>

using zemarill::AuthManager;
using zemarill::CloudError;
using zemarill::ProfileManager;
using zemarill::SettingsStore;
using zemarill::testing::waitTask;

class TestAccountServices : public QObject {
    Q_OBJECT

    // Each test has services of its own: the instances start fresh with it.
    std::unique_ptr<keeper_test::StoreFolder> m_services;

private slots:
    void init() { m_services = std::make_unique<keeper_test::StoreFolder>(); }
    void cleanup() { m_services.reset(); }

    void guestNeedsNoSignIn()
    {
        AuthManager &auth = AuthManager::instance();
        waitTask(auth.init());
        QVERIFY(!auth.user().value());
        QVERIFY(!auth.requiresLogin());
        QVERIFY(!auth.canUseGoogleButton());
        QCOMPARE(&auth, &AuthManager::instance());
    }

    void accountActionsFailWithAMessage_data()
    {
        QTest::addColumn<int>("action");
        QTest::newRow("sign in with Google") << 0;
        QTest::newRow("sign out") << 1;
        QTest::newRow("delete account") << 2;
    }

    void accountActionsFailWithAMessage()
    {
        QFETCH(int, action);
        AuthManager &auth = AuthManager::instance();
        // The index matches the rows of the _data function: 0 signs in, 1 signs out, and anything
        // else deletes the account.
        QCoro::Task<> task = action == 0 ? auth.signInWithGoogle() : action == 1 ? auth.signOut() : auth.deleteAccount();
        // Checked before waiting, so an action that only fails after running the event loop makes
        // the test fail.
        QVERIFY2(task.isReady(), "fails at once");
        try {
            waitTask(std::move(task));
            QFAIL("the action succeeded");
        } catch (const CloudError &error) {
            QVERIFY(!error.message().isEmpty());
        }
        QVERIFY(!auth.user().value());
    }

    // Deleting the account must leave the learner's progress exactly where it was.
    void deletingTheAccountKeepsProgress()
    {
        const QString path = m_services->path();
        QVERIFY(SettingsStore::shared().setInt(u"zemarill_points"_qs, 120));
        QVERIFY(SettingsStore::shared().setInt(u"zemarill_gems"_qs, 7));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The snapshot is taken after both writes have reported success, so the file already holds
        // both values.
        const QByteArray before = file.readAll();
        file.close();

        QVERIFY_THROWS_EXCEPTION(CloudError, waitTask(AuthManager::instance().deleteAccount()));

        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(SettingsStore::shared().getInt(u"zemarill_gems"_qs), std::optional<qint64>(7));
    }

    void profileKeepsTheGuestsValues()
    {
        ProfileManager &profile = ProfileManager::instance();
        QVERIFY(!profile.isStarted());
        // The spy is connected before init, so the one change that starting emits is counted; the
        // second init below must add none.
        QSignalSpy avatarChanges(&profile.avatarId(), &zemarill::ValueNotifier::changed);
        waitTask(profile.init());
        QVERIFY(profile.isStarted());
        QCOMPARE(avatarChanges.size(), 1);

        waitTask(profile.setDisplayName(u"Ana"_qs));
        waitTask(profile.setAvatar(u"avatar_5"_qs));
        // As a guest, the name and photo stay empty and the avatar stays avatar_1 even after both
        // setters have finished.
        QCOMPARE(profile.displayName().value(), std::nullopt);
        QCOMPARE(profile.avatarId().value(), u"avatar_1"_qs);
        QCOMPARE(profile.photoUrl().value(), std::nullopt);

        waitTask(profile.init());
        QCOMPARE(avatarChanges.size(), 1);
    }

    void cloudCallsReturnAtOnce()
    {
        QCoro::Task<> publish = zemarill::CommunityService::publish(u"Pista"_qs, {u"hola"_qs}, {}, 10, u"Reto"_qs);
        QCoro::Task<> merge = zemarill::ProgressSync::mergeWithCloud();
        QCoro::Task<> push = zemarill::PushNotificationManager::instance().start();
        QVERIFY(publish.isReady());
        QVERIFY(merge.isReady());
        QVERIFY(push.isReady());
    }
};

QTEST_GUILESS_MAIN(TestAccountServices)
#include "test_account_services.moc"
