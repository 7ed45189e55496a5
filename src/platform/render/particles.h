// A simple particle emitter: particles born at the node with a random speed inside a cone,
// pulled by gravity, fading from a start to an end colour and size over their lifetime.
// Simulated on scaled time; drawn by the RenderSystem in its own sorting layer and order.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/sprite.h"

namespace brindle {

class ParticleSystem : public Component {
public:
    struct Particle {
        Vec2 position;  // world space, or the node's local space when simulating locally
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
    };
    // `count` particles at `time` seconds into each cycle of `duration`.
    struct Burst {
        float time = 0;
        int count = 1;
    };

    float emissionRate = 10;  // particles per second while playing
    std::vector<Burst> bursts;
    float lifetime = 1;                          // seconds
    float startSpeedMin = 1, startSpeedMax = 2;  // units per second
    float direction = 90;                        // degrees, 0 along +x, 90 up; turned with the node
    float spread = 30;                           // width of the emission cone in degrees (360 for all around)
    Vec2 gravity{0, 0};                          // units per second squared
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    float startSize = 0.2f, endSize = 0.05f;  // units
    SpriteRef sprite;                         // null: a soft round dot
    int maxParticles = 200;
    bool worldSpace = true;   // false: particles move with the node
    bool playOnAwake = true;  // starts playing whenever the component becomes enabled
    bool loop = true;
    float duration = 5;  // seconds of one cycle; zero or less: one endless cycle
    int sortingLayer = 0;
    int sortingOrder = 0;

    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    // Emits `count` particles at once (up to maxParticles), whether playing or not.
    void Emit(int count);
    void Clear() { particles_.clear(); }

    bool isPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float cycleTime() const { return cycleTime_; }
    // The sprite drawn for each particle (the default dot when none is set).
    SpriteRef drawnSprite() const;

    // Colour and size of a particle at its age.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    // A particle's centre in world space.
    Vec2 WorldPosition(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EmitOne();
    void Simulate(float dt);
    // A system with nothing to simulate (stopped, no particle left) skips its per-frame update
    // until Play or Emit gives it work; most effects wait for their moment most of the time.
    void SetIdle(bool idle);
    bool idle_ = false;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;  // fractional particles owed by the emission rate
    size_t nextBurst_ = 0;
};

}  // namespace brindle
