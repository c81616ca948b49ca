/*
 * Paints the shared turtle world through a TurtleWorldPainter and writes keyboard and pointer
 * input into the shared InputState. Keys go through HeldKeys. Pointer positions are turned into
 * world coordinates with WorldView before they are stored. Focus is taken only on the first
 * showing and handed back when the canvas hides. Icons are requested once; they arrive later, and
 * each one that decodes triggers a repaint.
 */
#include "ui/canvases/world/turtle_canvas.h"

#include "ui/widgets/picture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zemarill {
namespace {

// The icons are drawn at 28 px at most: decoded once at a size that stays sharp on a
// high-density screen.
constexpr QSize iconPixels(112, 112);

} // namespace

TurtleCanvas::TurtleCanvas(std::shared_ptr<const TurtleList> turtles, std::shared_ptr<const PatchGridList> grids,
                           std::shared_ptr<InputState> input, QWidget *parent)
    : QWidget(parent), m_turtles(std::move(turtles)), m_grids(std::move(grids)), m_input(std::move(input)),
      m_keys(*m_input)
{
    setObjectName(QStringLiteral("turtleCanvas"));
    setAccessibleName(QStringLiteral("lienzo de tortuga"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(1, 1);
}

QImage TurtleCanvas::renderedImage()
{
    // Premultiplied ARGB filled with transparent, so areas the painter leaves untouched stay
    // see-through in the returned image.
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    m_painter.paint(painter, QSizeF(size()), *m_turtles, *m_grids);
    return image;
}

void TurtleCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_painter.paint(painter, QSizeF(size()), *m_turtles, *m_grids);
}

void TurtleCanvas::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // std::exchange makes this run only on the first show. Later shows leave whatever focus the
    // learner has chosen.
    if (!std::exchange(m_focusTaken, true)) {
        m_focusBefore = QApplication::focusWidget();
        setFocus(Qt::OtherFocusReason);
    }
    loadIcons();
}

void TurtleCanvas::hideEvent(QHideEvent *event)
{
    // Focus is handed back only while the canvas holds it and the earlier widget still exists and
    // is visible. The QPointer becomes null if that widget was destroyed.
    if (hasFocus() && m_focusBefore && m_focusBefore->isVisible())
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    QWidget::hideEvent(event);
}

void TurtleCanvas::loadIcons()
{
    if (std::exchange(m_iconsRequested, true))
        return;
    // The counter is set before any request, so iconsLoading stays true until every callback has
    // run, including callbacks for images that failed.
    m_iconsLeft = int(turtleCanvasImages().size());
    for (const QStringView path : turtleCanvasImages()) {
        readScaledPicture(path, iconPixels, *this, [this, path](const QImage &image) {
            --m_iconsLeft;
            if (!image.isNull()) {
                m_painter.icons().insert(path, image);
                update();
            }
        });
    }
}

void TurtleCanvas::keyPressEvent(QKeyEvent *event)
{
    if (!m_keys.press(*event))
        QWidget::keyPressEvent(event);
}

void TurtleCanvas::keyReleaseEvent(QKeyEvent *event)
{
    if (!m_keys.release(*event))
        QWidget::keyReleaseEvent(event);
}

void TurtleCanvas::focusOutEvent(QFocusEvent *event)
{
    m_keys.clear();
    QWidget::focusOutEvent(event);
}

void TurtleCanvas::pointer(QPointF position, bool clicked, bool down)
{
    const WorldView view = WorldView::of(QSizeF(size()));
    // A view whose scale is not positive, NaN included, gives no world mapping, so the event is
    // ignored.
    if (!(view.scale > 0))
        return;
    const TurtlePoint world = view.toWorld(position);
    m_input->mouseX = world.x;
    m_input->mouseY = world.y;
    m_input->mouseDown = down;
    // The click flag is only set here; the canvas never clears it.
    if (clicked)
        m_input->mouseClicked = true;
}

void TurtleCanvas::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    pointer(event->position(), true, true);
}

void TurtleCanvas::mouseMoveEvent(QMouseEvent *event)
{
    // Moves with no button held are dropped, so the stored pointer changes only while dragging.
    if (event->buttons() != Qt::NoButton)
        pointer(event->position(), false, true);
}

void TurtleCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    pointer(event->position(), false, false);
}

} // namespace zemarill
