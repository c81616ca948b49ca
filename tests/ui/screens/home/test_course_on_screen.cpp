// The lint of the course as the learner meets it on the challenge screen, measured on the real
// screen with the application's fonts: each prompt fits its goal card, and each block a main
// solution uses is in view in the palette, both without scrolling. The rules on the pack's text
// and on what its programs do are in tests/models.
#include "models/course_lint.h"
#include "support/drain_events.h"
#include "ui/screens/challenge/challenge_fixture.h"
#include "ui/screens/home/home_screen_state.h"

#include "engine/base/data_folder.h"
#include "paint/theme.h"
#include "ui/canvases/palette/palette_canvas.h"
#include "ui/kit/animations.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

#include <algorithm>

using namespace zemarill;
using namespace zemarill::lint;
using challenge_test::Window;

namespace {

// The smallest window the course is written for, and the usual one.
constexpr QSize wide{1280, 720};
constexpr QSize narrow{700, 720};

// How the map opens a level, and for one of its world's secret levels how the master chest opens
// it: in the secret zone, whose boss banner takes room from the palette.
ChallengeOpening openingOf(const ContentPackPtr &pack, const ChallengePtr &challenge, bool secretZone)
{
    ChallengeOpening opening = HomeScreenState::levelOpening(pack, challenge, false);
    opening.isSecretZone = secretZone;
    return opening;
}

// The card's text box scrolls only when the prompt is taller than the box may grow.
Failures promptsFitTheGoalCard(const Course &course)
{
    Failures failures;
    for (const WorldPtr &world : course.pack->worlds)
        for (const ChallengePtr &challenge : world->challenges)
            for (const QSize size : {wide, narrow}) {
                const Window window(openingOf(course.pack, challenge, false), size);
                testing::drainEvents();
                const auto *box = window.find<QScrollArea>("goalTextBox");
                if (box && box->verticalScrollBar()->maximum() > 0)
                    failures << QStringLiteral("%1: el enunciado no cabe en la tarjeta del objetivo a %2×%3 "
                                               "(%4 px de alto, caben %5)")
                                    .arg(challenge->id)
                                    .arg(size.width())
                                    .arg(size.height())
                                    .arg(box->widget()->heightForWidth(box->viewport()->width()))
                                    .arg(box->height());
            }
    return failures;
}

// The templates of the main solution's lines whose first palette chip (the block the learner
// takes) is not wholly in view before any scrolling.
QStringList blocksOutOfView(const Window &window, const Challenge &challenge)
{
    auto *canvas = window.screen->paletteArea().findChild<PaletteCanvas *>();
    const QWidget *viewport = canvas->parentWidget();
    QStringList missing;
    QSet<QString> seen;
    const std::vector<PaletteCanvas::ChipPlace> chips = canvas->chipPlaces();
    for (const SolutionLine &line : challenge.solution) {
        if (seen.contains(line.templateText))
            continue;
        seen.insert(line.templateText);
        const auto chip = std::find_if(chips.begin(), chips.end(), [&](const PaletteCanvas::ChipPlace &place) {
            const auto *def = std::get_if<BlockDefPtr>(&place.payload);
            return def && (*def)->templateText == line.templateText;
        });
        if (chip == chips.end())
            continue; // a block the palette lacks is the models lint's to report
        const QRect shown(canvas->mapTo(viewport, chip->rect.topLeft()), chip->rect.size());
        if (!viewport->rect().contains(shown))
            missing << line.templateText;
    }
    return missing;
}

// The palette that offers only what the challenge needs: the first block of each template that an
// accepted program or the faulty start uses, in the palette's order.
std::vector<BlockDefPtr> neededBlocks(const Challenge &challenge)
{
    std::vector<Solution> programs = challenge.allSolutions();
    if (challenge.buggyStart)
        programs.push_back(*challenge.buggyStart);
    QSet<QString> used;
    for (const Solution &program : programs)
        for (const SolutionLine &line : program)
            used.insert(line.templateText);
    std::vector<BlockDefPtr> needed;
    for (const BlockDefPtr &def : challenge.palette)
        if (used.remove(def->templateText))
            needed.push_back(def);
    return needed;
}

// At 1280×720, in each mode the challenge is opened in. Where the blocks span more category
// groups than the palette shows at once (a boss's palette shows about one), they cannot all be in
// view: then no distractor may take the place of one that the needed blocks alone would show.
// ZEMARILL_LIST_CROWDED=1 lists those challenges and the blocks that stay out of view.
Failures neededBlocksAreInView(const Course &course)
{
    Failures failures;
    for (const WorldPtr &world : course.pack->worlds)
        for (const ChallengePtr &challenge : world->challenges)
            for (const bool secretZone : {false, true}) {
                if (secretZone && !world->secretChallengeIds.contains(challenge->id))
                    continue;
                QStringList missing;
                {
                    const Window window(openingOf(course.pack, challenge, secretZone), wide);
                    testing::drainEvents();
                    missing = blocksOutOfView(window, *challenge);
                }
                if (missing.isEmpty())
                    continue;
                ChallengeOpening alone = openingOf(course.pack, challenge, secretZone);
                alone.palette = neededBlocks(*challenge);
                const Window window(std::move(alone), wide);
                testing::drainEvents();
                const QStringList unavoidable = blocksOutOfView(window, *challenge);
                if (qEnvironmentVariableIsSet("ZEMARILL_LIST_CROWDED") && !unavoidable.isEmpty())
                    qInfo().noquote() << challenge->id << (secretZone ? "en la zona secreta:" : "en su nivel:")
                                      << unavoidable.join(QStringLiteral(", "));
                for (const QString &templateText : unavoidable)
                    missing.removeAll(templateText);
                if (!missing.isEmpty())
                    failures << QStringLiteral("%1: %2 la paleta no muestra «%3» sin desplazarse")
                                    .arg(challenge->id,
                                         secretZone ? QStringLiteral("en la zona secreta,")
                                                    : QStringLiteral("en su nivel,"),
                                         missing.join(QStringLiteral("», «")));
            }
    return failures;
}

const Rules &rules()
{
    static const Rules all{
        {QStringLiteral("promptsFitTheGoalCard"), promptsFitTheGoalCard},
        {QStringLiteral("neededBlocksAreInView"), neededBlocksAreInView},
    };
    return all;
}

} // namespace

class TestCourseOnScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Animations::setEnabled(false);
        const QString built = QStringLiteral(BUILD_DATA_FOLDER);
        if (!QFile::exists(built + QStringLiteral("/assets/fonts/Baloo2_700Bold.ttf")))
            QSKIP("the build has no fonts in its data folder: the screen is measured with the application's own");
        {
            const DataFolderOverride fonts(built);
            loadApplicationFonts();
        }
        try {
            m_courses["shipped"] = loadCourse(QStringLiteral(SOURCE_ROOT),
                                              QStringLiteral(SOURCE_ROOT "/tests/models/fixtures/course_inputs.json"));
            m_courses["faulty"] = loadCourse(QStringLiteral(TEST_FIXTURES "/course_on_screen"),
                                             QStringLiteral(TEST_FIXTURES "/course_on_screen/inputs.json"));
        } catch (const EngineError &error) {
            QFAIL(qPrintable(QStringLiteral("a pack does not load: ") + error.message()));
        }
    }

    void theShippedCoursePassesEveryRule_data() { addRuleRows(rules()); }

    void theShippedCoursePassesEveryRule()
    {
        QFETCH(QString, rule);
        verifyNoFailures(rules().at(rule)(m_courses.at("shipped")));
    }

    void eachRuleCatchesItsFault_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("long prompt") << "promptsFitTheGoalCard"
                                     << QStringList{"largo: el enunciado no cabe en la tarjeta del objetivo a 1280×720",
                                                    "largo: el enunciado no cabe en la tarjeta del objetivo a 700×720",
                                                    "mediano: el enunciado no cabe en la tarjeta del objetivo a 700×720"};
        QTest::newRow("blocks below the fold")
            << "neededBlocksAreInView"
            << QStringList{"escondido: en su nivel, la paleta no muestra «print({0})» sin desplazarse",
                           "secreto: en la zona secreta, la paleta no muestra «print({0})» sin desplazarse"};
    }

    void eachRuleCatchesItsFault()
    {
        QFETCH(QString, rule);
        QFETCH(QStringList, expected);
        verifyPlantedFaults(rules().at(rule)(m_courses.at("faulty")), expected);
    }

private:
    std::map<QString, Course> m_courses;
};

QTEST_MAIN(TestCourseOnScreen)
#include "test_course_on_screen.moc"
