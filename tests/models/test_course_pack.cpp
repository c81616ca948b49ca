// The lint of the shipped course over the pack in assets/content/python: the rules checked on the
// pack's text, and the runs of every accepted program in the interpreter. Each failure names the
// challenge (or world) and the rule.
#include "engine/program/block_tables.h"
#include "models/challenge_check.h"
#include "engine/base/data_folder.h"
#include "engine/run/mini_python.h"
#include "engine/base/model_error.h"
#include "engine/base/py_runtime_error.h"
#include "engine/run/run_failure.h"
#include "engine/expr/tokenizer.h"
#include "models/content_loader.h"

#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace zemarill;

namespace {

using Failures = QStringList;
// Answers typed into the input prompts of a challenge's solutions, in order, keyed by challenge id.
using Inputs = std::map<QString, QStringList>;
using Rule = Failures (*)(const ContentPack &, const Inputs &);

QString solutionName(std::size_t index)
{
    return index == 0 ? QStringLiteral("la solución") : QStringLiteral("la alternativa %1").arg(index);
}

BlockDefPtr paletteBlock(const Challenge &challenge, const QString &templateText)
{
    for (const BlockDefPtr &def : challenge.palette)
        if (def->templateText == templateText)
            return def;
    return nullptr;
}

template <typename Visit> void forEachChallenge(const ContentPack &pack, Visit visit)
{
    for (const WorldPtr &world : pack.worlds)
        for (const ChallengePtr &challenge : world->challenges)
            visit(*world, *challenge);
}

// The tables whose statements the interpreter knows by template, holes and all.
std::vector<BlockDefPtr> builtInStatements()
{
    std::vector<BlockDefPtr> all;
    for (const BlockTable *table : {&turtleMethodBlocks(), &dataBlocks(), &soundBlocks(), &listLiteralBlocks()})
        all.insert(all.end(), table->begin(), table->end());
    return all;
}

QSet<QString> builtInTemplates()
{
    QSet<QString> templates;
    for (const BlockTable *table :
         {&turtleMethodBlocks(), &turtleMethodReporterBlocks(), &turtleReporterBlocks(), &soundBlocks(), &dataBlocks(),
          &listLiteralBlocks(), &listBlocks(), &textBlocks(), &valueBlocks(), &operatorBlocks(), &comparisonBlocks()})
        for (const BlockDefPtr &def : *table)
            templates.insert(def->templateText);
    return templates;
}

bool readsInput(const Solution &solution)
{
    return std::any_of(solution.begin(), solution.end(),
                       [](const SolutionLine &line) { return line.templateText.contains(QStringLiteral("input(")); });
}

// Lines whose template the palette lacks, and drop-down answers the learner could never choose.
Failures lineFaults(const Challenge &challenge, const Solution &solution, const QString &what)
{
    Failures failures;
    for (const SolutionLine &line : solution) {
        const BlockDefPtr def = paletteBlock(challenge, line.templateText);
        if (!def) {
            failures << QStringLiteral("%1: %2 usa \"%3\", que no está en la paleta")
                            .arg(challenge.id, what, line.templateText);
            continue;
        }
        for (qsizetype j = 0; j < line.answers.size() && j < qsizetype(def->slotDefs.size()); ++j) {
            const SlotDef &slot = *def->slotDefs[std::size_t(j)];
            if (slot.dropdown && !slot.options.contains(line.answers[j]))
                failures << QStringLiteral("%1: %2 elige \"%3\" en un desplegable de \"%4\" que no lo ofrece")
                                .arg(challenge.id, what, line.answers[j], line.templateText);
        }
    }
    return failures;
}

Failures uniqueIds(const ContentPack &pack, const Inputs &)
{
    Failures failures;
    QSet<QString> worlds;
    QSet<QString> challenges;
    for (const WorldPtr &world : pack.worlds) {
        if (worlds.contains(world->worldId))
            failures << QStringLiteral("%1: el id de mundo está repetido").arg(world->worldId);
        worlds.insert(world->worldId);
    }
    forEachChallenge(pack, [&](const World &, const Challenge &challenge) {
        if (challenges.contains(challenge.id))
            failures << QStringLiteral("%1: el id de reto está repetido").arg(challenge.id);
        challenges.insert(challenge.id);
    });
    return failures;
}

// Each accepted program is built from the palette as the learner would build it, is complete
// (the workspace runs and verifies only complete programs) and validates against its challenge.
Failures solutionsBuildAndValidate(const ContentPack &pack, const Inputs &)
{
    Failures failures;
    forEachChallenge(pack, [&](const World &, const Challenge &challenge) {
        const std::vector<Solution> solutions = challenge.allSolutions();
        if (challenge.solution.empty())
            failures << QStringLiteral("%1: no tiene solución").arg(challenge.id);
        for (std::size_t k = 0; k < solutions.size(); ++k) {
            const QString what = solutionName(k);
            const Failures faults = lineFaults(challenge, solutions[k], what);
            failures << faults;
            if (!faults.isEmpty())
                continue;
            try {
                const BlockList blocks = CodeEngine::buildTree(solutions[k], challenge.palette);
                const BlockList lines = CodeEngine::flattenAll(blocks);
                if (!std::all_of(lines.begin(), lines.end(), [](const PlacedBlockPtr &b) { return b->isComplete(); }))
                    failures << QStringLiteral("%1: %2 deja huecos vacíos").arg(challenge.id, what);
                else if (!CodeEngine::validate(blocks, challenge, pack.indentSize))
                    failures << QStringLiteral("%1: %2 no valida contra su reto").arg(challenge.id, what);
            } catch (const EngineError &error) {
                failures << QStringLiteral("%1: %2 no se construye: %3").arg(challenge.id, what, error.message());
            }
        }
    });
    return failures;
}

// Every hole of an accepted program reads as Python tokens; a comment holds free text.
Failures solutionHolesTokenize(const ContentPack &pack, const Inputs &)
{
    Failures failures;
    forEachChallenge(pack, [&](const World &, const Challenge &challenge) {
        const std::vector<Solution> solutions = challenge.allSolutions();
        for (std::size_t k = 0; k < solutions.size(); ++k)
            for (const SolutionLine &line : solutions[k]) {
                if (line.templateText == QStringLiteral("# {0}"))
                    continue;
                for (const QString &answer : line.answers) {
                    try {
                        tokenize(answer);
                    } catch (const PyRuntimeError &error) {
                        failures << QStringLiteral("%1: %2 tiene un hueco ilegible (%3): %4")
                                        .arg(challenge.id, solutionName(k), answer, error.message());
                    }
                }
            }
    });
    return failures;
}

// A faulty start must build into blocks and must not already be an accepted answer.
Failures faultyStartsBuild(const ContentPack &pack, const Inputs &)
{
    Failures failures;
    forEachChallenge(pack, [&](const World &, const Challenge &challenge) {
        if (!challenge.buggyStart)
            return;
        const QString what = QStringLiteral("el arranque con errores");
        const Failures faults = lineFaults(challenge, *challenge.buggyStart, what);
        failures << faults;
        if (!faults.isEmpty())
            return;
        try {
            const BlockList blocks = CodeEngine::buildTree(*challenge.buggyStart, challenge.palette);
            if (CodeEngine::validate(blocks, challenge, pack.indentSize))
                failures << QStringLiteral("%1: %2 ya es una respuesta correcta").arg(challenge.id, what);
        } catch (const EngineError &error) {
            failures << QStringLiteral("%1: %2 no se construye: %3").arg(challenge.id, what, error.message());
        }
    });
    return failures;
}

Failures secretIdsNameTheirWorld(const ContentPack &pack, const Inputs &)
{
    Failures failures;
    for (const WorldPtr &world : pack.worlds)
        for (const QString &id : world->secretChallengeIds)
            if (std::none_of(world->challenges.begin(), world->challenges.end(),
                             [&](const ChallengePtr &challenge) { return challenge->id == id; }))
                failures << QStringLiteral("%1: el reto secreto \"%2\" no es de este mundo").arg(world->worldId, id);
    return failures;
}

Failures storyCardsNameRealBlocks(const ContentPack &pack, const Inputs &)
{
    Failures failures;
    const QSet<QString> builtIn = builtInTemplates();
    for (const WorldPtr &world : pack.worlds) {
        if (!world->story)
            continue;
        QSet<QString> templates = builtIn;
        for (const ChallengePtr &challenge : world->challenges)
            for (const BlockDefPtr &def : challenge->palette)
                templates.insert(def->templateText);
        for (const StoryElement &element : world->story->elements)
            if (element.blockTemplate && !templates.contains(*element.blockTemplate))
                failures << QStringLiteral("%1: la tarjeta \"%2\" muestra \"%3\", que no es ningún bloque")
                                .arg(world->worldId, element.name, *element.blockTemplate);
    }
    return failures;
}

// A palette may copy a built-in statement only with the table's holes, and never in the category
// "tortuga": the challenge workspace hides that category, so the learner could not place it.
Failures paletteBlocksAreUsable(const ContentPack &pack, const Inputs &)
{
    Failures failures;
    const std::vector<BlockDefPtr> tables = builtInStatements();
    forEachChallenge(pack, [&](const World &, const Challenge &challenge) {
        for (const BlockDefPtr &def : challenge.palette) {
            if (def->category == QStringLiteral("tortuga"))
                failures << QStringLiteral("%1: \"%2\" es de la categoría \"tortuga\", que un reto no muestra")
                                .arg(challenge.id, def->templateText);
            if (def->isReporter)
                continue;
            for (const BlockDefPtr &table : tables) {
                if (table->templateText != def->templateText)
                    continue;
                const bool sameHoles = std::equal(def->slotDefs.begin(), def->slotDefs.end(), table->slotDefs.begin(),
                                                  table->slotDefs.end(),
                                                  [](const SlotDefPtr &a, const SlotDefPtr &b) { return *a == *b; });
                if (!sameHoles || def->isContainer != table->isContainer)
                    failures << QStringLiteral("%1: \"%2\" no tiene los huecos del bloque incorporado")
                                    .arg(challenge.id, def->templateText);
            }
        }
    });
    return failures;
}

// The answers beside the test are what the run of each solution will type into its prompts.
Failures inputAnswersAreListed(const ContentPack &pack, const Inputs &inputs)
{
    Failures failures;
    QSet<QString> known;
    forEachChallenge(pack, [&](const World &, const Challenge &challenge) {
        known.insert(challenge.id);
        const std::vector<Solution> solutions = challenge.allSolutions();
        const bool reads = std::any_of(solutions.begin(), solutions.end(), readsInput);
        const bool listed = inputs.count(challenge.id) > 0;
        if (reads && !listed)
            failures << QStringLiteral("%1: lee respuestas con input pero no tiene respuestas de prueba").arg(challenge.id);
        if (!reads && listed)
            failures << QStringLiteral("%1: tiene respuestas de prueba pero no lee input").arg(challenge.id);
    });
    for (const auto &[id, answers] : inputs)
        if (!known.contains(id))
            failures << QStringLiteral("%1: hay respuestas de prueba para un reto que no existe").arg(id);
    return failures;
}

// What the course promises each world: a story of 3 to 6 cards, a boss and one or two secret levels.
Failures worldsHaveTheirParts(const ContentPack &pack, const Inputs &)
{
    Failures failures;
    for (const WorldPtr &world : pack.worlds) {
        const std::size_t cards = world->story ? world->story->elements.size() : 0;
        if (cards < 3 || cards > 6)
            failures << QStringLiteral("%1: la historia tiene %2 tarjetas (se esperan de 3 a 6)")
                            .arg(world->worldId)
                            .arg(cards);
        if (std::none_of(world->challenges.begin(), world->challenges.end(),
                         [](const ChallengePtr &challenge) { return challenge->boss.has_value(); }))
            failures << QStringLiteral("%1: no tiene jefe").arg(world->worldId);
        const qsizetype secrets = world->secretChallengeIds.size();
        if (secrets < 1 || secrets > 2)
            failures << QStringLiteral("%1: tiene %2 retos secretos (se esperan 1 o 2)").arg(world->worldId).arg(secrets);
    }
    return failures;
}

const std::map<QString, Rule> &rules()
{
    static const std::map<QString, Rule> all{
        {QStringLiteral("uniqueIds"), uniqueIds},
        {QStringLiteral("solutionsBuildAndValidate"), solutionsBuildAndValidate},
        {QStringLiteral("solutionHolesTokenize"), solutionHolesTokenize},
        {QStringLiteral("faultyStartsBuild"), faultyStartsBuild},
        {QStringLiteral("secretIdsNameTheirWorld"), secretIdsNameTheirWorld},
        {QStringLiteral("storyCardsNameRealBlocks"), storyCardsNameRealBlocks},
        {QStringLiteral("paletteBlocksAreUsable"), paletteBlocksAreUsable},
        {QStringLiteral("inputAnswersAreListed"), inputAnswersAreListed},
        {QStringLiteral("worldsHaveTheirParts"), worldsHaveTheirParts},
    };
    return all;
}

// What ended one run early, or nothing when the program ran to its end. The run has the limits of
// the challenge workspace and types `answers` into the prompts, one each, in order; it plays no
// notes, so they take no time.
std::optional<QString> runFault(const BlockList &blocks, const QStringList &answers)
{
    auto unanswered = std::make_shared<std::deque<QString>>(answers.begin(), answers.end());
    auto ranOut = std::make_shared<bool>(false);
    MiniPython::Options options;
    options.maxSteps = 20'000'000;
    options.maxTurtles = 10'000;
    options.maxPatchCells = 40'000;
    options.dataLimits = {.maxPlotPoints = 20'000, .maxHistogramValues = 20'000};
    options.onInput = [unanswered, ranOut](const QString &) {
        auto answer = std::make_shared<MiniPython::PendingInput>();
        if (unanswered->empty()) {
            *ranOut = true;
            answer->resolve({});
        } else {
            answer->resolve(unanswered->front());
            unanswered->pop_front();
        }
        return answer;
    };
    MiniPython interpreter(std::move(options));
    QSignalSpy ended(&interpreter, &MiniPython::runEnded);
    interpreter.run(std::make_shared<const BlockList>(blocks));
    // The step limit ends a program that only computes long before this; only waits can hold it.
    if (ended.isEmpty() && !ended.wait(120'000))
        return QStringLiteral("no termina en dos minutos");
    if (*ranOut)
        return QStringLiteral("pide más respuestas que las %1 de prueba").arg(answers.size());
    const std::optional<RunFailure> failure = describeRunError(interpreter.error());
    if (!failure)
        return std::nullopt;
    return failure->unexpected ? QStringLiteral("error inesperado: ") + failure->message : failure->message;
}

// Every accepted program that builds runs to its end without error (those that do not build are
// the build rule's to report).
Failures solutionsRun(const ContentPack &pack, const Inputs &inputs)
{
    Failures failures;
    forEachChallenge(pack, [&](const World &, const Challenge &challenge) {
        const auto listed = inputs.find(challenge.id);
        const QStringList answers = listed == inputs.end() ? QStringList{} : listed->second;
        const std::vector<Solution> solutions = challenge.allSolutions();
        for (std::size_t k = 0; k < solutions.size(); ++k) {
            if (!lineFaults(challenge, solutions[k], solutionName(k)).isEmpty())
                continue;
            BlockList blocks;
            try {
                blocks = CodeEngine::buildTree(solutions[k], challenge.palette);
            } catch (const EngineError &) {
                continue;
            }
            const BlockList lines = CodeEngine::flattenAll(blocks);
            if (!std::all_of(lines.begin(), lines.end(), [](const PlacedBlockPtr &b) { return b->isComplete(); }))
                continue;
            if (const std::optional<QString> fault = runFault(blocks, answers))
                failures << QStringLiteral("%1: %2 no se ejecuta hasta el final: %3")
                                .arg(challenge.id, solutionName(k), *fault);
        }
    });
    return failures;
}

Inputs readInputs(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    const Json json = Json::parse(file.readAll().toStdString());
    Inputs inputs;
    for (const auto &item : json.items()) {
        QStringList answers;
        for (const Json &answer : item.value())
            answers << QString::fromStdString(answer.get<std::string>());
        inputs[QString::fromStdString(item.key())] = answers;
    }
    return inputs;
}

ContentPackPtr loadFrom(const QString &folder)
{
    const DataFolderOverride pointed(folder);
    return ContentLoader::loadPack();
}

} // namespace

class TestCoursePack : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        try {
            m_pack = loadFrom(QStringLiteral(SOURCE_ROOT));
        } catch (const EngineError &error) {
            QFAIL(qPrintable(QStringLiteral("the shipped pack does not load: ") + error.message()));
        }
        m_inputs = readInputs(QStringLiteral(TEST_FIXTURES "/course_inputs.json"));
        m_faulty = loadFrom(QStringLiteral(TEST_FIXTURES "/faulty_course"));
        m_faultyInputs = readInputs(QStringLiteral(TEST_FIXTURES "/faulty_course/inputs.json"));
    }

