/*
 * Checks the life of a particle system: emission by call, rate and burst, motion, ageing, resting
 * and drawing. Systems are made on an inactive node, configured, and only then woken, because
 * activation is when play-on-awake and a burst at time 0 take effect. Time moves only through
 * engine steps of a quarter second, so counts and ages can be worked out by hand. The random
 * generator is seeded before each test, which keeps random speeds and directions repeatable.
 */
#include <gtest/gtest.h>

#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/render/particles.h"
#include "render_fixture.h"

using namespace brindle;
using namespace brindle::test;

namespace {

class ParticlesTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Random::Seed(7);
    }
    // With a rate of 0 and no bursts, only what a test asks for is emitted. Callers change the
    // settings first and then call Wake.
    ParticleSystem* Make(bool play = false) {
        Node* n = Node::Create("sparks");
        n->SetActive(false);  // settings first, as a prefab would, then wake
        auto* ps = n->AddComponent<ParticleSystem>();
        ps->playOnAwake = play;
        ps->emissionRate = 0;
        ps->lifetime = 1;
        ps->maxParticles = 50;
        return ps;
    }
    void Wake(ParticleSystem* ps) { ps->node().SetActive(true); }
    // Quarter seconds add up exactly in binary, so lifetimes end on the frame expected.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.25f);
    }
};

TEST_F(ParticlesTest, BurstEmitsItsCountAndParticlesDieAfterTheirLifetime) {
    ParticleSystem* ps = Make();
    Wake(ps);
    EXPECT_FALSE(ps->isPlaying());
    // Emit works on a system that is not playing.
    ps->Emit(7);
    EXPECT_EQ(ps->particleCount(), 7);
    Frames(3);
    EXPECT_EQ(ps->particleCount(), 7) << "0.75 s old, lifetime 1 s";
    for (const auto& p : ps->particles()) EXPECT_FLOAT_EQ(p.age, 0.75f);
    // The fourth step brings the age to exactly 1 s, and a particle is removed on reaching its
    // lifetime, not after passing it.
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    // Never more than maxParticles, whatever is asked.
    ps->Emit(1000);
    EXPECT_EQ(ps->particleCount(), 50);
    // A negative count is ignored and removes nothing.
    ps->Emit(-3);
    EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(ParticlesTest, EmissionRateLoopsBurstsAndDuration) {
    ParticleSystem* ps = Make(true);
    ps->emissionRate = 10;
    // The long lifetime keeps every particle alive, so the count equals all that was emitted so
    // far.
    ps->lifetime = 100;
    ps->duration = 1;
    ps->loop = true;
    ps->bursts = {{0.5f, 2}, {0, 3}};  // unsorted on purpose
    Wake(ps);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 3) << "a burst at time 0 goes out with Play";
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 3 + 2 + 5) << "half a second: the 0.5 s burst and 5 by rate";
    // After one full second: 3 at time 0, 2 at 0.5 s, 10 by rate, and 3 more as the next cycle
    // opens, 18 in all.
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 3 + 2 + 10 + 3) << "a new cycle fires the time-0 burst again";

    // One cycle only: it stops emitting at its end, and the particles live on.
    ParticleSystem* once = Make(true);
    once->emissionRate = 4;
    once->lifetime = 100;
    once->duration = 1;
    once->loop = false;
    Wake(once);
    Frames(4);
    EXPECT_FALSE(once->isPlaying());
    const int emitted = once->particleCount();
    EXPECT_EQ(emitted, 4) << "rate 4 for the whole second, the frame that ends the cycle included";
    Frames(4);
    EXPECT_EQ(once->particleCount(), emitted);
    EXPECT_TRUE(once->IsAlive());
}

TEST_F(ParticlesTest, MotionFollowsSpeedDirectionGravityAndScaledTime) {
    ParticleSystem* ps = Make();
    // Equal limits take the randomness out of the speed.
    ps->startSpeedMin = ps->startSpeedMax = 2;
    ps->direction = 0;
    ps->spread = 0;
    ps->gravity = {0, -4};
    ps->lifetime = 10;
    // The node is placed before Emit because particles start where it stands at that moment.
    ps->node().transform().SetPosition({1, 1, 0});
    Wake(ps);
    ps->Emit(1);
    Frames(2);
    const auto& p = ps->particles().at(0);
    // Semi-implicit Euler in two steps of 0.25 s: velocity then position.
    EXPECT_NEAR(p.position.x, 1 + 2 * 0.5f, 1e-5f);
    // Gravity -4 makes the vertical speed -1 and then -2, so y goes from 1 to 0.75 to 0.25.
    EXPECT_NEAR(p.position.y, 1 + (-1 * 0.25f) + (-2 * 0.25f), 1e-5f);

    // The time scale is global, so it must be set back before anything else relies on time
    // passing.
    Time::SetTimeScale(0);
    // This has to be a copy: a reference would follow the particle and compare it with itself.
    const Vec2 frozen = ps->particles().at(0).position;
    Frames(4);
    EXPECT_EQ(ps->particles().at(0).position, frozen) << "paused game time freezes particles";
    Time::SetTimeScale(1);

    // Spread keeps every direction inside the cone.
    ps->Clear();
    ps->gravity = {};
    ps->direction = 90;
    // Spread is the full width of the cone: 60 around 90 degrees allows 30 to either side, 60 to
    // 120.
    ps->spread = 60;
    // No step follows the emission, so the velocities read below are still the starting ones.
    ps->Emit(40);
    for (const auto& q : ps->particles()) {
        const float angle = std::atan2(q.velocity.y, q.velocity.x) * kRad2Deg;
        EXPECT_GE(angle, 60 - 1e-3f);
        EXPECT_LE(angle, 120 + 1e-3f);
    }
}

