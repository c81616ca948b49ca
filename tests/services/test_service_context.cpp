/*
 * Tests ServiceContext, whose lifetime bounds the shared services: while one exists it is the
 * current context, the shared SettingsStore opens at its settings file, dataFolder follows its
 * data folder and currentDateTime reads its clock. Making a new context starts the keepers and the
 * single instances such as ProfileManager over, while reopening the store inside one context does
 * not. StoreFolder from keeper_fixture wraps a context around a temporary settings file, and tests
 * use nested scopes so a context ends before the next assertion runs. An audio backend passed in
 * the setup is the one AudioManager uses.
 */
#include "services/audio_manager.h"
#include "services/auth_manager.h"
#include "services/clock.h"
#include "services/experience_keeper.h"
#include "services/gem_keeper.h"
#include "services/key_keeper.h"
#include "services/profile_manager.h"
#include "services/score_keeper.h"
#include "services/service_context.h"
#include "services/settings_store.h"
#include "engine/base/data_folder.h"

#include "fake_audio.h"
#include "keeper_fixture.h"
#include "wait_task.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace keeper_test;
using zemarill::ServiceContext;
using zemarill::ServiceSetup;
using zemarill::SettingsStore;

class TestServiceContext : public QObject {
    Q_OBJECT

private slots:
    // The context is installed only within the StoreFolder's scope, and current() returns that
    // folder's own context.
    void installedForAsLongAsItLives()
    {
        QVERIFY(!ServiceContext::isInstalled());
        {
            StoreFolder services;
            QVERIFY(ServiceContext::isInstalled());
            QCOMPARE(&ServiceContext::current(), &services.context());
        }
        QVERIFY(!ServiceContext::isInstalled());
    }

    // The file is not created by opening; it appears with the first write, and shared() returns
    // the same store on every call.
    void theStoreOpensAtItsFileOnFirstUse()
    {
        const StoreFolder services;
        QVERIFY(!QFile::exists(services.path()));
        QCOMPARE(SettingsStore::shared().filePath(), services.path());
        QCOMPARE(&SettingsStore::shared(), &SettingsStore::shared());
        QVERIFY(SettingsStore::shared().setInt(u"zemarill_gems"_qs, 3));
        QCOMPARE(services.stored("zemarill_gems"), u"3"_qs);
    }

    // Without a context, or with one that sets no data folder, the folder is "data" beside the
    // executable; with "/tmp/pack", dataPath("assets/fonts") joins to "/tmp/pack/assets/fonts".
    void theDataFolderFollowsTheContext()
    {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(u"data"_qs);
        QCOMPARE(zemarill::dataFolder(), beside);
        {
            const ServiceContext services({.settingsFile = u"/nowhere/settings.json"_qs, .dataFolder = u"/tmp/pack"_qs});
            QCOMPARE(zemarill::dataPath(u"assets/fonts"_qs), u"/tmp/pack/assets/fonts"_qs);
        }
        QCOMPARE(zemarill::dataFolder(), beside);
        {
            const ServiceContext services({.settingsFile = u"/nowhere/settings.json"_qs});
            QCOMPARE(zemarill::dataFolder(), beside);
        }
    }

    // A clock in the setup is used as given; setNow replaces the fixture's clock within its
    // context, and with no context the system time is used, checked here to within a minute.
    void theClockIsTheContexts()
    {
        const QDateTime fixed(QDate(2026, 3, 11), QTime(14, 5, 9));
        {
            const StoreFolder services({.clock = [fixed] { return fixed; }});
            QCOMPARE(zemarill::currentDateTime(), fixed);
        }
        {
            const StoreFolder services;
            setNow(fixed.addDays(1));
            QCOMPARE(zemarill::currentDateTime(), fixed.addDays(1));
        }
        // Without a context, or once the fixture's is gone: the system's.
        QVERIFY(qAbs(zemarill::currentDateTime().secsTo(QDateTime::currentDateTime())) < 60);
    }

