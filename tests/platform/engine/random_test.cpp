/*
 * Checks that draws repeat from a seed and stay within their ranges. All kinds of draw share the
 * one generator of the running engine, so each test has an engine and seeds it before relying on a
 * sequence.
 */
#include "platform/engine/random.h"

#include "platform/engine/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace brindle {
namespace {

// The generator belongs to the running engine.
class RandomTest : public ::testing::Test {
protected:
    Engine engine;
};

// Seeds first, so each call starts the sequence over whatever was drawn before it.
std::vector<int> Draws(uint32_t seed, int n) {
    Random::Seed(seed);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Range(0, 1000));
    return out;
}

TEST_F(RandomTest, TheSameSeedGivesTheSameSequence) {
    EXPECT_EQ(Draws(42, 50), Draws(42, 50));
    EXPECT_NE(Draws(42, 50), Draws(43, 50));
    Random::Seed(42);
    EXPECT_EQ(Random::seed(), 42u);
    // Every kind of draw comes from the one generator.
    Random::Seed(9);
    // Draws of three kinds are taken in a fixed order; repeating that order after the same seed
    // must give the same three values.
    const float f1 = Random::value();
    const int i1 = Random::Range(0, 100);
    const uint32_t g1 = Random::Generator()();
    Random::Seed(9);
    EXPECT_EQ(Random::value(), f1);
    EXPECT_EQ(Random::Range(0, 100), i1);
    EXPECT_EQ(Random::Generator()(), g1);
}

TEST_F(RandomTest, IntegerRangesLeaveOutTheirMaximum) {
    Random::Seed(1);
    // Values from -2 to 2 are moved up by 2 to index 0 to 4. With 5000 draws a count strays from
    // 1000 by about 28 on average, so a margin of 150 is wide.
    std::array<int, 5> seen{};
    for (int i = 0; i < 5000; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        ++seen[static_cast<size_t>(v + 2)];
    }
    // Each of the five values about a fifth of the time.
    for (int count : seen) EXPECT_NEAR(count, 1000, 150);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(7, 8), 7);
}

// The upper end is ignored when it is not above the lower one. The f suffix selects the float
// version, which follows the same rule.
TEST_F(RandomTest, AnEmptyOrReversedRangeGivesItsMinimum) {
    Random::Seed(3);
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(Random::Range(3.0f, 1.0f), 3.0f);
}

TEST_F(RandomTest, FloatRangesIncludeBothEnds) {
    Random::Seed(5);
    float lo = 10, hi = -10;
    double sum = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const float v = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        sum += v;
    }
    // About ten of the 20000 draws should fall within 0.001 of each end, so both limits are
    // reached with near certainty.
    EXPECT_LT(lo, -0.999f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_NEAR(sum / n, 0.0, 0.02);
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

}  // namespace
}  // namespace brindle
