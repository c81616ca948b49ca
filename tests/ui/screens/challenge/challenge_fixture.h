#pragma once

// Shared by the challenge screen's tests: a one-line challenge, a screen state with dialogs a test
// answers, and a window that shows the real screen.

#include "services/keeper_fixture.h"
#include "support/drain_events.h"
#include "support/program_from_lines.h"
#include "support/block_builders.h"
#include "ui/kit/overlay.h"
#include "ui/kit/window_root.h"
#include "ui/screens/challenge/challenge_screen.h"

#include <QTest>

#include <vector>

namespace challenge_test {

using namespace zemarill;
using namespace zemarill::testing;

inline const BlockDefPtr printDef = statement(QStringLiteral("print({0})"), 1);

// print("hola"), worth 10 points.
inline std::shared_ptr<Challenge> helloChallenge()
{
    auto challenge = std::make_shared<Challenge>();
    challenge->id = QStringLiteral("w1_hola");
    challenge->title = QStringLiteral("Hola");
    challenge->prompt = QStringLiteral("Saluda al mundo.");
    challenge->palette = {printDef};
    challenge->solution = {{QStringLiteral("print({0})"), {QStringLiteral("\"hola\"")}, 0}};
    return challenge;
}

inline ChallengeOpening openingOf(std::shared_ptr<const Challenge> challenge)
{
    ChallengeOpening opening;
    opening.pack = std::make_shared<const ContentPack>();
    opening.palette = challenge ? challenge->palette : std::vector<BlockDefPtr>{printDef};
    opening.title = challenge ? challenge->title : QStringLiteral("Modo libre");
    opening.challenge = std::move(challenge);
    return opening;
}

// Lets the writes that the flows started and left running reach the store, which must outlive
// them, before a test's folder goes: each write may start the next of its chain.
inline void drainWrites()
{
    SettingsStore &store = SettingsStore::shared();
    QTRY_VERIFY(!store.isWriting());
    keeper_test::finish(store.writeAsync());
}

// A services' context on a temporary folder that lets the writes drain before it goes.
struct Store : keeper_test::StoreFolder {
    ~Store() { drainWrites(); }
};

inline PlacedBlockPtr printing(const QString &value)
{
    return block(printDef, {value});
}

// What the state's flows showed, and how the dialogs answer.
struct Shown {
    std::vector<QString> messages;
    std::vector<Verdict> verdicts;
    std::vector<GuideDialog> guide;
    std::optional<bool> resultAnswer = true;
    bool useHint = true;
};

inline ScreenDialogs answering(Shown &shown)
{
    ScreenDialogs dialogs;
    dialogs.message = [&shown](const QString &text) { shown.messages.push_back(text); };
    dialogs.result = [&shown](Verdict verdict) -> QCoro::Task<std::optional<bool>> {
        shown.verdicts.push_back(verdict);
        co_return shown.resultAnswer;
    };
    dialogs.guide = [&shown](GuideDialog dialog) -> QCoro::Task<bool> {
        shown.guide.push_back(dialog);
        co_return dialog.asks && shown.useHint;
    };
    return dialogs;
}

// A window with a home page and the challenge screen pushed over it.
struct Window {
    // The flows that the window's closing ends (a dialog's answer, the screen's closing) run out.
    testing::DrainEventsLast flowsRunOut;
    WindowRoot root;
    QPointer<ChallengeScreen> screen;

    explicit Window(ChallengeOpening opening, QSize size = {1280, 720})
    {
        root.resize(size);
        root.pages().push(std::make_unique<Page>());
        auto pushed = std::make_unique<ChallengeScreen>(std::move(opening));
        screen = pushed.get();
        root.pages().push(std::move(pushed));
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
    }

    // For typed input: the window takes the focus as a desktop gives it.
    void activate()
    {
        root.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&root));
    }

    template <class T = QWidget>
    T *find(const char *name) const
    {
        return root.findChild<T *>(QString::fromLatin1(name));
    }

    template <class T>
    T *overlay() const
    {
        return qobject_cast<T *>(root.topOverlay());
    }

    // A click at a point of a widget as the window system delivers it: to whatever lies on top
    // there and takes the pointer, as a learner's press would be.
    void clickWhereShown(QWidget *widget, QPoint at) const
    {
        QVERIFY(widget);
        QTest::mouseClick(root.windowHandle(), Qt::LeftButton, {}, widget->mapTo(&root, at));
    }

    void click(const char *name) const
    {
        QWidget *widget = find(name);
        QVERIFY2(widget, name);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
};

} // namespace challenge_test
