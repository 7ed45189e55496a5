// The game clock of the frame loop: scaled and unscaled frame time, time scale, frame count.
// Each engine has its own, starting at zero.
#pragma once

#include <cstdint>

namespace brindle {

class Time {
public:
    // Scaled seconds of the current frame (0 while timeScale is 0).
    static float deltaTime();
    static float unscaledDeltaTime();
    // Scaled seconds since the engine started.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Called by the engine at the start of every frame with the real seconds that passed.
    static void BeginFrame(float unscaledDelta);
};

}  // namespace brindle
