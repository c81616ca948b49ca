#pragma once

#include "editor/block_editor.h"

#include <QString>

#include <vector>

namespace zemarill::testing {

// Editor hooks that write each call into log, in order: "sfx <effect>", "reset" and
// "tutorial <event>", so that a test reads an edit's whole trace.
inline EditorHooks loggedEditorHooks(std::vector<QString> &log)
{
    return EditorHooks{
        [&log](EditSound effect) { log.push_back(QStringLiteral("sfx %1").arg(int(effect))); },
        [&log] { log.push_back(QStringLiteral("reset")); },
        [&log](const QString &event) { log.push_back(QStringLiteral("tutorial ") + event); },
    };
}

} // namespace zemarill::testing
