#pragma once

#include "ui/kit/completion.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace zemarill {

// What the splash starts and what its tap waits for: the application's keepers and managers, or
// a test's fakes.
struct SplashWork {
    // The progress keepers' loads, started together when the splash is created, and joined.
    std::function<QCoro::Task<>()> loadProgress;
    // The account's start, begun at the same time.
    std::function<QCoro::Task<>()> startAccount;
    // When the splash is first shown: the sound with the menu music, the profile's defaults and
    // push messages. Nothing waits for them.
    std::function<void()> startWhenShown;
    // The first-run flag of the story introduction.
    std::function<QCoro::Task<bool>()> hasSeenIntro;
    std::function<QCoro::Task<>()> markIntroSeen;

    static SplashWork application();
};

// Work begun once whose outcome every later question gets: the splash's loads, which each tap
// waits for. A failure is logged as a warning (standard error), once, as soon as it happens.
class StartedWork {
public:
    // Starts the work at once; what names it in the failure's line.
    StartedWork(QCoro::Task<> work, const QString &what);

    // Completes once the work has ended: true when it succeeded. Copies share the outcome, so the
    // answer comes even when the one who started the work is gone.
    QCoro::Task<bool> succeeded() const;

private:
    struct Outcome {
        Completion ended;
        bool succeeded = false;
    };

    static QCoro::Task<> watch(QCoro::Task<> work, QString what, std::shared_ptr<Outcome> outcome);
    static QCoro::Task<bool> waitFor(std::shared_ptr<Outcome> outcome);

    std::shared_ptr<Outcome> m_outcome = std::make_shared<Outcome>();
};

} // namespace zemarill
