#pragma once

#include "engine/world/input_state.h"

#include <QHash>
#include <QString>

#include <optional>

class QKeyEvent;

namespace zemarill {

// The name a program knows a key by: "arriba", "abajo", "izquierda", "derecha", "espacio",
// "enter", "escape", else the character the key types in lower case; none for a key that types
// nothing.
std::optional<QString> turtleKeyNameFor(const QKeyEvent &event);

// The held keys of the turtle world, written into the input state. A key is released under the
// name it was pressed with: Shift may be let go before the key, which then types another character.
class HeldKeys {
public:
    explicit HeldKeys(InputState &input) : m_input(input) {}

    // True when the event named a key and so was taken.
    bool press(const QKeyEvent &event);
    bool release(const QKeyEvent &event);
    // Nothing is held once the canvas loses the focus; the keys pressed meanwhile stay pressed.
    void clear();

private:
    // The physical key: its scan code where the platform gives one, else its logical key.
    static quint64 physicalKey(const QKeyEvent &event);

    InputState &m_input;
    QHash<quint64, QString> m_names;
};

} // namespace zemarill
