/*
 * Runs a small state machine that press, move, release and cancel feed with global points, and
 * emits tap or drag signals. A press enters pressed and, for a long-press source, starts the
 * single-shot timer. The timer, or for an immediate source moving the drag distance, turns pressed
 * into dragging. Moving far during a long press leads to abandoned, where later moves and the
 * release emit nothing. The long-press delay is one value for the whole process, read when each
 * press starts.
 */
#include "ui/kit/press_gesture.h"

#include <QApplication>

namespace zemarill {
namespace {

// Shared by all gestures and read at press time, so a change affects only later presses.
std::chrono::milliseconds longPress = PressGesture::standardLongPress;

} // namespace

void PressGesture::setLongPressDelay(std::chrono::milliseconds delay)
{
    longPress = delay;
}

std::chrono::milliseconds PressGesture::longPressDelay()
{
    return longPress;
}

PressGesture::PressGesture(Start start, QObject *parent) : QObject(parent), m_start(start)
{
    m_longPress.setSingleShot(true);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        // A timeout arriving after a release, cancel or abandonment is ignored by this check.
        if (m_state == State::pressed)
            startDrag(m_last);
    });
}

bool PressGesture::movedFar(QPoint global) const
{
    return (global - m_pressedAt).manhattanLength() >= QApplication::startDragDistance();
}

void PressGesture::press(QPoint global)
{
    // A new press during a drag first cancels it, so dragCancelled comes before the new press
    // begins.
    if (m_state == State::dragging)
        cancel();
    m_state = State::pressed;
    m_pressedAt = m_last = global;
    if (m_start == Start::longPress)
        m_longPress.start(longPress);
}

void PressGesture::move(QPoint global)
{
    m_last = global;
    switch (m_state) {
    case State::pressed:
        // Distance is measured from the press point as a Manhattan length: with a drag distance of
        // 10, a move of (6, 5) counts as far.
        if (!movedFar(global))
            return;
        if (m_start == Start::immediate) {
            startDrag(global);
        } else {
            m_longPress.stop();
            // Abandoned keeps isPressed() true until the release, which then emits nothing.
            m_state = State::abandoned;
        }
        return;
    case State::dragging:
        emit dragMoved(global);
        return;
    case State::idle:
    case State::abandoned:
        return;
    }
}

void PressGesture::release(QPoint global)
{
    m_longPress.stop();
    // The state is reset before emitting, so slots see an idle gesture.
    const State was = std::exchange(m_state, State::idle);
    if (was == State::dragging)
        emit dragReleased(global);
    else if (was == State::pressed && !movedFar(global))
        emit tapped(global);
}

void PressGesture::cancel()
{
    m_longPress.stop();
    if (std::exchange(m_state, State::idle) == State::dragging)
        emit dragCancelled();
}

void PressGesture::startDrag(QPoint now)
{
    m_state = State::dragging;
    emit dragStarted(m_pressedAt, now);
}

} // namespace zemarill
