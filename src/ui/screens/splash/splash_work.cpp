/*
 * Builds the splash's real work from the application's keepers and managers, and runs work once
 * while keeping its outcome for later askers. StartedWork's constructor calls watch, which awaits
 * the task, records success, logs any std::exception and finishes the shared Completion in both
 * cases; each succeeded call goes through waitFor, which awaits that Completion and then reads the
 * flag.
 */
#include "ui/screens/splash/splash_work.h"

#include "services/audio_manager.h"
#include "services/auth_manager.h"
#include "services/cloud_services.h"
#include "services/experience_keeper.h"
#include "services/first_run_flags.h"
#include "services/gem_keeper.h"
#include "services/key_keeper.h"
#include "services/profile_manager.h"
#include "services/score_keeper.h"

#include <QtGlobal>

#include <exception>

namespace zemarill {
namespace {

QCoro::Task<> loadKeepers()
{
    // All four are under way before the first is waited for.
    QCoro::Task<> score = ScoreKeeper::load();
    QCoro::Task<> gems = GemKeeper::load();
    QCoro::Task<> keys = KeyKeeper::load();
    QCoro::Task<> experience = ExperienceKeeper::load();
    // An exception from any load leaves the join at its await, and the loads after it are not
    // awaited here.
    co_await score;
    co_await gems;
    co_await keys;
    co_await experience;
}

QCoro::Task<> startMenuMusic()
{
    AudioManager &audio = AudioManager::instance();
    co_await audio.init();
    co_await audio.playMusic(MusicTrack::menu);
}

} // namespace

SplashWork SplashWork::application()
{
    return {
        .loadProgress = loadKeepers,
        .startAccount = [] { return AuthManager::instance().init(); },
        .startWhenShown =
            [] {
                // Its task is not awaited; the menu music starts without holding up the two calls
                // after it.
                startMenuMusic();
                ProfileManager::instance().init();
                PushNotificationManager::instance().start();
            },
        .hasSeenIntro = StoryIntroKeeper::hasSeen,
        .markIntroSeen = StoryIntroKeeper::markSeen,
    };
}

StartedWork::StartedWork(QCoro::Task<> work, const QString &what)
{
    watch(std::move(work), what, m_outcome);
}

QCoro::Task<bool> StartedWork::succeeded() const
{
    return waitFor(m_outcome);
}

// Both parameters are taken by value, so they live in the coroutine frame past the first
// suspension, and the shared outcome outlives the StartedWork that began it.
QCoro::Task<> StartedWork::watch(QCoro::Task<> work, QString what, std::shared_ptr<Outcome> outcome)
{
    try {
        co_await work;
        outcome->succeeded = true;
    } catch (const std::exception &error) {
        qWarning("zemarill: %s: %s", qPrintable(what), error.what());
    }
    outcome->ended.finish();
}

QCoro::Task<bool> StartedWork::waitFor(std::shared_ptr<Outcome> outcome)
{
    co_await outcome->ended;
    co_return outcome->succeeded;
}

} // namespace zemarill
