#pragma once

#include "ui/screens/challenge/guidance/guide_dialog_text.h"
#include "ui/screens/challenge/verdict/verdict.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace zemarill {

// What the screen's flows show, injected by the screen (the window's dialogs and message bar)
// or by a test. Without a screen nothing shows and every dialog answers nothing.
struct ScreenDialogs {
    // A transient message at the bottom, for four seconds.
    std::function<void(const QString &)> message = [](const QString &) {};
    // The result dialog of the verdict: what its button answered, or none.
    std::function<QCoro::Task<std::optional<bool>>(Verdict)> result = [](Verdict) -> QCoro::Task<std::optional<bool>> {
        co_return std::nullopt;
    };
    // Yes only for "Usar pista".
    std::function<QCoro::Task<bool>(GuideDialog)> guide = [](GuideDialog) -> QCoro::Task<bool> { co_return false; };
};

} // namespace zemarill
