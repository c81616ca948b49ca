/*
 * Converts slot and block definitions to and from JSON through the json_fields helpers. Each
 * fromJson fills a plain value, using defaults for absent optional keys, then wraps it in a shared
 * const pointer. toJson writes texts as UTF-8 standard strings.
 */
#include "engine/program/block_def.h"

#include <algorithm>

namespace zemarill {

std::shared_ptr<const SlotDef> SlotDef::fromJson(const Json &json)
{
    // The object check comes first, so a non-object fails before any key is read.
    json_fields::requireObject(json);
    SlotDef slot;
    slot.options = json_fields::textList(json, "options");
    slot.dropdown = json_fields::boolean(json, "dropdown", false);
    return std::make_shared<const SlotDef>(std::move(slot));
}

Json SlotDef::toJson() const
{
    Json optionList = Json::array();
    for (const QString &option : options)
        optionList.push_back(option.toStdString());
    Json json = Json::object();
    json["options"] = std::move(optionList);
    json["dropdown"] = dropdown;
    return json;
}

QString BlockDef::paletteKey() const
{
    // Category "movimiento", a non-reporter and template "avanzar({0})" give "movimiento false
    // avanzar({0})".
    return category + u' ' + (isReporter ? QStringLiteral("true") : QStringLiteral("false")) + u' '
        + templateText;
}

std::shared_ptr<const BlockDef> BlockDef::fromJson(const Json &json)
{
    json_fields::requireObject(json);
    BlockDef def;
    def.templateText = json_fields::requiredText(json, "template");
    def.category = json_fields::text(json, "category", QStringLiteral("general"));
    def.slotDefs = json_fields::list(json, "slots", SlotDef::fromJson);
    def.isContainer = json_fields::boolean(json, "isContainer", false);
    def.isReporter = json_fields::boolean(json, "isReporter", false);
    return std::make_shared<const BlockDef>(std::move(def));
}

Json BlockDef::toJson() const
{
    Json slotList = Json::array();
    for (const SlotDefPtr &slot : slotDefs)
        slotList.push_back(slot->toJson());
    Json json = Json::object();
    json["template"] = templateText.toStdString();
    json["category"] = category.toStdString();
    json["slots"] = std::move(slotList);
    json["isContainer"] = isContainer;
    json["isReporter"] = isReporter;
    return json;
}

bool operator==(const BlockDef &a, const BlockDef &b)
{
    // The four-iterator std::equal also requires equal slot counts. Each slot pointer is
    // dereferenced, which relies on slots never being null.
    return a.templateText == b.templateText && a.category == b.category && a.isContainer == b.isContainer
        && a.isReporter == b.isReporter
        && std::equal(a.slotDefs.begin(), a.slotDefs.end(), b.slotDefs.begin(), b.slotDefs.end(),
                      [](const SlotDefPtr &x, const SlotDefPtr &y) { return *x == *y; });
}

} // namespace zemarill
