/*
 * Keeps the first-run flags as booleans in the shared settings store, one key per guide, and reads
 * them afresh on each question.
 */
#include "services/first_run_flags.h"

#include "services/settings_store.h"
#include "services/settings_write.h"

namespace zemarill {

namespace {

const QString tourKey = QStringLiteral("zemarill_seen_onboarding_tour");
const QString levelZeroKey = QStringLiteral("zemarill_seen_onboarding_level_zero");
const QString vorHintGuideKey = QStringLiteral("zemarill_seen_vor_hint_guide");
const QString storyIntroKey = QStringLiteral("zemarill_seen_story_intro");

bool isSet(const QString &key)
{
    // A key that was never written reads as not seen.
    return SettingsStore::shared().getBool(key).value_or(false);
}

void set(const QString &key)
{
    // Only ever writes true, so no call here clears a flag; requireWritten turns a failed store
    // write into the error the header names.
    requireWritten(SettingsStore::shared().setBool(key, true));
}

} // namespace

QCoro::Task<bool> OnboardingKeeper::hasSeenTour()
{
    co_return isSet(tourKey);
}

QCoro::Task<> OnboardingKeeper::markTourSeen()
{
    set(tourKey);
    // The co_return makes the body a coroutine, so it can return a Task.
    co_return;
}

QCoro::Task<> OnboardingKeeper::markLevelZeroSeen()
{
    set(levelZeroKey);
    co_return;
}

QCoro::Task<bool> OnboardingKeeper::hasSeenVorHintGuide()
{
    co_return isSet(vorHintGuideKey);
}

QCoro::Task<> OnboardingKeeper::markVorHintGuideSeen()
{
    set(vorHintGuideKey);
    co_return;
}

QCoro::Task<bool> StoryIntroKeeper::hasSeen()
{
    co_return isSet(storyIntroKey);
}

QCoro::Task<> StoryIntroKeeper::markSeen()
{
    set(storyIntroKey);
    co_return;
}

} // namespace zemarill
