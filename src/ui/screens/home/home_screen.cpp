/*
 * The home page: the app bar above a stacked body that shows the spinner, the load error or the
 * world map, driven by a HomeScreenState. The constructor fills missing destinations and services
 * with the application's own, then gives the state its seams: callbacks through which the state
 * asks dialogs, pushes pages and calls rebuild. Map taps go to act and bar signals go to the
 * state. The first showEvent calls rebuild and then firstShown. The map's wave runs only while the
 * page is shown.
 */
#include "ui/screens/home/home_screen.h"

#include "services/audio_manager.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/desktop_seams.h"
#include "ui/kit/labels.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/window_root.h"
#include "ui/screens/challenge/application_sound.h"
#include "ui/screens/challenge/challenge_screen.h"
#include "ui/screens/home/home_app_bar.h"
#include "ui/screens/home/home_dialogs.h"
#include "ui/screens/home/loading_spinner.h"
#include "ui/screens/home/more_sheet.h"
#include "ui/screens/home/world_map_view.h"
#include "ui/screens/profile/profile_screen.h"
#include "ui/screens/settings/audio_settings_screen.h"
#include "ui/screens/shop/shop_screen.h"
#include "ui/screens/tour/onboarding_screen.h"
#include "ui/screens/story/world_color.h"
#include "ui/screens/story/world_story_screen.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace zemarill {
namespace {

// Each call of the returned function builds a new page, so every push gets its own screen.
template <typename Screen>
std::function<std::unique_ptr<Page>()> screenOf()
{
    return [] { return std::make_unique<Screen>(); };
}

} // namespace

// Fills only the empty destinations, so a test can replace any one of them alone.
HomeScreen::Destinations HomeScreen::withDefaults(Destinations destinations)
{
    if (!destinations.profile)
        destinations.profile = screenOf<ProfileScreen>();
    if (!destinations.shop)
        destinations.shop = screenOf<ShopScreen>();
    if (!destinations.sound)
        destinations.sound = screenOf<AudioSettingsScreen>();
    if (!destinations.tour) {
        // The lambda captures this and reads m_challengeSound only when a tour opens a challenge.
        // By then seams() has set that field, even though withDefaults runs first.
        destinations.tour = [this](ContentPackPtr pack) {
            return std::make_unique<OnboardingScreen>(std::move(pack), [this](ChallengeOpening opening) {
                return std::make_unique<ChallengeScreen>(std::move(opening), m_challengeSound);
            });
        };
    }
    return destinations;
}

