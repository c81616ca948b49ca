// Time of ContentLoader::loadPack: the first load (files read from disk) and later loads (texts
// cached, records rebuilt), for a generated pack of course size and for the shipped pack if present;
// and, on the shipped pack, the time to validate one program: against the challenge that accepts
// the most, a program it refuses (every accepted program is compared), and against a few named
// challenges their main solution and the same with its last line twice.

#include "models/challenge_check.h"
#include "models/content_loader.h"
#include "services/service_context.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace zemarill;

namespace {

// Writes generated course packs of two sizes into temporary folders and times
// ContentLoader::loadPack on each, first load and repeated loads, then does the same for the
// shipped pack under SOURCE_ROOT when its manifest exists, where it also times
// CodeEngine::validate. The JSON is built bottom-up: block() and solution() feed challenge(),
// challenge() feeds world(), and writeGeneratedPack() writes each world plus a manifest naming
// them. loadPack takes no folder, so each measuring function first constructs a ServiceContext
// with the data folder and keeps it alive for every load in its scope. An EngineError thrown by
// any load ends the program with exit code 1.
constexpr int worldCount = 8;
constexpr int challengesPerWorld = 12;
// Loads after the first one; with 50 sorted times the printed median is index 25 and the maximum
// is the last.
constexpr int warmRuns = 50;
// Calls per timed program; the median is index 1000 of the 2000 sorted times.
constexpr int validateRuns = 2000;
// Challenges of the shipped course whose validation is timed by name: many alternatives, a boss
// with a long line, a boss with a function.
constexpr const char *timedChallenges[] = {"w4_adivina", "w1_jefe", "w6_jefe"};

// How much each challenge holds: a course-sized pack and a generous one.
struct Shape {
    const char *label;
    // Taken from the front of the ten kinds that challenge() builds and indexed directly, so it
    // must stay at most 10.
    int paletteBlocks;    // of the 10 kinds below
    int alternatives;     // accepted programs besides the main one
    int storyElements;
};
// The course-size pack uses 6 palette blocks, 1 alternative and 3 story elements per challenge or
// world; the large one uses all 10 kinds, 2 alternatives and 5 elements.
constexpr Shape shapes[] = {{"course-size pack", 6, 1, 3}, {"large pack", 10, 2, 5}};

// The first slot is a dropdown offering turtle names and later slots offer free numbers; holes of
// 0 gives an empty slot list.
Json block(const std::string &templateText, const std::string &category, int holes, bool container = false,
           bool reporter = false)
{
    Json slotList = Json::array();
    for (int i = 0; i < holes; ++i)
        slotList.push_back(i == 0 ? Json{{"options", {"t", "t2", "t3"}}, {"dropdown", true}}
                                  : Json{{"options", {"10", "50", "90"}}, {"dropdown", false}});
    return {{"template", templateText}, {"category", category}, {"slots", slotList},
            {"isContainer", container}, {"isReporter", reporter}};
}

Json solution(int lines, int variant)
{
    Json list = Json::array({{{"template", "for {0} in range({1}):"}, {"answers", {"i", std::to_string(lines)}}}});
    for (int i = 1; i < lines; ++i) {
        list.push_back({{"template", "{0}.forward({1})"},
                        {"answers", {"t", std::to_string(10 * i + variant)}},
                        {"indent", 1}});
    }
    return list;
}

// index % 5 sets the solution length to 6–10 lines, so index 7 gives 8 lines. The main solution
// uses variant 0, the alternatives use variants 1 upward, and buggyStart is a 4-line variant 3.
Json challenge(const Shape &shape, int world, int index)
{
    const Json kinds = Json::array({block("for {0} in range({1}):", "control", 2, true),
                                block("if {0}:", "control", 1, true),
                                block("{0}.forward({1})", "tortuga", 2),
                                block("{0}.left({1})", "tortuga", 2),
                                block("{0}.color({1})", "tortuga", 2),
                                block("print({0})", "salida", 1),
                                block("{0} = {1}", "variables", 2),
                                block("{0} {1} {2}", "operador", 3, false, true),
                                block("{0}.{1}()", "reportero", 2, false, true),
                                block("play({0})", "sonido", 1)});
    Json palette = Json::array();
    for (int i = 0; i < shape.paletteBlocks; ++i)
        palette.push_back(kinds[std::size_t(i)]);
    Json alternatives = Json::array();
    for (int i = 1; i <= shape.alternatives; ++i)
        alternatives.push_back(solution(6 + index % 5, i));
    Json json = {{"id", "w" + std::to_string(world) + "c" + std::to_string(index)},
                 {"title", "Desafío " + std::to_string(index)},
                 {"prompt", "Dibuja un cuadrado de lado 50 usando un bucle y la tortuga t; luego muestra el resultado."},
                 {"points", 10 + index},
                 {"palette", palette},
                 {"solution", solution(6 + index % 5, 0)},
                 {"altSolutions", alternatives},
                 {"recap", "Un bucle repite las líneas que tiene dentro tantas veces como le pidas."},
                 {"buggyStart", solution(4, 3)}};
    // Only index 11, the last of each world, becomes a boss, so every world has exactly one.
    if (index == challengesPerWorld - 1)
        json["boss"] = {{"name", "Bicho"}, {"emoji", "🐛"}, {"tagline", "¡Rápido!"}, {"timeLimitSeconds", 90}};
    return json;
}

// The secret id "w<index>c3" names the fourth challenge that challenge() generated for this same
// world.
Json world(const Shape &shape, int index)
{
    Json challenges = Json::array();
    for (int i = 0; i < challengesPerWorld; ++i)
        challenges.push_back(challenge(shape, index, i));
    Json elements = Json::array();
    for (int i = 0; i < shape.storyElements; ++i) {
        elements.push_back({{"emoji", "🐢"}, {"name", "Concepto"}, {"concept", "Bucles"},
                            {"explanation", "Repetir sin copiar y pegar, una y otra vez."},
                            {"category", "control"}, {"blockTemplate", "for {0} in range({1}):"},
                            {"example", "for i in range(4):\n    t.forward(50)"}});
    }
    return {{"worldId", "mundo" + std::to_string(index)},
            {"title", "Mundo " + std::to_string(index)},
            {"description", "Aprende a repetir con bucles."},
            {"order", index},
            {"challenges", challenges},
            {"story", {{"chapterTitle", "Capítulo"}, {"intro", "Había una vez una tortuga."}, {"elements", elements}}},
            {"secretChallengeIds", {"w" + std::to_string(index) + "c3"}}};
}

// Parent folders are created first; the mkpath result is not checked, so a failure shows up as a
// failed open. The function returns false when the open fails or the write returns −1.
bool writeFile(const QString &path, const Json &json)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray::fromStdString(json.dump(2))) >= 0;
}

