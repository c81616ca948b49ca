#include "support/block_builders.h"
#include "editor/block_editor.h"
#include "ui/canvases/blocks/blocks_canvas.h"
#include "ui/canvases/palette/palette_canvas.h"
#include "ui/kit/animations.h"
#include "ui/kit/drag_controller.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/window_root.h"
#include "paint/theme.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

using namespace zemarill;
using namespace zemarill::testing;

namespace {

// A window with the workspace above the palette, the palette's taps appending to the program.
struct Window {
    WindowRoot root;
    WorkspaceDocument document;
    BlockEditor editor{document, EditorHooks{[](EditSound) {}}};
    BlocksCanvas *workspace = nullptr;
    PaletteCanvas *palette = nullptr;
    const BlockDefPtr say = statement(QStringLiteral("print({0})"), 1);
    const BlockDefPtr loop = container(QStringLiteral("while {0}:"), 1);
    const BlockDefPtr sum = reporter(QStringLiteral("{0} + {1}"), 2);

    Window()
    {
        root.resize(900, 700);
        auto page = std::make_unique<Page>();
        auto *column = new QVBoxLayout(page.get());
        workspace = new BlocksCanvas(editor, root.drags(), page.get());
        workspace->setMinimumHeight(300);
        column->addWidget(workspace);
        palette = new PaletteCanvas(root.drags(), page.get());
        palette->setMinimumHeight(300);
        column->addWidget(palette);
        palette->setOnAppend([this](const BlockDefPtr &def) { document.appendAtEnd(def); });
        PaletteStrip sums{PaletteStripKind::operators, QStringLiteral("Matemáticas"), {sum}, {}};
        PaletteStrip names{PaletteStripKind::variables, QStringLiteral("Variables"), {}, {QStringLiteral("edad")}};
        palette->setContents({{sums, names}, groupByCategory({say, loop}), false});
        root.pages().push(std::move(page));
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
    }

    // The centre of the first chip whose payload passes the test.
    template <class Test>
    QPoint chipCentre(Test test)
    {
        for (const PaletteCanvas::ChipPlace &place : palette->chipPlaces())
            if (test(place.payload))
                return place.rect.center();
        qFatal("no such chip");
    }
    QPoint blockChip(const BlockDefPtr &def)
    {
        return chipCentre([&](const DragPayload &payload) {
            const auto *held = std::get_if<BlockDefPtr>(&payload);
            return held && *held == def;
        });
    }
};

} // namespace

