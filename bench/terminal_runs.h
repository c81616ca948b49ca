#pragma once

#include "engine/run/mini_python.h"
#include "engine/run/workspace_limits.h"
#include "support/program_from_lines.h"
#include "ui/kit/window_root.h"
#include "ui/screens/challenge/challenge_screen.h"

#include <QApplication>
#include <QEventLoop>

// What the terminal's benchmarks run: a program with its output discarded, or on the challenge
// screen in free mode, in a 1280 × 720 window over a home page.

inline void runDiscarded(const QStringList &lines)
{
    using namespace zemarill;
    MiniPython::Options options;
    options.onOutput = [](const QString &) {};
    MiniPython interpreter(withWorkspaceLimits(std::move(options)));
    QEventLoop loop;
    QObject::connect(&interpreter, &MiniPython::runEnded, &loop, &QEventLoop::quit);
    interpreter.run(testing::program(lines));
    loop.exec();
}

struct ShownChallenge {
    zemarill::WindowRoot root;
    zemarill::ChallengeScreen *screen = nullptr;

    explicit ShownChallenge(const QStringList &lines)
    {
        using namespace zemarill;
        root.resize(1280, 720);
        root.pages().push(std::make_unique<Page>());
        ChallengeOpening opening;
        opening.pack = std::make_shared<const ContentPack>();
        auto pushed = std::make_unique<ChallengeScreen>(std::move(opening));
        screen = pushed.get();
        root.pages().push(std::move(pushed));
        root.show();
        screen->state().document().replaceAll(*testing::program(lines));
        QApplication::processEvents();
    }

    // Until the run has ended and its end line is shown.
    void run() const
    {
        zemarill::RunController &run = screen->state().run();
        QEventLoop loop;
        QObject::connect(&run, &zemarill::RunController::runEnded, &loop, &QEventLoop::quit);
        run.runFree();
        loop.exec();
    }
};
