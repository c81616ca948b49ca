#pragma once

#include "engine/program/block_def.h"
#include "engine/base/json_fields.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace zemarill {

// One line of an accepted program.
struct SolutionLine {
    // Compared exactly with BlockDef::templateText; the JSON key is "template".
    QString templateText{};
    // Expected rendered text of hole 0, 1…, each standing for its spellings (models/answer_spelling.h);
    // holes past the last answer are not checked.
    QStringList answers{};
    int indent = 0; // 0 at top level, one more inside each container

    // Keys "template" (required), "answers" (default empty), "indent" (default 0).
    static SolutionLine fromJson(const Json &json);
    Json toJson() const;

    friend bool operator==(const SolutionLine &, const SolutionLine &) = default;
};

using Solution = std::vector<SolutionLine>;

// What makes a challenge a timed boss.
struct BossInfo {
    QString name{};
    QString emoji{};
    QString tagline{};
    int timeLimitSeconds = 120;

    // Keys "name", "emoji", "tagline" (required), "timeLimitSeconds" (default 120).
    static BossInfo fromJson(const Json &json);
    Json toJson() const;

    friend bool operator==(const BossInfo &, const BossInfo &) = default;
};

// One challenge of a world. Immutable once built; shared through ChallengePtr.
struct Challenge {
    QString id{}; // unique across the pack; progress is kept under it
    QString title{};
    QString prompt{};
    int points = 10;
    std::vector<BlockDefPtr> palette{};
    Solution solution{};
    std::vector<Solution> altSolutions{};
    std::optional<QString> recap{};
    std::optional<BossInfo> boss{};
    // The faulty program the workspace starts with; none differs from an empty list.
    std::optional<Solution> buggyStart{};

    // solution first, then every alternative in order: the order validation and diagnosis use.
    std::vector<Solution> allSolutions() const;

    static std::shared_ptr<const Challenge> fromJson(const Json &json);
    // Keys in the order of the content format; keys whose value is none are left out.
    Json toJson() const;
};

using ChallengePtr = std::shared_ptr<const Challenge>;

} // namespace zemarill
