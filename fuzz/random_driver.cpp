// The fuzz target's driver where libFuzzer is not available: random texts built from the
// language's own pieces, mutated valid expressions and deep nests, for a number of runs or seconds.
//   fuzz_expressions [--runs N] [--seconds S] [--seed K]

#include "driver_loop.h"
#include "expression_target.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <iterator>
#include <random>
#include <utility>

namespace {

// The alphabet for mutations and random runs: the names the seeds use, call openers, methods,
// keywords, operators, punctuation, integer texts at and just past the signed 64-bit maximum,
// complete and broken string quotes, and some non-ASCII and single-QChar pieces.
const QStringList pieces{
    "x", "n", "r", "s", "l", "t", "d", "f", "rec", "pi", "e", "True", "False", "random", "Turtle", "y",
    "len(", "str(", "range(", "min(", "max(", "sum(", "mean(", "stdev(", "enumerate(", "zip(", "map(",
    "filter(", "count(", "sorted(", "all(", "any(", "abs(", "pow(", "float(", "int(", "list(", "round(",
    "sqrt(", "sin(", "cos(", "tan(", "atan2(", ".upper()", ".split(", ".join(", ".pop(", ".get(", ".keys()",
    " if ", " else ", " for ", " in ", " not ", " and ", " or ", "sep=", "end=",
    "+", "-", "*", "/", "//", "%", "**", "==", "!=", "<", ">", "<=", ">=", "=",
    "(", ")", "[", "]", "{", "}", ",", ".", ":", " ", "\t",
    "0", "1", "7", "99", "007", "1.5", "0.0", "9223372036854775807", "9223372036854775808",
    "'a'", "\"b\"", "''", "'\\n'", "'it\\'s'", "'", "\"", "\\",
    "!", "#", ";", "&", "|", "ñ", "😀", "\n", QString(QChar(0xD83D)), QString(QChar(0xDE00)),
};

// Starting expressions for the mutated and nested cases. They include power chains, unary minus
// against power, chained comparisons, slices, comprehensions, division by zero, conversions of odd
// texts and print's keyword arguments.
const QStringList seeds{
    "2 ** 3 ** 2", "-2 ** 2", "not x == 1", "[v * 2 for v in range(4) if v > 1]", "s[1:3] + s[-1]",
    "{1: 'a', (1,): l}[1]", "map(f, l)", "count(f, [0, 1])", "'-'.join(['a', 'b'])", "d.get('a', 0)",
    "x if l else y", "print, sep='-', end=''", "(1, 2)[0] in t", "rec(1)", "sorted(l)", "pow(2, 63)",
    "1 < 2 < 3", "l[::2]", "zip(l)", "len(s) // 0", "n // -1", "abs(n)", "float('1e400')", "int('0x10')",
};

QString randomText(std::mt19937_64 &rng)
{
    // Picks an index by the modulo of a 64-bit draw. Both lists are non-empty constants, so the
    // divisor is never zero.
    auto pick = [&](const QStringList &list) { return list[qsizetype(rng() % std::uint64_t(list.size()))]; };
    // Eight equal branches: case 0 (one in eight) nests, cases 1 and 2 (two in eight) mutate, and
    // the other five build random runs.
    switch (rng() % 8) {
    case 0: { // a deep nest around a seed, near the nesting limit
        static const std::pair<QString, QString> nests[] = {
            {"(", ")"}, {"[", "]"}, {"{1: ", "}"}, {"f(", ")"}, {"len(", ")"}, {"-", ""}, {"not ", ""},
            {"1 ** ", ""}, {"1 if 0 else ", ""}, {"l[", "]"},
        };
        const auto &[open, close] = nests[rng() % std::size(nests)];
        // The depth is between 150 and 269. For example, "(" at depth 200 gives 200 openers, a
        // seed and 200 closers; rows with an empty closer only prefix.
        const int depth = 150 + int(rng() % 120);
        return open.repeated(depth) + pick(seeds) + close.repeated(depth);
    }
    case 1:
    case 2: { // a mutated seed
        QString text = pick(seeds);
        // One to four edits; the loop stops early if removals empty the text.
        const int edits = 1 + int(rng() % 4);
        for (int i = 0; i < edits && !text.isEmpty(); ++i) {
            // The position lies within the text, so remove and replace touch an existing
            // character; an insert lands before it, never after the last one.
            const qsizetype at = qsizetype(rng() % std::uint64_t(text.size()));
            switch (rng() % 3) {
            case 0: text.remove(at, 1); break;
            case 1: text.insert(at, pick(pieces)); break;
            default: text.replace(at, 1, pick(pieces)); break;
            }
        }
        return text;
    }
    default: { // a random run of pieces
        QString text;
        // Between 1 and 24 pieces, joined without separators so that tokens can merge, for example
        // "n" then "1" giving "n1".
        const int count = 1 + int(rng() % 24);
        for (int i = 0; i < count; ++i)
            text += pick(pieces);
        return text;
    }
    }
}

} // namespace

int main(int argc, char **argv)
{
    const std::optional<zemarill::fuzz::DriverOptions> options = zemarill::fuzz::driverOptions(argc, argv, 100000);
    // Options that cannot be used end the run with status 2 before any input is made.
    if (!options)
        return 2;
    // runExpressionInput aborts on any bad outcome, so reaching the print means every input
    // passed.
    const long long done = zemarill::fuzz::driveInputs(
        *options, [](std::mt19937_64 &rng) { zemarill::fuzz::runExpressionInput(randomText(rng)); });
    std::printf("fuzz_expressions: %lld inputs, every one ended in a value or an engine error\n", done);
    return 0;
}
