#pragma once

#include "engine/base/json_fields.h"
#include "models/challenge.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace zemarill {

// One concept presented by a world's story screen.
struct StoryElement {
    QString emoji{};
    QString name{};
    QString conceptText{}; // JSON key "concept", a word C++ keeps for itself
    QString explanation{};
    std::optional<QString> category{};
    std::optional<QString> blockTemplate{};
    std::optional<QString> example{};

    static StoryElement fromJson(const Json &json);
    Json toJson() const;

    friend bool operator==(const StoryElement &, const StoryElement &) = default;
};

struct WorldStory {
    QString chapterTitle{};
    QString intro{};
    std::vector<StoryElement> elements{};

    static WorldStory fromJson(const Json &json);
    Json toJson() const;

    friend bool operator==(const WorldStory &, const WorldStory &) = default;
};

// One world of the course. Immutable once built; shared through WorldPtr.
struct World {
    QString worldId{}; // unique in the pack; also part of the ids of the world's chests
    QString title{};
    QString description{};
    int order = 0;
    std::vector<ChallengePtr> challenges{}; // in the order of the world's path
    std::optional<WorldStory> story{};
    QStringList secretChallengeIds{}; // challenges of this world offered by its master chest

    static std::shared_ptr<const World> fromJson(const Json &json);
    // Keys in the order of the content format; a missing story is left out.
    Json toJson() const;
};

using WorldPtr = std::shared_ptr<const World>;

} // namespace zemarill
