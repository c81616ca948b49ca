#pragma once

#include <QSet>
#include <QString>

#include <utility>

namespace zemarill {

// The keyboard and pointer state of the turtle world. The workspace's canvas writes the fields
// from its events; the interpreter's input reporters read them, two of them consuming what they
// read. One per workspace, shared by all of its runs and never cleared between them.
struct InputState {
    QSet<QString> pressedKeys;     // lower-case names of the keys held now
    QSet<QString> justPressedKeys; // lower-case names pressed since their name was last read
    double mouseX = 0;             // world units, y growing upwards
    double mouseY = 0;
    bool mouseDown = false;
    bool mouseClicked = false; // a press since the flag was last read

    bool isKeyPressed(const QString &name) const { return pressedKeys.contains(name.toLower()); }
    // True once per press: reading removes the key.
    bool takeKeyJustPressed(const QString &name) { return justPressedKeys.remove(name.toLower()); }
    bool takeMouseClicked() { return std::exchange(mouseClicked, false); }
};

} // namespace zemarill