class TestPaletteCanvas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void chipsInStripOrderThenGroups()
    {
        Window w;
        const auto places = w.palette->chipPlaces();
        QCOMPARE(places.size(), std::size_t(4));
        QVERIFY(std::holds_alternative<ReporterDrag>(places[0].payload));
        QCOMPARE(std::get<VariableName>(places[1].payload).name, QStringLiteral("edad"));
        QCOMPARE(std::get<BlockDefPtr>(places[2].payload), w.say); // "salida" before "control"
        QCOMPARE(std::get<BlockDefPtr>(places[3].payload), w.loop);
        for (const auto &place : places)
            QVERIFY(w.palette->rect().contains(place.rect));
    }

    // A palette chip wraps to stay within the window less 48 px; a reporter chip keeps one line.
    void aPaletteChipIsCappedToTheWindowsWidth()
    {
        Window w;
        w.root.resize(400, 700);
        QStringList holes;
        for (int i = 0; i < 20; ++i)
            holes << QStringLiteral("{%1}").arg(i);
        const QString longCall = QStringLiteral("print(") + holes.join(QStringLiteral(", ")) + u')';
        const BlockDefPtr longStatement = statement(longCall, 20);
        const BlockDefPtr longReporter = reporter(longCall, 20);
        w.palette->setContents({{PaletteStrip{PaletteStripKind::values, QStringLiteral("Valores"), {longReporter}, {}}},
                                groupByCategory({longStatement}),
                                false});
        QApplication::processEvents();
        const auto places = w.palette->chipPlaces();
        QCOMPARE(places.size(), std::size_t(2));
        const QRect reporterChip = places[0].rect;
        const QRect paletteChip = places[1].rect;
        QVERIFY(reporterChip.width() > 400 - 48);
        QVERIFY(paletteChip.width() <= 400 - 48);
        QVERIFY(paletteChip.height() > reporterChip.height());
    }

    // A view that would cut a line of chips ends above it; the first line of a strip or group takes
    // its label or header with it, a later line of a group goes alone, and the first line stays.
    void theViewEndsAboveTheLineItWouldCut()
    {
        Window w;
        std::vector<BlockDefPtr> many(12, w.say); // two lines of print at 900 px
        w.palette->setContents({{PaletteStrip{PaletteStripKind::operators, QStringLiteral("Matemáticas"), {w.sum}, {}}},
                                groupByCategory([&] { many.push_back(w.loop); return many; }()),
                                false});
        std::vector<QRect> lines; // by their chips' tops, each as tall as its tallest chip
        for (const PaletteCanvas::ChipPlace &place : w.palette->chipPlaces())
            if (lines.empty() || lines.back().top() != place.rect.top())
                lines.push_back(place.rect);
            else
                lines.back() |= place.rect;
        QCOMPARE(lines.size(), std::size_t(4)); // the strip, print twice, the loop
        QCOMPARE(w.palette->wholeLinesHeight(lines[0].center().y()), lines[0].center().y());
        // The first lines of the Salida and Control groups: their headers go too, the 14 px under
        // the line above stay (to a pixel, as the chips stand at fractions of one).
        for (const std::size_t cut : {1, 3})
            QVERIFY(std::abs(w.palette->wholeLinesHeight(lines[cut].center().y()) - (lines[cut - 1].bottom() + 1 + 14)) <= 1);
        QCOMPARE(w.palette->wholeLinesHeight(lines[2].center().y()), lines[2].top());
        QCOMPARE(w.palette->wholeLinesHeight(lines[3].bottom() + 1), lines[3].bottom() + 1);
        QCOMPARE(w.palette->wholeLinesHeight(lines[1].bottom() + 5), lines[1].bottom() + 5); // in the gap
    }

    // A tap appends at the top level, after a loop rather than into its body.
    void aTapOnAPaletteChipAppendsAtTheEnd()
    {
        Window w;
        w.document.appendAtEnd(w.loop);
        QTest::mouseClick(w.palette, Qt::LeftButton, {}, w.blockChip(w.say));
        QCOMPARE(w.document.blocks().size(), std::size_t(2));
        QCOMPARE(w.document.blocks().back()->def(), w.say);
        QVERIFY(w.document.blocks().front()->children.empty());
    }

    // The second press of a quick pair reaches a widget as a double click: each press is a tap.
    void quickTapsEachAppend()
    {
        Window w;
        const QPoint chip = w.palette->mapTo(&w.root, w.blockChip(w.say));
        for (int pair = 0; pair < 3; ++pair)
            QTest::mouseDClick(w.root.windowHandle(), Qt::LeftButton, {}, chip);
        QCOMPARE(w.document.blocks().size(), std::size_t(6));
    }

    // The variable chip is the oval the name becomes in a hole: a pixel panel in the colours of
    // "referencia", its darker lip along the bottom.
    void theVariableChipIsTheWorkspacesOval()
    {
        Window w;
        const auto places = w.palette->chipPlaces();
        const auto variable = std::find_if(places.begin(), places.end(), [](const PaletteCanvas::ChipPlace &place) {
            return std::holds_alternative<VariableName>(place.payload);
        });
        QVERIFY(variable != places.end());
        const QRect chip = variable->rect;
        const QFontMetricsF mono(monoStyle().withPixelSize(12.5).withWeight(700).font());
        const QSizeF oval = mono.size(Qt::TextSingleLine, QStringLiteral("edad")) + QSizeF(24, 14);
        QVERIFY(std::abs(chip.width() - oval.width()) <= 1 && std::abs(chip.height() - oval.height()) <= 1);
        const QImage shown = w.palette->grab(chip).toImage();
        const QRgb lip = shown.pixel(shown.width() / 2, shown.height() - 2);
        QCOMPARE(QColor(lip), categoryColorDark(u"referencia"));
        QVERIFY(shown.pixel(shown.width() / 2, 2) != categoryColor(u"variables").rgba());
    }

    void aTapOnAReporterOrVariableChipDoesNothing()
    {
        Window w;
        for (const auto &place : w.palette->chipPlaces())
            if (!std::holds_alternative<BlockDefPtr>(place.payload))
                QTest::mouseClick(w.palette, Qt::LeftButton, {}, place.rect.center());
        QVERIFY(w.document.blocks().empty());
    }

    // The drag starts without a long press once the pointer passes the drag distance.
    void aDragStartsAtOnceAndCarriesItsPayload_data()
    {
        QTest::addColumn<int>("chip");
        QTest::newRow("reporter") << 0;
        QTest::newRow("variable") << 1;
        QTest::newRow("palette block") << 3;
    }
    void aDragStartsAtOnceAndCarriesItsPayload()
    {
        QFETCH(int, chip);
        Window w;
        const PaletteCanvas::ChipPlace place = w.palette->chipPlaces()[std::size_t(chip)];
        const QPoint start = place.rect.center();
        QTest::mousePress(w.palette, Qt::LeftButton, {}, start);
        QTest::mouseMove(w.palette, start + QPoint(1, 0));
        QVERIFY(!w.root.drags().isDragging()); // within the drag distance it may still be a tap
        const int distance = QApplication::styleHints()->startDragDistance();
        QTest::mouseMove(w.palette, start + QPoint(distance + 4, 0));
        QVERIFY(w.root.drags().isDragging());
        QCOMPARE(w.root.drags().payload()->index(), place.payload.index());
        QTest::mouseRelease(w.palette, Qt::LeftButton, {}, start + QPoint(distance + 4, 0));
        QVERIFY(!w.root.drags().isDragging());
        QVERIFY(w.document.blocks().empty()); // let go over the palette: nothing placed, no tap
    }

    // A learner taps a chip while the palette still scrolls: the palette paints in between, and
    // the chip must not stay faded on the screen once the tap is over.
    void aChipTappedWhileThePaletteScrollsIsNotLeftFaded()
    {
        WindowRoot root;
        root.resize(600, 400);
        auto page = std::make_unique<Page>();
        auto *column = new QVBoxLayout(page.get());
        auto *scroll = new QScrollArea(page.get());
        scroll->setWidgetResizable(true);
        scroll->setFixedHeight(240);
        // As the palette's section shows it: see-through, so that a scroll paints the chips again.
        scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
        column->addWidget(scroll);
        auto *palette = new PaletteCanvas(root.drags());
        std::vector<BlockDefPtr> blocks;
        for (int i = 0; i < 60; ++i)
            blocks.push_back(statement(QStringLiteral("print(%1, {0})").arg(i), 1));
        palette->setContents({{}, groupByCategory(blocks), false});
        int taps = 0;
        palette->setOnAppend([&](const BlockDefPtr &) { ++taps; });
        scroll->setWidget(palette);
        root.pages().push(std::move(page));
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QScrollBar &bar = *scroll->verticalScrollBar();
        QVERIFY(bar.maximum() > 100);
        bar.setValue(40);
        QApplication::processEvents();

        const QRect viewport(palette->mapFrom(scroll->viewport(), QPoint()), scroll->viewport()->size());
        const auto places = palette->chipPlaces();
        const auto chip = std::find_if(places.begin(), places.end(), [&](const PaletteCanvas::ChipPlace &place) {
            return viewport.contains(place.rect.adjusted(0, -30, 0, 30));
        });
        QVERIFY(chip != places.end());
        const QPoint pressed = palette->mapToGlobal(chip->rect.center());
        QTest::mousePress(palette, Qt::LeftButton, {}, palette->mapFromGlobal(pressed));
        bar.setValue(bar.value() + 20); // the scroll still under way
        QApplication::processEvents();
        QTest::mouseRelease(palette, Qt::LeftButton, {}, palette->mapFromGlobal(pressed));
        QApplication::processEvents();
        QCOMPARE(taps, 1);

        // The chip under the pointer, as the screen shows it and as it should look.
        const QRect shown(root.mapFromGlobal(pressed) - QPoint(20, 6), QSize(40, 12));
        const QImage screen = root.screen()->grabWindow(root.winId(), shown.x(), shown.y(), shown.width(), shown.height()).toImage();
        const QImage fresh = root.grab(shown).toImage();
        QCOMPARE(screen.size(), fresh.size());
        int worst = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) {
                const QColor a = screen.pixelColor(x, y), b = fresh.pixelColor(x, y);
                worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                  std::abs(a.blue() - b.blue())});
            }
        QVERIFY2(worst <= 8, qPrintable(QStringLiteral("the chip differs from its look by %1").arg(worst)));
    }

    void aPaletteChipDroppedOnTheWorkspacePlacesItsBlock()
    {
        Window w;
        const QPoint start = w.blockChip(w.loop);
        const QPoint over = w.palette->mapFromGlobal(w.workspace->mapToGlobal(QPoint(60, 40)));
        QTest::mousePress(w.palette, Qt::LeftButton, {}, start);
        QTest::mouseMove(w.palette, start + QPoint(20, 0));
        QTest::mouseMove(w.palette, over);
        QTest::mouseRelease(w.palette, Qt::LeftButton, {}, over);
        QCOMPARE(w.document.blocks().size(), std::size_t(1));
        QCOMPARE(w.document.blocks().front()->def(), w.loop);
    }
};

QTEST_MAIN(TestPaletteCanvas)
#include "test_palette_canvas.moc"
