/*
 * Renders screenshots of the app's screens to PNG files. Every shot builds a WindowRoot at the
 * wide size, and also the narrow one where asked. It pushes a page, runs the shot's set-up, lets
 * pending events run, and saves the window through Screens::save, which counts the files it
 * writes. Screens::add uses the built-in sample page for the kit's pieces, while addScreen uses
 * the page made by the shot's maker. runUntil pumps the event loop for set-ups that wait on
 * asynchronous work.
 */
#include "screen_gallery.h"

#include "paint/theme.h"
#include "ui/kit/drop_target.h"
#include "ui/kit/labels.h"
#include "ui/widgets/scratch_block.h"
#include "ui/widgets/theme_widgets.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPainter>
#include <QTextStream>
#include <QVBoxLayout>

namespace gallery {

namespace {

// A stand-in page for the kit's pictures: a title, a row of blocks and one drop target that
// shows its hover the way the workspace's seams do.
class SamplePage final : public Page, public DropTargetProvider {
public:
    // The background comes from the palette's window colour together with auto-fill.
    SamplePage()
    {
        setObjectName(QStringLiteral("samplePage"));
        setAutoFillBackground(true);
        QPalette background = palette();
        background.setColor(QPalette::Window, QColor::fromRgba(0xFFF5F7FA));
        setPalette(background);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 20, 24, 20);
        QLabel *title = plainTextLabel(QStringLiteral("Mundo 1 · Hola, Python"), this);
        title->setFont(fontWithPixelSize(displayFamily.toString(), 24, 700));
        column->addWidget(title);
        for (const QString &category : {QStringLiteral("salida"), QStringLiteral("variables"), QStringLiteral("control")}) {
            QLabel *text = plainTextLabel(QStringLiteral("print(\"Hola\")"), nullptr);
            text->setFont(blockTextStyle(category).font());
            text->setStyleSheet(QStringLiteral("color: %1;").arg(categoryTextColor(category).name()));
            auto *block = new ScratchBlock({categoryColor(category), categoryColorDark(category),
                                            BlockShapeStyle::trapezoid, QMargins(12, 10, 12, 9)},
                                           text, this);
            column->addWidget(block, 0, Qt::AlignLeft);
        }
        column->addStretch(1);
    }

    // The zone follows the page width; at a width of 1280 it spans x 24 to 1256 and y 240 to 360.
    QRect dropZone() const { return QRect(24, 240, width() - 48, 120); }

    std::vector<TargetId> dropTargetsAt(QPointF at) const override
    {
        // A point inside the zone yields the single target 1; any other point yields none.
        return dropZone().contains(at.toPoint()) ? std::vector<TargetId>{1} : std::vector<TargetId>{};
    }
    bool acceptsDrop(TargetId, const DragPayload &) const override { return true; }
    void setDropHover(std::optional<TargetId> target) override
    {
        // Any target turns the hover on, and a repaint is requested.
        m_hovered = target.has_value();
        update();
    }
    void dropOn(TargetId, const DragPayload &) override {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        Page::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor accent = QColor::fromRgba(0xFF306998);
        // When hovered, the outline is solid at 1.5 and the fill alpha is 0.28. Otherwise the
        // outline is dashed at 1 and the alpha is 0.06.
        painter.setPen(QPen(accent, m_hovered ? 1.5 : 1, m_hovered ? Qt::SolidLine : Qt::DashLine));
        QColor fill = accent;
        fill.setAlphaF(m_hovered ? 0.28 : 0.06);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(dropZone()), 8, 8);
    }

private:
    bool m_hovered = false;
};

} // namespace

void Screens::save(QWidget &widget, const QString &name, QSize size, QSize drawnSize)
{
    // An invalid drawnSize falls back to the window size. The image is filled white first, so any
    // part the widget leaves unpainted comes out white.
    QImage image((drawnSize.isValid() ? drawnSize : size) * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    widget.render(&image);
    // The name always uses the window size, even when drawnSize differs from it.
    const QString file = QStringLiteral("%1_%2x%3.png").arg(name).arg(size.width()).arg(size.height());
    if (image.save(folder.filePath(file)))
        ++written;
    else
        QTextStream(stderr) << "no se pudo escribir " << file << '\n';
}

void Screens::add(const QString &name, const std::function<void(WindowRoot &)> &setUp, bool alsoNarrow)
{
    // Only the wide size is used unless alsoNarrow is set.
    for (const QSize size : alsoNarrow ? QList<QSize>{wide, narrow} : QList<QSize>{wide}) {
        WindowRoot root;
        root.resize(size);
        root.pages().push(std::make_unique<SamplePage>());
        root.show();
        // The set-up runs after show, so overlays open on a window that is already visible.
        setUp(root);
        QApplication::processEvents();
        save(root, name, size);
    }
}

void addScreen(Screens &screens, const ScreenShot &shot)
{
    for (const QSize size : {wide, narrow}) {
        WindowRoot root;
        root.resize(size);
        root.pages().push(shot.make());
        root.show();
        shot.setUp(*root.pages().top());
        QApplication::processEvents();
        // The second pass handles events that were posted while the first one ran.
        QApplication::processEvents();
        screens.save(root, shot.name, size);
    }
}


// Lets the program run until the condition holds or the time is up.
void runUntil(const std::function<bool()> &condition, int milliseconds)
{
    // Checks the condition between short rounds of event processing of up to 10 ms each. The final
    // pass flushes what is left, whether the condition was met or the time ran out.
    const QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents();
}

} // namespace gallery
