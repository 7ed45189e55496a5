/*
 * Draws random numbers from a generator that the current engine owns together with its seed. Each
 * draw advances that one sequence, so results depend on the order of calls as well as the seed.
 */
#include "platform/engine/random.h"

#include "platform/engine/engine.h"

namespace brindle {

namespace {
struct RandomState {
    uint32_t seed = Random::kDefaultSeed;
    std::mt19937 gen{Random::kDefaultSeed};
};
RandomState& State() {
    return Engine::Current().Owned<RandomState>();
}
}  // namespace

void Random::Seed(uint32_t seed) {
    State().seed = seed;
    State().gen.seed(seed);
}

uint32_t Random::seed() { return State().seed; }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, so the sequence doesn't advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(State().gen);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Drawing on 2^24 + 1 steps makes both ends reachable.
    uint32_t k = State().gen() % (1u << 24 | 1u);
    return minInclusive + (maxInclusive - minInclusive) * (static_cast<float>(k) / static_cast<float>(1u << 24));
}

float Random::value() { return Range(0.0f, 1.0f); }

std::mt19937& Random::Generator() { return State().gen; }

}  // namespace brindle
