/*
 * Tests how Challenge, World, BlockDef and their nested records are read from JSON and written
 * back. Each case patches top-level keys onto a minimal valid object and calls fromJson. It then
 * checks the defaults for absent or null keys, or checks that a ContentError names the key path of
 * the bad value, with list indices in brackets and nested keys joined by dots. Further cases fix
 * the key order that BlockDef::toJson writes, a lossless round trip through World, the paletteKey
 * text and the order allSolutions returns.
 */
#include "engine/program/block_def.h"
#include "engine/base/model_error.h"
#include "models/challenge.h"
#include "models/world.h"

#include <QTest>

using namespace zemarill;

namespace {

Json parsed(const QString &text)
{
    // The text goes through toStdString (UTF-8), so literals with accents and emoji parse as
    // written.
    return Json::parse(text.toStdString());
}

// A valid object of the given base with the patch's keys set (null included).
Json patched(const char *base, const QString &patch)
{
    Json json = Json::parse(base);
    // The update replaces top-level keys only; a patch that sets "boss" or "story" replaces the
    // whole nested object.
    json.update(parsed(patch));
    return json;
}

// These hold only the keys the records require; the bad-value rows show that leaving out any of
// them fails.
const char *const minimalChallenge = R"j({"id": "c1", "title": "T", "prompt": "P"})j";
const char *const minimalWorld = R"j({"worldId": "w1", "title": "Mundo"})j";

} // namespace

