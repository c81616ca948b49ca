/*
 * Builds the interpreter's 64-bit Mersenne Twister and draws the values of random, randint and
 * gauss from it. Every draw advances that one generator, so a run seeded the same way repeats its
 * whole sequence.
 */
#include "engine/lab/random_values.h"

#include "engine/base/messages.h"
#include "engine/base/py_runtime_error.h"

#include <cmath>
#include <numbers>

namespace zemarill {

RandomGenerator unseededGenerator()
{
    std::random_device device;
    std::seed_seq seeds{device(), device(), device(), device()};
    return RandomGenerator(seeds);
}

RandomGenerator seededGenerator(const Value &seed)
{
    if (!seed.isInt())
        throw PyRuntimeError(messages::randomSeedWhole.toString());
    // A negative seed is taken modulo 2^64: -1 seeds with 2^64 - 1.
    return RandomGenerator(static_cast<std::uint64_t>(seed.asInt()));
}

double randomUnit(RandomGenerator &rng)
{
    // The shift keeps the top 53 bits, and scaling by 2^-53 puts the result in [0, 1), never
    // reaching 1.
    return double(rng() >> 11) * 0x1.0p-53;
}

Value randintValue(RandomGenerator &rng, const Value &a, const Value &b)
{
    if (!a.isInt() || !b.isInt())
        throw PyRuntimeError(messages::randintWhole.toString());
    if (b.asInt() < a.asInt())
        throw PyRuntimeError(messages::randintOrder.toString());
    // The distribution draws over [a, b] itself: b - a + 1 overflows for the whole 64-bit range.
    std::uniform_int_distribution<std::int64_t> between(a.asInt(), b.asInt());
    return Value::fromInt(between(rng));
}

Value gaussValue(RandomGenerator &rng, const Value &mean, const Value &deviation)
{
    if (!mean.isNumber() || !deviation.isNumber())
        throw PyRuntimeError(messages::gaussNumbers.toString());
    double u1 = randomUnit(rng);
    // Zero is redrawn because log(0) is minus infinity. Only the cosine half of the pair is used,
    // so each call takes at least two draws.
    while (u1 == 0)
        u1 = randomUnit(rng);
    const double u2 = randomUnit(rng);
    const double z = std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
    return Value::fromFloat(mean.numberAsDouble() + deviation.numberAsDouble() * z);
}

} // namespace zemarill
