/*
 * Keeps one clock record per engine, which BeginFrame advances and the getters read back. Totals
 * accumulate in double, and the float getters narrow them only on return. A new time scale reaches
 * delta at the next BeginFrame, not within the current frame.
 */
#include "platform/engine/time.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace brindle {

namespace {
struct TimeState {
    float delta = 0, unscaledDelta = 0, scale = 1;
    double time = 0, unscaledTime = 0;
    int64_t frames = 0;
    int targetFps = -1;
};
TimeState& State() {
    return Engine::Current().Owned<TimeState>();
}
}  // namespace

float Time::deltaTime() {
    return State().delta;
}
float Time::unscaledDeltaTime() {
    return State().unscaledDelta;
}
float Time::time() {
    return static_cast<float>(State().time);
}
double Time::timeAsDouble() {
    return State().time;
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
double Time::unscaledTimeAsDouble() {
    return State().unscaledTime;
}
float Time::timeScale() {
    return State().scale;
}
void Time::SetTimeScale(float scale) {
    State().scale = std::max(0.0f, scale);
}
int64_t Time::frameCount() {
    return State().frames;
}
int Time::targetFrameRate() {
    return State().targetFps;
}
void Time::SetTargetFrameRate(int fps) {
    State().targetFps = fps;
}

void Time::BeginFrame(float unscaledDelta) {
    TimeState& g = State();
    // Negative input counts as zero, so neither clock runs backwards. With 0.02 s at scale 0.5,
    // time gains 0.01 and unscaledTime 0.02.
    g.unscaledDelta = std::max(0.0f, unscaledDelta);
    g.delta = g.unscaledDelta * g.scale;
    g.time += g.delta;
    g.unscaledTime += g.unscaledDelta;
    ++g.frames;
}

}  // namespace brindle
