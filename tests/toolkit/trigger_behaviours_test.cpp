/*
 * Runs three behaviours that switch something on while a tagged collider is near: one shows a
 * node, one plays a sound, one emits particles. The shared fixture supplies an engine with physics
 * and audio and steps it in fixed slices; the tests move colliders by setting positions, run some
 * frames, then look at the result. The first behaviour follows trigger reports and needs bodies
 * that move, while the sound and particle tests place loose colliders near the node. A last test
 * covers the centre of the colliders below a node.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_player.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/node.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particles.h"
#include "toolkit/misc/active_only_in_trigger_with_tag.h"
#include "toolkit/misc/play_audio_source_in_trigger_with_tag.h"
#include "toolkit/misc/play_particles_in_trigger_with_tag.h"
#include "toolkit/utils/transform_utils.h"

using namespace VAdiva::Modules::Misc;
using brindle::Node;
using brindle::Vec3;

namespace {

class TriggerBehavioursTest : public ::testing::Test {
protected:
    brindle::Engine engine;
    brindle::PhysicsSystem& physics = engine.EmplaceSystem<brindle::PhysicsSystem>();
    brindle::AudioSystem& audio = engine.EmplaceSystem<brindle::AudioSystem>();
    // Four steps make 0.2 s, the interval at which the sound behaviour tests its surroundings, so
    // the Frames(4) calls below give it time for one test.
    static constexpr float kDt = 0.05f;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }
    // A moving body that triggers report: a circle on a kinematic rigidbody.
    Node* Mover(const char* tag, Vec3 at) {
        Node* n = Node::Create("mover");
        n->SetTag(tag);
        n->transform().SetPosition(at);
        n->AddComponent<brindle::Rigidbody2D>();
        n->AddComponent<brindle::CircleCollider2D>(0.25f);
        return n;
    }
    // A loose collider: proximity queries see it, no body needed.
    Node* Marker(const char* tag, Vec3 at) {
        Node* n = Node::Create("marker");
        n->SetTag(tag);
        n->transform().SetPosition(at);
        n->AddComponent<brindle::CircleCollider2D>(0.1f);
        return n;
    }
};

class ActiveOnlyInTriggerTest : public TriggerBehavioursTest {
protected:
    void SetUp() override {
        // The batch covers the whole set-up, so the behaviour has its tag and target by the time
        // it is enabled. The first test expects the hint to be hidden before a single frame has
        // run, which needs the target in place.
        brindle::ActivationBatch batch;
        hint = Node::Create("hint");
        Node* zone = Node::Create("zone");
        // The zone stays at the origin and its box reaches 1 unit each way: a mover at 0.5 is
        // inside, one at 5 is well outside.
        auto* box = zone->AddComponent<brindle::BoxCollider2D>(brindle::Vec2{2, 2});
        box->isTrigger = true;
        behaviour = zone->AddComponent<ActiveOnlyInTriggerWithTag>();
        behaviour->_tag = "Player";
        behaviour->_objectToManipulate = hint;
    }
    Node* hint = nullptr;
    ActiveOnlyInTriggerWithTag* behaviour = nullptr;
};

TEST_F(ActiveOnlyInTriggerTest, HiddenUntilATaggedColliderEntersAndAgainWhenItLeaves) {
    EXPECT_FALSE(hint->activeSelf()) << "hidden as soon as the behaviour is enabled";
    // Starts outside, so the hint appears because of the move into the zone and not because of
    // where the body was made.
    Node* player = Mover("Player", {5, 0, 0});
    Frames(2);
    EXPECT_FALSE(hint->activeSelf());
    player->transform().SetPosition({0.5f, 0, 0});
    Frames(2);
    EXPECT_TRUE(hint->activeSelf());
    player->transform().SetPosition({5, 0, 0});
    Frames(2);
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(ActiveOnlyInTriggerTest, UntaggedCollidersChangeNothing) {
    // The enemy goes in alone first, so a behaviour that ignored tags would already show the hint
    // here.
    Node* other = Mover("Enemy", {5, 0, 0});
    Frames(1);
    other->transform().SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_FALSE(hint->activeSelf());
    Node* player = Mover("Player", {0.5f, 0.5f, 0});
    Frames(2);
    ASSERT_TRUE(hint->activeSelf());
    other->transform().SetPosition({5, 0, 0});  // an untagged one leaving does not hide it
    Frames(2);
    EXPECT_TRUE(hint->activeSelf());
    (void)player;
}

TEST_F(ActiveOnlyInTriggerTest, StaysShownWhileAnotherTaggedColliderIsStillInside) {
    Node* a = Mover("Player", {0.5f, 0, 0});
    Node* b = Mover("Player", {-0.5f, 0, 0});
    Frames(2);
    ASSERT_TRUE(hint->activeSelf());
    // The behaviour counts the tagged colliders inside and hides the hint at zero: 2 here, 1 after
    // the first leaves, 0 after the second. A plain on/off flag would hide it at the first exit.
    EXPECT_EQ(behaviour->taggedInside(), 2);
    a->transform().SetPosition({5, 0, 0});
    Frames(2);
    EXPECT_TRUE(hint->activeSelf());
    b->transform().SetPosition({-5, 0, 0});
    Frames(2);
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(ActiveOnlyInTriggerTest, TaggedColliderDestroyedInsideHidesIt) {
    Node* player = Mover("Player", {0, 0, 0});
    Frames(2);
    ASSERT_TRUE(hint->activeSelf());
    // Destruction has to count as leaving. A count stuck at 1 would keep the hint shown with
    // nobody in the zone.
    Node::Destroy(player);
    Frames(2);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(behaviour->taggedInside(), 0);
}

class PlayAudioInTriggerTest : public TriggerBehavioursTest {
protected:
    void SetUp() override {
        brindle::ActivationBatch batch;
        Node* fountain = Node::Create("fountain");
        source = fountain->AddComponent<brindle::AudioPlayer>(
            brindle::AudioClip::Create("gurgle", std::vector<float>(44100, 0.1f)));
        // Looping also keeps the clip from running out, so a source that is not playing in these
        // tests has been paused.
        source->loop = true;  // plays on awake too: it must still start paused
        behaviour = fountain->AddComponent<PlayAudioSourceInTriggerWithTag>();
        behaviour->_tag = "Player";
        behaviour->_audioSource = source;
        // Markers at 0.5 and 0.9 units are within reach, those at 2 and 3 are not, even allowing
        // for their own radius of 0.1.
        behaviour->_testRadius = 1;
    }
    brindle::AudioPlayer* source = nullptr;
    PlayAudioSourceInTriggerWithTag* behaviour = nullptr;
};

TEST_F(PlayAudioInTriggerTest, StartsPausedAndFollowsTheTestEveryFifthOfASecond) {
    // In range from the very first frame, so what keeps the source silent until 0.2 s is the test
    // interval alone.
    Marker("Player", {0.5f, 0, 0});
    Frames(1);
    EXPECT_FALSE(source->isPlaying()) << "started paused";
    Frames(2);  // 0.15 s: not tested yet
    EXPECT_FALSE(source->isPlaying());
    Frames(1);  // 0.2 s
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(PlayAudioInTriggerTest, PausesWhenTheTaggedColliderGoesAway) {
    Node* player = Marker("Player", {0.5f, 0, 0});
    Frames(4);
    ASSERT_TRUE(source->isPlaying());
    player->transform().SetPosition({3, 0, 0});
    Frames(4);
    EXPECT_FALSE(source->isPlaying());
    // Comes back along the other axis and close to the limit of 1, so the reach is tested as a
    // distance in y as well.
    player->transform().SetPosition({0, 0.9f, 0});
    Frames(4);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(PlayAudioInTriggerTest, UntaggedOrDistantCollidersKeepItPaused) {
    // One marker is close with the wrong tag, the other has the right tag but is too far; neither
    // may satisfy the test alone.
    Marker("Enemy", {0.2f, 0, 0});
    Marker("Player", {2, 0, 0});
    Frames(10);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(PlayAudioInTriggerTest, TestingResumesAfterTheNodeIsEnabledAgain) {
    Node* player = Marker("Player", {3, 0, 0});
    Frames(4);
    // Four frames pass with the node off. If the repeated test ended for good here, the source
    // would play on after reactivation with the player 3 units away, and the expectation below
    // would fail.
    source->node().SetActive(false);
    Frames(4);
    source->node().SetActive(true);  // the player plays on awake again
    ASSERT_TRUE(source->isPlaying());
    Frames(4);
    EXPECT_FALSE(source->isPlaying()) << "paused again by the next test";
    player->transform().SetPosition({0.5f, 0, 0});
    Frames(4);
    EXPECT_TRUE(source->isPlaying());
}

class PlayParticlesInTriggerTest : public TriggerBehavioursTest {
protected:
    void SetUp() override {
        brindle::ActivationBatch batch;
        Node* torch = Node::Create("torch");
        particles = torch->AddComponent<brindle::ParticleSystem>();  // plays on awake
        behaviour = torch->AddComponent<PlayParticlesInTriggerWithTag>();
        behaviour->_tag = "Player";
        behaviour->_particleSystem = particles;
    }
    brindle::ParticleSystem* particles = nullptr;
    PlayParticlesInTriggerWithTag* behaviour = nullptr;
};

TEST_F(PlayParticlesInTriggerTest, EmitsOnlyWhileATaggedColliderIsNear) {
    Frames(1);
    // It plays on awake, so being stopped after one frame with no marker about is the behaviour's
    // doing.
    EXPECT_FALSE(particles->isPlaying());
    Node* player = Marker("Player", {0.5f, 0.5f, 0});
    Frames(4);
    EXPECT_TRUE(particles->isPlaying());
    // Gives the restarted system another 0.2 s to emit before its particles are counted.
    Frames(4);
    EXPECT_GT(particles->particleCount(), 0);
    player->transform().SetPosition({4, 0, 0});
    Frames(4);
    EXPECT_FALSE(particles->isPlaying());
}

TEST_F(TriggerBehavioursTest, CenterOfCollidersBelowANode) {
    Node* root = Node::Create("root");
    root->transform().SetPosition({0, 0, 3});
    Node* left = Node::Create("left", root);
    left->transform().SetLocalPosition({-4, 0, 0});
    left->AddComponent<brindle::BoxCollider2D>(brindle::Vec2{2, 2});
    Node* right = Node::Create("right", root);
    right->transform().SetLocalPosition({2, 4, 0});
    right->AddComponent<brindle::CircleCollider2D>(1.0f);
    Node* off = Node::Create("off", root);
    // If it counted, this box would span -50 to 50 on both axes, swallow the other two and pull
    // the centre to (0, 0).
    off->AddComponent<brindle::BoxCollider2D>(brindle::Vec2{100, 100})->SetEnabled(false);
    using VAdiva::Modules::Utils::TransformUtils;
    Vec3 c = TransformUtils::GetCenterWorldPointByColliders(root);
    // x from -5 to 3, y from -1 to 5; disabled colliders have no bounds.
    EXPECT_NEAR(c.x, -1, 1e-4f);
    // The box covers y -1 to 1 and the circle 3 to 5, so the middle of the joined span is (-1 + 5)
    // / 2 = 2. In x, -5 to 3 gives -1 in the same way.
    EXPECT_NEAR(c.y, 2, 1e-4f);
    EXPECT_NEAR(c.z, 3, 1e-4f);
    Node* empty = Node::Create("empty");
    empty->transform().SetPosition({7, 8, 0});
    // With no collider below it there is nothing to centre on, and the node's own position is the
    // answer.
    EXPECT_EQ(TransformUtils::GetCenterWorldPointByColliders(empty), (Vec3{7, 8, 0}));
}

}  // namespace
