#pragma once

#include "ui/kit/completion.h"
#include "ui/screens/splash/splash_work.h"

#include <QCoroTask>

#include <functional>

namespace zemarill {

// The splash's state and its tap, without widgets. Created with the splash: it starts the
// progress loads and the account at once, and whatever waits for the first frame when told.
class SplashScreenState {
public:
    // What the tap does to the screens: the splash's view gives it.
    struct Navigation {
        // True when the splash is still on the page stack.
        std::function<bool()> isShown;
        // Pushes the story introduction; the answer finishes once it is closed.
        std::function<Completion()> showIntro;
        // Puts the home screen at the bottom of the stack, in the splash's place.
        std::function<void()> goHome;
    };

    SplashScreenState(SplashWork work, Navigation navigation);

    // The splash's first frame is on the screen.
    void firstShown() const;

    // The tap on the logo: waits for the loads, then for the account; shows the introduction
    // once, its flag written first; then goes home. A failed load leaves the splash as it is (a
    // flag that cannot be written does not: it stays in memory), and a tap while an earlier one is
    // still on its way does nothing.
    QCoro::Task<> play();

private:
    // Answers true when the flow went home.
    QCoro::Task<bool> toHome();

    SplashWork m_work;
    Navigation m_navigation;
    StartedWork m_progress;
    StartedWork m_account;
    bool m_playing = false;
};

} // namespace zemarill
