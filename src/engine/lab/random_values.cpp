#include "engine/lab/random_values.h"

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
        throw PyRuntimeError(QStringLiteral("TypeError: random_seed(x) necesita un número entero."));
    return RandomGenerator(static_cast<std::uint64_t>(seed.asInt()));
}

double randomUnit(RandomGenerator &rng)
{
    return double(rng() >> 11) * 0x1.0p-53;
}

Value randintValue(RandomGenerator &rng, const Value &a, const Value &b)
{
    if (!a.isInt() || !b.isInt())
        throw PyRuntimeError(QStringLiteral("TypeError: randint(a, b) necesita dos números enteros."));
    if (b.asInt() < a.asInt())
        throw PyRuntimeError(QStringLiteral("ValueError: randint(a, b) necesita que b sea mayor o igual que a."));
    // The distribution draws over [a, b] itself: b - a + 1 overflows for the whole 64-bit range.
    std::uniform_int_distribution<std::int64_t> between(a.asInt(), b.asInt());
    return Value::fromInt(between(rng));
}

Value gaussValue(RandomGenerator &rng, const Value &mean, const Value &deviation)
{
    if (!mean.isNumber() || !deviation.isNumber())
        throw PyRuntimeError(QStringLiteral("TypeError: gauss(media, desvío) necesita dos números."));
    double u1 = randomUnit(rng);
    while (u1 == 0)
        u1 = randomUnit(rng);
    const double u2 = randomUnit(rng);
    const double z = std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
    return Value::fromFloat(mean.numberAsDouble() + deviation.numberAsDouble() * z);
}

} // namespace zemarill
