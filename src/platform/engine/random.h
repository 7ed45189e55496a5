// The engine-wide seedable random generator, with the game's range conventions:
// integer ranges exclude their maximum, float ranges include it. Each engine has its own,
// seeded 12345 until told otherwise.
#pragma once

#include <cstdint>
#include <random>

namespace brindle {

class Random {
public:
    // The seed every new engine starts with until Seed is called.
    static constexpr uint32_t kDefaultSeed = 12345;
    static void Seed(uint32_t seed);
    static uint32_t seed();
    // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    static float value();
    static std::mt19937& Generator();
};

}  // namespace brindle
