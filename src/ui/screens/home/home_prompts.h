#pragma once

#include "services/update_checker.h"

#include <QString>

#include <vector>

namespace zemarill {

// A button of a home dialog; pressing it answers its answer.
struct PromptAction {
    QString text;
    QString objectName;
    int answer = 0;
    bool enabled = true;
    bool primary = false;
    // Return presses it. Never an action that spends what is rarest where a commoner one does
    // the same.
    bool isDefault = false;
};

// What a dialog of the home says, built from the balances read when it opens. Texts are plain.
struct Prompt {
    QString title;
    QString text;
    std::vector<PromptAction> actions;
    // A picture before the title (the master key of the forging dialog); empty: none.
    QString titlePicture;

    const PromptAction *action(const QString &objectName) const;
};

// The answer of a yes-or-no dialog.
inline constexpr int promptYes = 1;

Prompt lockedLevelPrompt(qint64 gems);
Prompt lockedChestPrompt(qint64 masterKeys);
Prompt unlockedChestPrompt(int cost, qint64 keys, qint64 masterKeys);
Prompt chestRewardPrompt(qint64 gems);
Prompt sealedArchivePrompt(int cost, qint64 masterKeys);
Prompt openArchivePrompt(int cost, qint64 masterKeys);
Prompt forgePrompt();
Prompt updatePrompt(const UpdateInfo &update);
// The answers of the update dialog.
inline constexpr int updateLater = 1;
inline constexpr int updateDownload = 2;

} // namespace zemarill
