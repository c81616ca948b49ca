// Prints how long the pixel-art painters take per shape, painted into an image as a widget would.

#include "paint/theme.h"
#include "paint/map/isometric_node_painter.h"
#include "paint/pixel_panel_painter.h"
#include "paint/blocks/scratch_block_painter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <chrono>
#include <functional>

using namespace zemarill;

namespace {

// Gives the mean time of one paint in microseconds, counting the transparent fill and the
// QPainter's setup and teardown. For example, 2000 repeats taking 40 ms in all give 20 µs.
double microsecondsPerPaint(QSize size, double scale, int repeats, const std::function<void(QPainter &)> &paint)
{
    // The image holds size × scale device pixels, and the device pixel ratio lets the painter keep
    // working in logical units, as on a high-DPI widget. For example, {200, 40} at scale 2 makes a
    // 400 × 80 image.
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) {
        // Each repeat starts from a transparent image, so no paint draws over the previous one.
        image.fill(Qt::transparent);
        // The painter is scoped to one repeat, so its destructor ends painting before the next
        // fill.
        QPainter painter(&image);
        paint(painter);
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / repeats;
}

} // namespace

int main(int argc, char **argv)
{
    // Falls back to the offscreen platform when none is named, so the benchmark runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTextStream out(stdout);
    const int repeats = 2000;
    const QColor blue = categoryColor(u"variables");
    const QColor dark = categoryColorDark(u"variables");

    // Scale 2 has four times the device pixels of scale 1 for the same logical shape.
    for (const double scale : {1.0, 2.0}) {
        out << "escala " << scale << '\n';
        out << "  bloque 200x40:        "
            << microsecondsPerPaint({200, 40}, scale, repeats, [&](QPainter &p) {
                   ScratchBlockPainter(blue, dark).paint(p, {200, 40});
               })
            << " µs\n";
        out << "  panel 400x120 (t 7):  "
            << microsecondsPerPaint({400, 120}, scale, repeats, [&](QPainter &p) {
                   PixelPanelPainter(Qt::white, QColor(0xE0, 0xE0, 0xE0), 20, 7).paint(p, {400, 120});
               })
            << " µs\n";
        out << "  bloque 200x40, caché: "
            << microsecondsPerPaint({200, 40}, scale, repeats, [&](QPainter &p) {
                   ScratchBlockPainter(blue, dark).paintCached(p, {200, 40});
               })
            << " µs\n";
        out << "  casilla 72:           "
            << microsecondsPerPaint({72, 72}, scale, repeats, [&](QPainter &p) {
                   IsometricNodePainter(blue, dark).paint(p, {72, 72});
               })
            << " µs\n";
        out << "  casilla 72 con acento: "
            << microsecondsPerPaint({72, 72}, scale, repeats, [&](QPainter &p) {
                   IsometricNodePainter(blue, dark, QColor(0xFF, 0xD4, 0x3B)).paint(p, {72, 72});
               })
            << " µs\n";
    }
    return 0;
}
