#pragma once

// A small course built in code, and dialogs that answer when the test says so.

#include "models/content_pack.h"
#include "ui/kit/completion.h"
#include "ui/screens/home/home_prompts.h"
#include "ui/screens/home/home_screen.h"

#include <QCoroTask>
#include <QFuture>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace home_test {

using namespace zemarill;

inline ChallengePtr challenge(const QString &id, std::optional<QString> bossEmoji = std::nullopt)
{
    auto made = std::make_shared<Challenge>();
    made->id = id;
    made->title = QStringLiteral("Reto ") + id;
    made->points = 10;
    if (bossEmoji)
        made->boss = BossInfo{QStringLiteral("Jefe"), *bossEmoji, QStringLiteral("¡Corre!"), 60};
    return made;
}

// A world "w<order>" of count challenges "w<order>c0"…, with the given secret ids.
inline WorldPtr world(int order, int count, QStringList secretIds = {})
{
    auto made = std::make_shared<World>();
    made->worldId = QStringLiteral("w%1").arg(order);
    made->title = QStringLiteral("Mundo %1").arg(order);
    made->description = QStringLiteral("Un mundo de prueba.");
    made->order = order;
    for (int i = 0; i < count; ++i)
        made->challenges.push_back(challenge(QStringLiteral("w%1c%2").arg(order).arg(i)));
    made->secretChallengeIds = std::move(secretIds);
    return made;
}

inline ContentPackPtr pack(std::vector<WorldPtr> worlds)
{
    auto made = std::make_shared<ContentPack>();
    made->worlds = std::move(worlds);
    return made;
}

inline QCoro::Task<bool> tourSeen()
{
    co_return true;
}

inline QCoro::Task<std::optional<UpdateInfo>> noUpdate()
{
    co_return std::nullopt;
}

// A home on this course that neither sounds, asks the network for an update nor opens the tour.
inline HomeScreen::Services quietHome(ContentPackPtr course)
{
    HomeScreen::Services services;
    services.sources.loadPack = [course] { return QtFuture::makeReadyFuture(course); };
    services.sources.checkForUpdate = [] { return noUpdate(); };
    services.sources.hasSeenTour = [] { return tourSeen(); };
    services.challengeSound = ChallengeScreenState::Sound{};
    services.playChestSound = [] {};
    return services;
}

// Dialogs that record what they were asked and wait for the test's answer.
struct FakeDialogs {
    struct Pending {
        Completion answered;
        std::optional<int> answer;
    };
    std::vector<Prompt> asked;
    std::deque<std::shared_ptr<Pending>> pending;

    QCoro::Task<std::optional<int>> ask(Prompt prompt)
    {
        asked.push_back(std::move(prompt));
        auto slot = std::make_shared<Pending>();
        pending.push_back(slot);
        co_await slot->answered;
        co_return slot->answer;
    }

    // Answers the oldest open dialog; none dismisses it.
    void reply(std::optional<int> answer)
    {
        const std::shared_ptr<Pending> slot = pending.front();
        pending.pop_front();
        slot->answer = answer;
        slot->answered.finish();
    }

    bool waiting() const { return !pending.empty(); }
    const Prompt &last() const { return asked.back(); }
};

} // namespace home_test
