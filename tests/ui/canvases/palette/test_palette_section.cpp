/*
 * Drives a PaletteSection inside a real window: the header buttons it builds for each mode, the
 * reference sheet that copies a picked signature and reports it, and the canvas of strips and
 * groups it shows. The Window fixture records pressed header buttons and reference closings
 * through the section's callbacks. It also hands the section a fake clipboard, so a copy can be
 * read back without the system clipboard.
 */
#include "support/block_builders.h"
#include "ui/canvases/palette/palette_canvas.h"
#include "ui/canvases/palette/palette_section.h"
#include "ui/kit/animations.h"
#include "ui/kit/desktop_seams.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/overlay.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/window_root.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zemarill;
using namespace zemarill::testing;

namespace {

// Keeps copied text in memory: text() returns the last setText, empty until one happens.
struct FakeClipboard final : Clipboard {
    QString held;
    void setText(const QString &text) override { held = text; }
    QString text() const override { return held; }
};

struct Window {
    WindowRoot root;
    FakeClipboard clipboard;
    std::vector<PaletteButton> pressed;
    int referenceClosings = 0;
    PaletteSection *section = nullptr;

    Window()
    {
        root.resize(900, 700);
        auto page = std::make_unique<Page>();
        auto *column = new QVBoxLayout(page.get());
        // The callbacks, in order: a block append that does nothing, a header press recorded in
        // pressed, and a reference closing counted.
        section = new PaletteSection(root.drags(), clipboard,
                                     {[](const BlockDefPtr &) {}, [this](PaletteButton b) { pressed.push_back(b); },
                                      [this] { ++referenceClosings; }},
                                     page.get());
        column->addWidget(section);
        root.pages().push(std::move(page));
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
    }

    // Looks a header button up by object name; it yields null when the current mode did not build
    // that button, which the absence checks rely on.
    QToolButton *button(const char *name) const { return section->findChild<QToolButton *>(QString::fromLatin1(name)); }
};

} // namespace

class TestPaletteSection : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void headerFollowsTheMode()
    {
        Window w;
        // A challenge header holds terminal and reference only; terminal's tooltip is the form for
        // a hidden console.
        w.section->show({}, PaletteMode{.hasChallenge = true}, {}, {});
        QVERIFY(w.button("terminalButton") && w.button("referenceButton"));
        QVERIFY(!w.button("saveButton") && !w.button("turtleButton"));
        QCOMPARE(w.button("terminalButton")->toolTip(), QStringLiteral("Mostrar terminal"));

        w.section->show({}, PaletteMode{}, {.showTurtle = true}, {});
        for (const char *name : {"saveButton", "openButton", "turtleButton", "dataButton", "canvasSettingsButton",
                                 "exportImageButton"})
            QVERIFY2(w.button(name), name);
        // Eight is free mode's count with the turtle world shown, so any button kept from the
        // challenge header would raise it.
        QCOMPARE(w.section->findChildren<QToolButton *>().size(), 8); // the old row is gone
        QTest::mouseClick(w.button("turtleButton"), Qt::LeftButton);
        QTRY_COMPARE(w.pressed, std::vector<PaletteButton>{PaletteButton::turtleWorld});
    }

    void thePickedSignatureIsCopied()
    {
        Window w;
        w.section->show({}, PaletteMode{}, {}, {});
        QTest::mouseClick(w.button("referenceButton"), Qt::LeftButton);
        QTRY_VERIFY(w.root.topOverlay());
        // "referenceEntry4" is the entry for the join signature checked below. Picking it closes
        // the sheet once, copies the text, shows it in the message bar, and presses no header
        // button.
        auto *join = w.root.topOverlay()->findChild<QPushButton *>(QStringLiteral("referenceEntry4"));
        QTest::mouseClick(join, Qt::LeftButton);
        QTRY_COMPARE(w.referenceClosings, 1);
        QCOMPARE(w.clipboard.held, QStringLiteral("\"-\".join(lista)"));
        QCOMPARE(w.root.messages().text(), QStringLiteral("Copiado: \"-\".join(lista)"));
        QVERIFY(w.pressed.empty());
    }

    void closingTheSheetCopiesNothing()
    {
        Window w;
        // Level zero still has a reference button. Escape closes the sheet with one closing,
        // leaving the clipboard and message bar empty.
        w.section->show({}, PaletteMode{.levelZero = true}, {}, {});
        QTest::mouseClick(w.button("referenceButton"), Qt::LeftButton);
        QTRY_VERIFY(w.root.topOverlay());
        QTest::keyClick(w.root.topOverlay(), Qt::Key_Escape);
        QTRY_COMPARE(w.referenceClosings, 1);
        QVERIFY(w.clipboard.held.isEmpty());
        QVERIFY(w.root.messages().text().isEmpty());
    }

    // Free mode's strips are taller than a short palette: the canvas scrolls, its chips reachable.
    void aTallPaletteScrolls()
    {
        Window w;
        w.root.resize(900, 300);
        w.section->show({}, PaletteMode{}, {}, {});
        QApplication::processEvents();
        auto *scroll = w.section->findChild<QScrollArea *>(QStringLiteral("paletteScroll"));
        const int lastChipBottom = w.section->canvas().chipPlaces().back().rect.bottom();
        QVERIFY(lastChipBottom > scroll->viewport()->height());
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        // The canvas is sized to its height for its width, so the scroll area shows its full
        // content instead of clipping it to the viewport.
        QCOMPARE(w.section->canvas().height(), w.section->canvas().heightForWidth(w.section->canvas().width()));
    }

    void theCanvasShowsTheStripsAndGroups()
    {
        Window w;
        const BlockDefPtr say = statement(QStringLiteral("print({0})"), 1);
        // With one variable in a challenge, the variables strip shows its chip first, then the
        // group holding the block.
        w.section->show({say}, PaletteMode{.hasChallenge = true}, {}, {{QStringLiteral("edad")}, {}});
        const auto places = w.section->canvas().chipPlaces();
        QCOMPARE(places.size(), std::size_t(2));
        QCOMPARE(std::get<VariableName>(places[0].payload).name, QStringLiteral("edad"));
        QCOMPARE(std::get<BlockDefPtr>(places[1].payload), say);
    }
};

QTEST_MAIN(TestPaletteSection)
#include "test_palette_section.moc"
