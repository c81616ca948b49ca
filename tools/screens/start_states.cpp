// The splash, the game's introduction and every world's story.

#include "screen_gallery.h"

#include "models/content_loader.h"
#include "ui/screens/splash/splash_logo.h"
#include "ui/screens/splash/splash_screen.h"
#include "ui/screens/story/game_intro_screen.h"
#include "ui/screens/story/world_color.h"
#include "ui/screens/story/world_story_screen.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QScrollArea>

namespace gallery {

namespace {

// A story screen in the window, and its whole scrolling list at the window's width, to see that
// nothing of it is cut.
void addStoryScreen(Screens &screens, const QString &name, const std::function<std::unique_ptr<StoryPage>()> &make)
{
    addScreen(screens, {name, make});
    for (const QSize size : {wide, narrow}) {
        WindowRoot root;
        root.resize(size);
        root.pages().push(make());
        root.show();
        QApplication::processEvents();
        QWidget &list = *static_cast<StoryPage *>(root.pages().top())->scrollArea().widget();
        const QSize whole(list.width(), list.heightForWidth(list.width()));
        list.resize(whole);
        QApplication::processEvents();
        screens.save(list, name + QStringLiteral("_list"), size, whole);
    }
}

// The splash on work that is done at once and sounds nothing.
SplashWork quietSplash()
{
    const auto done = []() -> QCoro::Task<> { co_return; };
    return {.loadProgress = done,
            .startAccount = done,
            .startWhenShown = [] {},
            .hasSeenIntro = []() -> QCoro::Task<bool> { co_return true; },
            .markIntroSeen = done};
}

} // namespace

void addStartScreens(Screens &screens)
{
    addScreen(screens, {QStringLiteral("splash"), [] { return std::make_unique<SplashScreen>(quietSplash()); },
                        [](Page &page) {
                            const SplashLogo &logo = static_cast<SplashScreen &>(page).logo();
                            QDeadlineTimer deadline(10000);
                            while (!logo.hasPicture() && !deadline.hasExpired())
                                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
                        }});
    addStoryScreen(screens, QStringLiteral("story_intro"), [] { return std::make_unique<GameIntroScreen>(); });
    const ContentPackPtr pack = ContentLoader::loadPack();
    for (const WorldPtr &world : pack->worlds) {
        addStoryScreen(screens, QStringLiteral("story_world_%1").arg(world->order, 2, 10, QLatin1Char('0')),
                       [world] { return std::make_unique<WorldStoryScreen>(world, worldColor(world->order)); });
    }
}

} // namespace gallery
