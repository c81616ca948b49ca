#pragma once

#include "engine/base/data_folder.h"
#include "paint/theme.h"
#include "services/service_context.h"
#include "ui/kit/animations.h"
#include "ui/screens/splash/splash_work.h"
#include "ui/widgets/theme_widgets.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>

// What a benchmark of real widgets starts with: the offscreen platform unless one is named, the
// build's data folder, the application's theme, and animations at their end, so that what is
// measured is the screen's own work; or running, for a benchmark of what they cost.
class ScreenBenchApp {
public:
    enum class Motion { stopped, running };

    ScreenBenchApp(int &argc, char **argv, Motion motion = Motion::stopped)
        : m_platform(offscreenUnlessNamed()), m_application(argc, argv), m_pointed(zemarill::dataFolderOfBuild())
    {
        zemarill::applyTheme(m_application, zemarill::buildTheme());
        zemarill::Animations::setEnabled(motion == Motion::running);
    }

    // The first argument as a count of seconds, at least one.
    static int secondsArgument(int argc, char **argv, int fallback)
    {
        return argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : fallback;
    }

private:
    static bool offscreenUnlessNamed()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }

    bool m_platform;
    QApplication m_application;
    zemarill::DataFolderOverride m_pointed;
};

// The services on a settings store of the benchmark's own, gone with it, and on the data folder
// the benchmark's application points at.
class BenchServices {
public:
    BenchServices()
        : m_services({.settingsFile = m_folder.filePath(QStringLiteral("settings.json")),
                      .dataFolder = zemarill::dataFolder()})
    {
    }

private:
    QTemporaryDir m_folder;
    zemarill::ServiceContext m_services;
};

// A splash whose work is done at once and whose introduction was seen: it leads straight home.
inline zemarill::SplashWork instantSplashWork()
{
    const auto done = []() -> QCoro::Task<> { co_return; };
    return {
        .loadProgress = done,
        .startAccount = done,
        .startWhenShown = [] {},
        .hasSeenIntro = []() -> QCoro::Task<bool> { co_return true; },
        .markIntroSeen = done,
    };
}
