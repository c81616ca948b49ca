/*
 * Pushes the tour screen above the home screen the first time, and reports whether it did.
 */
#include "ui/screens/tour/tour_on_first_run.h"

#include "services/first_run_flags.h"
#include "ui/screens/tour/onboarding_screen.h"

namespace zemarill {

QCoro::Task<bool> showTourOnFirstRun(QPointer<Page> home, ContentPackPtr pack, std::function<QCoro::Task<bool>()> hasSeenTour)
{
    if (!hasSeenTour)
        hasSeenTour = OnboardingKeeper::hasSeenTour;
    const bool seen = co_await hasSeenTour();
    // The home is checked after the await, because it may have closed or been covered while the
    // flag was read.
    PageStack *stack = home && home->isStillShown() ? home->pageStack() : nullptr;
    if (seen || !stack)
        co_return false;
    stack->push(std::make_unique<OnboardingScreen>(std::move(pack)));
    co_return true;
}

} // namespace zemarill
