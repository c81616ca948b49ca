#pragma once

#include "ui/screens/story/story_page.h"

namespace zemarill {

// The story introduction, "Capítulo #1": the world of Ondrelia, Py, and the learner's mission in
// three cards. All its texts are its own.
class GameIntroScreen : public StoryPage {
    Q_OBJECT
public:
    GameIntroScreen();

    CardFrame *missionCard(const QString &emoji, const QString &title, const QString &text) const;
};

} // namespace zemarill
