#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/tween/ease.h"

using namespace brindle;

namespace {

// clang-format off
const std::vector<Ease> kAll = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,     Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,  Ease::InBack,     Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,  Ease::OutElastic,   Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};
// clang-format on

// Each family as {In, Out, InOut}. `joined`: InOut is In and Out each squeezed into half the
// time and range (Back and Elastic use their own, stronger InOut constants instead).
struct Family {
    Ease in, out, inOut;
    bool joined;
};
const std::vector<Family> kFamilies = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
};

}  // namespace

TEST(EaseTest, EveryEaseStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (Ease e : kAll) {
        SCOPED_TRACE(EaseName(e));
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        // Outside 0..1 (a frame overshooting the end) and NaN read as the nearest end.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
        EXPECT_EQ(Evaluate(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
        // Close to the ends the curve is close to them too: no jump onto the exact value.
        EXPECT_NEAR(Evaluate(e, 1e-5f), 0.0f, 0.01f);
        EXPECT_NEAR(Evaluate(e, 1.0f - 1e-5f), 1.0f, 0.01f);
    }
}

TEST(EaseTest, OutIsInMirroredAndInOutIsSymmetric) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(EaseName(f.in));
        for (float t : {0.1f, 0.25f, 0.4f, 0.6f, 0.9f}) {
            EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 1e-4f) << "t=" << t;
            EXPECT_NEAR(Evaluate(f.inOut, t), 1.0f - Evaluate(f.inOut, 1.0f - t), 1e-4f) << "t=" << t;
            if (!f.joined) continue;
            if (t < 0.5f)
                EXPECT_NEAR(Evaluate(f.inOut, t), Evaluate(f.in, 2 * t) / 2, 1e-4f) << "t=" << t;
            else
                EXPECT_NEAR(Evaluate(f.inOut, t), 0.5f + Evaluate(f.out, 2 * t - 1) / 2, 1e-4f) << "t=" << t;
        }
        EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-4f);
    }
}

TEST(EaseTest, CurvesHaveTheirCharacteristicShape) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuart, 0.5f), 0.0625f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuint, 0.5f), 0.03125f);
    EXPECT_NEAR(Evaluate(Ease::InSine, 0.5f), 1 - std::cos(3.14159265f / 4), 1e-6f);
    // Back pulls back below 0 before going, and overshoots past 1 before settling.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
    // Elastic overshoots too; Bounce never leaves 0..1 and touches 1 at its first bounce.
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.0f);
    for (float t = 0; t <= 1.0f; t += 0.01f) {
        EXPECT_GE(Evaluate(Ease::OutBounce, t), 0.0f);
        EXPECT_LE(Evaluate(Ease::OutBounce, t), 1.0f + 1e-6f);
    }
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-5f);
    // The polynomial, sine, expo and circ curves only ever move forward.
    for (Ease e : {Ease::InSine, Ease::OutQuad, Ease::InOutCubic, Ease::OutQuart, Ease::InOutQuint,
                   Ease::InExpo, Ease::OutCirc}) {
        float last = 0;
        for (int i = 1; i <= 100; ++i) {
            float v = Evaluate(e, i / 100.0f);
            EXPECT_GE(v, last) << EaseName(e) << " at " << i;
            last = v;
        }
    }
}