TEST_F(ParticlesTest, LocalParticlesMoveWithTheirNodeWorldOnesDoNot) {
    ParticleSystem* world = Make();
    ParticleSystem* local = Make();
    for (ParticleSystem* ps : {world, local}) {
        // Without speed of their own, the particles can only change place through their node.
        ps->startSpeedMin = ps->startSpeedMax = 0;
        ps->lifetime = 10;
        Wake(ps);
    }
    local->worldSpace = false;
    world->Emit(1);
    local->Emit(1);
    // The nodes move after the emission: the world particle stays at the origin and the local one
    // is carried along.
    for (ParticleSystem* ps : {world, local}) ps->node().transform().SetPosition({3, -2, 0});
    EXPECT_EQ(world->WorldPosition(world->particles()[0]), Vec2(0, 0));
    EXPECT_EQ(local->WorldPosition(local->particles()[0]), Vec2(3, -2));
}

TEST_F(ParticlesTest, DisablingClearsAndPlayOnAwakeRestarts) {
    ParticleSystem* ps = Make(true);
    ps->bursts = {{0, 4}};
    ps->duration = 10;
    Wake(ps);
    EXPECT_EQ(ps->particleCount(), 4);
    ps->node().SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->node().SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    // Restarting begins the cycle anew, so the burst at time 0 fires again; the earlier 4 are
    // gone, hence 4 and not 8.
    EXPECT_EQ(ps->particleCount(), 4);
    ps->Stop();
    EXPECT_EQ(ps->particleCount(), 4) << "Stop lets live particles finish";
    // With true, the live particles are removed as well.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

// A stopped system with no particle left costs no update; Emit, Play and enabling bring it
// back, and it simulates from the next frame as if it had never rested.
TEST_F(ParticlesTest, ARestingSystemWakesForEmitPlayAndEnable) {
    ParticleSystem* ps = Make();
    Wake(ps);
    Frames(4);  // nothing to do: it rests
    ps->Emit(3);
    // Two steps must give an age of exactly 0.5 s: waking up neither skips the first frame nor
    // adds the time spent resting.
    Frames(2);
    ASSERT_EQ(ps->particleCount(), 3);
    for (const auto& p : ps->particles()) EXPECT_FLOAT_EQ(p.age, 0.5f);
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 0);
    Frames(4);

    ps->emissionRate = 4;  // one particle a frame
    ps->Play();
    Frames(2);
    ASSERT_EQ(ps->particleCount(), 2);
    // A particle emitted by rate starts at age 0 in its frame and ages from the next one, so after
    // two frames the first is 0.25 s old.
    EXPECT_FLOAT_EQ(ps->particles()[0].age, 0.25f);
    ps->Stop();
    // Eight frames are 2 s, longer than the 1 s lifetime, so the last particles die and the system
    // can rest again.
    Frames(8);
    EXPECT_FALSE(ps->IsAlive());

    ps->node().SetActive(false);
    ps->node().SetActive(true);
    ps->Emit(1);
    Frames(1);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_FLOAT_EQ(ps->particles()[0].age, 0.25f);
}

TEST_F(ParticlesTest, DrawnAsOneCallInTheirOwnSortingOrder) {
    SpriteRenderer* below = AddSprite("below", {0, 0});
    SpriteRenderer* above = AddSprite("above", {0, 0});
    below->sortingOrder = 1;
    above->sortingOrder = 3;
    ParticleSystem* ps = Make();
    ps->sortingOrder = 2;
    ps->startSpeedMin = ps->startSpeedMax = 0;
    ps->startSize = ps->endSize = 0.5f;
    ps->startColor = ps->endColor = Color(1, 0, 0, 1);
    Wake(ps);
    ps->Emit(3);
    Render();
    ASSERT_EQ(null.calls().size(), 3u);
    EXPECT_EQ(null.calls()[0].texture, "below");
    EXPECT_EQ(null.calls()[1].texture, "ui/dot_soft") << "the default sprite";
    // Three particles share one call: 3 x 4 vertices and 3 x 6 indices.
    EXPECT_EQ(null.calls()[1].vertexCount, 12);
    EXPECT_EQ(null.calls()[1].indexCount, 18);
    EXPECT_NEAR(null.calls()[1].bounds.w, 50, 1e-3f) << "0.5 units at 100 pixels a unit";
    EXPECT_EQ(null.calls()[1].color, Color(1, 0, 0, 1));
    EXPECT_EQ(null.calls()[2].texture, "above");

    // Colour and size run from start to end over each particle's life.
    ps->endColor = Color(0, 0, 1, 0);
    ps->endSize = 0;
    // Half of the 1 s lifetime has passed, so colour and size are midway: size 0.5 to 0 gives
    // 0.25.
    Frames(2);
    EXPECT_EQ(ps->ColorOf(ps->particles()[0]), Color(0.5f, 0, 0.5f, 0.5f));
    EXPECT_FLOAT_EQ(ps->SizeOf(ps->particles()[0]), 0.25f);

    // Off-screen particles are left out.
    ps->node().transform().SetPosition({50, 0, 0});
    // The old particles must go, as they would still be drawn near the origin. The new ones start
    // at x = 50, far outside the view of -5 to 5, which leaves the two sprites.
    ps->Clear();
    ps->Emit(2);
    Render();
    EXPECT_EQ(null.calls().size(), 2u);
}

}  // namespace
