// The shop, the profile, the tour, the sound settings and the account's screens.

#include "screen_gallery.h"

#include "models/content_loader.h"
#include "services/audio_manager.h"
#include "services/experience_keeper.h"
#include "ui/kit/card_frame.h"
#include "ui/kit/window_root.h"
#include "ui/screens/account/community_screen.h"
#include "ui/screens/account/leaderboard_screen.h"
#include "ui/screens/account/login_screen.h"
#include "ui/screens/profile/player_avatar_circle.h"
#include "ui/screens/profile/profile_screen.h"
#include "ui/screens/settings/audio_settings_screen.h"
#include "ui/screens/shop/shop_cards.h"
#include "ui/screens/shop/shop_screen.h"
#include "ui/screens/tour/onboarding_screen.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>

namespace gallery {

namespace {

void clickAndWait(Page &page, QAbstractButton *button)
{
    // After the click, waits up to three seconds for an overlay to open on the page's window root.
    // If none opens, the shot is taken anyway once the time is up.
    button->click();
    const WindowRoot *root = WindowRoot::of(&page);
    runUntil([root] { return root->topOverlay() != nullptr; }, 3000);
}

// The shop with that much experience; the set-up presses a card's price.
ScreenShot shopShot(const QString &name, qint64 xp, const QString &pressed = {})
{
    return {name,
            [xp] {
                // The experience is set inside the maker, which each window size calls again, so
                // every shop built here reads this value.
                ExperienceKeeper::xp.set(xp);
                return std::make_unique<ShopScreen>();
            },
            [pressed](Page &page) {
                // An empty name means the shop is shot without pressing anything.
                if (pressed.isEmpty())
                    return;
                // The card is found by its object name and dereferenced without a check, so the
                // name must match a card on the page.
                clickAndWait(page, priceButton(*page.findChild<CardFrame *>(pressed)));
            }};
}

// The shop's whole list at the window's width, to see every card and that nothing of it is cut.
void addShopList(Screens &screens)
{
    // This is built here rather than through addScreen, so that the list widget itself is rendered
    // at its full height instead of the clipped window.
    for (const QSize size : {wide, narrow}) {
        WindowRoot root;
        root.resize(size);
        ExperienceKeeper::xp.set(1500);
        root.pages().push(std::make_unique<ShopScreen>());
        root.show();
        QApplication::processEvents();
        QWidget &list = *static_cast<ShopScreen *>(root.pages().top())->scrollArea().widget();
        // heightForWidth gives -1 when the list has no height-for-width; in that case the size
        // hint's height is used.
        const QSize whole(list.width(), list.heightForWidth(list.width()) > 0 ? list.heightForWidth(list.width())
                                                                               : list.sizeHint().height());
        list.resize(whole);
        QApplication::processEvents();
        // The file name carries the window size, while the image is drawn at the list's whole
        // size.
        screens.save(list, QStringLiteral("shop_list"), size, whole);
    }
}

} // namespace

void addOtherScreens(Screens &screens)
{
    addScreen(screens, shopShot(QStringLiteral("shop"), 1500));
    addShopList(screens);
    addScreen(screens, shopShot(QStringLiteral("shop_too_little"), 40, QStringLiteral("bigGemChest")));
    addScreen(screens, shopShot(QStringLiteral("shop_confirm"), 1500, QStringLiteral("keyPack_keys_s")));
    addScreen(screens, shopShot(QStringLiteral("shop_level_sheet"), 1500, QStringLiteral("levelChest")));
    // Experience goes back to zero after the shop shots.
    ExperienceKeeper::xp.set(0);

    addScreen(screens, {QStringLiteral("profile"), [] { return std::make_unique<ProfileScreen>(); }});
    addScreen(screens, {QStringLiteral("profile_avatar_sheet"), [] { return std::make_unique<ProfileScreen>(); },
                        [](Page &page) {
                            clickAndWait(page, page.findChild<PlayerAvatarCircle *>(QStringLiteral("profileAvatarEditButton")));
                        }});
    addScreen(screens, {QStringLiteral("profile_name_dialog"), [] { return std::make_unique<ProfileScreen>(); },
                        [](Page &page) { clickAndWait(page, page.findChild<QPushButton *>(QStringLiteral("profileNameButton"))); }});
    addScreen(screens, {QStringLiteral("profile_delete_dialog"), [] { return std::make_unique<ProfileScreen>(); },
                        [](Page &page) { clickAndWait(page, page.findChild<QPushButton *>(QStringLiteral("deleteAccountAction"))); }});

    const ContentPackPtr pack = ContentLoader::loadPack();
    // Six tour pages, indices 0 to 5. Each one is built fresh and moved to its page in the set-up.
    for (int index = 0; index < 6; ++index) {
        addScreen(screens, {QStringLiteral("tour_page_%1").arg(index), [pack] { return std::make_unique<OnboardingScreen>(pack); },
                            [index](Page &page) { static_cast<OnboardingScreen &>(page).state().goTo(index); }});
    }

    AudioManager &audio = AudioManager::instance();
    addScreen(screens, {QStringLiteral("sound"), [] { return std::make_unique<AudioSettingsScreen>(); }});
    // addScreen takes its shots before it returns, so only the muted shot sees this state, and it
    // is undone right after.
    audio.setMusicMuted(true);
    addScreen(screens, {QStringLiteral("sound_music_muted"), [] { return std::make_unique<AudioSettingsScreen>(); }});
    audio.setMusicMuted(false);

    addScreen(screens, {QStringLiteral("account_login"), [] { return std::make_unique<LoginScreen>(); }});
    // This clicks without waiting for an overlay, unlike the profile shots.
    addScreen(screens, {QStringLiteral("account_login_apple"), [] { return std::make_unique<LoginScreen>(); },
                        [](Page &page) { page.findChild<QPushButton *>(QStringLiteral("appleButton"))->click(); }});
    addScreen(screens, {QStringLiteral("account_ranking"), [] { return std::make_unique<LeaderboardScreen>(); }});
    addScreen(screens, {QStringLiteral("account_community"), [] { return std::make_unique<CommunityScreen>(); }});
}

} // namespace gallery
