/*
 * Checks the easing curves and the small math helpers against exact figures. A table pairs each
 * curve with its results at 0.25 and 0.75, and one test walks it while also checking both ends.
 * The remaining tests call the functions directly with literal inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "toolkit/utils/easing.h"
#include "toolkit/utils/math_functions.h"

using namespace VAdiva::Modules::Utils;

namespace {

struct Curve {
    const char* name;
    float (*f)(float);
    float atQuarter;        // value at 0.25
    float atThreeQuarters;  // value at 0.75
};

// InQuad at 0.25 is 0.25 squared, 0.0625, and OutQuad is 1 - 0.75 squared, 0.4375. InOut curves
// halve the In curve at double the input: InOutCubic at 0.25 is 0.5 cubed / 2 = 0.0625.
const std::vector<Curve> kCurves = {
    {"Linear", Easing::Linear, 0.25f, 0.75f},
    {"InQuad", Easing::InQuad, 0.0625f, 0.5625f},
    {"OutQuad", Easing::OutQuad, 0.4375f, 0.9375f},
    {"InOutQuad", Easing::InOutQuad, 0.125f, 0.875f},
    {"InCubic", Easing::InCubic, 0.015625f, 0.421875f},
    {"OutCubic", Easing::OutCubic, 0.578125f, 0.984375f},
    {"InOutCubic", Easing::InOutCubic, 0.0625f, 0.9375f},
    {"InQuart", Easing::InQuart, 0.00390625f, 0.31640625f},
    {"OutQuart", Easing::OutQuart, 0.68359375f, 0.99609375f},
    {"InOutQuart", Easing::InOutQuart, 0.03125f, 0.96875f},
    {"InQuint", Easing::InQuint, 0.0009765625f, 0.2373046875f},
    {"OutQuint", Easing::OutQuint, 0.7626953125f, 0.9990234375f},
    {"InOutQuint", Easing::InOutQuint, 0.015625f, 0.984375f},
};

TEST(Easing, EveryCurveRunsFromZeroToOneThroughItsKnownValues) {
    for (const Curve& c : kCurves) {
        EXPECT_FLOAT_EQ(c.f(0), 0) << c.name;
        EXPECT_FLOAT_EQ(c.f(1), 1) << c.name;
        EXPECT_NEAR(c.f(0.25f), c.atQuarter, 1e-6f) << c.name;
        EXPECT_NEAR(c.f(0.75f), c.atThreeQuarters, 1e-6f) << c.name;
    }
}

// InOutQuint is the steepest at the middle, with slope 5, so the 0.0001 step below moves it by
// about 0.0005, inside the 1e-3 tolerance.
TEST(Easing, InOutCurvesMeetAtTheMiddle) {
    EXPECT_FLOAT_EQ(Easing::InOutQuad(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Easing::InOutCubic(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Easing::InOutQuart(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Easing::InOutQuint(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Easing::OutCubic(0), 0);
    // Continuous across the switch of formula.
    for (auto* f : {Easing::InOutQuad, Easing::InOutCubic, Easing::InOutQuart, Easing::InOutQuint})
        EXPECT_NEAR(f(0.4999f), f(0.5f), 1e-3f);
}

TEST(MathFunctions, MapRemapsWithoutClamping) {
    struct Case {
        float v, a0, a1, b0, b1, expected;
    };
    // The falling target range gives 30 + 0.5 * (10 - 30) = 20. The last case has a source range
    // of zero width, 3 to 3, and must yield the target's start, 7.
    for (Case c : {Case{5, 0, 10, 0, 100, 50}, Case{15, 0, 10, 0, 100, 150}, Case{-5, 0, 10, 0, 100, -50},
                   Case{0.5f, 0, 1, 10, 20, 15}, Case{2, 1, 3, 30, 10, 20}, Case{3, 3, 3, 7, 9, 7}}) {
        EXPECT_FLOAT_EQ(MathFunctions::Map(c.v, c.a0, c.a1, c.b0, c.b1), c.expected)
            << c.v << " " << c.a0 << " " << c.a1;
    }
}

TEST(MathFunctions, DistanceSquaredIn2dAnd3d) {
    EXPECT_FLOAT_EQ(MathFunctions::DistanceSquared(brindle::Vec3{1, 2, 3}, brindle::Vec3{4, 6, 3}), 25);
    EXPECT_FLOAT_EQ(MathFunctions::DistanceSquared(brindle::Vec3{0, 0, 0}, brindle::Vec3{1, 2, 2}), 9);
    EXPECT_FLOAT_EQ(MathFunctions::DistanceSquared(brindle::Vec2{-1, -1}, brindle::Vec2{2, 3}), 25);
}

}  // namespace
