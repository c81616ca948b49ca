#pragma once

#include "models/content_pack.h"
#include "services/update_checker.h"
#include "ui/kit/completion.h"
#include "ui/screens/challenge/challenge_opening.h"
#include "ui/screens/home/home_prompts.h"

#include <QCoroTask>
#include <QFuture>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zemarill {

// The home's state and its flows, without widgets: the one load of the course, the taps on the
// map's levels and chests, forging, the update check and the first-run tour. The keepers are
// read afresh at every step; the view gives everything that touches the screen.
//
// A flow may outlive the view: each one holds the state's core, and after every wait it asks
// isShown before touching anything of the screen.
class HomeScreenState {
public:
    // The course's load, the update check and the tour's flag: the application's, unless a test
    // sets them.
    struct Sources {
        std::function<QFuture<ContentPackPtr>()> loadPack;
        std::function<QCoro::Task<std::optional<UpdateInfo>>()> checkForUpdate;
        std::function<QCoro::Task<bool>()> hasSeenTour;
    };

    struct Seams {
        // True when the home is still on the page stack.
        std::function<bool()> isShown;
        // Shows a dialog; answers the pressed action's answer, or none when it was dismissed.
        std::function<QCoro::Task<std::optional<int>>(Prompt)> ask;
        // The secret levels' dialog: answers the chosen level, or none.
        std::function<QCoro::Task<ChallengePtr>(std::vector<ChallengePtr>)> chooseSecretLevel;
        // A message at the bottom of the window for four seconds.
        std::function<void(const QString &)> showMessage;
        // Each pushes its page and finishes once it closed.
        std::function<Completion(ChallengeOpening)> openChallenge;
        std::function<Completion()> openShop;
        std::function<Completion(ContentPackPtr)> openTour;
        // Draws the map again from the keepers.
        std::function<void()> rebuild;
        std::function<void()> playChestSound;
        // Opens a download page in the learner's browser; only https addresses are opened.
        std::function<bool(const QUrl &)> openWeb;
        Sources sources;
    };

    explicit HomeScreenState(Seams seams);
    ~HomeScreenState();

    // The home is shown for the first time: the load and the update check start; once the pack is
    // there the map is drawn and, on the first run, the tour opens.
    void firstShown();

    // Null until the load has finished, and after a failed one.
    ContentPackPtr pack() const;
    bool isLoading() const;
    // The failure's text; empty unless the load failed.
    QString loadError() const;

    // True when a flow of the map is under way, with its dialogs or the screen it opened; taps on
    // levels, chests and the forge do nothing meanwhile.
    bool isBusy() const;

    QCoro::Task<> tapLevel(int worldIndex, int challengeIndex);
    QCoro::Task<> tapChest(int worldIndex);
    QCoro::Task<> tapMasterChest(int worldIndex);
    QCoro::Task<> forgeMasterKey();
    QCoro::Task<> openFreeMode();
    QCoro::Task<> openTour();
    QCoro::Task<> openShop();

    // What a level's tile opens.
    static ChallengeOpening levelOpening(const ContentPackPtr &pack, const ChallengePtr &challenge, bool grantsKey);

    struct Core;

private:
    std::shared_ptr<Core> m_core;
};

} // namespace zemarill
