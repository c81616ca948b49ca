// How many correct programs the course refuses for their spelling alone: each hole of each main
// solution typed on its own in its natural spellings (tight, spaced, the other quote), alone and
// in pairs of holes spelled differently, built from the palette as a learner builds it.
//   measure_spellings [folder holding assets/] [--list]      (default: the source tree)
// Prints, per world and for the whole course, the challenges that accept every such program and
// the programs refused; --list also prints each refused program.
#include "engine/base/data_folder.h"
#include "engine/base/py_runtime_error.h"
#include "models/challenge_check.h"
#include "models/content_loader.h"
#include "tools/course/spelling_acceptance.h"

#include <QCoreApplication>

#include <cstdio>

using namespace zemarill;

namespace {

struct Tally {
    std::size_t challenges = 0;
    std::size_t acceptingAll = 0;
    std::size_t programs = 0;
    std::size_t refused = 0;

    void add(const Tally &other)
    {
        challenges += other.challenges;
        acceptingAll += other.acceptingAll;
        programs += other.programs;
        refused += other.refused;
    }
};

void print(const QString &label, const Tally &tally)
{
    std::printf("%s: %zu of %zu challenges accept every such program; %zu of %zu such programs are refused\n",
                qPrintable(label), tally.acceptingAll, tally.challenges, tally.refused, tally.programs);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    const bool list = arguments.removeAll(QStringLiteral("--list")) > 0;
    const DataFolderOverride pointed(arguments.isEmpty() ? QStringLiteral(SOURCE_ROOT) : arguments.front());
    try {
        const ContentPackPtr pack = ContentLoader::loadPack();
        Tally course;
        for (const WorldPtr &world : pack->worlds) {
            Tally tally;
            for (const ChallengePtr &challenge : world->challenges) {
                const course::SpellingAcceptance acceptance = course::spellingAcceptance(*challenge, pack->indentSize);
                ++tally.challenges;
                tally.acceptingAll += acceptance.refused.empty() ? 1 : 0;
                tally.programs += acceptance.programs;
                tally.refused += acceptance.refused.size();
                if (list)
                    for (const Solution &program : acceptance.refused)
                        std::printf("%s refuses:\n%s\n", qPrintable(challenge->id),
                                    qPrintable(CodeEngine::renderSolution(program, pack->indentSize)));
            }
            print(world->worldId, tally);
            course.add(tally);
        }
        print(QStringLiteral("course"), course);
    } catch (const EngineError &error) {
        std::fprintf(stderr, "measure_spellings: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
