#pragma once

#include "engine/values/value.h"

#include <cstdint>
#include <random>

namespace zemarill {

using RandomGenerator = std::mt19937_64;

// A generator seeded from the system, for an interpreter that was not given a seed.
RandomGenerator unseededGenerator();
// random_seed(x): the generator whose sequence repeats for the same seed.
RandomGenerator seededGenerator(const Value &seed);

// random(): a real in [0, 1), from the top 53 bits of one draw.
double randomUnit(RandomGenerator &rng);
// randint(a, b): an int uniformly from a to b, both included, over the whole 64-bit range.
Value randintValue(RandomGenerator &rng, const Value &a, const Value &b);
// gauss(media, desvío): a real drawn by the Box-Muller transform.
Value gaussValue(RandomGenerator &rng, const Value &mean, const Value &deviation);

} // namespace zemarill
