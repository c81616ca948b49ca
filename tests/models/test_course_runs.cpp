// The lint of the shipped course, second half: the rules on what its programs do when they run in
// the interpreter with the challenge workspace's limits. Each failure names the challenge and the rule.
#include "course_lint.h"

#include "engine/base/py_runtime_error.h"
#include "engine/run/mini_python.h"
#include "engine/run/run_failure.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <deque>
#include <memory>

using namespace zemarill;
using namespace zemarill::lint;

namespace {

// A faulty start that a learner can only watch (challenge mode has no stop control) ends in well
// under a second: the interpreter waits 1 ms every 2,000 steps, and notes play for their length.
constexpr qint64 quickSteps = 100'000;
constexpr double quickNoteSeconds = 0.5;

struct RunRecord {
    QString output;
    // What ended the run early: an error's message, the step limit's, or a missing answer.
    std::optional<QString> fault;
    qint64 steps = 0;
    double noteSeconds = 0;
};

// One run with the limits of the challenge workspace, typing `answers` into the prompts, one each,
// in order. Notes are counted, not played, so they take no time.
RunRecord run(const BlockList &blocks, const QStringList &answers)
{
    auto unanswered = std::make_shared<std::deque<QString>>(answers.begin(), answers.end());
    auto ranOut = std::make_shared<bool>(false);
    auto record = std::make_shared<RunRecord>();
    MiniPython::Options options;
    options.maxSteps = 20'000'000;
    options.maxTurtles = 10'000;
    options.maxPatchCells = 40'000;
    options.dataLimits = {.maxPlotPoints = 20'000, .maxHistogramValues = 20'000};
    options.onOutput = [record](const QString &text) { record->output += text; };
    options.onPlayNote = [record](double, double seconds) {
        record->noteSeconds += seconds;
        return std::shared_ptr<CompletionSignal>();
    };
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
    if (ended.isEmpty() && !ended.wait(120'000)) {
        record->fault = QStringLiteral("no termina en dos minutos");
        return *record;
    }
    record->steps = interpreter.steps();
    if (*ranOut) {
        record->fault = QStringLiteral("pide más respuestas que las %1 de prueba").arg(answers.size());
    } else if (const std::optional<RunFailure> failure = describeRunError(interpreter.error())) {
        record->fault =
            failure->unexpected ? QStringLiteral("error inesperado: ") + failure->message : failure->message;
    }
    return *record;
}

// Every accepted program that builds runs to its end without error (those that do not build are
// the build rule's to report).
Failures solutionsRun(const Course &course)
{
    Failures failures;
    forEachChallenge(*course.pack, [&](const World &, const Challenge &challenge) {
        const std::vector<Solution> solutions = challenge.allSolutions();
        for (std::size_t k = 0; k < solutions.size(); ++k)
            if (const std::optional<BlockList> blocks = builtProgram(challenge, solutions[k]))
                if (const std::optional<QString> fault = run(*blocks, answersFor(course, challenge)).fault)
                    failures << QStringLiteral("%1: %2 no se ejecuta hasta el final: %3")
                                    .arg(challenge.id, solutionName(k), *fault);
    });
    return failures;
}

QStringList outputLines(const QString &output)
{
    QStringList lines = output.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// The lines of a prompt after its first that show output: a remark in brackets, "(Con otra
// contraseña no se muestra nada.)", shows none.
QStringList shownLines(const QString &prompt)
{
    QStringList shown;
    const QStringList lines = prompt.split(u'\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const bool remark = line.startsWith(u'(') && line.endsWith(u')')
                            && std::any_of(line.begin(), line.end(), [](QChar c) { return c.isLetter(); });
        if (!remark)
            shown << line;
    }
    return shown;
}

// Whether the prompt says that it shows only some of the output's lines.
bool namesTheLinesItShows(const QString &prompt)
{
    static const QRegularExpression part(
        QStringLiteral("primera y última|termina en|termine con|empiece con|empieza con|cada fila"),
        QRegularExpression::CaseInsensitiveOption);
    return part.match(prompt).hasMatch();
}

// The learner can check a run before verifying: the prompt shows the main solution's whole
// output, each line on a line of its own, or says which of its lines it shows (then at least the
// first and the last): a wrong program that prints part of it must not look right.
Failures promptsShowTheOutput(const Course &course)
{
    Failures failures;
    forEachChallenge(*course.pack, [&](const World &, const Challenge &challenge) {
        const std::optional<BlockList> blocks = builtProgram(challenge, challenge.solution);
        if (!blocks)
            return;
        QStringList printed = outputLines(run(*blocks, answersFor(course, challenge)).output);
        if (printed.isEmpty()) {
            failures << QStringLiteral("%1: no muestra nada al ejecutarse").arg(challenge.id);
            return;
        }
        for (QString &line : printed)
            line = line.trimmed();
        const QStringList shown = shownLines(challenge.prompt);
        if (!namesTheLinesItShows(challenge.prompt)) {
            if (shown != printed)
                failures << QStringLiteral("%1: el enunciado muestra «%2» y la solución imprime «%3»")
                                .arg(challenge.id, shown.join(QStringLiteral(" / ")),
                                     printed.join(QStringLiteral(" / ")));
            return;
        }
        for (const QString &line : {printed.front(), printed.back()})
            if (!shown.contains(line)) {
                failures << QStringLiteral("%1: el enunciado no muestra la línea «%2»").arg(challenge.id, line);
                break;
            }
    });
    return failures;
}

// The main solution and the faulty start of each challenge that has one, both run.
template <typename Check> Failures forEachFaultyStart(const Course &course, Check check)
{
    Failures failures;
    forEachChallenge(*course.pack, [&](const World &, const Challenge &challenge) {
        if (!challenge.buggyStart)
            return;
        const std::optional<BlockList> faulty = builtProgram(challenge, *challenge.buggyStart);
        const std::optional<BlockList> main = builtProgram(challenge, challenge.solution);
        if (faulty && main)
            if (const std::optional<QString> failure =
                    check(run(*faulty, answersFor(course, challenge)), run(*main, answersFor(course, challenge))))
                failures << challenge.id + QStringLiteral(": el arranque con errores ") + *failure;
    });
    return failures;
}

Failures faultyStartsEndQuickly(const Course &course)
{
    return forEachFaultyStart(course, [](const RunRecord &faulty, const RunRecord &) -> std::optional<QString> {
        if (faulty.steps > quickSteps)
            return QStringLiteral("da %1 pasos (se esperan a lo más %2)").arg(faulty.steps).arg(quickSteps);
        if (faulty.noteSeconds > quickNoteSeconds)
            return QStringLiteral("toca %1 s de notas (se espera a lo más %2 s)")
                .arg(faulty.noteSeconds)
                .arg(quickNoteSeconds);
        if (faulty.fault && faulty.fault->startsWith(QStringLiteral("pide más respuestas")))
            return *faulty.fault;
        return std::nullopt;
    });
}

// The fault shows in the terminal, the only thing challenge mode shows of a run.
Failures faultyStartsShowTheirFault(const Course &course)
{
    return forEachFaultyStart(course, [](const RunRecord &faulty, const RunRecord &main) -> std::optional<QString> {
        if (faulty.output == main.output && faulty.fault == main.fault)
            return QStringLiteral("muestra lo mismo que la solución");
        return std::nullopt;
    });
}

const Rules &rules()
{
    static const Rules all{
        {QStringLiteral("solutionsRun"), solutionsRun},
        {QStringLiteral("promptsShowTheOutput"), promptsShowTheOutput},
        {QStringLiteral("faultyStartsEndQuickly"), faultyStartsEndQuickly},
        {QStringLiteral("faultyStartsShowTheirFault"), faultyStartsShowTheirFault},
    };
    return all;
}

} // namespace

class TestCourseRuns : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        try {
            m_shipped = shippedCourse();
            m_lessons = fixtureCourse(QStringLiteral("faulty_lessons"));
        } catch (const EngineError &error) {
            QFAIL(qPrintable(QStringLiteral("a pack does not load: ") + error.message()));
        }
    }

