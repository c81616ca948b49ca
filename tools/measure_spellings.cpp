// How the course answers a learner's spelling: each hole of every accepted program (the main
// solution and every alternative) typed in the spellings that must be accepted (tight, spaced, the
// other quote, a spaced keyword "=" with the other quote, tight and spaced places mixed in one hole,
// a blank after a hole that ends its line), alone, in every pair and in triples of holes; and the
// changes that must be refused (a changed letter or digit, two blanks in a row, "cuadrado (7)",
// "print(x )"), built from the palette as a learner builds it.
//   measure_spellings [folder holding assets/] [--list]      (default: the source tree)
// Prints, per world and for the whole course, the spelled programs refused and the changed
// programs accepted; --list also prints each of them. Exits 1 when there is any.
#include "engine/base/data_folder.h"
#include "engine/base/py_runtime_error.h"
#include "models/challenge_check.h"
#include "models/content_loader.h"
#include "tools/course/spelling_measure.h"

#include <QCoreApplication>

#include <cstdio>

using namespace zemarill;

namespace {

void print(const QString &label, std::size_t challenges, const course::SpellingMeasure &measure)
{
    std::printf("%s: %zu challenges; %zu of %zu spelled programs refused; %zu of %zu changed programs accepted\n",
                qPrintable(label), challenges, measure.refused.size(), measure.spelled, measure.accepted.size(),
                measure.changed);
}

void list(const char *what, const QString &id, const std::vector<Solution> &programs, int indentSize)
{
    for (const Solution &program : programs)
        std::printf("%s %s:\n%s\n", qPrintable(id), what, qPrintable(CodeEngine::renderSolution(program, indentSize)));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    const bool listing = arguments.removeAll(QStringLiteral("--list")) > 0;
    const DataFolderOverride pointed(arguments.isEmpty() ? QStringLiteral(SOURCE_ROOT) : arguments.front());
    course::SpellingMeasure course;
    try {
        const ContentPackPtr pack = ContentLoader::loadPack();
        std::size_t challenges = 0;
        for (const WorldPtr &world : pack->worlds) {
            course::SpellingMeasure tally;
            for (const ChallengePtr &challenge : world->challenges) {
                const course::SpellingMeasure measure = course::measureSpellings(*challenge, pack->indentSize);
                if (listing) {
                    list("refuses", challenge->id, measure.refused, pack->indentSize);
                    list("accepts", challenge->id, measure.accepted, pack->indentSize);
                }
                tally.add(measure);
            }
            print(world->worldId, world->challenges.size(), tally);
            challenges += world->challenges.size();
            course.add(tally);
        }
        print(QStringLiteral("course"), challenges, course);
    } catch (const EngineError &error) {
        std::fprintf(stderr, "measure_spellings: %s\n", qPrintable(error.message()));
        return 2;
    }
    return course.refused.empty() && course.accepted.empty() ? 0 : 1;
}
