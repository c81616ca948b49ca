#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>

#include <chrono>

namespace zemarill {

// Tells a tap from a drag. An immediate source drags once the pointer moved the platform's drag
// distance; a long-press source drags once the pointer was held still for the long-press delay,
// and moving that far before then gives up the press (the learner is scrolling). A release
// before either, without moving that far, is a tap. Points are global.
class PressGesture : public QObject {
    Q_OBJECT
public:
    enum class Start { immediate, longPress };

    static constexpr std::chrono::milliseconds standardLongPress{500};
    // Tests shorten it; it applies to gestures made afterwards.
    static void setLongPressDelay(std::chrono::milliseconds delay);
    static std::chrono::milliseconds longPressDelay();

    explicit PressGesture(Start start, QObject *parent = nullptr);

    void press(QPoint global);
    void move(QPoint global);
    void release(QPoint global);
    // The grab was lost: a drag under way is cancelled, a press forgotten.
    void cancel();

    bool isPressed() const { return m_state != State::idle; }
    bool isDragging() const { return m_state == State::dragging; }

signals:
    void tapped(QPoint global);
    void dragStarted(QPoint pressedAt, QPoint now);
    void dragMoved(QPoint now);
    void dragReleased(QPoint at);
    void dragCancelled();

private:
    enum class State { idle, pressed, dragging, abandoned };

    bool movedFar(QPoint global) const;
    void startDrag(QPoint now);

    Start m_start;
    State m_state = State::idle;
    QPoint m_pressedAt;
    QPoint m_last;
    QTimer m_longPress;
};

} // namespace zemarill
