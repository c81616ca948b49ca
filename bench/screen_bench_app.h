#pragma once

#include "engine/base/data_folder.h"
#include "paint/theme.h"
#include "ui/kit/animations.h"
#include "ui/widgets/theme_widgets.h"

#include <QApplication>

// What a benchmark of real widgets starts with: the offscreen platform unless one is named, the
// build's data folder, the application's theme, and animations at their end, so that what is
// measured is the screen's own work.
class ScreenBenchApp {
public:
    ScreenBenchApp(int &argc, char **argv)
        : m_platform(offscreenUnlessNamed()), m_application(argc, argv), m_pointed(zemarill::dataFolderOfBuild())
    {
        zemarill::applyTheme(m_application, zemarill::buildTheme());
        zemarill::Animations::setEnabled(false);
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
