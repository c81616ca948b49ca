// Prints the frame times of the screens' kit in a 1280 × 720 window: an overlay opening over a
// full screen, and the dragged image following the pointer over a canvas of 200 blocks. Each
// frame is the window's own paint of what changed, as the event loop does it (milliseconds).

#include "paint/blocks/scratch_block_painter.h"
#include "paint/theme.h"
#include "ui/kit/animations.h"
#include "ui/kit/dialog_overlay.h"
#include "ui/kit/drag_controller.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/window_root.h"

#include <QApplication>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace zemarill;

namespace {

constexpr int blockCount = 200;

// A page painting 200 blocks in columns, as a full workspace would.
class BlockCanvas final : public Page {
public:
    BlockCanvas()
    {
        const QStringList categories{QStringLiteral("salida"), QStringLiteral("variables"), QStringLiteral("control"),
                                     QStringLiteral("operador")};
        for (int i = 0; i < blockCount; ++i) {
            const QString category = categories.at(i % categories.size());
            m_painters.emplace_back(categoryColor(category), categoryColorDark(category), BlockShapeStyle::trapezoid,
                                    13, 40);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgba(0xFFF5F7FA));
        for (int i = 0; i < blockCount; ++i) {
            painter.save();
            painter.translate(12 + (i / 20) * 126, 12 + (i % 20) * 34);
            m_painters[std::size_t(i)].paintCached(painter, {120, 40});
            painter.restore();
        }
    }

public:
    int paints = 0;

private:
    std::vector<ScratchBlockPainter> m_painters;
};

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration elapsed)
{
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

struct Figures {
    std::vector<double> frames;

    void print(const char *what) const
    {
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        QTextStream(stdout) << what << ": median " << sorted[sorted.size() / 2] << " ms, 95th "
                            << sorted[sorted.size() * 95 / 100] << " ms over " << sorted.size() << " frames\n";
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The animations' own frames are not what is measured: each overlay appears at once.
    Animations::setEnabled(false);

    WindowRoot root;
    root.resize(1280, 720);
    auto canvas = std::make_unique<BlockCanvas>();
    const BlockCanvas &painted = *canvas;
    root.pages().push(std::move(canvas));
    root.show();
    QApplication::processEvents();

    Figures overlay;
    for (int i = 0; i < 60; ++i) {
        const auto start = Clock::now();
        auto &dialog = root.open(std::make_unique<DialogOverlay>(
            QStringLiteral("¿Reemplazar el programa?"), DialogOverlay::textBody(QStringLiteral("Se perderán los bloques.")),
            std::vector<DialogAction>{{QStringLiteral("Cancelar"), QStringLiteral("cancel"), 0},
                                      {QStringLiteral("Reemplazar"), QStringLiteral("replace"), 1}}));
        root.repaint();
        overlay.frames.push_back(milliseconds(Clock::now() - start));
        dialog.dismiss();
        QApplication::processEvents();
        root.repaint();
    }
    overlay.print("overlay opening over a full screen");

    QPixmap image(180, 40);
    image.fill(QColor::fromRgba(0xFFFFD43B));
    root.drags().begin(VariableName{QStringLiteral("edad")}, image, QPoint(30, 20), root.mapToGlobal(QPoint(100, 100)));
    QApplication::processEvents();
    Figures drag;
    const int paintsBefore = painted.paints;
    for (int i = 0; i < 400; ++i) {
        const QPoint at(100 + (i * 7) % 1000, 100 + (i * 3) % 500);
        const auto start = Clock::now();
        root.drags().moveTo(root.mapToGlobal(at));
        // The event loop's paint of the regions the move exposed and covered.
        QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QApplication::processEvents();
        drag.frames.push_back(milliseconds(Clock::now() - start));
    }
    root.drags().cancel();
    drag.print("drag image following the pointer over 200 blocks");
    QTextStream(stdout) << "  (the canvas painted " << painted.paints - paintsBefore << " times for "
                        << drag.frames.size() << " moves)\n";
    return 0;
}
