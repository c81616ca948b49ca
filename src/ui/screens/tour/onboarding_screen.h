#pragma once

#include "ui/kit/page_stack.h"
#include "ui/screens/tour/onboarding_screen_state.h"

#include <functional>
#include <memory>

class QPushButton;
class QHBoxLayout;

namespace zemarill {

class PageDots;
class TourPager;

// The first-run tour: five pages about the home map, then Vor's, which starts the tutorial.
class OnboardingScreen : public Page {
    Q_OBJECT
public:
    using WorkspaceFactory = std::function<std::unique_ptr<Page>(ChallengeOpening)>;

    // The tutorial opens in the challenge workspace unless a factory is given.
    explicit OnboardingScreen(ContentPackPtr pack, WorkspaceFactory makeWorkspace = {},
                              OnboardingScreenState::Flags flags = OnboardingScreenState::Flags::keeper());
    ~OnboardingScreen() override;

    OnboardingScreenState &state() const { return *m_state; }
    TourPager &pager() const { return *m_pager; }

private:
    void showButtons();

    std::shared_ptr<OnboardingScreenState> m_state;
    TourPager *m_pager;
    PageDots *m_dots;
    QWidget *m_backSpace;
    QPushButton *m_back;
    QPushButton *m_next;
    QPushButton *m_start;
};

} // namespace zemarill
