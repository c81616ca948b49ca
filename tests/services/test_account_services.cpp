#include "services/auth_manager.h"
#include "services/cloud_services.h"
#include "services/profile_manager.h"
#include "services/settings_store.h"

#include "wait_task.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using zemarill::AuthManager;
using zemarill::CloudError;
using zemarill::ProfileManager;
using zemarill::SettingsStore;
using zemarill::testing::waitTask;

class TestAccountServices : public QObject {
    Q_OBJECT

private slots:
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
        QCoro::Task<> task = action == 0 ? auth.signInWithGoogle() : action == 1 ? auth.signOut() : auth.deleteAccount();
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
        QTemporaryDir folder;
        const QString path = folder.filePath(u"settings.json"_qs);
        SettingsStore::setShared(std::make_unique<SettingsStore>(path));
        QVERIFY(SettingsStore::shared().setInt(u"zemarill_points"_qs, 120));
        QVERIFY(SettingsStore::shared().setInt(u"zemarill_gems"_qs, 7));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        QVERIFY_THROWS_EXCEPTION(CloudError, waitTask(AuthManager::instance().deleteAccount()));

        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(SettingsStore::shared().getInt(u"zemarill_gems"_qs), std::optional<qint64>(7));
        SettingsStore::setShared(nullptr);
    }

    void profileKeepsTheGuestsValues()
    {
        ProfileManager &profile = ProfileManager::instance();
        QVERIFY(!profile.isStarted());
        QSignalSpy avatarChanges(&profile.avatarId(), &zemarill::ValueNotifier::changed);
        waitTask(profile.init());
        QVERIFY(profile.isStarted());
        QCOMPARE(avatarChanges.size(), 1);

        waitTask(profile.setDisplayName(u"Ana"_qs));
        waitTask(profile.setAvatar(u"avatar_5"_qs));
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
