#pragma once

#include "editor/hole_rules.h"

#include "engine/program/block_def.h"
#include "paint/line_icons.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zemarill {

// What the palette offers depends on the screen's mode; free mode is neither a challenge nor level zero.
struct PaletteMode {
    bool hasChallenge = false;
    bool levelZero = false;
    bool secretZone = false;

    bool isFreeMode() const { return !hasChallenge && !levelZero; }
};

// The views the header's buttons show and toggle.
struct PaletteViews {
    bool showConsole = false;
    bool showTurtle = false;
    bool showData = false;
    bool turtleEdgesSet = false; // either axis's edge mode is not free
};

// The names the program defines; the strips take them from the hole rules.
struct ProgramNames {
    QStringList variables;
    std::vector<KnownFunction> functions;
};

struct CategoryGroup {
    QString category;
    std::vector<BlockDefPtr> blocks;    // palette chips: a tap appends, a drag carries the block
    std::vector<BlockDefPtr> reporters; // reporter chips after them in the same row

    // Blocks compare by content: the function strip's are made afresh on each change.
    friend bool operator==(const CategoryGroup &a, const CategoryGroup &b);
};

enum class PaletteStripKind { comparison, operators, values, text, lists, variables, functions };

struct PaletteStrip {
    PaletteStripKind kind;
    QString label;
    std::vector<BlockDefPtr> reporters; // empty for the variable strip
    QStringList variables;              // the variable strip's names

    friend bool operator==(const PaletteStrip &a, const PaletteStrip &b);
};

enum class PaletteButton { terminal, save, open, turtleWorld, dataPanel, reference, canvasSettings, exportImage };

struct PaletteButtonState {
    PaletteButton button;
    QString tooltip;
    bool active = false;
    friend bool operator==(const PaletteButtonState &, const PaletteButtonState &) = default;
};

// Blocks per category, each keeping its order in the list: the fixed categories first in their
// order, then the others by name.
std::vector<CategoryGroup> groupByCategory(const std::vector<BlockDefPtr> &blocks);

// The groups shown: "tortuga" only while the turtle world is shown, followed there in free mode by
// the turtle reporters.
std::vector<CategoryGroup> paletteGroups(const std::vector<BlockDefPtr> &palette, const PaletteMode &mode,
                                         bool showTurtle);

// The fixed categories' labels; any other is its name with the first letter upper-cased.
QString categoryLabel(const QString &category);
// The fixed categories' icons; any other has the puzzle piece.
LineIcon categoryIcon(const QString &category);

// The strips above the groups, in order; a strip with nothing to offer is left out.
std::vector<PaletteStrip> paletteStrips(const PaletteMode &mode, const ProgramNames &names);

// The reporter that calls a function of the program: "f({0}, {1})" for two parameters.
BlockDefPtr functionCallDef(const QString &name, int arity);

// The header's buttons after its title, in order, for this mode and these views.
std::vector<PaletteButtonState> paletteButtons(const PaletteMode &mode, const PaletteViews &views);

// The views after a press on a view button; each view that turns on shows the console and hides
// the other world. Other buttons change no view.
PaletteViews toggledViews(PaletteViews views, PaletteButton button);

} // namespace zemarill
