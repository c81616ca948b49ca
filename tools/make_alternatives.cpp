// Writes every challenge's accepted alternatives into the course's world files, derived from its
// main solution and its "variants", so that no alternative is ever typed by hand:
//   make_alternatives [folder holding assets/]        (default: the source tree)
// The alternatives are other programs, never other spellings: each answer stands for its spellings.
// Prints the lines of each main solution whose order it leaves free of itself (to be checked
// against the prompt: "fixedOrder" turns them off), how many programs (and lines) each world accepts and the
// challenges that accept the most.
#include "engine/base/data_folder.h"
#include "engine/base/json_fields.h"
#include "engine/base/model_error.h"
#include "tools/course/accepted_programs.h"
#include "tools/course/content_files.h"
#include "tools/course/content_layout.h"
#include "tools/course/free_orders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

using namespace zemarill;

namespace {

// A generated alternative in as few keys as the loader needs: every one of them costs it time.
Json solutionJson(const Solution &solution)
{
    Json lines = Json::array();
    for (const SolutionLine &line : solution) {
        Json json = line.toJson();
        if (line.indent == 0)
            json.erase("indent");
        lines.push_back(std::move(json));
    }
    return lines;
}

// The challenge with its alternatives in place: right after "variants", or after "solution" when
// it has none; no key when there are none.
Json withAlternatives(const Json &challenge, const std::vector<Solution> &programs)
{
    Json alternatives = Json::array();
    for (auto program = programs.begin() + 1; program != programs.end(); ++program)
        alternatives.push_back(solutionJson(*program));
    const char *after = challenge.contains("variants") ? "variants" : "solution";
    Json result = Json::object();
    for (const auto &item : challenge.items()) {
        if (item.key() == "altSolutions")
            continue;
        result[item.key()] = item.value();
        if (item.key() == after && !alternatives.empty())
            result["altSolutions"] = alternatives;
    }
    return result;
}

// An order group as the content writes it: [[0], [1, 3]].
QString orderText(const course::VariantRules::OrderGroup &group)
{
    QStringList chains;
    for (const std::vector<int> &chain : group) {
        QStringList lines;
        for (const int line : chain)
            lines << QString::number(line);
        chains << u'[' + lines.join(QStringLiteral(", ")) + u']';
    }
    return u'[' + chains.join(QStringLiteral(", ")) + u']';
}

struct Count {
    QString challenge;
    std::size_t programs;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const DataFolderOverride pointed(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(SOURCE_ROOT));
    std::vector<Count> counts;
    try {
        for (const QString &path : course::worldFilePaths()) {
            Json world = course::readJsonFile(path);
            std::size_t programs = 0;
            std::size_t lines = 0;
            for (Json &challenge : world.at("challenges")) {
                const QString id = QString::fromStdString(challenge.at("id").get<std::string>());
                try {
                    const Solution main = json_fields::list(challenge, "solution", SolutionLine::fromJson);
                    const auto rules = course::VariantRules::fromJson(json_fields::find(challenge, "variants"));
                    if (!rules.fixedOrder)
                        for (const course::VariantRules::OrderGroup &group : course::freeOrders(main))
                            std::printf("%s: free order of lines %s\n", qPrintable(id), qPrintable(orderText(group)));
                    const std::vector<Solution> accepted = course::acceptedPrograms(main, rules);
                    challenge = withAlternatives(challenge, accepted);
                    programs += accepted.size();
                    for (const Solution &program : accepted)
                        lines += program.size();
                    counts.push_back({id, accepted.size()});
                } catch (const ContentError &error) {
                    throw std::runtime_error((id + QStringLiteral(": ") + error.message()).toStdString());
                }
            }
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(course::laidOut(world)) < 0)
                throw std::runtime_error("cannot write " + path.toStdString());
            std::printf("%s: %zu programs, %zu lines\n", qPrintable(QFileInfo(path).fileName()), programs, lines);
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "make_alternatives: %s\n", error.what());
        return 1;
    }
    std::sort(counts.begin(), counts.end(), [](const Count &a, const Count &b) { return a.programs > b.programs; });
    std::size_t total = 0;
    for (const Count &count : counts)
        total += count.programs;
    std::printf("%zu challenges accept %zu programs; the most:", counts.size(), total);
    for (std::size_t i = 0; i < std::min<std::size_t>(5, counts.size()); ++i)
        std::printf(" %s %zu", qPrintable(counts[i].challenge), counts[i].programs);
    std::printf("\n");
    return 0;
}
