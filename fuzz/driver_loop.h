#pragma once

// What the plain drivers (built where libFuzzer is not) share: their command line,
//   [--runs N] [--seconds S] [--seed K]
// and the loop that feeds one input after another until the runs or the seconds are used up.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <random>

namespace zemarill::fuzz {

struct DriverOptions {
    long long runs = -1;
    long long seconds = -1;
    long long seed = 1;
};

// None, after the usage line, when the command line is not understood; without runs or seconds,
// defaultRuns runs.
inline std::optional<DriverOptions> driverOptions(int argc, char **argv, long long defaultRuns)
{
    DriverOptions options;
    for (int i = 1; i < argc; i += 2) {
        long long *target = !std::strcmp(argv[i], "--runs") ? &options.runs
                          : !std::strcmp(argv[i], "--seconds") ? &options.seconds
                          : !std::strcmp(argv[i], "--seed") ? &options.seed : nullptr;
        const char *value = i + 1 < argc ? argv[i + 1] : "";
        const char *end = value + std::strlen(value);
        if (!target || *value == '\0' || std::from_chars(value, end, *target).ptr != end) {
            std::fprintf(stderr, "usage: %s [--runs N] [--seconds S] [--seed K]\n", argv[0]);
            return std::nullopt;
        }
    }
    if (options.runs < 0 && options.seconds < 0)
        options.runs = defaultRuns;
    return options;
}

// Runs one input per call of feed, which draws it from the seeded generator; answers how many ran.
inline long long driveInputs(const DriverOptions &options, const std::function<void(std::mt19937_64 &)> &feed)
{
    std::mt19937_64 rng(static_cast<std::uint64_t>(options.seed));
    const auto start = std::chrono::steady_clock::now();
    long long done = 0;
    for (; options.runs < 0 || done < options.runs; ++done) {
        const bool timeUp = options.seconds >= 0 && (done & 63) == 0
                            && std::chrono::steady_clock::now() - start >= std::chrono::seconds(options.seconds);
        if (timeUp)
            break;
        feed(rng);
    }
    return done;
}

} // namespace zemarill::fuzz
