#pragma once

// The pieces every part of the screen gallery uses: the folder of pictures, a state drawn in a
// fresh window of each size, and the sample openings of the challenge screen.

#include "ui/kit/page_stack.h"
#include "ui/kit/window_root.h"
#include "ui/screens/challenge/challenge_opening.h"

#include <QDir>
#include <QSize>
#include <QStringList>

#include <functional>
#include <memory>

namespace zemarill {
class RunController;
}

namespace gallery {

using namespace zemarill;

inline const QSize wide(1280, 720);
inline const QSize narrow(700, 720);

struct Screens {
    QDir folder;
    double scale;
    int written = 0;

    // The widget as drawn (at its own size, or the window's), saved as "<name>_<window size>.png".
    void save(QWidget &widget, const QString &name, QSize size, QSize drawnSize = {});
    // One state over a sample page: a fresh window of each size, set up, then drawn.
    void add(const QString &name, const std::function<void(WindowRoot &)> &setUp, bool alsoNarrow = true);
};

// A screen given by its own set-up instead of the sample page.
struct ScreenShot {
    QString name;
    std::function<std::unique_ptr<Page>()> make;
    std::function<void(Page &)> setUp = [](Page &) {};
};

void addScreen(Screens &screens, const ScreenShot &shot);

// Lets the events run until the condition holds or the time is up.
void runUntil(const std::function<bool()> &condition, int milliseconds = 5000);

ChallengeOpening freeMode();
ChallengeOpening challengeMode();
ChallengeOpening secretZone();
void showConsole(Page &page);
// Starts the program as "Ejecutar" does and lets it run until the condition holds.
void runProgram(Page &page, const QStringList &lines, const std::function<bool(RunController &)> &until);
// Lets the turtle world show and draw its pictures, which load after its first showing: a
// picture taken before would show a turtle or not, depending on how fast they came.
void waitForTurtleWorld(Page &page);

// The gallery's parts, each in its own file.
void addKit(Screens &screens);
void addStartScreens(Screens &screens);
void addChallengeScreen(Screens &screens);
void addVerification(Screens &screens);
void addOtherScreens(Screens &screens);
void addHomeScreen(Screens &screens);
void addWorldViews(Screens &screens);
void addProgramFiles(Screens &screens);

} // namespace gallery