    // What one test's keepers loaded never reaches the next: each context starts them over.
    void keepersStartOverWithEachContext()
    {
        {
            // Every keeper key is given a non-default value so that each reset in the next context
            // is visible.
            StoreFolder services;
            services.write(R"({"store.zemarill_points": 40, "store.zemarill_completed": ["a"],
                               "store.zemarill_streak": 2, "store.zemarill_last_active": "2026-03-10",
                               "store.zemarill_xp": 7, "store.zemarill_gems": 9, "store.zemarill_opened_chests": ["c"],
                               "store.zemarill_unlocked_challenges": ["u"], "store.zemarill_keys": 2,
                               "store.zemarill_master_keys": 1, "store.zemarill_key_challenges_claimed": ["k"],
                               "store.zemarill_opened_master_chests": ["m"]})");
            setNow(madrid(2026, 3, 11));
            QVERIFY(settled(zemarill::ScoreKeeper::load()));
            QVERIFY(settled(zemarill::ExperienceKeeper::load()));
            QVERIFY(settled(zemarill::GemKeeper::load()));
            QVERIFY(settled(zemarill::KeyKeeper::load()));
            // The generator is seeded so the check below shows that a new context clears it too.
            zemarill::KeyKeeper::rng = QRandomGenerator(1);
            QCOMPARE(zemarill::ScoreKeeper::points.value(), qint64(40));
            QCOMPARE(zemarill::KeyKeeper::masterKeys.value(), qint64(1));
        }
        // No load is called here, so the defaults come from the new context alone.
        const StoreFolder next;
        QCOMPARE(zemarill::ScoreKeeper::points.value(), qint64(0));
        QVERIFY(zemarill::ScoreKeeper::completed.isEmpty());
        QCOMPARE(zemarill::ScoreKeeper::streak.value(), qint64(0));
        QVERIFY(!zemarill::ScoreKeeper::lastActive);
        QCOMPARE(zemarill::ExperienceKeeper::xp.value(), qint64(0));
        QCOMPARE(zemarill::GemKeeper::gems.value(), qint64(0));
        QVERIFY(zemarill::GemKeeper::openedChests.isEmpty());
        QVERIFY(zemarill::GemKeeper::unlockedChallenges.isEmpty());
        QCOMPARE(zemarill::KeyKeeper::keys.value(), qint64(0));
        QCOMPARE(zemarill::KeyKeeper::masterKeys.value(), qint64(0));
        QVERIFY(zemarill::KeyKeeper::claimedKeyChallenges.isEmpty());
        QVERIFY(zemarill::KeyKeeper::openedMasterChests.isEmpty());
        QVERIFY(!zemarill::KeyKeeper::rng);
    }

    // Reopening the store is not a new context: the keepers keep what they hold.
    void openingAnotherStoreKeepsTheKeepers()
    {
        // addGems writes 5 to the first file; switching the shared store to other.json leaves the
        // keeper's memory at 5, the new file without the key and the old file still holding it.
        StoreFolder services;
        QVERIFY(settled(zemarill::GemKeeper::addGems(5)));
        services.context().openSettings(services.filePath(u"other.json"_qs));
        QCOMPARE(zemarill::GemKeeper::gems.value(), qint64(5));
        QCOMPARE(SettingsStore::shared().filePath(), services.filePath(u"other.json"_qs));
        QVERIFY(!SettingsStore::shared().contains(u"zemarill_gems"_qs));
        QCOMPARE(services.stored("zemarill_gems"), u"5"_qs);
    }

    // Within one context instance() keeps returning the same object, and a ProfileManager started
    // in one context is not started in the next.
    void singleInstancesStartFreshWithEachContext()
    {
        {
            const StoreFolder services;
            zemarill::AuthManager &auth = zemarill::AuthManager::instance();
            QCOMPARE(&zemarill::AuthManager::instance(), &auth);
            zemarill::testing::waitTask(zemarill::ProfileManager::instance().init());
            QVERIFY(zemarill::ProfileManager::instance().isStarted());
        }
        const StoreFolder next;
        QVERIFY(!zemarill::ProfileManager::instance().isStarted());
    }

    void theAudioManagerTakesTheContextsBackend()
    {
        // A reference is kept before ownership moves into the setup, so its count can still be
        // read.
        auto fake = std::make_unique<zemarill::testing::FakeBackend>();
        zemarill::testing::FakeBackend &backend = *fake;
        const StoreFolder services({.audioBackend = std::move(fake)});
        // The backend is unused until AudioManager::instance is first called, and the second call
        // returns the same manager.
        QCOMPARE(backend.created, 0);
        zemarill::AudioManager &audio = zemarill::AudioManager::instance();
        QCOMPARE(&zemarill::AudioManager::instance(), &audio);
        QCOMPARE(backend.created, 3);
    }
};

QTEST_GUILESS_MAIN(TestServiceContext)
#include "test_service_context.moc"
