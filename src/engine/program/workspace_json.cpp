/*
 * Converts placed-block trees to JSON and back for saved workspaces. A block is an object with
 * "def", "values" and "children". A hole's value is null when empty, a string, a nested block
 * object, or an array of such parts for a comma group. Reading passes a depth counter through
 * blockFromJson, partFromJson and valueFromJson, so nesting through slot values and through
 * children both count toward CodeEngine::maxWorkspaceNesting. Malformed input throws StateError
 * with the offending JSON in the message.
 */
#include "engine/program/code_engine.h"
#include "engine/base/overloaded.h"

#include "engine/base/model_error.h"

namespace zemarill {
namespace {

QString dumped(const Json &json)
{
    return QString::fromStdString(json.dump());
}

PlacedBlockPtr blockFromJson(const Json &json, int depth);

SlotPart partFromJson(const Json &json, int depth)
{
    if (json.is_null())
        return std::monostate();
    if (json.is_string())
        return QString::fromStdString(json.get_ref<const std::string &>());
    // A nested block sits one level deeper than the block whose hole holds it.
    if (json.is_object())
        return blockFromJson(json, depth + 1);
    // A list inside a comma group included: the editor never builds one.
    throw StateError(QStringLiteral("Valor de hueco no reconocible: ") + dumped(json));
}

SlotValue valueFromJson(const Json &json, int depth)
{
    // An array is always a comma group, and its entries are read as parts, so an array inside a
    // group is refused.
    if (json.is_array()) {
        SlotGroup group;
        group.reserve(json.size());
        for (const Json &entry : json)
            group.push_back(partFromJson(entry, depth));
        return group;
    }
    // Any value that is not an array reads as a single part, which is then widened into the
    // matching SlotValue alternative.
    return std::visit([](auto &&part) -> SlotValue { return std::move(part); }, partFromJson(json, depth));
}

// An optional list member: absent and null read as empty, any other kind is refused.
const Json &listMember(const Json &json, const char *key)
{
    // Static, so the reference returned for an absent member stays valid after the call.
    static const Json empty = Json::array();
    const Json *member = json_fields::find(json, key);
    if (!member)
        return empty;
    if (!member->is_array())
        throw StateError(QStringLiteral("\"") + QString::fromLatin1(key) + QStringLiteral("\" debe ser una lista: ")
                         + dumped(*member));
    return *member;
}

PlacedBlockPtr blockFromJson(const Json &json, int depth)
{
    // Saved files come from outside: a bound keeps a hostile one from exhausting the stack here
    // and in every walk of the tree afterwards.
    if (depth > CodeEngine::maxWorkspaceNesting) {
        throw StateError(QStringLiteral("El programa anida bloques a más de ")
                         + QString::number(CodeEngine::maxWorkspaceNesting) + QStringLiteral(" niveles"));
    }
    if (!json.is_object())
        throw StateError(QStringLiteral("Bloque no reconocible: ") + dumped(json));
    const auto def = json.find("def");
    if (def == json.end() || !def->is_object())
        throw StateError(QStringLiteral("Bloque sin \"def\" válido"));

    // The definition is read first, so the slot count is known before any value is set.
    const PlacedBlockPtr block = PlacedBlock::create(json_fields::under(*def, QStringLiteral("def"), BlockDef::fromJson));
    const Json &values = listMember(json, "values");
    // Saved values past the definition's slot count are ignored. Slots with no saved value keep
    // their constructor default, the first drop-down option or empty, so a list of a different
    // length loads without a length error.
    for (std::size_t i = 0; i < values.size() && i < std::size_t(block->valueCount()); ++i)
        block->setValue(int(i), valueFromJson(values[i], depth));
    for (const Json &child : listMember(json, "children")) {
        // Each child must itself be an object; a null child is refused here rather than read as an
        // empty block.
        if (!child.is_object())
            throw StateError(QStringLiteral("Bloque no reconocible: ") + dumped(child));
        // Children count one level deeper too, so a long chain of nested bodies hits the same
        // bound as nested holes.
        block->children.push_back(blockFromJson(child, depth + 1));
    }
    return block;
}

Json partToJson(const SlotPart &part)
{
    return std::visit(Overloaded{
                          [](std::monostate) { return Json(); },
                          [](const QString &text) { return Json(text.toStdString()); },
                          [](const PlacedBlockPtr &block) {
                              // A null block inside a hole throws here rather than being written
                              // out as null, which would read back as an empty hole.
                              if (!block)
                                  throw StateError(QStringLiteral("Valor de hueco no serializable: bloque nulo"));
                              return placedBlockToJson(*block);
                          },
                      },
                      part);
}

} // namespace

Json slotValueToJson(const SlotValue &value)
{
    return std::visit(Overloaded{
                          [](std::monostate) { return Json(); },
                          [](const QString &text) { return Json(text.toStdString()); },
                          [](const PlacedBlockPtr &block) { return partToJson(block); },
                          [](const SlotGroup &group) {
                              Json list = Json::array();
                              for (const SlotPart &part : group)
                                  list.push_back(partToJson(part));
                              return list;
                          },
                      },
                      value);
}

Json placedBlockToJson(const PlacedBlock &block)
{
    Json values = Json::array();
    for (const SlotValue &value : block.values())
        values.push_back(slotValueToJson(value));
    Json children = Json::array();
    for (const PlacedBlockPtr &child : block.children)
        children.push_back(placedBlockToJson(*child));
    Json json = Json::object();
    json["def"] = block.def()->toJson();
    json["values"] = std::move(values);
    json["children"] = std::move(children);
    return json;
}

PlacedBlockPtr placedBlockFromJson(const Json &json)
{
    // Top-level blocks start at depth 1, so maxWorkspaceNesting counts the block itself as the
    // first level.
    return blockFromJson(json, 1);
}

SlotValue slotValueFromJson(const Json &json)
{
    // A value read on its own also starts at depth 1, so a block inside it is counted from 2.
    return valueFromJson(json, 1);
}

namespace CodeEngine {

Json workspaceToJson(const BlockList &blocks)
{
    Json list = Json::array();
    for (const PlacedBlockPtr &block : blocks)
        list.push_back(placedBlockToJson(*block));
    return list;
}

BlockList workspaceFromJson(const Json &json)
{
    // Anything but an array is refused; an empty array gives an empty program.
    if (!json.is_array())
        throw StateError(QStringLiteral("El programa debe ser una lista de bloques"));
    BlockList blocks;
    blocks.reserve(json.size());
    for (const Json &entry : json)
        blocks.push_back(placedBlockFromJson(entry));
    return blocks;
}

} // namespace CodeEngine
} // namespace zemarill
