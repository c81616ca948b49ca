/*
 * Maps key events to the names programs use and keeps the set of held keys in the InputState. Each
 * press is remembered by its physical key. Its release therefore removes the same name even when a
 * modifier changed the typed character in between.
 */
#include "ui/canvases/world/turtle_keys.h"

#include <QKeyEvent>

namespace zemarill {

std::optional<QString> turtleKeyNameFor(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Up: return QStringLiteral("arriba");
    case Qt::Key_Down: return QStringLiteral("abajo");
    case Qt::Key_Left: return QStringLiteral("izquierda");
    case Qt::Key_Right: return QStringLiteral("derecha");
    case Qt::Key_Space: return QStringLiteral("espacio");
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("enter");
    case Qt::Key_Escape: return QStringLiteral("escape");
    default: break;
    }
    const QString typed = event.text();
    // Control characters and keys that type nothing get no name, so the canvas passes those events
    // on to the widget.
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return std::nullopt;
    return typed.toLower();
}

quint64 HeldKeys::physicalKey(const QKeyEvent &event)
{
    if (event.nativeScanCode() != 0)
        return quint64(event.nativeScanCode()) << 32;
    return quint64(quint32(event.key()));
}

bool HeldKeys::press(const QKeyEvent &event)
{
    const std::optional<QString> name = turtleKeyNameFor(event);
    if (!name)
        return false;
    // Auto-repeats are still claimed but add nothing, so justPressedKeys sees one press for each
    // hold.
    if (event.isAutoRepeat())
        return true;
    m_names.insert(physicalKey(event), *name);
    m_input.pressedKeys.insert(*name);
    m_input.justPressedKeys.insert(*name);
    return true;
}

bool HeldKeys::release(const QKeyEvent &event)
{
    const auto pressed = m_names.constFind(physicalKey(event));
    // For a release whose press was not recorded, for example one pressed before a clear, the
    // event's own name is used instead.
    const std::optional<QString> name = pressed != m_names.cend() ? std::optional(*pressed) : turtleKeyNameFor(event);
    if (!name)
        return false;
    if (event.isAutoRepeat())
        return true;
    m_names.remove(physicalKey(event));
    m_input.pressedKeys.remove(*name);
    return true;
}

void HeldKeys::clear()
{
    m_names.clear();
    m_input.pressedKeys.clear();
}

} // namespace zemarill
