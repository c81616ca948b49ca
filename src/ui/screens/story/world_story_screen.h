#pragma once

#include "models/world.h"
#include "ui/screens/story/story_page.h"

namespace zemarill {

// One world's chapter: its title and introduction, then a card for each concept that the world
// teaches. A world without a story shows its title and description and no cards.
class WorldStoryScreen : public StoryPage {
    Q_OBJECT
public:
    WorldStoryScreen(WorldPtr world, const QColor &color);

    CardFrame *elementCard(const StoryElement &element) const;

private:
    WorldPtr m_world;
    QColor m_color;
};

} // namespace zemarill
