#pragma once

#include "editor/drag_payload.h"
#include "ui/kit/press_gesture.h"

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <optional>

namespace zemarill {

class DragController;

// What a source drags from the point where it was pressed: the payload and its picture, held
// at the offset from the pointer where it was grabbed.
struct DragStart {
    DragPayload payload;
    QPixmap image;
    QPoint grabOffset;
};

// Turns a widget's presses into taps and drags for the window's drag controller. The widget
// keeps the pointer grab, so its moves and its release are forwarded from here.
class DragSource : public QObject {
    Q_OBJECT
public:
    // What lies under a point of the widget; none where nothing can be dragged.
    using Picker = std::function<std::optional<DragStart>(QPoint local)>;

    DragSource(QWidget &widget, DragController &controller, PressGesture::Start start, Picker picker);

    const PressGesture &gesture() const { return m_gesture; }

signals:
    void tapped(QPoint local);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_widget;
    QPointer<DragController> m_controller;
    Picker m_picker;
    std::optional<DragStart> m_pressed;
    PressGesture m_gesture;
};

} // namespace zemarill
