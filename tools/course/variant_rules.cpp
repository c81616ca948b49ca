/*
 * Reads a challenge's "variants" JSON into VariantRules with the json_fields helpers, one small
 * reader for each shape. Absent members keep their defaults.
 */
#include "tools/course/variant_rules.h"

namespace zemarill::course {
namespace {

using namespace json_fields;

VariantRules::HoleChoice holeChoice(const Json &json)
{
    requireObject(json);
    return {integer(json, "line", 0), integer(json, "hole", 0), textList(json, "also")};
}

Solution solutionValue(const Json &json)
{
    return listValue(json, {}, SolutionLine::fromJson);
}

VariantRules::LineChoice lineChoice(const Json &json)
{
    requireObject(json);
    const int first = integer(json, "first", 0);
    // "last" defaults to "first", so a one-line choice may leave it out.
    return {first, integer(json, "last", first), list(json, "also", solutionValue)};
}

VariantRules::OrderGroup orderGroup(const Json &json)
{
    // A group is a list of chains, each chain a list of line numbers, read by two nested list
    // readers.
    return listValue(json, {}, [](const Json &chain) {
        return listValue(chain, {}, [](const Json &line) { return intValue(line); });
    });
}

std::vector<VariantRules::FreeName> freeNames(const Json &json)
{
    requireObject(json);
    std::vector<VariantRules::FreeName> names;
    for (const auto &item : json.items()) {
        const QString name = QString::fromStdString(item.key());
        names.push_back({name, under(item.value(), name, textListValue)});
    }
    return names;
}

} // namespace

VariantRules VariantRules::fromJson(const Json *json)
{
    VariantRules rules;
    // A null pointer or a JSON null gives empty rules, with fixedOrder left false.
    if (!json || json->is_null())
        return rules;
    requireObject(*json);
    rules.holes = list(*json, "holes", holeChoice);
    rules.lines = list(*json, "lines", lineChoice);
    rules.orders = list(*json, "orders", orderGroup);
    // "names" is optional and is read only when present, each value read under its own name.
    if (const Json *names = find(*json, "names"))
        rules.names = under(*names, QStringLiteral("names"), freeNames);
    rules.fixedOrder = boolean(*json, "fixedOrder", false);
    return rules;
}

} // namespace zemarill::course
