/*
 * Builds the data the palette shows. Blocks are grouped by category: known categories come in a
 * fixed order, and other categories follow sorted by name. Reporter strips are chosen by the mode
 * and by the program's variable and function names. Call blocks are made for the user's functions.
 * The functions also list the bar's buttons and apply a button's toggle to the view flags, always
 * returning new values from the mode and views they are given. The equality operators compare
 * block definitions by value, so PaletteCanvas::setContents() can skip contents that have not
 * changed.
 */
#include "ui/canvases/palette/palette_contents.h"

#include "engine/program/block_tables.h"

#include <algorithm>
#include <array>

namespace zemarill {
namespace {

struct FixedCategory {
    QStringView name;
    QStringView label;
    LineIcon icon;
};

// In the order the groups are shown.
constexpr std::array fixedCategories = {
    FixedCategory{u"comentario", u"Comentarios", LineIcon::stickyNote},
    FixedCategory{u"entrada", u"Entrada", LineIcon::keyboard},
    FixedCategory{u"salida", u"Salida", LineIcon::output},
    FixedCategory{u"variables", u"Variables", LineIcon::braces},
    FixedCategory{u"control", u"Control", LineIcon::forkRoute},
    FixedCategory{u"tortuga", u"Tortuga", LineIcon::paw},
    FixedCategory{u"sonido", u"Sonido", LineIcon::musicNote},
};

constexpr QStringView turtleCategory = u"tortuga";

// findFixed() returns nullptr for a category that is not in the fixed list.
const FixedCategory *findFixed(const QString &category)
{
    const auto found = std::find_if(fixedCategories.begin(), fixedCategories.end(),
                                    [&](const FixedCategory &fixed) { return fixed.name == category; });
    return found == fixedCategories.end() ? nullptr : &*found;
}

int fixedRank(const QString &category)
{
    const FixedCategory *fixed = findFixed(category);
    // A listed category ranks by its position; any other ranks as the list's size (7), after all
    // fixed ones.
    return fixed ? int(fixed - fixedCategories.data()) : int(fixedCategories.size());
}

void addReporterStrip(std::vector<PaletteStrip> &strips, PaletteStripKind kind, const QString &label,
                      std::vector<BlockDefPtr> reporters)
{
    // An empty list adds no strip at all.
    if (!reporters.empty())
        strips.push_back(PaletteStrip{kind, label, std::move(reporters), {}});
}

bool sameBlocks(const std::vector<BlockDefPtr> &a, const std::vector<BlockDefPtr> &b)
{
    // Lists are equal only when their lengths match and each pair is the same pointer, or two
    // non-null definitions that compare equal; null against non-null is unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const BlockDefPtr &x, const BlockDefPtr &y) { return x == y || (x && y && *x == *y); });
}

} // namespace

bool operator==(const CategoryGroup &a, const CategoryGroup &b)
{
    return a.category == b.category && sameBlocks(a.blocks, b.blocks) && sameBlocks(a.reporters, b.reporters);
}

bool operator==(const PaletteStrip &a, const PaletteStrip &b)
{
    return a.kind == b.kind && a.label == b.label && sameBlocks(a.reporters, b.reporters) && a.variables == b.variables;
}

std::vector<CategoryGroup> groupByCategory(const std::vector<BlockDefPtr> &blocks)
{
    std::vector<CategoryGroup> groups;
    for (const BlockDefPtr &def : blocks) {
        // Groups are first made in order of their first block, and blocks keep their palette order
        // within a group.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const CategoryGroup &g) { return g.category == def->category; });
        if (group == groups.end())
            group = groups.insert(groups.end(), CategoryGroup{def->category, {}, {}});
        group->blocks.push_back(def);
    }
    // The stable sort puts fixed categories first in list order and the rest after them by name.
    // For example, "sonido", "zeta", "control", "alfa" sorts to control, sonido, alfa, zeta.
    std::stable_sort(groups.begin(), groups.end(), [](const CategoryGroup &a, const CategoryGroup &b) {
        const int rankA = fixedRank(a.category);
        const int rankB = fixedRank(b.category);
        if (rankA != rankB)
            return rankA < rankB;
        // QString's operator< compares code units, the order the names are given in.
        return rankA == int(fixedCategories.size()) && a.category < b.category;
    });
    return groups;
}

std::vector<CategoryGroup> paletteGroups(const std::vector<BlockDefPtr> &palette, const PaletteMode &mode,
                                         bool showTurtle)
{
    std::vector<BlockDefPtr> shown;
    // Turtle blocks are dropped when the turtle is hidden, so no turtle group is formed.
    std::copy_if(palette.begin(), palette.end(), std::back_inserter(shown),
                 [showTurtle](const BlockDefPtr &def) { return showTurtle || def->category != turtleCategory; });
    std::vector<CategoryGroup> groups = groupByCategory(shown);
    // Turtle reporters appear only in free mode with the turtle shown, and only if the palette has
    // a turtle group; they replace that group's reporters.
    if (showTurtle && mode.isFreeMode()) {
        for (CategoryGroup &group : groups) {
            if (group.category != turtleCategory)
                continue;
            group.reporters = turtleReporterBlocks();
            const BlockTable &methods = turtleMethodReporterBlocks();
            group.reporters.insert(group.reporters.end(), methods.begin(), methods.end());
        }
    }
    return groups;
}

QString categoryLabel(const QString &category)
{
    if (const FixedCategory *fixed = findFixed(category))
        return fixed->label.toString();
    // An empty category name gets an empty label.
    if (category.isEmpty())
        return category;
    // Other names have their first character upper-cased: "física" becomes "Física".
    return category.front().toUpper() + category.mid(1);
}

LineIcon categoryIcon(const QString &category)
{
    const FixedCategory *fixed = findFixed(category);
    // Categories outside the fixed list get the puzzle icon.
    return fixed ? fixed->icon : LineIcon::puzzle;
}

std::vector<PaletteStrip> paletteStrips(const PaletteMode &mode, const ProgramNames &names)
{
    std::vector<PaletteStrip> strips;
    const bool free = mode.isFreeMode();
    // In free mode the five reporter strips come in this order. The variables strip appears in any
    // mode once variables exist. The functions strip comes last, in free mode only.
    if (free) {
        addReporterStrip(strips, PaletteStripKind::comparison,
                         QStringLiteral("Lógica — arrastra una comparación a un hueco"), comparisonBlocks());
        addReporterStrip(strips, PaletteStripKind::operators,
                         QStringLiteral("Matemáticas — arrastra una operación a un hueco"), operatorBlocks());
        addReporterStrip(strips, PaletteStripKind::values, QStringLiteral("Valores — arrastra una función a un hueco"),
                         valueBlocks());
        addReporterStrip(strips, PaletteStripKind::text, QStringLiteral("Texto — arrastra un método a un hueco"),
                         textBlocks());
        addReporterStrip(strips, PaletteStripKind::lists, QStringLiteral("Listas — arrastra un bloque a un hueco"),
                         listBlocks());
    }
    if (!names.variables.isEmpty())
        strips.push_back(PaletteStrip{PaletteStripKind::variables, QStringLiteral("Arrastra una variable a un hueco"),
                                      {}, names.variables});
    if (free) {
        std::vector<BlockDefPtr> calls;
        for (const KnownFunction &function : names.functions)
            calls.push_back(functionCallDef(function.name, function.arity));
        addReporterStrip(strips, PaletteStripKind::functions,
                         QStringLiteral("Funciones — arrastra una función que ya definiste a un hueco"), std::move(calls));
    }
    return strips;
}

BlockDefPtr functionCallDef(const QString &name, int arity)
{
    auto def = std::make_shared<BlockDef>();
    QStringList holes;
    // The definition gets one hole and one slot definition per argument. Name f with arity 2 gives
    // "f({0}, {1})", and arity 0 gives "f()".
    for (int i = 0; i < arity; ++i) {
        holes << QStringLiteral("{%1}").arg(i);
        def->slotDefs.push_back(std::make_shared<const SlotDef>());
    }
    def->templateText = name + u'(' + holes.join(QStringLiteral(", ")) + u')';
    // "reportero" is not a fixed category, so it would take the puzzle icon and sort after the
    // fixed groups.
    def->category = QStringLiteral("reportero");
    def->isReporter = true;
    return def;
}

std::vector<PaletteButtonState> paletteButtons(const PaletteMode &mode, const PaletteViews &views)
{
    std::vector<PaletteButtonState> buttons;
    // The terminal button always comes first and is checked while the console shows.
    buttons.push_back({PaletteButton::terminal,
                       views.showConsole ? QStringLiteral("Ocultar terminal") : QStringLiteral("Mostrar terminal"),
                       views.showConsole});
    // Save and open are offered only in free mode.
    if (mode.isFreeMode()) {
        buttons.push_back({PaletteButton::save, QStringLiteral("Guardar programa")});
        buttons.push_back({PaletteButton::open, QStringLiteral("Abrir programa guardado")});
    }
    // Without a challenge the turtle and data buttons appear; while their view is on, the label
    // offers the way back to code instead.
    if (!mode.hasChallenge) {
        const QString backToCode = QStringLiteral("Ver código/terminal");
        buttons.push_back({PaletteButton::turtleWorld,
                           views.showTurtle ? backToCode : QStringLiteral("Ver mundo de la tortuga"), views.showTurtle});
        buttons.push_back({PaletteButton::dataPanel, views.showData ? backToCode : QStringLiteral("Ver panel de datos"),
                           views.showData});
    }
    buttons.push_back({PaletteButton::reference, QStringLiteral("Funciones disponibles")});
    // Canvas settings and image export appear only while the turtle world shows.
    if (views.showTurtle) {
        buttons.push_back({PaletteButton::canvasSettings, QStringLiteral("Configurar el lienzo"), views.turtleEdgesSet});
        buttons.push_back({PaletteButton::exportImage, QStringLiteral("Guardar imagen del lienzo")});
    }
    return buttons;
}

PaletteViews toggledViews(PaletteViews views, PaletteButton button)
{
    switch (button) {
    case PaletteButton::terminal:
        views.showConsole = !views.showConsole;
        break;
    case PaletteButton::turtleWorld:
        views.showTurtle = !views.showTurtle;
        // Turning the turtle world on also shows the console and hides the data panel; turning it
        // off changes nothing else. The data panel does the same for the turtle, so the two never
        // show together.
        if (views.showTurtle) {
            views.showConsole = true;
            views.showData = false;
        }
        break;
    case PaletteButton::dataPanel:
        views.showData = !views.showData;
        if (views.showData) {
            views.showConsole = true;
            views.showTurtle = false;
        }
        break;
    // Any other button leaves the views unchanged.
    default:
        break;
    }
    return views;
}

} // namespace zemarill