// The returned byte count covers the world files only, not the manifest, and main prints it in
// KiB. writeFile's result is not checked here.
qint64 writeGeneratedPack(const Shape &shape, const QString &folder)
{
    // This is the same subpath main checks under SOURCE_ROOT, so generated and shipped packs are
    // found the same way.
    const QString content = folder + QStringLiteral("/assets/content/python/");
    Json names = Json::array();
    qint64 bytes = 0;
    for (int i = 1; i <= worldCount; ++i) {
        const std::string name = "mundo" + std::to_string(i) + ".json";
        names.push_back(name);
        writeFile(content + QString::fromStdString(name), world(shape, i));
        bytes += QFileInfo(content + QString::fromStdString(name)).size();
    }
    writeFile(content + QStringLiteral("manifest.json"),
              {{"packId", "bench"}, {"name", "Curso"}, {"language", "python"}, {"indentSize", 4}, {"worlds", names}});
    return bytes;
}

double milliseconds(QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void measure(QTextStream &out, const QString &label, const QString &folder)
{
    const ServiceContext services({.dataFolder = folder});
    QElapsedTimer timer;
    timer.start();
    const ContentPackPtr first = ContentLoader::loadPack();
    // This first figure includes reading the files from disk; later loads reuse the cached texts.
    const double cold = milliseconds(timer);

    std::vector<double> warm;
    for (int i = 0; i < warmRuns; ++i) {
        timer.restart();
        const ContentPackPtr again = ContentLoader::loadPack();
        warm.push_back(milliseconds(timer));
    }
    std::sort(warm.begin(), warm.end());

    // The challenges are counted only for the printed label.
    std::size_t challenges = 0;
    for (const WorldPtr &world : first->worlds)
        challenges += world->challenges.size();
    out << label << ": " << first->worlds.size() << " worlds, " << challenges << " challenges; first load "
        << QString::number(cold, 'f', 2) << " ms; cached loads median " << QString::number(warm[warm.size() / 2], 'f', 2)
        << " ms, max " << QString::number(warm.back(), 'f', 2) << " ms\n";
}

// The median time of validating blocks against the challenge, in microseconds; expected is the
// verdict the program must get.
double validateMicroseconds(QTextStream &out, const BlockList &blocks, const Challenge &challenge, int indentSize,
                            bool expected)
{
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < validateRuns; ++i) {
        // Restarted on each call, so every time covers one validate alone.
        timer.start();
        // A wrong verdict is reported, but its time is still kept in the figures.
        if (CodeEngine::validate(blocks, challenge, indentSize) != expected)
            out << "validate gave the wrong verdict for " << challenge.id << '\n';
        times.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Appending a copy of the last line makes a program one line longer than an accepted one. The
// solution must not be empty, since back() is read.
Solution withLastLineTwice(Solution solution)
{
    solution.push_back(solution.back());
    return solution;
}

// The challenge with the most accepted programs, its main solution with its last line twice; then
// the named challenges' main solutions and the same refused.
void measureValidate(QTextStream &out, const QString &folder)
{
    const ServiceContext services({.dataFolder = folder});
    const ContentPackPtr pack = ContentLoader::loadPack();
    ChallengePtr most;
    for (const WorldPtr &world : pack->worlds)
        for (const ChallengePtr &challenge : world->challenges)
            if (!most || challenge->altSolutions.size() > most->altSolutions.size())
                most = challenge;
    // Prints nothing for this part when the pack has no challenges or the chosen one has no main
    // solution.
    if (!most || most->solution.empty())
        return;
    const BlockList refused = CodeEngine::buildTree(withLastLineTwice(most->solution), most->palette);
    // The + 1 counts the main solution beside the alternatives.
    out << "validate one refused program against " << most->id << " (" << most->altSolutions.size() + 1
        << " accepted programs): median "
        << QString::number(validateMicroseconds(out, refused, *most, pack->indentSize, false), 'f', 2) << " us\n";
    // Each name is found by scanning every world. A name missing from the pack prints nothing, and
    // an id appearing twice would print twice.
    for (const char *id : timedChallenges)
        for (const WorldPtr &world : pack->worlds)
            for (const ChallengePtr &challenge : world->challenges) {
                if (challenge->id != QLatin1String(id))
                    continue;
                const BlockList main = CodeEngine::buildTree(challenge->solution, challenge->palette);
                const BlockList wrong = CodeEngine::buildTree(withLastLineTwice(challenge->solution), challenge->palette);
                out << "validate against " << id << " (" << challenge->altSolutions.size() + 1
                    << " accepted programs): its solution "
                    << QString::number(validateMicroseconds(out, main, *challenge, pack->indentSize, true), 'f', 2)
                    << " us, refused "
                    << QString::number(validateMicroseconds(out, wrong, *challenge, pack->indentSize, false), 'f', 2)
                    << " us (medians)\n";
            }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    try {
        for (const Shape &shape : shapes) {
            // Each pack in its own folder: the text cache is keyed by path.
            QTemporaryDir folder;
            const qint64 bytes = writeGeneratedPack(shape, folder.path());
            measure(out, QString::fromLatin1(shape.label) + QStringLiteral(" (")
                             + QString::number(double(bytes) / 1024.0, 'f', 0) + QStringLiteral(" KiB)"),
                    folder.path());
        }
        // SOURCE_ROOT must be defined at build time; the string is used as the data folder for the
        // shipped pack.
        const QString shipped = QStringLiteral(SOURCE_ROOT);
        if (QFile::exists(shipped + QStringLiteral("/assets/content/python/manifest.json"))) {
            measure(out, QStringLiteral("shipped pack"), shipped);
            measureValidate(out, shipped);
        } else
            out << "shipped pack: not present\n";
    } catch (const EngineError &error) {
        // Reached from a failed load of either a generated or the shipped pack; no further rows
        // are printed.
        out << "load failed: " << error.message() << '\n';
        return 1;
    }
    return 0;
}
