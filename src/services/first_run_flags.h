#pragma once

#include <QCoroTask>

namespace zemarill {

// Whether the first-run guidance has been shown. Read from the settings store on every question;
// a flag once written stays yes. The marks throw SettingsWriteError when the store cannot write.
class OnboardingKeeper {
public:
    OnboardingKeeper() = delete;

    static QCoro::Task<bool> hasSeenTour();
    static QCoro::Task<> markTourSeen();
    static QCoro::Task<> markLevelZeroSeen();
    static QCoro::Task<bool> hasSeenVorHintGuide();
    static QCoro::Task<> markVorHintGuideSeen();
};

class StoryIntroKeeper {
public:
    StoryIntroKeeper() = delete;

    static QCoro::Task<bool> hasSeen();
    static QCoro::Task<> markSeen();
};

} // namespace zemarill