class TestContentRecords : public QObject {
    Q_OBJECT
private slots:
    void challengeDefaults_data()
    {
        QTest::addColumn<QString>("patch");
        QTest::newRow("absent") << "{}";
        // Setting each optional key to null must give the same defaults as leaving it out.
        QTest::newRow("null") << R"j({"points": null, "palette": null, "solution": null, "altSolutions": null,
                                     "recap": null, "boss": null, "buggyStart": null})j";
    }
    void challengeDefaults()
    {
        QFETCH(QString, patch);
        const auto challenge = Challenge::fromJson(patched(minimalChallenge, patch));
        QCOMPARE(challenge->id, "c1");
        // Points default to 10 when absent or null.
        QCOMPARE(challenge->points, 10);
        QVERIFY(challenge->palette.empty());
        QVERIFY(challenge->solution.empty());
        QVERIFY(challenge->altSolutions.empty());
        QVERIFY(!challenge->recap);
        QVERIFY(!challenge->boss);
        QVERIFY(!challenge->buggyStart);
    }

    void emptyBuggyStartDiffersFromNone()
    {
        // For buggyStart, an empty list gives a present but empty start, while null or absence
        // gives none at all.
        const auto challenge = Challenge::fromJson(patched(minimalChallenge, R"j({"buggyStart": []})j"));
        QVERIFY(challenge->buggyStart);
        QVERIFY(challenge->buggyStart->empty());
    }

    void nestedDefaults()
    {
        const auto challenge = Challenge::fromJson(patched(minimalChallenge, R"j({
            "boss": {"name": "Bug", "emoji": "🐛", "tagline": "¡Rápido!"},
            "palette": [{"template": "t.forward({0})", "slots": [{}]}],
            "solution": [{"template": "t.forward({0})"}]})j"));
        QCOMPARE(challenge->boss->timeLimitSeconds, 120);
        const BlockDef &def = *challenge->palette.at(0);
        // A palette block without a category gets "general", and a slot written as {} has no
        // options and is no drop-down.
        QCOMPARE(def.category, "general");
        QVERIFY(!def.isContainer && !def.isReporter);
        // 1u matches the unsigned size() type, since QCOMPARE needs both sides of the same type.
        QCOMPARE(def.slotDefs.size(), 1u);
        QVERIFY(def.slotDefs[0]->options.isEmpty());
        QVERIFY(!def.slotDefs[0]->dropdown);
        QCOMPARE(challenge->solution.at(0).indent, 0);
        QVERIFY(challenge->solution.at(0).answers.isEmpty());
    }

    void worldDefaults_data()
    {
        QTest::addColumn<QString>("patch");
        QTest::newRow("absent") << "{}";
        QTest::newRow("null") << R"j({"description": null, "order": null, "challenges": null, "story": null,
                                     "secretChallengeIds": null})j";
    }
    void worldDefaults()
    {
        QFETCH(QString, patch);
        const auto world = World::fromJson(patched(minimalWorld, patch));
        QCOMPARE(world->description, "");
        QCOMPARE(world->order, 0);
        QVERIFY(world->challenges.empty());
        QVERIFY(!world->story);
        QVERIFY(world->secretChallengeIds.isEmpty());
    }

    void storyElementOptionalTexts()
    {
        const auto world = World::fromJson(patched(minimalWorld, R"j({"story": {"chapterTitle": "C", "intro": "I",
            "elements": [{"emoji": "🐍", "name": "N", "concept": "K", "explanation": "E", "category": null,
                          "example": "print(1)"}]}})j"));
        const StoryElement &element = world->story->elements.at(0);
        // The JSON key "concept" is read into conceptText; a null category and an absent
        // blockTemplate both give no value.
        QCOMPARE(element.conceptText, "K");
        QVERIFY(!element.category);
        QVERIFY(!element.blockTemplate);
        QCOMPARE(element.example, "print(1)");
    }

    // Every bad value fails and names the key path that failed.
    void badChallengeValues_data()
    {
        QTest::addColumn<QString>("patch");
        QTest::addColumn<QString>("keyPath");
        QTest::newRow("required null") << R"j({"id": null})j" << "id";
        QTest::newRow("text as number") << R"j({"title": 5})j" << "title";
        // Integers are refused when written with a fraction (4.0) or exponent (1e1), when they lie
        // outside the int range (3000000000 exceeds 2147483647), or when given as text.
        QTest::newRow("int with fraction") << R"j({"points": 4.0})j" << "points";
        QTest::newRow("int with exponent") << R"j({"points": 1e1})j" << "points";
        QTest::newRow("int too large") << R"j({"points": 3000000000})j" << "points";
        QTest::newRow("int as text") << R"j({"points": "10"})j" << "points";
        QTest::newRow("optional text as bool") << R"j({"recap": false})j" << "recap";
        QTest::newRow("list as object") << R"j({"buggyStart": {}})j" << "buggyStart";
        // A null inside a list is reported at its index, not at the list's key.
        QTest::newRow("null list element") << R"j({"palette": [null]})j" << "palette[0]";
        QTest::newRow("block without template") << R"j({"palette": [{"category": "x"}]})j" << "palette[0].template";
        QTest::newRow("bool as number")
            << R"j({"palette": [{"template": "a", "slots": [{"dropdown": 1}]}]})j" << "palette[0].slots[0].dropdown";
        QTest::newRow("null option")
            << R"j({"palette": [{"template": "a", "slots": [{"options": ["a", null]}]}]})j"
            << "palette[0].slots[0].options[1]";
        QTest::newRow("null answer")
            << R"j({"solution": [{"template": "x", "answers": ["a", null]}]})j" << "solution[0].answers[1]";
        QTest::newRow("fractional indent") << R"j({"solution": [{"template": "x", "indent": 1.5}]})j"
                                           << "solution[0].indent";
        QTest::newRow("alternative line")
            << R"j({"altSolutions": [[{"template": "x"}], [{"answers": []}]]})j" << "altSolutions[1][0].template";
        QTest::newRow("alternative not a list") << R"j({"altSolutions": [{"template": "x"}]})j" << "altSolutions[0]";
        // A boss without tagline fails even though name and emoji are present.
        QTest::newRow("boss text") << R"j({"boss": {"name": "n", "emoji": "e"}})j" << "boss.tagline";
        QTest::newRow("boss time")
            << R"j({"boss": {"name": "n", "emoji": "e", "tagline": "t", "timeLimitSeconds": 60.0}})j"
            << "boss.timeLimitSeconds";
    }
    void badChallengeValues()
    {
        QFETCH(QString, patch);
        QFETCH(QString, keyPath);
        try {
            Challenge::fromJson(patched(minimalChallenge, patch));
            QFAIL("accepted");
        } catch (const ContentError &error) {
            QCOMPARE(error.keyPath(), keyPath);
            // The message must quote the key path, e.g. "points" between double quotes.
            QVERIFY2(error.message().contains(u'"' + keyPath + u'"'), qPrintable(error.message()));
        }
    }

    void badWorldValues_data()
    {
        QTest::addColumn<QString>("patch");
        QTest::addColumn<QString>("keyPath");
        QTest::newRow("id") << R"j({"worldId": null})j" << "worldId";
        QTest::newRow("order") << R"j({"order": "1"})j" << "order";
        // A story object that gives only an intro is reported at chapterTitle.
        QTest::newRow("story text") << R"j({"story": {"intro": "i"}})j" << "story.chapterTitle";
        QTest::newRow("story not an object") << R"j({"story": []})j" << "story";
        QTest::newRow("element text")
            << R"j({"story": {"chapterTitle": "c", "intro": "i", "elements":
                  [{"emoji": "e", "name": "n", "concept": "c", "explanation": "x", "example": 3}]}})j"
            << "story.elements[0].example";
        QTest::newRow("secret id") << R"j({"secretChallengeIds": ["a", null]})j" << "secretChallengeIds[1]";
        QTest::newRow("challenge") << R"j({"challenges": [{"id": "c", "title": "t"}]})j" << "challenges[0].prompt";
    }
    void badWorldValues()
    {
        QFETCH(QString, patch);
        QFETCH(QString, keyPath);
        try {
            World::fromJson(patched(minimalWorld, patch));
            QFAIL("accepted");
        } catch (const ContentError &error) {
            QCOMPARE(error.keyPath(), keyPath);
        }
    }

    void paletteKeyTellsReportersApart()
    {
        const auto reporter = BlockDef::fromJson(parsed(R"j({"template": "{0} {1} {2}", "category": "operador",
                                                            "isReporter": true})j"));
        const auto statement = BlockDef::fromJson(parsed(R"j({"template": "{0} {1} {2}", "category": "operador"})j"));
        // paletteKey joins the category, isReporter as "true" or "false", and the template with
        // single spaces, so two blocks with the same template and category still differ when only
        // one is a reporter.
        QCOMPARE(reporter->paletteKey(), "operador true {0} {1} {2}");
        QCOMPARE(statement->paletteKey(), "operador false {0} {1} {2}");
    }

    void allSolutionsPutsTheMainOneFirst()
    {
        const auto withAlternatives = Challenge::fromJson(patched(minimalChallenge, R"j({
            "solution": [{"template": "S"}], "altSolutions": [[{"template": "A"}], [{"template": "B"}]]})j"));
        // allSolutions returns the main solution first and then the alternatives in their order: 1
        // + 2 gives 3 lists.
        const auto all = withAlternatives->allSolutions();
        QCOMPARE(all.size(), 3u);
        QCOMPARE(all[0].at(0).templateText, "S");
        QCOMPARE(all[1].at(0).templateText, "A");
        QCOMPARE(all[2].at(0).templateText, "B");

        const auto alone = Challenge::fromJson(patched(minimalChallenge, R"j({"solution": [{"template": "S"}]})j"));
        QCOMPARE(alone->allSolutions().size(), 1u);
    }

    void blockDefWritesItsKeysInOrder()
    {
        const auto def = BlockDef::fromJson(parsed(R"j({"isReporter": false, "slots": [{"dropdown": true,
            "options": ["rojo", "azul"]}], "isContainer": true, "template": "{0}.fill():", "category": "tortuga"})j"));
        // The keys go in shuffled, but toJson writes template, category, slots, isContainer and
        // isReporter in that order, and within a slot, options before dropdown.
        QCOMPARE(def->toJson().dump(),
                 R"j({"template":"{0}.fill():","category":"tortuga","slots":[{"options":["rojo","azul"],)j"
                 R"j("dropdown":true}],"isContainer":true,"isReporter":false})j");
        // Reading the written JSON back must give a BlockDef equal to the first one.
        QVERIFY(*BlockDef::fromJson(def->toJson()) == *def);
    }

    void recordsRoundTrip()
    {
        const Json world = patched(minimalWorld, R"j({"description": "D", "order": 3,
            "story": {"chapterTitle": "C", "intro": "I", "elements": [{"emoji": "e", "name": "n", "concept": "k",
                      "explanation": "x", "blockTemplate": "print({0})"}]},
            "secretChallengeIds": ["c1"],
            "challenges": [{"id": "c1", "title": "T", "prompt": "P", "points": 25, "recap": "R",
                            "palette": [{"template": "print({0})", "category": "salida", "slots": [{}]}],
                            "solution": [{"template": "print({0})", "answers": ["1"], "indent": 0}],
                            "altSolutions": [[{"template": "print({0})", "answers": ["2"]}]],
                            "boss": {"name": "B", "emoji": "b", "tagline": "t", "timeLimitSeconds": 90},
                            "buggyStart": []}]})j");
        // The world is read, written, read and written again; the two writings must match exactly,
        // so nothing is lost or reordered by the second pass.
        const Json written = World::fromJson(world)->toJson();
        QCOMPARE(QString::fromStdString(World::fromJson(written)->toJson().dump()), QString::fromStdString(written.dump()));
        // The boss's time limit is written as the integer 90 with no fraction, and the keys keep
        // the order name, emoji, tagline, timeLimitSeconds.
        QCOMPARE(QString::fromStdString(written["challenges"][0]["boss"].dump()),
                 R"j({"name":"B","emoji":"b","tagline":"t","timeLimitSeconds":90})j");
    }
};

QTEST_GUILESS_MAIN(TestContentRecords)
#include "test_content_records.moc"
