#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/node.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/render/art_book.h"

namespace brindle {

namespace {
float Progress(const ParticleSystem::Particle& p) {
    return p.lifetime > 0 ? mathf::Clamp01(p.age / p.lifetime) : 1.0f;
}

bool BurstBefore(const ParticleSystem::Burst& a, const ParticleSystem::Burst& b) {
    return a.time < b.time;
}
}  // namespace

void ParticleSystem::SetIdle(bool idle) {
    if (idle_ == idle) return;
    idle_ = idle;
    SetUpdateIdle(idle);
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    SetIdle(false);
    cycleTime_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
    std::stable_sort(bursts.begin(), bursts.end(), BurstBefore);
    // A burst at the very start goes out with Play, not one frame late.
    Simulate(0);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    const size_t cap = static_cast<size_t>(std::max(0, maxParticles));
    for (int i = 0; i < count && particles_.size() < cap; ++i) EmitOne();
    if (!particles_.empty()) SetIdle(false);
}

void ParticleSystem::EmitOne() {
    Particle p;
    p.lifetime = std::max(0.0f, lifetime);
    const float angle = direction + Random::Range(-spread * 0.5f, spread * 0.5f);
    const float speed =
        Random::Range(std::min(startSpeedMin, startSpeedMax), std::max(startSpeedMin, startSpeedMax));
    Vec2 dir{std::cos(angle * kDeg2Rad), std::sin(angle * kDeg2Rad)};
    if (worldSpace) {
        // Born at the node and aimed along its rotation, then free of it.
        const Transform& t = transform();
        p.position = t.position().xy();
        dir = t.TransformVector(dir).Normalized();
    }
    p.velocity = dir * speed;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt > 0) {
        for (Particle& p : particles_) {
            p.age += dt;
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
        }
        particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                        [](const Particle& p) { return p.age >= p.lifetime; }),
                         particles_.end());
    }
    if (!playing_) return;

    cycleTime_ += dt;
    float emitDt = dt;
    bool finished = false;
    const float cycle = duration > 0 ? duration : 0;
    // A frame many cycles long (a tiny duration, a hitch) replays only the last few cycles:
    // the older ones' particles would be dead or capped by maxParticles anyway.
    constexpr float kMaxReplayedCycles = 4;
    if (loop && cycle > 0 && cycleTime_ > cycle * kMaxReplayedCycles)
        cycleTime_ = std::fmod(cycleTime_, cycle) + cycle * (kMaxReplayedCycles - 1);
    // Each pass handles the rest of one cycle, so a long frame crossing a loop fires every burst once.
    while (true) {
        const float inCycle = cycle > 0 ? std::min(cycleTime_, cycle) : cycleTime_;
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= inCycle)
            Emit(bursts[nextBurst_++].count);
        if (cycle <= 0 || cycleTime_ < cycle) break;
        if (!loop) {
            // The rate still counts up to the end of the cycle, not past it.
            emitDt = std::max(0.0f, dt - (cycleTime_ - cycle));
            finished = true;
            break;
        }
        cycleTime_ -= cycle;
        nextBurst_ = 0;
    }

    // Never owe more than the system can hold: a long frame must not overflow the count.
    emitDebt_ = std::min(emitDebt_ + std::max(0.0f, emissionRate) * emitDt,
                         static_cast<float>(std::max(0, maxParticles)) + 1);
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
    if (finished) playing_ = false;
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
    if (!playing_ && particles_.empty()) SetIdle(true);
}

void ParticleSystem::OnEnable() {
    idle_ = false;  // the engine runs a component that was just enabled
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // A hidden effect must not pop up half-spent when it is shown again.
    Stop(true);
    idle_ = false;
}

SpriteRef ParticleSystem::drawnSprite() const {
    return sprite ? sprite : ArtBook::Get("ui/dot_soft");
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    return Color::Lerp(startColor, endColor, Progress(p));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return mathf::Lerp(startSize, endSize, Progress(p));
}

Vec2 ParticleSystem::WorldPosition(const Particle& p) const {
    return worldSpace ? p.position : transform().TransformPoint(p.position);
}

}  // namespace brindle
