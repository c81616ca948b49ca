#pragma once

#include "ui/kit/completion.h"
#include "ui/screens/challenge/challenge_opening.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace zemarill {

// The tour's page and its two ways out, without widgets.
class OnboardingScreenState : public std::enable_shared_from_this<OnboardingScreenState> {
public:
    struct Flags {
        std::function<QCoro::Task<>()> markTourSeen;
        std::function<QCoro::Task<>()> markLevelZeroSeen;
        static Flags keeper();
    };
    struct Screen {
        std::function<bool()> isShown;
        // Shows the page, moving the pager to it.
        std::function<void(int index)> showPage;
        // Pushes the tutorial workspace; the answer finishes once it has closed.
        std::function<std::optional<Completion>(ChallengeOpening)> openLevelZero;
        std::function<void()> close;
    };

    OnboardingScreenState(ContentPackPtr pack, Flags flags, Screen screen);

    int pageIndex() const { return m_page; }
    bool isLastPage() const;
    bool isFirstPage() const { return m_page == 0; }

    // Moves the pager to the page; outside the pages, nothing happens.
    void goTo(int index);
    void next() { goTo(m_page + 1); }
    void back() { goTo(m_page - 1); }
    // The pager came to rest on the page, by a swipe or a move.
    void pagerSettled(int index);

    // "Saltar": both flags, then the home.
    QCoro::Task<> skip();
    // "Empezar Nivel 0": the tour's flag, the tutorial, then the home.
    QCoro::Task<> startLevelZero();
    ChallengeOpening levelZeroOpening() const;

private:
    ContentPackPtr m_pack;
    Flags m_flags;
    Screen m_screen;
    int m_page = 0;
    bool m_leaving = false;
};

} // namespace zemarill
