/*
 * Maps a tween's progress to an eased value through a named curve. Evaluate() settles both ends
 * itself and passes only values strictly between 0 and 1 to Curve(), which picks the formula. Most
 * curves come in threes: In starts slowly, Out is In turned round as 1 - In(1 - t), and InOut
 * joins a half-size copy of each at t = 0.5. Results are not clamped, so the Back and Elastic
 * curves go outside 0 to 1 on the way.
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/engine/math.h"

namespace brindle {

namespace {

constexpr float kBack = 1.70158f;
// About 2.595, used in both halves of InOutBack in place of kBack.
constexpr float kBackInOut = kBack * 1.525f;
// Turns 10 * t into an angle with a full swing every 3 units, so one oscillation takes 0.3 of the
// tween.
constexpr float kElastic = 2.0f * kPi / 3.0f;
// Applied to 20 * t, so one oscillation takes 4.5 / 20 = 0.225 of the tween.
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four arcs of one parabola, each shifted to its own lowest point. Since n equals d * d, the first
// arc reaches 1 at t = 1 / d. The second spans 0.5 / d either side of its centre, adding 0.25 to
// 0.75, so it meets 1 at both edges; the later arcs do the same with 0.0625 and 0.015625. Changing
// one constant alone opens a jump between arcs.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
    using std::cos, std::pow, std::sin, std::sqrt;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - cos(t * kPi / 2);
        case Ease::OutSine:
            return sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The factor 2 makes the halves meet: 2 * 0.25 = 0.5 at the middle. For example, 0.25
            // gives 0.125 and 0.75 gives 0.875. The higher powers need 4, 8 and 16 for the same
            // reason.
            return t < 0.5f ? 2 * t * t : 1 - pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return pow(t, 4.0f);
        case Ease::OutQuart:
            return 1 - pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * pow(t, 4.0f) : 1 - pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint:
            return pow(t, 5.0f);
        case Ease::OutQuint:
            return 1 - pow(1 - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * pow(t, 5.0f) : 1 - pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InExpo:
            // At t = 0 this would be 2^-10, about 0.001, and not 0, which is why Evaluate()
            // handles the ends.
            return pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? pow(2.0f, 20 * t - 10) / 2 : (2 - pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            // Follows a quarter circle: t = 0.6 gives 1 - sqrt(0.64) = 0.2.
            return 1 - sqrt(1 - t * t);
        case Ease::OutCirc:
            return sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - sqrt(1 - 4 * t * t)) / 2 : (sqrt(1 - pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InBack:
            // The squared term wins early on, so the value first dips below 0: t = 0.5 gives about
            // -0.088. OutBack mirrors this with about 1.088.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1 + (kBack + 1) * pow(t - 1, 3.0f) + kBack * pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                            : (pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic:
            // The power is the size of the swing, growing to 1 at the end, while the sine swings
            // it to both sides of 0.
            return -pow(2.0f, 10 * t - 10) * sin((t * 10 - 10.75f) * kElastic);
        case Ease::OutElastic:
            // Swings around 1 with shrinking size: at t = 0.15 the sine is 1 and the result is
            // about 1.35.
            return pow(2.0f, -10 * t) * sin((t * 10 - 0.75f) * kElastic) + 1;
        case Ease::InOutElastic:
            // Both halves use the same sine, which is -1 at t = 0.5, so each gives 0.5 there.
            return t < 0.5f ? -(pow(2.0f, 20 * t - 10) * sin((20 * t - 11.125f) * kElasticInOut)) / 2
                            : (pow(2.0f, -20 * t + 10) * sin((20 * t - 11.125f) * kElasticInOut)) / 2 + 1;
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs OutBounce over its full range at half height: t = 0.25 gives (1 -
            // 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // A value that matches no enumerator behaves as Linear.
    return t;
}

}  // namespace

// The first test is written as a negation so that NaN, which fails every comparison, gives 0
// instead of passing through the curve.
float Evaluate(Ease ease, float t) {
    // Checked before the curve: the exponential and elastic formulas do not reach 0 and 1
    // exactly, and a finished tween must not stop a hair short of its end value.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return Curve(ease, t);
}

// Returns string literals, so the caller frees nothing and may keep the pointer. A value outside
// the enumeration gives "?".
const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InQuart:
            return "InQuart";
        case Ease::OutQuart:
            return "OutQuart";
        case Ease::InOutQuart:
            return "InOutQuart";
        case Ease::InQuint:
            return "InQuint";
        case Ease::OutQuint:
            return "OutQuint";
        case Ease::InOutQuint:
            return "InOutQuint";
        case Ease::InExpo:
            return "InExpo";
        case Ease::OutExpo:
            return "OutExpo";
        case Ease::InOutExpo:
            return "InOutExpo";
        case Ease::InCirc:
            return "InCirc";
        case Ease::OutCirc:
            return "OutCirc";
        case Ease::InOutCirc:
            return "InOutCirc";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::InOutElastic:
            return "InOutElastic";
        case Ease::InBounce:
            return "InBounce";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InOutBounce:
            return "InOutBounce";
    }
    return "?";
}

}  // namespace brindle
