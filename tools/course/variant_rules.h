#pragma once

#include "engine/base/json_fields.h"
#include "models/challenge.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zemarill::course {

// What a challenge accepts besides its main solution, as the content states it under "variants":
// other ways to write a line or a run of lines, lines whose order is free, and names the learner
// may choose. Line numbers count the main solution's lines from 0.
struct VariantRules {
    // Other texts for one hole: "holes": [{"line": 1, "hole": 0, "also": ["2 * n", "n + n"]}].
    struct HoleChoice {
        int line = 0;
        int hole = 0;
        QStringList also;
    };
    // Other lines for the lines first..last: "lines": [{"first": 2, "last": 2, "also": [[line, …], …]}].
    struct LineChoice {
        int first = 0;
        int last = 0;
        std::vector<Solution> also;
    };
    // Lines that may come in any order that keeps each chain's own order: "orders": [[[0, 2], [1, 3, 4]]].
    // Each number names a line together with the lines nested under it; the lines of a group are
    // neighbours at one depth.
    using OrderGroup = std::vector<std::vector<int>>;
    // A name the prompt leaves free, with the learner's other natural choices: "names": {"temp": ["aux"]}.
    struct FreeName {
        QString name;
        QStringList also;
    };

    std::vector<HoleChoice> holes;
    std::vector<LineChoice> lines;
    std::vector<OrderGroup> orders;
    std::vector<FreeName> names;
    // The prompt fixes the order of every line: no free order is derived ("fixedOrder": true).
    bool fixedOrder = false;

    // Absent or null gives no rules. Throws ContentError on a value of the wrong shape.
    static VariantRules fromJson(const Json *json);
};

} // namespace zemarill::course
