#pragma once

#include "models/challenge.h"
#include "ui/screens/home/home_prompts.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

namespace zemarill {

// The home's dialogs in the window of anchor; each answers nothing once anchor is gone.
QCoro::Task<std::optional<int>> askInWindow(QPointer<QWidget> anchor, Prompt prompt);
// "Recuerdos ocultos": one card per level; answers the tapped level, or null.
QCoro::Task<ChallengePtr> chooseSecretLevelInWindow(QPointer<QWidget> anchor, std::vector<ChallengePtr> levels);

} // namespace zemarill