    void theShippedPackPassesEveryRule_data() { addRuleRows(rules()); }

    void theShippedPackPassesEveryRule()
    {
        QFETCH(QString, rule);
        const Failures failures = rules().at(rule)(m_shipped);
        verifyNoFailures(failures);
    }

    // Runs that end early are named with their challenge, their solution and the reason; runs
    // that need more than the interpreter's defaults get the workspace's limits; each run types
    // the listed answers afresh.
    void theRunRuleNamesEachFailingRun()
    {
        const Course course = fixtureCourse(QStringLiteral("failing_runs"));
        // The run rule leaves aside what does not build, so the fixture must build, but for the empty hole.
        QStringList unbuilt;
        forEachChallenge(*course.pack, [&](const World &, const Challenge &challenge) {
            for (const Solution &solution : challenge.allSolutions())
                if (!builtProgram(challenge, solution))
                    unbuilt << challenge.id;
        });
        QCOMPARE(unbuilt, QStringList{"hueco_vacio"});
        const Failures failures = solutionsRun(course);
        const Failures expected{
            "division: la alternativa 1 no se ejecuta hasta el final: ZeroDivisionError: no se puede dividir entre "
            "cero.",
            "respuestas_cortas: la solución no se ejecuta hasta el final: pide más respuestas que las 1 de prueba",
            "demasiadas_celdas: la alternativa 1 no se ejecuta hasta el final: RuntimeError: esta cuadrícula (201 x "
            "200) "
            "pasaría el máximo de 40000 celdas de parches en total — usa una cuadrícula más chica.",
            "muchos_puntos: la alternativa 1 no se ejecuta hasta el final: RuntimeError: la serie \"y\" ya tiene 20000 "
            "puntos (el máximo) — evita llamar plot(...) sin límite en un ciclo infinito.",
        };
        QVERIFY2(failures == expected, qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // A small pack with one fault of each kind: each rule must name the challenge and the fault,
    // and nothing beyond the planted faults.
    void eachRuleCatchesItsFault_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("output shown") << "promptsShowTheOutput"
                                      << QStringList{"salida_oculta: el enunciado muestra «» y la solución imprime «8»",
                                                     "cambiado: el enunciado muestra «Py / Ondre» y la solución "
                                                     "imprime «Py / Vor / Ondre»",
                                                     "mudo: no muestra nada al ejecutarse"};
        QTest::newRow("quick faulty starts") << "faultyStartsEndQuickly"
                                             << QStringList{"arranque_eterno: el arranque con errores da ",
                                                            "nota_larga: el arranque con errores toca 2 s de notas"};
        QTest::newRow("visible faults") << "faultyStartsShowTheirFault"
                                        << QStringList{"arranque_callado: el arranque con errores muestra lo mismo"};
    }

    void eachRuleCatchesItsFault()
    {
        QFETCH(QString, rule);
        QFETCH(QStringList, expected);
        const Failures failures = rules().at(rule)(m_lessons);
        verifyPlantedFaults(failures, expected);
    }

private:
    Course m_shipped;
    Course m_lessons;
};

QTEST_GUILESS_MAIN(TestCourseRuns)
#include "test_course_runs.moc"
