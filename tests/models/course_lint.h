#pragma once

// What the two halves of the course lint share: the course as they read it (the pack, the answers
// typed into its input prompts, and each challenge's variant rules, which the pack does not keep),
// the walk over its challenges, the building of an accepted program into blocks, and the checks
// of a rule's failures.
#include "engine/base/data_folder.h"
#include "engine/base/model_error.h"
#include "models/challenge_check.h"
#include "models/content_loader.h"
#include "tools/course/content_files.h"
#include "tools/course/spelling_measure.h"
#include "tools/course/variant_rules.h"

#include <QDebug>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

namespace zemarill::lint {

using Failures = QStringList;
// Answers typed into the input prompts of a challenge's programs, in order, keyed by challenge id.
using Inputs = std::map<QString, QStringList>;

struct Course {
    ContentPackPtr pack;
    Inputs inputs;
    std::map<QString, course::VariantRules> variants; // by challenge id; absent: no rules
};

using Rule = Failures (*)(const Course &);
using Rules = std::map<QString, Rule>;

inline Inputs readInputs(const QString &path)
{
    Inputs inputs;
    const Json json = course::readJsonFile(path);
    for (const auto &item : json.items()) {
        QStringList answers;
        for (const Json &answer : item.value())
            answers << QString::fromStdString(answer.get<std::string>());
        inputs[QString::fromStdString(item.key())] = answers;
    }
    return inputs;
}

// The pack in folder (which holds assets/), the variant rules of its world files and the answers in inputsPath.
inline Course loadCourse(const QString &folder, const QString &inputsPath)
{
    const DataFolderOverride pointed(folder);
    Course course;
    course.pack = ContentLoader::loadPack();
    for (const QString &path : course::worldFilePaths()) {
        const Json world = course::readJsonFile(path);
        for (const Json &challenge : world.at("challenges"))
            course.variants[QString::fromStdString(challenge.at("id").get<std::string>())] =
                course::VariantRules::fromJson(json_fields::find(challenge, "variants"));
    }
    course.inputs = readInputs(inputsPath);
    return course;
}

// The shipped course, with the answers its input prompts get.
inline Course shippedCourse()
{
    return loadCourse(QStringLiteral(SOURCE_ROOT), QStringLiteral(TEST_FIXTURES "/course_inputs.json"));
}

// A pack of fixtures/<name>, with the answers in its inputs.json.
inline Course fixtureCourse(const QString &name)
{
    const QString folder = QStringLiteral(TEST_FIXTURES "/") + name;
    return loadCourse(folder, folder + QStringLiteral("/inputs.json"));
}

template <typename Visit> void forEachChallenge(const ContentPack &pack, Visit visit)
{
    for (const WorldPtr &world : pack.worlds)
        for (const ChallengePtr &challenge : world->challenges)
            visit(*world, *challenge);
}

inline QStringList answersFor(const Course &course, const Challenge &challenge)
{
    const auto listed = course.inputs.find(challenge.id);
    return listed == course.inputs.end() ? QStringList{} : listed->second;
}

inline QString solutionName(std::size_t index)
{
    return index == 0 ? QStringLiteral("la solución") : QStringLiteral("la alternativa %1").arg(index);
}

inline BlockDefPtr paletteBlock(const Challenge &challenge, const QString &templateText)
{
    for (const BlockDefPtr &def : challenge.palette)
        if (def->templateText == templateText)
            return def;
    return nullptr;
}

// The program as the learner would build it from the palette, when it can be built and every hole
// is filled; the rules on building report the rest.
inline std::optional<BlockList> builtProgram(const Challenge &challenge, const Solution &program)
{
    return course::builtByLearner(challenge, program);
}

// One data row per rule, named after it: a column "rule".
inline void addRuleRows(const Rules &rules)
{
    QTest::addColumn<QString>("rule");
    for (const auto &[name, rule] : rules)
        QTest::newRow(qPrintable(name)) << name;
}

// Each failure on a line of its own: a test's message is cut short, and a lint must show them all.
inline void verifyNoFailures(const Failures &failures)
{
    for (const QString &failure : failures)
        qWarning().noquote() << failure;
    QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 failures, listed above").arg(failures.size())));
}

// Each expected fault is named (by the start of its failure), and nothing beyond them.
inline void verifyPlantedFaults(const Failures &failures, const QStringList &expected)
{
    const QString all = failures.join(QLatin1Char('\n'));
    for (const QString &start : expected)
        QVERIFY2(std::any_of(failures.begin(), failures.end(), [&](const QString &f) { return f.startsWith(start); }),
                 qPrintable(QStringLiteral("missing \"%1\" among:\n%2").arg(start, all)));
    QVERIFY2(failures.size() == expected.size(),
             qPrintable(QStringLiteral("%1 failures instead of %2:\n%3").arg(failures.size()).arg(expected.size()).arg(all)));
}

} // namespace zemarill::lint
