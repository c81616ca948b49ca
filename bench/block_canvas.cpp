// Prints what the block workspace costs for programs of 50, 200 and 1,000 blocks: a rebuild of
// the laid-out tree (after an edit, with the texts already measured, and the first one), a full
// frame of a 1280 × 720 window scrolled into the middle of the program (with the blocks' pictures
// cached, and without), a small repaint of 200 × 40 inside it (milliseconds, the best of several
// rounds), and the memory of the tree.

#include "engine/base/data_folder.h"
#include "paint/blocks/block_layout.h"
#include "paint/blocks/block_painter.h"
#include "paint/theme.h"
#include "support/block_builders.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QTextStream>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

using namespace zemarill;

namespace {

// A learner's program of about `count` statement blocks: assignments, prints of nested
// expressions and comma groups, turtle moves, and loops holding four blocks with a conditional.
BlockList program(int count)
{
    using namespace testing;
    const BlockDefPtr assign = statement(u"{0} = {1}"_qs, 2, u"variables"_qs);
    const BlockDefPtr print = statement(u"print({0})"_qs, 1);
    const BlockDefPtr forward = statement(u"{0}.forward({1})"_qs, 2, u"tortuga"_qs);
    const BlockDefPtr loop = container(u"for {0} in range({1}):"_qs, 2);
    const BlockDefPtr when = container(u"if {0}:"_qs, 1);
    const BlockDefPtr sum = reporter(u"{0} {1} {2}"_qs, 3);
    const BlockDefPtr reference = statement(u"total"_qs, 0, u"referencia"_qs);
    int made = 0;
    const auto next = [&](int i) -> PlacedBlockPtr {
        ++made;
        switch (i % 4) {
        case 0: return block(assign, {u"total"_qs, QString::number(i)});
        case 1: return block(print, {block(sum, {PlacedBlock::create(reference), u"+"_qs, QString::number(i)})});
        case 2: return block(forward, {u"t1"_qs, QString::number(10 + i)});
        default: return block(print, {SlotGroup{u"\"paso\""_qs, PlacedBlock::create(reference)}});
        }
    };
    BlockList blocks;
    for (int i = 0; made < count; ++i) {
        if (i % 5 != 4) {
            blocks.push_back(next(i));
            continue;
        }
        PlacedBlockPtr outer = block(loop, {u"i"_qs, SlotGroup{u"0"_qs, QString::number(i)}});
        PlacedBlockPtr inner = block(when, {block(sum, {u"i"_qs, u">"_qs, u"2"_qs})});
        made += 2;
        inner->children = {next(i + 1)};
        outer->children = {next(i + 2), inner, next(i + 3)};
        blocks.push_back(outer);
    }
    return blocks;
}

double bestMilliseconds(int rounds, int repeats, const std::function<void()> &work)
{
    double best = 1e300;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < repeats; ++i)
            work();
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count() / repeats);
    }
    return best;
}

std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const DataFolderOverride pointed(dataFolderOfBuild());
    loadApplicationFonts();
    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(3);

    // The window's workspace: its card less the 12 px margins and the 14 px inset.
    const QSize window(1280, 720);
    const double width = window.width() - 2 * (12 + 14);
    for (const int count : {50, 200, 1000}) {
        const BlockList blocks = program(count);
        BlockLayout layout;
        const auto first = std::chrono::steady_clock::now();
        layout.rebuild(blocks, width, {});
        const std::chrono::duration<double, std::milli> firstBuild = std::chrono::steady_clock::now() - first;
        const double rebuild = bestMilliseconds(5, 20, [&] { layout.rebuild(blocks, width, {}); });
        const BlockCanvasState hovered{.hovered = SeamRef{ListRef{}, int(blocks.size() / 2)}};
        const double hoverRebuild = bestMilliseconds(5, 20, [&] { layout.rebuild(blocks, width, hovered); });
        layout.rebuild(blocks, width, {});

        const double scroll = std::max(0.0, layout.size().height() / 2 - window.height() / 2.0);
        const QRectF viewport(0, scroll, width, window.height());
        out << count << " bloques (" << layout.nodes().size() << " nodos, " << layout.size().height()
            << " px de alto)\n";
        out << "  reconstrucción:            " << rebuild << " ms (la primera " << firstBuild.count()
            << " ms; con una costura abierta " << hoverRebuild << " ms)\n";
        for (const double scale : {1.0, 2.0}) {
            QImage frame(window * scale, QImage::Format_ARGB32_Premultiplied);
            frame.setDevicePixelRatio(scale);
            const auto paint = [&](const QRectF &exposed) {
                // As a paint event does: everything clipped to what changed.
                QPainter painter(&frame);
                painter.setClipRect(exposed.translated(26, 26 - scroll));
                painter.fillRect(exposed.translated(26, 26 - scroll), QColor::fromRgba(0xFFF5F7FA));
                paintWorkspaceCard(painter, QRectF(12, 12, window.width() - 24, window.height() - 24), false);
                painter.translate(26, 26 - scroll);
                paintBlocks(painter, layout, {}, exposed);
            };
            // Scrolled onto blocks whose pictures are not cached yet.
            const double uncached = bestMilliseconds(3, 1, [&] {
                QPixmapCache::clear();
                paint(viewport);
            });
            const double full = bestMilliseconds(5, 10, [&] { paint(viewport); });
            const QRectF small(100, scroll + window.height() / 2.0, 200, 40);
            const double part = bestMilliseconds(5, 50, [&] { paint(small); });
            out << "  cuadro 1280x720, escala " << scale << ": " << full << " ms (sin caché " << uncached
                << " ms); repintado 200x40: " << part << " ms\n";
        }
    }

    // The tree's memory for 1,000 blocks, its measured texts included.
    const BlockList blocks = program(1000);
    const std::size_t before = heapInUse();
    {
        auto layout = std::make_unique<BlockLayout>();
        layout->rebuild(blocks, width, {});
        const std::size_t after = heapInUse();
        out << "memoria del árbol para 1000 bloques: " << double(after - before) / 1024 << " KiB ("
            << layout->nodes().size() << " nodos, " << double(after - before) / double(layout->nodes().size())
            << " bytes por nodo)\n";
    }
    return 0;
}
