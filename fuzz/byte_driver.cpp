// A byte target's driver where libFuzzer is not available: the seed files mutated byte by byte and
// by JSON pieces, cut short, nested deep and blown up past a megabyte, for a number of runs or
// seconds.
//   fuzz_<target> [--runs N] [--seconds S] [--seed K]
// The seeds are the files of the folder compiled in as SEEDS_FOLDER.

#include "byte_target.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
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

bool readNumber(const char *text, long long &value)
{
    const char *end = text + std::strlen(text);
    return std::from_chars(text, end, value).ptr == end;
}

} // namespace

int main(int argc, char **argv)
{
    long long runs = -1;
    long long seconds = -1;
    long long seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        long long *target = !std::strcmp(argv[i], "--runs") ? &runs
                          : !std::strcmp(argv[i], "--seconds") ? &seconds
                          : !std::strcmp(argv[i], "--seed") ? &seed : nullptr;
        if (!target || !readNumber(argv[i + 1], *target)) {
            std::fprintf(stderr, "usage: %s [--runs N] [--seconds S] [--seed K]\n", argv[0]);
            return 2;
        }
    }
    if (runs < 0 && seconds < 0)
        runs = 20000;

    const std::vector<QByteArray> seeds = readSeeds();
    for (const QByteArray &bytes : seeds)
        zemarill::fuzz::runByteInput(bytes);
    std::mt19937_64 rng(static_cast<std::uint64_t>(seed));
    const auto start = std::chrono::steady_clock::now();
    long long done = 0;
    for (; runs < 0 || done < runs; ++done) {
        const bool timeUp = seconds >= 0 && (done & 63) == 0
                            && std::chrono::steady_clock::now() - start >= std::chrono::seconds(seconds);
        if (timeUp)
            break;
        QByteArray input = seeds[std::size_t(rng() % seeds.size())];
        for (int rounds = 1 + int(rng() % 3); rounds > 0; --rounds)
            input = mutated(std::move(input), rng);
        zemarill::fuzz::runByteInput(input);
    }
    std::printf("%s: %lld inputs, every verdict within its contract\n", argv[0], done);
    return 0;
}
