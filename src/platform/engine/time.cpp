#include "platform/engine/time.h"

#include <algorithm>

namespace brindle {

namespace {
struct TimeState {
    float delta = 0, unscaledDelta = 0, scale = 1;
    double time = 0, unscaledTime = 0;
    int64_t frames = 0;
    int targetFps = -1;
};
TimeState g;
}  // namespace

float Time::deltaTime() { return g.delta; }
float Time::unscaledDeltaTime() { return g.unscaledDelta; }
float Time::time() { return static_cast<float>(g.time); }
double Time::timeAsDouble() { return g.time; }
float Time::unscaledTime() { return static_cast<float>(g.unscaledTime); }
double Time::unscaledTimeAsDouble() { return g.unscaledTime; }
float Time::timeScale() { return g.scale; }
void Time::SetTimeScale(float scale) { g.scale = std::max(0.0f, scale); }
int64_t Time::frameCount() { return g.frames; }
int Time::targetFrameRate() { return g.targetFps; }
void Time::SetTargetFrameRate(int fps) { g.targetFps = fps; }

void Time::BeginFrame(float unscaledDelta) {
    g.unscaledDelta = std::max(0.0f, unscaledDelta);
    g.delta = g.unscaledDelta * g.scale;
    g.time += g.delta;
    g.unscaledTime += g.unscaledDelta;
    ++g.frames;
}

void Time::Reset() { g = TimeState{}; }

}  // namespace brindle
