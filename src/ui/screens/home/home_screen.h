#pragma once

#include "models/content_pack.h"
#include "ui/kit/page_stack.h"
#include "ui/screens/challenge/challenge_screen_state.h"
#include "ui/screens/home/home_screen_state.h"

#include <QUrl>

#include <functional>
#include <optional>
#include <memory>

class QLabel;
class QStackedLayout;

namespace zemarill {

class HomeAppBar;
class LoadingSpinner;
class WorldMapView;
struct MapTarget;

// The hub, at the bottom of the page stack once the splash has gone: the balances in its bar and
// the map of the worlds, from which every level, chest and screen opens.
class HomeScreen : public Page {
    Q_OBJECT
public:
    // The screens of the "Más" sheet and the chips; the application's own unless a test sets them.
    struct Destinations {
        std::function<std::unique_ptr<Page>()> profile;
        std::function<std::unique_ptr<Page>()> shop;
        std::function<std::unique_ptr<Page>()> sound;
        std::function<std::unique_ptr<Page>(ContentPackPtr)> tour;
    };
    // What the home reads from outside: the application's unless a test sets them.
    struct Services {
        HomeScreenState::Sources sources;
        // Opens a download page; the kit's opener, which opens only https addresses.
        std::function<bool(const QUrl &)> openWeb;
        // The sound of the challenge screens it opens, and of an opened chest.
        std::optional<ChallengeScreenState::Sound> challengeSound;
        std::function<void()> playChestSound;
    };

    explicit HomeScreen(Destinations destinations = {}, Services services = {});
    ~HomeScreen() override;

    HomeScreenState &state() const { return *m_state; }
    WorldMapView &map() const { return *m_map; }
    // Draws the map again from the keepers.
    void rebuild();
    void showMoreSheet();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void pageClosed() override;

private:
    Destinations withDefaults(Destinations destinations);
    HomeScreenState::Seams seams(Services services);
    Completion push(std::unique_ptr<Page> page);
    void act(const MapTarget &target);

    Destinations m_destinations;
    ChallengeScreenState::Sound m_challengeSound;
    std::unique_ptr<HomeScreenState> m_state;
    HomeAppBar *m_bar;
    QStackedLayout *m_body;
    LoadingSpinner *m_spinner;
    QLabel *m_error;
    WorldMapView *m_map;
    bool m_shownBefore = false;
};

} // namespace zemarill
