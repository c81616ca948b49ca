// Renders every screen, dialog, sheet and state it knows to PNG files, offscreen, with animations
// off, for a person to look at:
//   screens <folder> [--scale N]
// Each state is drawn at 1280 × 720 and, where the layout changes, at a narrow 700 × 720.

#include "screens/screen_gallery.h"

#include "engine/base/data_folder.h"
#include "paint/theme.h"
#include "services/service_context.h"
#include "tool_args.h"
#include "ui/kit/animations.h"
#include "ui/widgets/theme_widgets.h"

#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTextStream>

#include <utility>

using namespace gallery;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::optional<tools::PictureArgs> args = tools::pictureArgs(application.arguments().mid(1), "screens");
    if (!args)
        return 2;
    // A settings store of its own, so that drawing the screens never touches the learner's.
    const QTemporaryDir settings;
    // A clock of its own too: a picture shows the same dates and times at every drawing, and
    // things saved one after another keep their order.
    QDateTime now(QDate(2026, 3, 14), QTime(10, 0));
    const ServiceContext services({.settingsFile = settings.filePath(QStringLiteral("settings.json")),
                                   .dataFolder = dataFolderOfBuild(),
                                   .clock = [&now] { return std::exchange(now, now.addSecs(1)); }});
    Animations::setEnabled(false);
    applyTheme(application, buildTheme());

    Screens screens{args->folder, args->scale};
    addKit(screens);
    addChallengeScreen(screens);
    addVerification(screens);
    addWorldViews(screens);
    addProgramFiles(screens);
    addStartScreens(screens);
    addOtherScreens(screens);
    addHomeScreen(screens);
    QTextStream(stdout) << screens.written << " imágenes en " << args->folder.absolutePath() << '\n';
    return 0;
}
