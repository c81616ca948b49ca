/*
 * Decides what each hole of a block may take and how a new part joins what the hole already holds,
 * and scans a program for the variable and function names it defines. Constant tables keyed by
 * template text drive the rules: how many parts a comma-group hole may hold, which holes take only
 * names, and reporter rows that override the identifier table. holeAccepts combines range,
 * drop-down, fullness, identifier and cycle checks. withPartStored then builds the hole's new
 * value, turning a single value into a group when a second part arrives. The name scans read the
 * rendered hole text of every block that CodeEngine::flattenAll yields.
 */
#include "editor/hole_rules.h"

#include "engine/base/overloaded.h"
#include "engine/program/code_engine.h"
#include "engine/program/variable_reference.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string_view>

namespace zemarill {
namespace {

// One row per grouped hole: a template, the hole within it, and the most parts that hole's comma
// group keeps.
struct Capacity {
    std::u16string_view templateText;
    int hole;
    int parts;
};

// Rows match on template and hole together. For example, "{0} = [{1}]" lets hole 1 hold up to 8
// parts, while its hole 0 has no row and holds one value.
constexpr std::array capacities{
    Capacity{u"for {0} in range({1}):", 1, 3}, Capacity{u"def {0}({1}):", 1, 4}, Capacity{u"{0} = {1}", 0, 3},
    Capacity{u"for {0} in {1}:", 0, 3},        Capacity{u"{0} = [{1}]", 1, 8},
};

// The hole numbers as bits, so that the tables stay constant.
constexpr unsigned holeSet(std::initializer_list<int> holes)
{
    // Example: holeSet({0, 2}) sets bits 0 and 2, giving 5. Each hole number must be below 32 for
    // the shift to be defined.
    unsigned bits = 0;
    for (const int hole : holes)
        bits |= 1u << hole;
    return bits;
}

// A template key with a bitmask of the holes that take only identifiers.
struct IdentifierHoles {
    std::u16string_view key;
    unsigned holes;
};

// Reporters whose holes differ from the statement of the same template, keyed "category|template".
constexpr std::array reporterOverrides{
    IdentifierHoles{u"tortuga|{0}.{1}({2})", holeSet({0, 2})},
    IdentifierHoles{u"reportero|{0}.{1}()", holeSet({})},
};

// Looked up by template text alone, whatever the category. For reporters, reporterOverrides is
// checked before this table.
constexpr std::array identifierTable{
    IdentifierHoles{u"def {0}({1}):", holeSet({0, 1})},
    IdentifierHoles{u"except {0}:", holeSet({0})},
    IdentifierHoles{u"for {0} in range({1}):", holeSet({0})},
    IdentifierHoles{u"for {0} in {1}:", holeSet({0})},
    IdentifierHoles{u"{0} = lambda {1}: {2}", holeSet({0, 1})},
    IdentifierHoles{u"{0} {1}= {2}", holeSet({0})},
    IdentifierHoles{u"{0} = filter({1}, {2})", holeSet({0})},
    IdentifierHoles{u"{0} = float(input({1}))", holeSet({0})},
    IdentifierHoles{u"{0} = input({1})", holeSet({0})},
    IdentifierHoles{u"{0} = int(input({1}))", holeSet({0})},
    IdentifierHoles{u"{0} = map({1}, {2})", holeSet({0})},
    IdentifierHoles{u"{0} = {1}", holeSet({0})},
    IdentifierHoles{u"{0}.append({1})", holeSet({0})},
    IdentifierHoles{u"{0}.insert({1}, {2})", holeSet({0})},
    IdentifierHoles{u"{0}.remove({1})", holeSet({0})},
    IdentifierHoles{u"{0}.reverse()", holeSet({0})},
    IdentifierHoles{u"{0}.sort()", holeSet({0})},
    IdentifierHoles{u"{0}[{1}] = {2}", holeSet({0})},
    IdentifierHoles{u"{0}[{1}][{2}] = {3}", holeSet({0})},
    IdentifierHoles{u"{0} = [{1}]", holeSet({0})},
    IdentifierHoles{u"{0} = Turtle()", holeSet({0})},
    IdentifierHoles{u"{0} = Patches({1}, {2})", holeSet({0})},
    IdentifierHoles{u"{0} = Patches({1}, {2}, {3})", holeSet({0})},
    IdentifierHoles{u"{0}.{1}({2})", holeSet({0})},
    IdentifierHoles{u"{0}.{1}()", holeSet({0})},
    IdentifierHoles{u"{0}.goto({1}, {2})", holeSet({0})},
    IdentifierHoles{u"{0}.bounce({1})", holeSet({0, 1})},
    IdentifierHoles{u"{0}.fill():", holeSet({0})},
    IdentifierHoles{u"{0}.setvalue({1}, {2}, {3})", holeSet({0})},
    IdentifierHoles{u"{0}.{1}({2}, {3})", holeSet({0})},
    IdentifierHoles{u"{0}.setattr({1}, {2}, {3}, {4})", holeSet({0})},
    IdentifierHoles{u"{0}.setsealed({1}, {2}, {3})", holeSet({0})},
    IdentifierHoles{u"{0}.legend({1}, {2}, {3})", holeSet({0})},
    IdentifierHoles{u"{0}.attr({1}, {2}, {3})", holeSet({0})},
    IdentifierHoles{u"{0}.heatcolor({1}, {2}, {3})", holeSet({0})},
};

// A linear search of a small constant table; the pointer it returns is into that static table.
template<std::size_t N>
const IdentifierHoles *find(const std::array<IdentifierHoles, N> &table, const QString &key)
{
    const auto found = std::find_if(table.begin(), table.end(), [&](const IdentifierHoles &row) {
        return QStringView(row.key.data(), qsizetype(row.key.size())) == key;
    });
    return found == table.end() ? nullptr : &*found;
}

bool contains(const IdentifierHoles &row, int hole)
{
    // A hole outside 0 to 31 never counts, which also keeps the shift defined.
    return hole >= 0 && hole < 32 && (row.holes & (1u << hole)) != 0;
}

// Declared first because holdsBlock and isOrHolds call each other.
bool holdsBlock(const SlotValue &value, const PlacedBlock &wanted);

// True when the nested block is the wanted one, or holds it at any depth through its own holes.
bool isOrHolds(const PlacedBlockPtr &nested, const PlacedBlock &wanted)
{
    return nested && (nested.get() == &wanted || std::any_of(nested->values().begin(), nested->values().end(),
                                                             [&](const SlotValue &v) { return holdsBlock(v, wanted); }));
}

bool holdsBlock(const SlotValue &value, const PlacedBlock &wanted)
{
    if (const auto *nested = std::get_if<PlacedBlockPtr>(&value))
        return isOrHolds(*nested, wanted);
    // In a group, only the parts that are blocks are searched; text parts cannot hold a block.
    if (const auto *group = std::get_if<SlotGroup>(&value)) {
        return std::any_of(group->begin(), group->end(), [&](const SlotPart &part) {
            const auto *nested = std::get_if<PlacedBlockPtr>(&part);
            return nested && isOrHolds(*nested, wanted);
        });
    }
    return false;
}

// Moves whichever alternative the part holds into a SlotValue.
SlotValue asValue(SlotPart part)
{
    return std::visit([](auto &&only) -> SlotValue { return std::move(only); }, std::move(part));
}

// A group has no single-part form and becomes empty. withPartStored only calls this with a value
// that is not a group.
SlotPart asPart(const SlotValue &value)
{
    return std::visit(Overloaded{
                          [](const SlotGroup &) -> SlotPart { return std::monostate(); },
                          [](const auto &single) -> SlotPart { return single; },
                      },
                      value);
}

// A hole nothing fills: no value, or a typed empty text that a joining part must not keep beside it.
bool holdsNothing(const SlotValue &value)
{
    const auto *text = std::get_if<QString>(&value);
    // Example: a hole holding "" that receives a reference x ends up holding x alone, not the
    // group ["", x].
    return std::holds_alternative<std::monostate>(value) || (text && text->isEmpty());
}

void addNames(const RenderedText &text, std::set<QString> &names)
{
    // Null or blank rendered text adds no names.
    if (!text || text->trimmed().isEmpty())
        return;
    // Example: "a, b" adds a and b; the empty piece in "a,,b" is skipped.
    for (const QString &piece : text->split(u',')) {
        if (const QString name = piece.trimmed(); !name.isEmpty())
            names.insert(name);
    }
}

const QRegularExpression &assignsSlot0()
{
    // Matches a template that opens with {0}, an assignment operator and whitespace: "{0} =
    // input({1})" matches, while "{0}.append({1})" and "{0} {1}= {2}" do not.
    static const QRegularExpression pattern(QStringLiteral(R"(^\{0\}\s*(=|\+=|-=|\*=|//=|/=|%=)\s)"));
    return pattern;
}

// In a def, hole 0 holds the function's name and hole 1 its parameter list; both scans rely on
// this.
const QString defTemplate = QStringLiteral("def {0}({1}):");

} // namespace

std::optional<int> commaGroupCapacity(const QString &templateText, int hole)
{
    // nullopt means the hole holds a single value and never forms a group.
    const auto found = std::find_if(capacities.begin(), capacities.end(), [&](const Capacity &row) {
        return row.hole == hole && QStringView(row.templateText.data(), qsizetype(row.templateText.size())) == templateText;
    });
    return found == capacities.end() ? std::nullopt : std::optional<int>(found->parts);
}

bool isIdentifierSlot(const BlockDef &def, int hole)
{
    // A reporter with an override row uses only that row. For example, the tortuga reporter
    // "{0}.{1}({2})" has identifier holes 0 and 2, the statement of the same template only hole 0,
    // and the reportero "{0}.{1}()" has none.
    if (def.isReporter) {
        if (const IdentifierHoles *row = find(reporterOverrides, def.category + u'|' + def.templateText))
            return contains(*row, hole);
    }
    const IdentifierHoles *row = find(identifierTable, def.templateText);
    return row && contains(*row, hole);
}

int partCount(const SlotValue &value)
{
    return std::visit(Overloaded{
                          [](const std::monostate &) { return 0; },
                          [](const SlotGroup &group) { return int(group.size()); },
                          [](const auto &) { return 1; },
                      },
                      value);
}

bool isHoleFull(const PlacedBlock &owner, int hole)
{
    // An out-of-range hole counts as full, so nothing can be dropped there.
    if (hole < 0 || hole >= owner.valueCount())
        return true;
    const SlotValue &value = owner.values()[std::size_t(hole)];
    // Example: hole 0 of "{0} = {1}" holding three parts has reached its capacity of 3 and is
    // full.
    if (const std::optional<int> capacity = commaGroupCapacity(owner.def()->templateText, hole))
        return partCount(value) >= *capacity;
    // A hole without a group row is full only while it holds a nested block; text or no value can
    // still be replaced by a drop.
    return std::holds_alternative<PlacedBlockPtr>(value);
}

bool wouldCreateCycle(const PlacedBlock &block, const PlacedBlock &owner)
{
    // Dropping a block into its own hole, or into a hole of a block it contains, would make the
    // tree a loop.
    return &block == &owner ||
           std::any_of(block.values().begin(), block.values().end(), [&](const SlotValue &v) { return holdsBlock(v, owner); });
}

bool holeAccepts(const PlacedBlock &owner, int hole, const DragPayload &payload)
{
    const BlockDef &def = *owner.def();
    // Drop-down holes never take a drag. slotDefs is bounds-checked separately from valueCount
    // because the two sizes are not tied together here.
    if (hole < 0 || hole >= owner.valueCount() || std::size_t(hole) >= def.slotDefs.size() ||
        def.slotDefs[std::size_t(hole)]->dropdown || isHoleFull(owner, hole))
        return false;
    // An identifier hole accepts variable names and variable references but rejects new reporter
    // chips and other placed reporters.
    const bool identifier = isIdentifierSlot(def, hole);
    return std::visit(Overloaded{
                          [](const VariableName &) { return true; },
                          [&](const ReporterDrag &drag) { return drag.def && !identifier; },
                          [&](const PlacedBlockPtr &block) {
                              if (!block || !block->def()->isReporter)
                                  return false;
                              // A placed block goes into a comma-group hole only while that hole
                              // is empty, so moving a block never joins an existing group; chips
                              // and names can still join one.
                              const bool empty = partCount(owner.values()[std::size_t(hole)]) == 0;
                              return (isVariableReference(*block->def()) || !identifier) &&
                                     !wouldCreateCycle(*block, owner) &&
                                     (!commaGroupCapacity(def.templateText, hole) || empty);
                          },
                          [](const BlockDefPtr &) { return false; },
                      },
                      payload);
}

SlotValue withPartStored(const SlotValue &held, SlotPart part, std::optional<int> capacity)
{
    // With no capacity, the part replaces whatever was held; an empty hole takes the part alone.
    if (!capacity || holdsNothing(held))
        return asValue(std::move(part));
    if (const auto *group = std::get_if<SlotGroup>(&held)) {
        // A full group comes back unchanged, and setOrAppendPart then stores nothing.
        if (int(group->size()) >= *capacity)
            return held;
        SlotGroup joined = *group;
        joined.push_back(std::move(part));
        return joined;
    }
    // A single value becomes a two-part group, for example "x" followed by a y reference.
    return SlotGroup{asPart(held), std::move(part)};
}

QStringList knownVariables(const BlockList &blocks)
{
    std::set<QString> names;
    // Each block that flattenAll yields is checked on its own template.
    for (const PlacedBlockPtr &block : CodeEngine::flattenAll(blocks)) {
        const QString &templateText = block->def()->templateText;
        // For a def, only the parameters in hole 1 are added as variables; the function's name is
        // left out.
        if (templateText == defTemplate)
            addNames(block->renderedValue(1), names);
        else if (assignsSlot0().match(templateText).hasMatch() || templateText.startsWith(u"for {0} in") ||
                 templateText == u"except {0}:")
            addNames(block->renderedValue(0), names);
    }
    // The set makes the list sorted and free of duplicates.
    return {names.begin(), names.end()};
}

std::vector<KnownFunction> knownFunctions(const BlockList &blocks)
{
    // A map keyed by name: a later def with the same name overwrites the earlier arity, and the
    // output comes sorted by name.
    std::map<QString, int> arities;
    for (const PlacedBlockPtr &block : CodeEngine::flattenAll(blocks)) {
        if (block->def()->templateText != defTemplate)
            continue;
        const QString name = block->renderedValue(0).value_or(QString()).trimmed();
        if (name.isEmpty())
            continue;
        const QStringList pieces = block->renderedValue(1).value_or(QString()).split(u',');
        // Example: "a, , b" counts 2 parameters; an empty list splits into one blank piece and
        // counts 0.
        arities[name] = int(std::count_if(pieces.begin(), pieces.end(),
                                          [](const QString &piece) { return !piece.trimmed().isEmpty(); }));
    }
    std::vector<KnownFunction> functions;
    for (const auto &[name, arity] : arities)
        functions.push_back(KnownFunction{name, arity});
    return functions;
}

} // namespace zemarill