// Members are built in declaration order: m_destinations first, then m_challengeSound
// default-built, then m_state, whose seams() call assigns m_challengeSound. m_body has no parent
// until addLayout hands it to the column.
HomeScreen::HomeScreen(Destinations destinations, Services services)
    : m_destinations(withDefaults(std::move(destinations))),
      m_state(std::make_unique<HomeScreenState>(seams(std::move(services)))),
      m_bar(new HomeAppBar(this)),
      m_body(new QStackedLayout),
      m_spinner(new LoadingSpinner(this)),
      m_error(plainTextLabel(QString(), this)),
      m_map(new WorldMapView(this))
{
    setObjectName(QStringLiteral("homeScreen"));
    setWindowTitle(QStringLiteral("Zemarill"));
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_bar);
    column->addLayout(m_body, 1);
    m_error->setObjectName(QStringLiteral("loadError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    // rebuild chooses the current page by widget, not by index, so the order here only sets which
    // page shows first: the spinner.
    m_body->addWidget(m_spinner);
    m_body->addWidget(m_error);
    m_body->addWidget(m_map);

    connect(m_bar, &HomeAppBar::shopRequested, this, [this] { m_state->openShop(); });
    connect(m_bar, &HomeAppBar::forgeRequested, this, [this] { m_state->forgeMasterKey(); });
    connect(m_bar, &HomeAppBar::moreRequested, this, &HomeScreen::showMoreSheet);
    // Every map tap goes through act, which decides between a page of its own and a flow of the
    // state.
    connect(m_map, &WorldMapView::tapped, this, &HomeScreen::act);
}

HomeScreen::~HomeScreen() = default;

// Fills the empty services, then builds the seams. Every page-touching seam captures this, which
// the state uses only while isShown is true.
HomeScreenState::Seams HomeScreen::seams(Services services)
{
    if (!services.openWeb)
        services.openWeb = [](const QUrl &address) { return SystemWebOpener().open(address); };
    if (!services.playChestSound)
        services.playChestSound = [] { AudioManager::instance().playSfx(Sfx::abrirCofre); };
    // Must run before any ChallengeScreen is built, because the challenge seam and the tour
    // destination both pass this field.
    m_challengeSound = services.challengeSound.value_or(applicationSound());
    // The state asks isShown before each of those that touch the page.
    return {
        .isShown = [shown = ShownToken(*this)] { return shown.stillShown(); },
        .ask = [this](Prompt prompt) { return askInWindow(this, std::move(prompt)); },
        .chooseSecretLevel = [this](std::vector<ChallengePtr> levels) {
            // Passing this converts to a QPointer, so the dialog coroutine answers nothing once
            // the home page is destroyed.
            return chooseSecretLevelInWindow(this, std::move(levels));
        },
        .showMessage = [this](const QString &text) { showWindowMessage(*this, text); },
        .openChallenge = [this](ChallengeOpening opening) {
            // Returns push's Completion, so the flows can wait for the challenge screen to close
            // and then redraw the map.
            return push(std::make_unique<ChallengeScreen>(std::move(opening), m_challengeSound));
        },
        .openShop = [this] { return push(m_destinations.shop()); },
        .openTour = [this](ContentPackPtr pack) { return push(m_destinations.tour(std::move(pack))); },
        .rebuild = [this] { rebuild(); },
        .playChestSound = std::move(services.playChestSound),
        .openWeb = std::move(services.openWeb),
        .sources = std::move(services.sources),
    };
}

Completion HomeScreen::push(std::unique_ptr<Page> page)
{
    // Takes the closing completion while this function still holds the page; after the move into
    // the stack, page is empty.
    const Completion closed = page->closing();
    pageStack()->push(std::move(page));
    return closed;
}

void HomeScreen::rebuild()
{
    // Loading shows the spinner. After loading, a pack shows the map with that pack; no pack shows
    // "Error: " followed by the state's loadError text.
    if (m_state->isLoading()) {
        m_body->setCurrentWidget(m_spinner);
    } else if (const ContentPackPtr pack = m_state->pack()) {
        m_map->setPack(pack);
        m_body->setCurrentWidget(m_map);
    } else {
        m_error->setText(QStringLiteral("Error: ") + m_state->loadError());
        m_body->setCurrentWidget(m_error);
    }
}

void HomeScreen::act(const MapTarget &target)
{
    // A card pushes the world's story screen directly, coloured by the world's order. Level and
    // chest taps go to the state, whose flows check the indices and let only one map flow run at a
    // time.
    switch (target.kind) {
    case MapTarget::Kind::card:
        if (const ContentPackPtr pack = m_state->pack()) {
            const WorldPtr world = pack->worlds[std::size_t(target.world)];
            push(std::make_unique<WorldStoryScreen>(world, worldColor(world->order)));
        }
        break;
    case MapTarget::Kind::level:
        m_state->tapLevel(target.world, target.challenge);
        break;
    case MapTarget::Kind::chest:
        m_state->tapChest(target.world);
        break;
    case MapTarget::Kind::masterChest:
        m_state->tapMasterChest(target.world);
        break;
    }
}

void HomeScreen::showMoreSheet()
{
    // Without a WindowRoot no sheet opens.
    WindowRoot *root = WindowRoot::of(this);
    if (!root)
        return;
    BottomSheet &sheet = root->open(moreSheet(), this);
    sheet.onAnswer<MoreEntry>(*this, [this](std::optional<MoreEntry> entry) {
        // A dismissed sheet gives no entry. An answer that arrives after this page stopped being
        // shown is dropped, so nothing is pushed over another page.
        if (!entry || !isStillShown())
            return;
        switch (*entry) {
        case MoreEntry::profile:
            push(m_destinations.profile());
            break;
        case MoreEntry::shop:
            m_state->openShop();
            break;
        case MoreEntry::sound:
            push(m_destinations.sound());
            break;
        case MoreEntry::freeMode:
            m_state->openFreeMode();
            break;
        case MoreEntry::howToPlay:
            m_state->openTour();
            break;
        }
    });
}

void HomeScreen::showEvent(QShowEvent *event)
{
    // The base handler runs first, and isStillShown is checked before anything starts.
    Page::showEvent(event);
    if (!isStillShown())
        return;
    m_map->startWave();
    // std::exchange returns the old value, so only the first show rebuilds the body and starts the
    // state; later shows only restart the wave.
    if (std::exchange(m_shownBefore, true))
        return;
    rebuild();
    m_state->firstShown();
}

void HomeScreen::hideEvent(QHideEvent *event)
{
    Page::hideEvent(event);
    // Under another page nothing of the wave is seen.
    m_map->stopWave();
}

// Stops the wave also when the page stack closes this page.
void HomeScreen::pageClosed()
{
    m_map->stopWave();
}

} // namespace zemarill
