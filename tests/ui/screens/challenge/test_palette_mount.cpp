#include "support/program_builders.h"
#include "ui/canvases/palette/palette_canvas.h"
#include "ui/kit/animations.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/window_root.h"
#include "ui/screens/challenge/challenge_screen.h"

#include <QTest>
#include <QToolButton>

using namespace zemarill;
using namespace zemarill::testing;

namespace {

struct Window {
    WindowRoot root;
    ChallengeScreen *screen;
    const BlockDefPtr say = statement(QStringLiteral("print({0})"), 1);
    const BlockDefPtr loop = container(QStringLiteral("while {0}:"), 1);

    explicit Window(bool challenge)
    {
        ChallengeOpening opening;
        opening.pack = std::make_shared<const ContentPack>();
        opening.palette = {loop, say};
        if (challenge)
            opening.challenge = std::make_shared<const Challenge>();
        root.resize(1280, 720);
        root.pages().push(std::make_unique<Page>());
        auto pushed = std::make_unique<ChallengeScreen>(std::move(opening));
        screen = pushed.get();
        root.pages().push(std::move(pushed));
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
    }

    PaletteCanvas *palette() const { return screen->paletteArea().findChild<PaletteCanvas *>(); }
    QToolButton *button(const char *name) const
    {
        return screen->paletteArea().findChild<QToolButton *>(QString::fromLatin1(name));
    }
};

} // namespace

class TestPaletteMount : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void aTapAppendsAfterTheLoop()
    {
        Window w(false);
        QVERIFY(w.palette());
        QTRY_VERIFY(w.palette()->isVisible());
        const auto chips = w.palette()->chipPlaces();
        const auto sayChip = std::find_if(chips.begin(), chips.end(), [&](const PaletteCanvas::ChipPlace &place) {
            const auto *def = std::get_if<BlockDefPtr>(&place.payload);
            return def && *def == w.say;
        });
        QVERIFY(sayChip != chips.end());
        w.screen->state().editor().appendAtEnd(w.loop);
        QTest::mouseClick(w.palette(), Qt::LeftButton, {}, w.palette()->chipPlaces()[std::size_t(sayChip - chips.begin())].rect.center());
        const BlockList &blocks = w.screen->state().document().blocks();
        QCOMPARE(blocks.size(), std::size_t(2));
        QCOMPARE(blocks.back()->def(), w.say);
    }

    void theTurtleButtonShowsTheWorldWithTheConsole()
    {
        Window w(false);
        QVERIFY(w.button("turtleButton"));
        QTest::mouseClick(w.button("turtleButton"), Qt::LeftButton);
        QTRY_VERIFY(w.screen->state().consoleFlags().showTurtle);
        QVERIFY(w.screen->state().consoleFlags().showConsole);
        QTRY_VERIFY(w.button("exportImageButton")); // the row follows the views
    }

    void aChallengeHasNoReporterStripsOrWorldButtons()
    {
        Window w(true);
        QVERIFY(w.palette());
        QVERIFY(!w.button("turtleButton"));
        QVERIFY(w.button("referenceButton"));
        for (const auto &place : w.palette()->chipPlaces())
            QVERIFY(std::holds_alternative<BlockDefPtr>(place.payload));
    }
};

QTEST_MAIN(TestPaletteMount)
#include "test_palette_mount.moc"
