// Easing curves for tweens: the usual Penner family, named as Unity tweening code names them,
// each mapping normalised time 0..1 to progress that starts at exactly 0 and ends at exactly 1.
#pragma once

namespace brindle {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// Progress at normalised time `t`. `t` is clamped to 0..1 (NaN reads as 0), and the ends are
// returned exactly, so a tween that finishes lands on its end value with no rounding drift.
// Back and Elastic overshoot outside 0..1 in between, as their names promise.
float Evaluate(Ease ease, float t);

// The enumerator's name ("OutQuad"), for logs and test names.
const char* EaseName(Ease ease);

}  // namespace brindle
