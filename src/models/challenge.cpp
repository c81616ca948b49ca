/*
 * Converts challenges, their solution lines and boss data between JSON and the model structs,
 * reading through the json_fields helpers and writing each struct back under the same keys.
 * Challenge::fromJson fills a Challenge field by field and returns it as a shared pointer to
 * const, so nothing can change it after loading. toJson walks the same fields back and writes
 * optional fields only when they hold a value. The anonymous helpers give the main solution and
 * every alternative one array-of-lines format.
 */
#include "models/challenge.h"

namespace zemarill {
namespace {

Json textsToJson(const QStringList &texts)
{
    Json list = Json::array();
    for (const QString &text : texts)
        list.push_back(text.toStdString());
    return list;
}

// Lets list() read "altSolutions" with a one-argument reader: each element is itself an array of
// solution lines, read with SolutionLine::fromJson.
Solution solutionValue(const Json &value)
{
    return json_fields::listValue(value, QString(), SolutionLine::fromJson);
}

Json solutionToJson(const Solution &solution)
{
    Json list = Json::array();
    for (const SolutionLine &line : solution)
        list.push_back(line.toJson());
    return list;
}

} // namespace

SolutionLine SolutionLine::fromJson(const Json &json)
{
    json_fields::requireObject(json);
    SolutionLine line;
    line.templateText = json_fields::requiredText(json, "template");
    line.answers = json_fields::textList(json, "answers");
    line.indent = json_fields::integer(json, "indent", 0);
    return line;
}

Json SolutionLine::toJson() const
{
    Json json = Json::object();
    json["template"] = templateText.toStdString();
    json["answers"] = textsToJson(answers);
    json["indent"] = indent;
    return json;
}

BossInfo BossInfo::fromJson(const Json &json)
{
    json_fields::requireObject(json);
    BossInfo boss;
    boss.name = json_fields::requiredText(json, "name");
    boss.emoji = json_fields::requiredText(json, "emoji");
    boss.tagline = json_fields::requiredText(json, "tagline");
    boss.timeLimitSeconds = json_fields::integer(json, "timeLimitSeconds", 120);
    return boss;
}

Json BossInfo::toJson() const
{
    Json json = Json::object();
    json["name"] = name.toStdString();
    json["emoji"] = emoji.toStdString();
    json["tagline"] = tagline.toStdString();
    json["timeLimitSeconds"] = timeLimitSeconds;
    return json;
}

std::vector<Solution> Challenge::allSolutions() const
{
    std::vector<Solution> all;
    // One slot for the main solution plus one per alternative, so the two insertions below never
    // reallocate.
    all.reserve(1 + altSolutions.size());
    all.push_back(solution);
    all.insert(all.end(), altSolutions.begin(), altSolutions.end());
    return all;
}

std::shared_ptr<const Challenge> Challenge::fromJson(const Json &json)
{
    using namespace json_fields;
    requireObject(json);
    Challenge challenge;
    challenge.id = requiredText(json, "id");
    challenge.title = requiredText(json, "title");
    challenge.prompt = requiredText(json, "prompt");
    challenge.points = integer(json, "points", 10);
    challenge.palette = list(json, "palette", BlockDef::fromJson);
    challenge.solution = list(json, "solution", SolutionLine::fromJson);
    challenge.altSolutions = list(json, "altSolutions", solutionValue);
    challenge.recap = optionalText(json, "recap");
    // The challenge becomes a boss only when a "boss" key is present; under() is given that key's
    // name along with BossInfo::fromJson.
    if (const Json *boss = find(json, "boss"))
        challenge.boss = under(*boss, QStringLiteral("boss"), BossInfo::fromJson);
    // Checking for the key keeps an absent "buggyStart" (no value) apart from an explicit empty
    // array, which still yields an engaged optional that toJson writes back.
    if (find(json, "buggyStart"))
        challenge.buggyStart = list(json, "buggyStart", SolutionLine::fromJson);
    // Built as a pointer to const so every holder shares one unchangeable challenge.
    return std::make_shared<const Challenge>(std::move(challenge));
}

Json Challenge::toJson() const
{
    Json paletteList = Json::array();
    // Each palette entry serializes itself through its BlockDef's toJson.
    for (const BlockDefPtr &def : palette)
        paletteList.push_back(def->toJson());
    Json alternatives = Json::array();
    for (const Solution &alternative : altSolutions)
        alternatives.push_back(solutionToJson(alternative));

    Json json = Json::object();
    json["id"] = id.toStdString();
    json["title"] = title.toStdString();
    json["prompt"] = prompt.toStdString();
    json["points"] = points;
    json["palette"] = std::move(paletteList);
    json["solution"] = solutionToJson(solution);
    json["altSolutions"] = std::move(alternatives);
    // Absent optionals write no key, so reading the result back with fromJson gives the same
    // absence rather than an empty value.
    if (recap)
        json["recap"] = recap->toStdString();
    if (boss)
        json["boss"] = boss->toJson();
    if (buggyStart)
        json["buggyStart"] = solutionToJson(*buggyStart);
    return json;
}

} // namespace zemarill
