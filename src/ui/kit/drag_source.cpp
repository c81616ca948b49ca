#include "ui/kit/drag_source.h"

#include "ui/kit/drag_controller.h"

#include <QMouseEvent>
#include <QWidget>

#include <utility>

namespace zemarill {

DragSource::DragSource(QWidget &widget, DragController &controller, PressGesture::Start start, Picker picker)
    : QObject(&widget), m_widget(&widget), m_controller(&controller), m_picker(std::move(picker)), m_gesture(start)
{
    widget.installEventFilter(this);
    connect(&m_gesture, &PressGesture::tapped, this, [this](QPoint global) {
        if (m_widget)
            emit tapped(m_widget->mapFromGlobal(global));
    });
    connect(&m_gesture, &PressGesture::dragStarted, this, [this](QPoint, QPoint now) {
        std::optional<DragStart> start = std::exchange(m_pressed, std::nullopt);
        if (m_controller && start)
            m_controller->begin(std::move(start->payload), start->image, start->grabOffset, now);
    });
    connect(&m_gesture, &PressGesture::dragMoved, this, [this](QPoint now) {
        if (m_controller)
            m_controller->moveTo(now);
    });
    connect(&m_gesture, &PressGesture::dragReleased, this, [this](QPoint at) {
        if (m_controller)
            m_controller->release(at);
    });
    connect(&m_gesture, &PressGesture::dragCancelled, this, [this] {
        if (m_controller)
            m_controller->cancel();
    });
    // Escape in the controller ends the drag there; the gesture must not go on after it.
    connect(&controller, &DragController::ended, this, [this] {
        if (m_gesture.isDragging())
            m_gesture.cancel();
    });
}

bool DragSource::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget)
        return false;
    switch (event->type()) {
    // The second press of a quick pair comes as a double click: to a learner it is one more tap.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // What is under the press is what gets dragged, even if the widget changes meanwhile.
        m_pressed = m_picker(mouse->position().toPoint());
        if (m_pressed)
            m_gesture.press(mouse->globalPosition().toPoint());
        return false;
    }
    case QEvent::MouseMove:
        if (m_gesture.isPressed())
            m_gesture.move(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return false;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_gesture.isPressed())
            m_gesture.release(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return false;
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
    case QEvent::UngrabMouse:
        m_gesture.cancel();
        return false;
    default:
        return false;
    }
}

} // namespace zemarill
