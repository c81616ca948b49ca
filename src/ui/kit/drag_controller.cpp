/*
 * Runs a drag inside one window. begin stores the payload, shows the image and installs an
 * application-wide filter for Escape; moveTo moves the image and finds the hovered target; release
 * or cancel clears the hover, removes the filter and emits ended. The hover is found by walking
 * from the widget under the pointer up to the root, innermost first.
 */
#include "ui/kit/drag_controller.h"

#include "ui/kit/drag_image.h"

#include <QApplication>
#include <QKeyEvent>

namespace zemarill {

DragController::DragController(QWidget &root) : QObject(&root), m_root(&root), m_image(new DragImage(root)) {}

DragController::~DragController()
{
    // The controller may be destroyed while the application is torn down, when qApp can already be
    // null.
    if (qApp)
        qApp->removeEventFilter(this);
}

void DragController::begin(DragPayload payload, const QPixmap &image, QPoint grabOffset, QPoint globalPos,
                           double opacity)
{
    // A new drag over a running one cancels it first, so the old provider loses its hover and
    // ended(false) comes before started.
    if (isDragging())
        cancel();
    m_payload = std::move(payload);
    m_image->showImage(image, grabOffset, opacity);
    qApp->installEventFilter(this);
    emit started();
    // Called only after the payload is set: targetAt reads *m_payload.
    moveTo(globalPos);
}

void DragController::moveTo(QPoint globalPos)
{
    if (!isDragging() || !m_root)
        return;
    m_image->follow(m_root->mapFromGlobal(globalPos));
    setHover(targetAt(globalPos));
}

bool DragController::release(QPoint globalPos)
{
    if (!isDragging())
        return false;
    moveTo(globalPos);
    // Copied because setHover and end clear m_hover and m_payload before the drop.
    const std::optional<Hover> hover = m_hover;
    const DragPayload payload = *m_payload;
    setHover(std::nullopt);
    end(hover.has_value());
    // The target may rebuild itself, or close its page, when it takes the drop: the drag is over first.
    if (hover && hover->widget)
        hover->provider->dropOn(hover->target, payload);
    return hover.has_value();
}

void DragController::cancel()
{
    if (!isDragging())
        return;
    setHover(std::nullopt);
    end(false);
}

void DragController::end(bool dropped)
{
    qApp->removeEventFilter(this);
    m_payload.reset();
    m_image->clear();
    emit ended(dropped);
}

std::optional<DragController::Hover> DragController::targetAt(QPoint globalPos) const
{
    QWidget *widget = m_root->childAt(m_root->mapFromGlobal(globalPos));
    // After the root, the next step is null, so widgets above the root are never asked; if childAt
    // finds nothing, there is no hover.
    for (; widget; widget = widget == m_root ? nullptr : widget->parentWidget()) {
        const QPointF local = widget->mapFromGlobal(QPointF(globalPos));
        if (auto *provider = dynamic_cast<DropTargetProvider *>(widget)) {
            for (const DropTargetProvider::TargetId target : provider->dropTargetsAt(local)) {
                if (provider->acceptsDrop(target, *m_payload))
                    return Hover{widget, provider, target};
            }
        } else if (const auto *lender = dynamic_cast<const DropAreaLender *>(widget)) {
            const std::optional<DropAreaLender::Lent> lent = lender->lentTargetsAt(local);
            // A lender with nothing at the point, or whose provider's widget is gone, passes the
            // search on to its parent.
            if (!lent || !lent->widget)
                continue;
            for (const DropTargetProvider::TargetId target : lent->targets) {
                // The hover names the provider's widget, not the lender, so crossing from the
                // margin onto the canvas gives the same hover and setHover changes nothing.
                if (lent->provider->acceptsDrop(target, *m_payload))
                    return Hover{lent->widget, lent->provider, target};
            }
        }
    }
    return std::nullopt;
}

void DragController::setHover(std::optional<Hover> hover)
{
    const auto same = [](const std::optional<Hover> &a, const std::optional<Hover> &b) {
        return a.has_value() == b.has_value() && (!a || (a->widget == b->widget && a->target == b->target));
    };
    if (same(hover, m_hover))
        return;
    // The old provider is cleared only when the widget changes or the hover ends; within one
    // widget, the next setDropHover replaces its target.
    if (m_hover && m_hover->widget && (!hover || hover->widget != m_hover->widget))
        m_hover->provider->setDropHover(std::nullopt);
    m_hover = std::move(hover);
    if (m_hover)
        m_hover->provider->setDropHover(m_hover->target);
}

bool DragController::eventFilter(QObject *watched, QEvent *event)
{
    // The filter exists only between begin and end, so Escape is swallowed only during a drag.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        cancel();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zemarill