    void theShippedPackHasWorlds() { QVERIFY(!m_pack->worlds.empty()); }

    void theShippedPackPassesEveryRule_data()
    {
        QTest::addColumn<QString>("rule");
        for (const auto &[name, rule] : rules())
            QTest::newRow(qPrintable(name)) << name;
    }

    void theShippedPackPassesEveryRule()
    {
        QFETCH(QString, rule);
        const Failures failures = rules().at(rule)(*m_pack, m_inputs);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    void everySolutionRunsWithinTheWorkspaceLimits()
    {
        const Failures failures = solutionsRun(*m_pack, m_inputs);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // Runs that end early are named with their challenge, their solution and the reason; runs
    // that need more than the interpreter's defaults get the workspace's limits; each run types
    // the listed answers afresh.
    void theRunRuleNamesEachFailingRun()
    {
        const ContentPackPtr pack = loadFrom(QStringLiteral(TEST_FIXTURES "/failing_runs"));
        const Inputs inputs = readInputs(QStringLiteral(TEST_FIXTURES "/failing_runs/inputs.json"));
        // The run rule leaves aside what does not build, so the fixture must build.
        QCOMPARE(solutionsBuildAndValidate(*pack, inputs), Failures{"hueco_vacio: la solución deja huecos vacíos"});
        const Failures failures = solutionsRun(*pack, inputs);
        const Failures expected{
            "division: la alternativa 1 no se ejecuta hasta el final: ZeroDivisionError: no se puede dividir entre cero.",
            "respuestas_cortas: la solución no se ejecuta hasta el final: pide más respuestas que las 1 de prueba",
            "demasiadas_celdas: la alternativa 1 no se ejecuta hasta el final: RuntimeError: esta cuadrícula (201 x 200) "
            "pasaría el máximo de 40000 celdas de parches en total — usa una cuadrícula más chica.",
            "muchos_puntos: la alternativa 1 no se ejecuta hasta el final: RuntimeError: la serie \"y\" ya tiene 20000 "
            "puntos (el máximo) — evita llamar plot(...) sin límite en un ciclo infinito.",
        };
        QVERIFY2(failures == expected, qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // A small pack with one fault of each kind: each rule must name the challenge and the fault.
    void eachRuleCatchesItsFault_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("repeated id") << "uniqueIds" << QStringList{"bien: el id de reto está repetido"};
        QTest::newRow("solutions") << "solutionsBuildAndValidate"
                                   << QStringList{
                                          "fuera_de_paleta: la alternativa 1 usa \"# {0}\", que no está en la paleta",
                                          "hueco_vacio: la solución deja huecos vacíos",
                                          "demasiado_adentro: la solución no se construye",
                                          "desplegable: la solución elige \"jump\" en un desplegable",
                                      };
        QTest::newRow("hole texts") << "solutionHolesTokenize"
                                    << QStringList{"comillas_abiertas: la solución tiene un hueco ilegible (\"hola)"};
        QTest::newRow("faulty starts") << "faultyStartsBuild"
                                       << QStringList{
                                              "arranque_correcto: el arranque con errores ya es una respuesta correcta",
                                              "arranque_roto: el arranque con errores usa \"while {0}:\"",
                                          };
        QTest::newRow("secret ids") << "secretIdsNameTheirWorld"
                                    << QStringList{"m: el reto secreto \"perdido\" no es de este mundo"};
        QTest::newRow("story cards") << "storyCardsNameRealBlocks"
                                     << QStringList{"m: la tarjeta \"Inventado\" muestra \"imprime({0})\""};
        QTest::newRow("palette blocks") << "paletteBlocksAreUsable"
                                        << QStringList{
                                               "desplegable: \"{0}.{1}()\" no tiene los huecos del bloque incorporado",
                                               "tortuga_oculta: \"{0} = Turtle()\" es de la categoría \"tortuga\"",
                                           };
        QTest::newRow("input answers") << "inputAnswersAreListed"
                                       << QStringList{
                                              "pregunta_sin_respuestas: lee respuestas con input",
                                              "fuera_de_paleta: tiene respuestas de prueba pero no lee input",
                                              "desconocido: hay respuestas de prueba para un reto que no existe",
                                          };
        QTest::newRow("world parts") << "worldsHaveTheirParts"
                                     << QStringList{"m: la historia tiene 2 tarjetas", "m: no tiene jefe"};
    }

    void eachRuleCatchesItsFault()
    {
        QFETCH(QString, rule);
        QFETCH(QStringList, expected);
        const Failures failures = rules().at(rule)(*m_faulty, m_faultyInputs);
        const QString all = failures.join(QLatin1Char('\n'));
        for (const QString &start : expected)
            QVERIFY2(std::any_of(failures.begin(), failures.end(), [&](const QString &f) { return f.startsWith(start); }),
                     qPrintable(QStringLiteral("missing \"%1\" among:\n%2").arg(start, all)));
        // Nothing beyond the planted faults.
        QCOMPARE(failures.size(), expected.size());
    }

private:
    ContentPackPtr m_pack;
    Inputs m_inputs;
    ContentPackPtr m_faulty;
    Inputs m_faultyInputs;
};

QTEST_GUILESS_MAIN(TestCoursePack)
#include "test_course_pack.moc"
