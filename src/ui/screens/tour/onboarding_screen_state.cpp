/*
 * Runs the tour without widgets: a page index kept within the tour's pages, and two ways out, only
 * one of which ever runs. skip and startLevelZero are coroutines. Each first saves first-run flags
 * through Flags, then acts on the screen through the Screen callbacks. They check isShown after
 * suspending, because the screen may have gone in the meantime.
 */
#include "ui/screens/tour/onboarding_screen_state.h"

#include "services/first_run_flags.h"
#include "ui/screens/tour/onboarding_pages.h"

#include <QtGlobal>

#include <exception>

namespace zemarill {

OnboardingScreenState::Flags OnboardingScreenState::Flags::keeper()
{
    return {.markTourSeen = OnboardingKeeper::markTourSeen, .markLevelZeroSeen = OnboardingKeeper::markLevelZeroSeen};
}

OnboardingScreenState::OnboardingScreenState(ContentPackPtr pack, Flags flags, Screen screen)
    : m_pack(std::move(pack)), m_flags(std::move(flags)), m_screen(std::move(screen))
{
}

bool OnboardingScreenState::isLastPage() const
{
    return m_page == onboardingPageCount - 1;
}

void OnboardingScreenState::goTo(int index)
{
    // Moves out of range or to the same page are dropped. So next on the last page and back on the
    // first do nothing, and a swipe that settles on the current page does not move the pager
    // again.
    if (index < 0 || index >= onboardingPageCount || index == m_page)
        return;
    m_page = index;
    m_screen.showPage(index);
}

void OnboardingScreenState::pagerSettled(int index)
{
    goTo(index);
}

QCoro::Task<> OnboardingScreenState::skip()
{
    // Whichever exit runs first sets m_leaving, and nothing clears it, so a later tap of either
    // button is ignored.
    if (std::exchange(m_leaving, true))
        co_return;
    // Keeps the state alive across the awaits even if the screen, its other owner, is deleted
    // meanwhile.
    const auto self = shared_from_this();
    try {
        // If markTourSeen throws, markLevelZeroSeen is not attempted.
        co_await m_flags.markTourSeen();
        co_await m_flags.markLevelZeroSeen();
    } catch (const std::exception &error) {
        // The learner still leaves; the tour may only come back at the next start.
        qWarning("zemarill: no se pudo guardar que el recorrido se vio: %s", error.what());
    }
    if (m_screen.isShown())
        m_screen.close();
}

QCoro::Task<> OnboardingScreenState::startLevelZero()
{
    if (std::exchange(m_leaving, true))
        co_return;
    const auto self = shared_from_this();
    try {
        co_await m_flags.markTourSeen();
    } catch (const std::exception &error) {
        qWarning("zemarill: no se pudo guardar que el recorrido se vio: %s", error.what());
    }
    if (!m_screen.isShown())
        co_return;
    // The tour waits for the tutorial workspace to close before closing itself. If the workspace
    // could not be opened, the tour closes right away.
    if (const std::optional<Completion> closed = m_screen.openLevelZero(levelZeroOpening()))
        co_await *closed;
    if (m_screen.isShown())
        m_screen.close();
}

ChallengeOpening OnboardingScreenState::levelZeroOpening() const
{
    return {.challenge = nullptr,
            .pack = m_pack,
            .palette = tutorialPalette(),
            .title = levelZeroTitle,
            .grantsKey = false,
            .isSecretZone = false,
            .isLevelZero = true};
}

} // namespace zemarill
