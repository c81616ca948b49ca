/*
 * Converts story elements, world stories and worlds between JSON objects and their structs. Each
 * fromJson checks that it was given an object and reads keys through the json_fields helpers, and
 * each toJson writes the same keys back. World::fromJson builds its challenges and its optional
 * story with their own fromJson, then freezes the result in a shared const World. Optional texts
 * and an absent story are left out on output, so absence survives a write and a read.
 */
#include "models/world.h"

namespace zemarill {
namespace {

// Writes the key only when the text holds a value, so an absent optional field stays absent
// instead of being written as an empty text.
void putOptional(Json &json, const char *key, const std::optional<QString> &text)
{
    if (text)
        json[key] = text->toStdString();
}

} // namespace

StoryElement StoryElement::fromJson(const Json &json)
{
    using namespace json_fields;
    requireObject(json);
    StoryElement element;
    element.emoji = requiredText(json, "emoji");
    element.name = requiredText(json, "name");
    element.conceptText = requiredText(json, "concept");
    element.explanation = requiredText(json, "explanation");
    // These three keys may be missing; the four before them are required, and any failure in them
    // ends the whole parse.
    element.category = optionalText(json, "category");
    element.blockTemplate = optionalText(json, "blockTemplate");
    element.example = optionalText(json, "example");
    return element;
}

Json StoryElement::toJson() const
{
    Json json = Json::object();
    json["emoji"] = emoji.toStdString();
    json["name"] = name.toStdString();
    json["concept"] = conceptText.toStdString();
    json["explanation"] = explanation.toStdString();
    putOptional(json, "category", category);
    putOptional(json, "blockTemplate", blockTemplate);
    putOptional(json, "example", example);
    return json;
}

WorldStory WorldStory::fromJson(const Json &json)
{
    using namespace json_fields;
    requireObject(json);
    WorldStory story;
    story.chapterTitle = requiredText(json, "chapterTitle");
    story.intro = requiredText(json, "intro");
    // Each entry of "elements" is read with StoryElement::fromJson, in file order.
    story.elements = list(json, "elements", StoryElement::fromJson);
    return story;
}

Json WorldStory::toJson() const
{
    Json list = Json::array();
    for (const StoryElement &element : elements)
        list.push_back(element.toJson());
    Json json = Json::object();
    json["chapterTitle"] = chapterTitle.toStdString();
    json["intro"] = intro.toStdString();
    json["elements"] = std::move(list);
    return json;
}

std::shared_ptr<const World> World::fromJson(const Json &json)
{
    using namespace json_fields;
    requireObject(json);
    World world;
    world.worldId = requiredText(json, "worldId");
    world.title = requiredText(json, "title");
    // Only worldId and title are required; a missing description reads as an empty text and a
    // missing order as 0.
    world.description = text(json, "description", QString());
    world.order = integer(json, "order", 0);
    world.challenges = list(json, "challenges", Challenge::fromJson);
    // The story is parsed only when its key is present, and it is passed through under with the
    // name "story".
    if (const Json *story = find(json, "story"))
        world.story = under(*story, QStringLiteral("story"), WorldStory::fromJson);
    world.secretChallengeIds = textList(json, "secretChallengeIds");
    // Built as a local and then moved into a const object, so the world cannot change once
    // fromJson returns it.
    return std::make_shared<const World>(std::move(world));
}

Json World::toJson() const
{
    Json challengeList = Json::array();
    for (const ChallengePtr &challenge : challenges)
        challengeList.push_back(challenge->toJson());
    Json secrets = Json::array();
    for (const QString &id : secretChallengeIds)
        secrets.push_back(id.toStdString());

    Json json = Json::object();
    json["worldId"] = worldId.toStdString();
    json["title"] = title.toStdString();
    // Description and order are always written, so a world read without them gains an empty
    // "description" and an "order" of 0 on output.
    json["description"] = description.toStdString();
    json["order"] = order;
    json["challenges"] = std::move(challengeList);
    // Left out when absent, which matches fromJson reading "story" only when it finds the key.
    if (story)
        json["story"] = story->toJson();
    json["secretChallengeIds"] = std::move(secrets);
    return json;
}

} // namespace zemarill
