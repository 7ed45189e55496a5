// Easing curves over t in [0, 1], each going from 0 at 0 to 1 at 1.
#pragma once

namespace VAdiva::Modules::Utils {

// Stateless polynomial curves computed from t alone. The In curves start slowly, the Out curves
// mirror them, and the InOut curves join a half of each at t = 0.5. Nothing clamps t.
class Easing {
public:
    static float Linear(float t) { return t; }
    static float InQuad(float t) { return t * t; }
    static float OutQuad(float t) { return t * (2 - t); }
    // At t = 0.75 the second branch gives (4 - 1.5) * 0.75 - 1 = 0.875.
    static float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : (4 - 2 * t) * t - 1; }
    static float InCubic(float t) { return t * t * t; }
    static float OutCubic(float t) {
        float u = t - 1;
        return u * u * u + 1;
    }
    static float InOutCubic(float t) {
        if (t < 0.5f) return 4 * t * t * t;
        // w is 2(t - 1), so the result is 4(t - 1)^3 + 1: 0.9375 at t = 0.75.
        float w = 2 * t - 2;
        return (t - 1) * w * w + 1;
    }
    static float InQuart(float t) { return t * t * t * t; }
    static float OutQuart(float t) {
        float u = t - 1;
        // An even power loses the sign of u, hence the subtraction.
        return 1 - u * u * u * u;
    }
    static float InOutQuart(float t) {
        if (t < 0.5f) return 8 * t * t * t * t;
        float u = t - 1;
        return 1 - 8 * u * u * u * u;
    }
    static float InQuint(float t) { return t * t * t * t * t; }
    static float OutQuint(float t) {
        float u = t - 1;
        return u * u * u * u * u + 1;
    }
    static float InOutQuint(float t) {
        if (t < 0.5f) return 16 * t * t * t * t * t;
        float u = t - 1;
        return 16 * u * u * u * u * u + 1;
    }
};

}  // namespace VAdiva::Modules::Utils
