// A byte target's driver where libFuzzer is not available: the seed files mutated byte by byte and
// by JSON pieces, cut short, nested deep, replaced by a well-formed file nested far deeper and
// blown up past a megabyte, for a number of runs or seconds.
//   fuzz_<target> [--runs N] [--seconds S] [--seed K]
// The seeds are the files of the folder compiled in as SEEDS_FOLDER.

#include "byte_target.h"
#include "driver_loop.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <random>
#include <vector>

namespace {

const std::vector<QByteArray> pieces{
    "{", "}", "[", "]", ",", ":", "\"", "\\", "\\u00e9", "\\ud800", "null", "true", "0", "-1e999", "1.5",
    "\"blocks\":", "\"name\":", "\"def\":", "\"children\":", "\"values\":", "\"template\":", "\"slots\":",
    "\"store.", "{}", "[]", "\"\"", "\xc3\xb1", "\xff", "\xed\xa0\x80", "\xf0\x9f\x98\x80", "\n", " ",
};

std::vector<QByteArray> readSeeds()
{
    std::vector<QByteArray> seeds;
    const QDir folder(QStringLiteral(SEEDS_FOLDER));
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            seeds.push_back(file.readAll());
    }
    if (seeds.empty())
        seeds.push_back("{}");
    return seeds;
}

QByteArray mutated(QByteArray bytes, std::mt19937_64 &rng)
{
    const auto below = [&rng](qsizetype n) { return n <= 0 ? 0 : qsizetype(rng() % std::uint64_t(n)); };
    const QByteArray &piece = pieces[std::size_t(below(qsizetype(pieces.size())))];
    switch (rng() % 10) {
    case 0: // nested deep around the whole, near and past the readers' bounds
        return QByteArray("{\"blocks\":").append(QByteArray("[").repeated(500 + below(400))).append(bytes);
    case 3: { // well formed, yet nested tens of thousands deep: only the readers' bounds stop it
        const qsizetype depth = 40000 + below(40000);
        return QByteArray("{\"store.x\":").append(QByteArray(depth, '[')).append(QByteArray(depth, ']')).append('}');
    }
    case 1: // cut short
        return bytes.left(below(bytes.size() + 1));
    case 2: // past a megabyte
        return bytes.repeated(1 + qsizetype((1 << 20) / std::max<qsizetype>(bytes.size(), 1)));
    default: {
        const int edits = 1 + int(rng() % 8);
        for (int i = 0; i < edits; ++i) {
            const qsizetype at = below(bytes.size() + 1);
            switch (rng() % 4) {
            case 0: bytes.insert(at, piece); break;
            case 1: bytes.remove(at, 1 + below(8)); break;
            case 2:
                if (at < bytes.size())
                    bytes[at] = char(bytes[at] ^ char(1 << (rng() % 8)));
                break;
            default: bytes.insert(at, bytes.mid(below(bytes.size()), below(64))); break;
            }
        }
        return bytes;
    }
    }
}

} // namespace

int main(int argc, char **argv)
{
    const std::optional<zemarill::fuzz::DriverOptions> options = zemarill::fuzz::driverOptions(argc, argv, 20000);
    if (!options)
        return 2;
    const std::vector<QByteArray> seeds = readSeeds();
    for (const QByteArray &bytes : seeds)
        zemarill::fuzz::runByteInput(bytes);
    const long long done = zemarill::fuzz::driveInputs(*options, [&seeds](std::mt19937_64 &rng) {
        QByteArray input = seeds[std::size_t(rng() % seeds.size())];
        for (int rounds = 1 + int(rng() % 3); rounds > 0; --rounds)
            input = mutated(std::move(input), rng);
        zemarill::fuzz::runByteInput(input);
    });
    std::printf("%s: %lld inputs, every verdict within its contract\n", argv[0], done);
    return 0;
}
