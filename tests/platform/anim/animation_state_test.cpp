// Posing and playing: bone transforms at and between keys, play once then loop, events once per
// pass, cross-fades, skins and attachment keys, and callbacks that change what plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_fixture.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/render/null_renderer.h"

using namespace brindle;
using namespace brindle::testing;

namespace {

// Each test builds a small rig and sets or queues animations on its AnimationState. It then
// advances time by chosen steps and reads back bone positions, the arm's angle, callback counts or
// drawn textures. A step moves the tracks, writes the pose to the skeleton and then derives the
// world transforms, so checks come after a step and a step of 0 only refreshes the pose. Most
// expectations follow from three animations: "swing" turns the arm 90° in 1 s, "once" turns it 30°
// in 0.5 s, and "hold" keeps it at 45° in passes of 1 s.
constexpr float kTol = 1e-4f;

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
}

// Where "swing" puts the hand at time t: the arm turned 90·t, the hand 2 + InQuad(t) along it.
Vec2 SwingHand(float t) {
    // The arm's origin (1, 0) is added after the turn, so it does not turn itself. At t = 0.5 the
    // reach is 2.25 and the turn 45°, which puts the hand near (2.591, 1.591).
    return Vec2{1, 0} + Rotated({2 + t * t, 0}, 90 * t);
}

// One step of time seconds from the start, and the arm angle in degrees and hand position it must
// give.
struct PoseCase {
    float time;
    bool loop;
    float armAngle;
    Vec2 hand;
};

class SwingPose : public ::testing::TestWithParam<PoseCase> {};

TEST_P(SwingPose, BoneWorldTransform) {
    const PoseCase& c = GetParam();
    Posed p;
    p.state.SetAnimation("swing", c.loop);
    p.Step(c.time);
    EXPECT_NEAR(p.ArmAngle(), c.armAngle, kTol);
    ExpectNear(p.BoneAt("arm"), {1, 0});  // the arm turns about its own origin
    ExpectNear(p.BoneAt("hand"), c.hand);
    // The hand's matrix carries the arm's turn too.
    const Mat3& hand = p.skeleton.BoneWorld(2);
    // (a, b) is where the matrix sends the x axis, so atan2 gives the turn back. The tolerance is
    // wider because going from radians to degrees multiplies the rounding error by about 57.
    EXPECT_NEAR(std::atan2(hand.b, hand.a) * kRad2Deg, c.armAngle, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SwingPose,
    ::testing::Values(PoseCase{0, false, 0, {3, 0}},                    // the first key
                      PoseCase{1, false, 90, {1, 3}},                   // the last key
                      PoseCase{0.5f, false, 45, SwingHand(0.5f)},       // between: linear angle, InQuad slide
                      PoseCase{0.25f, false, 22.5f, SwingHand(0.25f)},  // InQuad is 1/16 of the way here
                      PoseCase{1.5f, false, 90, {1, 3}},                // played once, it holds its end
                      PoseCase{1.25f, true, 22.5f, SwingHand(0.25f)}),  // looping, it wraps
    [](const ::testing::TestParamInfo<PoseCase>& info) {
        // Test names may hold only letters, digits and underscores, so the time is written in
        // hundredths: 1.25 looped becomes At125Looping. The suffix also keeps a looped case apart
        // from an unlooped one at the same time.
        return "At" + std::to_string(static_cast<int>(info.param.time * 100)) +
               (info.param.loop ? "Looping" : "");
    });

TEST(AnimationState, NothingPlayingShowsTheSetupPose) {
    Posed p;
    p.state.SetAnimation("swing", false);
    // Half of "swing" moves the hand well off (3, 0), so the last check passes only if clearing
    // the track brings the setup pose back instead of leaving the last one.
    p.Step(0.5f);
    p.state.ClearTrack();
    p.Step(0.5f);
    EXPECT_FALSE(p.state.current().IsActive());
    ExpectNear(p.BoneAt("hand"), {3, 0});
}

TEST(AnimationState, PlaysOnceThenLoopsAnother) {
    Posed p;
    int onceDone = 0, holdPasses = 0;
    std::vector<std::string> events;
    AnimationEntry once = p.state.SetAnimation("once", false).OnComplete([&] { ++onceDone; });
    AnimationEntry hold = p.state.AddAnimation("hold", true).OnComplete([&] { ++holdPasses; });
    // This signal belongs to the state and hears the events of both entries, while OnEvent on a
    // handle hears only that entry's.
    p.state.onEvent().Connect([&](const AnimationEvent& e) { events.push_back(e.name); });

    p.Step(0.25f);
    EXPECT_NEAR(p.ArmAngle(), 15, kTol);
    EXPECT_TRUE(once.IsCurrent());
    // A queued entry already counts as active, but it is current only once it starts.
    EXPECT_TRUE(hold.IsActive());
    EXPECT_FALSE(hold.IsCurrent());

    // This step crosses the end of "once": it completes, and "hold" plays what is left of the step.
    p.Step(0.5f);
    EXPECT_EQ(onceDone, 1);
    EXPECT_FALSE(once.IsActive());
    EXPECT_TRUE(hold.IsCurrent());
    // 0.25 + 0.5 s is 0.75 s, and "once" takes 0.5 of it. The remaining 0.25 s reaches both the
    // "start" key at 0 and the "tick" key at exactly 0.25, so both fire in this step.
    EXPECT_NEAR(hold.trackTime(), 0.25f, kTol);
    EXPECT_NEAR(p.ArmAngle(), 45, kTol);
    EXPECT_EQ(events, (std::vector<std::string>{"end", "start", "tick"}));

    for (int i = 0; i < 12; ++i) p.Step(0.25f);  // three more seconds
    EXPECT_EQ(onceDone, 1);
    // "hold" goes from 0.25 to 3.25 s and so ends passes at 1, 2 and 3 s. Quarter seconds add up
    // exactly in binary, so no border is missed by rounding.
    EXPECT_EQ(holdPasses, 3);
    EXPECT_EQ(p.state.current(), hold);
    EXPECT_NEAR(p.ArmAngle(), 45, kTol);
}

TEST(AnimationState, QueuedAfterALoopStartsAtTheEndOfThePassItIsIn) {
    Posed p;
    p.state.SetAnimation("hold", true);
    p.Step(1.25f);
    // Queued at 1.25 s, inside the second pass, it is due when that pass ends at 2.0 s, neither at
    // once nor after an endless wait for the loop.
    AnimationEntry once = p.state.AddAnimation("once", false);
    p.Step(0.5f);  // 1.75 s: still holding
    EXPECT_NEAR(p.ArmAngle(), 45, kTol);
    p.Step(0.5f);  // 2.25 s: "once" started at 2.0
    EXPECT_TRUE(once.IsCurrent());
    // 0.25 s into "once" is half of its 30°.
    EXPECT_NEAR(p.ArmAngle(), 15, kTol);
}

TEST(AnimationState, AddedToAnEmptyTrackWaitsForItsDelay) {
    Posed p;
    AnimationEntry once = p.state.AddAnimation("once", false, 0.25f);
    p.Step(0.25f);
    // The step uses up the delay exactly, so "once" has become current but stands at its time 0.
    EXPECT_NEAR(p.ArmAngle(), 0, kTol);
    EXPECT_TRUE(once.IsCurrent());
    p.Step(0.25f);
    EXPECT_NEAR(p.ArmAngle(), 15, kTol);
}

// However the frames fall, each event key of a loop fires once per pass, in time order.
class EventPerPass : public ::testing::TestWithParam<float> {};

TEST_P(EventPerPass, FiresOncePerPass) {
    const float step = GetParam();
    Posed p;
    std::vector<std::string> events;
    std::vector<float> ticks;
    p.state.SetAnimation("hold", true).OnEvent([&](const AnimationEvent& e) {
        events.push_back(e.name);
        if (e.name == "tick") ticks.push_back(e.time);
    });
    // The steps divide 3.5 s into 224, 7, 4 and 1 frames, so each case ends at the same moment and
    // can expect the same list.
    for (float t = 0; t < 3.5f - 1e-6f; t += step) p.Step(step);  // passes 0..3, half of pass 3
    EXPECT_EQ(events,
              (std::vector<std::string>{"start", "tick", "start", "tick", "start", "tick", "start", "tick"}));
    // An event carries its key's time within the animation, not the track time: the tick heard at
    // 2.25 s still says 0.25.
    EXPECT_EQ(ticks, (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f}));
}

// At 0.875 s the pass borders fall inside frames, and at 3.5 s a single update must cover all the
// passes.
INSTANTIATE_TEST_SUITE_P(Frames, EventPerPass, ::testing::Values(1.0f / 64, 0.5f, 0.875f, 3.5f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return "Step" + std::to_string(static_cast<int>(info.param * 1000)) + "ms";
                         });

TEST(AnimationState, AnEventOfAnAnimationPlayedOnceFiresOnce) {
    Posed p;
    int halves = 0;
    p.state.SetAnimation("swing", false).OnEvent([&](const AnimationEvent& e) {
        EXPECT_EQ(e.name, "half");
        EXPECT_EQ(e.intValue, 7);
        ++halves;
    });
    p.Step(0.5f);  // lands exactly on the key
    EXPECT_EQ(halves, 1);
    // Five more seconds, far past the end at 1 s, must not reach the key again.
    for (int i = 0; i < 10; ++i) p.Step(0.5f);
    EXPECT_EQ(halves, 1);
}

TEST(AnimationState, AStalledFrameFiresOnlyTheLastPassesOfAShortLoop) {
    Posed p;
    int ticks = 0;
    p.state.SetAnimation("hold", true).OnEvent([&](const AnimationEvent& e) { ticks += e.name == "tick"; });
    p.Step(1000.5f);
    EXPECT_GT(ticks, 0);
    // Firing every pass would give 1001 ticks, the last at 1000.25 s. The step may drop the older
    // passes, but it must still fire some and leave the pose right.
    EXPECT_LE(ticks, 17);
    EXPECT_NEAR(p.ArmAngle(), 45, kTol);
}

TEST(AnimationState, ALoopShorterThanAMillisecondPlaysOnce) {
    std::string text = kTestRig;
    // The new animation goes in front of "swing", which is why its text ends in a comma. Should
    // the fixture lose that key, insert throws on the npos position and the test fails.
    text.insert(
        text.find(R"("swing": {)"),
        R"("tiny": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.0005, "angle": 10}]}},
                            "events": [{"time": 0.0005, "name": "blip"}]}, )");
    Skeleton skeleton;
    skeleton.Reset(TestRig(text), "small");
    AnimationState state(skeleton);
    int completes = 0, blips = 0;
    state.SetAnimation("tiny", true).OnComplete([&] { ++completes; }).OnEvent([&](const AnimationEvent&) {
        ++blips;
    });
    // Ten seconds in all: a real loop of 0.5 ms would complete some 20,000 times, where this one
    // must complete once and hold its last key.
    for (int i = 0; i < 600; ++i) state.Update(1.0f / 60);
    state.Apply();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(blips, 1);
    EXPECT_NEAR(skeleton.pose()[1].rotation, 10, kTol);
}

std::string WithHoldToOnceMix(float secs) {
    std::string text = kTestRig;
    // Inserting before the last closing brace makes "mixes" a field of the rig's outermost object,
    // and the leading comma parts it from the field before.
    text.insert(text.rfind('}'),
                R"(, "mixes": [{"from": "hold", "to": "once", "duration": )" + std::to_string(secs) + "}]");
    return text;
}

TEST(AnimationState, MixingCrossFadesFromThePoseShown) {
    Skeleton skeleton;
    skeleton.Reset(TestRig(WithHoldToOnceMix(0.5f)), "small");
    AnimationState state(skeleton);
    // The order matters: Update moves the clock, Apply writes the bones' pose from it, and the
    // world transforms are derived from that pose.
    auto step = [&](float secs) {
        state.Update(secs);
        state.Apply();
        skeleton.UpdateWorldTransform();
    };
    state.SetAnimation("hold", true);  // nothing played before: no fade
    step(0.25f);
    EXPECT_NEAR(skeleton.pose()[1].rotation, 45, kTol);

    state.SetAnimation("once", false);  // the rig mixes hold → once over 0.5 s
    // A step of 0 applies the new entry with no time gone. Without the fade the arm would snap to
    // 0°, where "once" begins.
    step(0);
    EXPECT_NEAR(skeleton.pose()[1].rotation, 45, kTol);  // the fade starts where the pose was
    step(0.25f);
    EXPECT_NEAR(skeleton.pose()[1].rotation, 30, kTol);  // halfway from 45 to once's 15
    step(0.25f);
    EXPECT_NEAR(skeleton.pose()[1].rotation, 30, kTol);  // faded in: once's own 30 at its end
}

TEST(AnimationState, ReplacingMidFadeStartsFromThePoseShownWithoutAJump) {
    Posed p;
    p.state.SetAnimation("hold", true);
    p.Step(0.25f);
    p.state.SetAnimation("swing", false).SetMixDuration(0.5f);
    p.Step(0.25f);
    // Halfway through the first fade, between 45° from "hold" and 22.5° from "swing", the arm is
    // at 33.75°. The second fade must start from this blend, not from either animation alone.
    const Vec2 shown = p.BoneAt("hand");
    p.state.SetAnimation("once", false).SetMixDuration(0.5f);
    p.Step(0);
    ExpectNear(p.BoneAt("hand"), shown);
    p.Step(0.5f);  // faded in wholly
    EXPECT_NEAR(p.ArmAngle(), 30, kTol);
}

TEST(AnimationState, MixDurationAlsoAppliesWhenAQueuedEntryStarts) {
    Posed p;
    p.state.SetAnimation("once", false);
    p.state.AddAnimation("hold", true).SetMixDuration(0.5f);
    p.Step(0.5f);  // once ends at 30°, hold starts
    EXPECT_NEAR(p.ArmAngle(), 30, kTol);
    p.Step(0.25f);
    // Halfway between the 30° where "once" ended and the 45° of "hold".
    EXPECT_NEAR(p.ArmAngle(), 37.5f, kTol);
    p.Step(0.25f);
    EXPECT_NEAR(p.ArmAngle(), 45, kTol);
}

// Lists the texture of each draw call, in draw order. Neighbouring slots with the same texture
// share a call, so the rig's three slots give two entries: "ui/white" for body and arm, then the
// hand's picture.
std::vector<std::string> DrawnTextures(const Skeleton& skeleton) {
    NullRenderer r(100, 100);
    r.Begin(100, 100, Color::Black());
    skeleton.Draw(r, Mat3{}, Color::White());
    r.End();
    std::vector<std::string> out;
    for (const auto& c : r.calls()) out.push_back(c.texture);
    return out;
}

TEST(Skeleton, SkinSwapChangesThePicturesAndKeepsThePose) {
    Posed p("small");
    p.state.SetAnimation("swing", false);
    p.Step(0.5f);
    EXPECT_EQ(DrawnTextures(p.skeleton), (std::vector<std::string>{"ui/white", "ui/circle"}));
    const Vec2 hand = p.BoneAt("hand");

    EXPECT_TRUE(p.skeleton.SetSkin("big"));
    EXPECT_EQ(p.skeleton.skinName(), "big");
    EXPECT_EQ(DrawnTextures(p.skeleton), (std::vector<std::string>{"ui/white", "ui/panel"}));
    // No step was taken since the swap, so this shows that SetSkin itself left the bones alone.
    ExpectNear(p.BoneAt("hand"), hand);
    // Parts of the default skin stay whatever the skin.
    EXPECT_TRUE(p.skeleton.slots()[0].sprite);

    Log::ClearCapture();
    // A failed swap returns false and keeps the skin being worn, unlike Reset, which falls back to
    // the first named skin.
    EXPECT_FALSE(p.skeleton.SetSkin("tartan"));
    EXPECT_TRUE(Log::Contains("Rig 'test' has no skin 'tartan'; it keeps 'big'"));
    EXPECT_EQ(p.skeleton.skinName(), "big");
}

TEST(Skeleton, WithoutASkinNameItWearsTheFirstNamedSkin) {
    Skeleton skeleton;
    skeleton.Reset(TestRig());
    EXPECT_EQ(skeleton.skinName(), "big");  // skins are read in name order
    // The hand's picture comes from the named skins alone, so a sprite here proves that one is
    // really worn.
    EXPECT_TRUE(skeleton.slots()[2].sprite);

    Log::ClearCapture();
    skeleton.Reset(TestRig(), "tartan");  // an unknown one is said, and the first worn instead
    EXPECT_TRUE(Log::Contains("Rig 'test' has no skin 'tartan'; it wears 'big'"));
    EXPECT_EQ(skeleton.skinName(), "big");
}

TEST(Skeleton, AttachmentKeysShowAndHidePictures) {
    Posed p;
    p.state.SetAnimation("blink", true);
    p.Step(0.25f);
    EXPECT_EQ(DrawnTextures(p.skeleton), (std::vector<std::string>{"ui/white", "ui/circle"}));
    p.Step(0.5f);
    // At 0.75 s a key with a null name has emptied the hand's slot, so its draw call is gone while
    // the body and arm stay.
    EXPECT_EQ(DrawnTextures(p.skeleton), (std::vector<std::string>{"ui/white"}));
    p.Step(0.5f);  // the next pass shows it again
    EXPECT_EQ(DrawnTextures(p.skeleton), (std::vector<std::string>{"ui/white", "ui/circle"}));
}

TEST(Skeleton, BoundsFollowThePose) {
    Posed p;
    p.state.SetAnimation("swing", false);
    p.Step(0);
    const Bounds before = p.skeleton.LocalBounds();
    ASSERT_TRUE(before.valid);
    EXPECT_NEAR(before.max.x, 3 + 0.64f, kTol);  // the hand's circle, 1.28 units wide, at x = 3
    p.Step(1);
    const Bounds after = p.skeleton.LocalBounds();
    EXPECT_NEAR(after.max.y, 3 + 0.64f, kTol);  // turned up to (1, 3)
}

TEST(AnimationState, UnknownAnimationIsLoggedAndChangesNothing) {
    Posed p;
    AnimationEntry swing = p.state.SetAnimation("swing", true);
    Log::ClearCapture();
    AnimationEntry none = p.state.SetAnimation("dance", true);
    // An unknown name gives back an inert handle, so a caller may chain calls on it without
    // checking first.
    EXPECT_FALSE(none.IsActive());
    EXPECT_TRUE(Log::Contains("Rig 'test' has no animation 'dance'"));
    EXPECT_TRUE(swing.IsCurrent());
    EXPECT_FALSE(p.state.AddAnimation("dance", true).IsActive());
    none.OnComplete([] { FAIL(); });  // an inert handle takes nothing
}

TEST(AnimationState, ACallbackMayReplaceTheAnimationThatCalledIt) {
    Posed p;
    int events = 0;
    p.state.SetAnimation("once", false).OnEvent([&](const AnimationEvent&) { ++events; }).OnComplete([&] {
        p.state.SetAnimation("hold", true);
    });
    // The step crosses the end at 0.5 s, so the callback replaces the entry while the update that
    // called it is still running. The event count stays 1 because the handler belonged to "once"
    // and does not pass to "hold".
    p.Step(0.75f);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(p.state.current().animationName(), "hold");
    p.Step(0.25f);
    EXPECT_NEAR(p.ArmAngle(), 45, kTol);
}

TEST(AnimationState, ACallbackMayReplaceItself) {
    Posed p;
    int first = 0, second = 0;
    AnimationEntry e = p.state.SetAnimation("hold", true);
    // The handle is captured by value, so the callback has its own copy to set a new handler with.
    // Setting one replaces the old: of the passes ending at 1, 2 and 3 s, the first goes to this
    // handler and the other two to its successor.
    e.OnComplete([&, e] {
        ++first;
        e.OnComplete([&] { ++second; });
    });
    for (int i = 0; i < 12; ++i) p.Step(0.25f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST(AnimationState, CallbacksDieWithTheirOwner) {
    Engine engine;
    Node* owner = Node::Create("owner");
    Posed p;
    int calls = 0;
    p.state.SetAnimation("hold", true).SetOwner(*owner).OnEvent([&](const AnimationEvent&) { ++calls; });
    p.Step(0.5f);
    // "start" at 0 and "tick" at 0.25.
    EXPECT_EQ(calls, 2);
    Node::Destroy(owner);  // marked: silent from now on
    // This step passes "start" at 1.0 and "tick" at 1.25 s, which would bring the count to 4 if
    // the owner still mattered to nobody.
    p.Step(1);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(p.ArmAngle(), 45, kTol);  // the animation itself plays on
}

TEST(AnimationState, HandlesGoInertWhenTheStateGoes) {
    AnimationEntry handle;
    {
        Posed p;
        handle = p.state.SetAnimation("swing", true);
        EXPECT_TRUE(handle.IsActive());
    }
    // The handle has outlived its state, and using it must still be defined: it reports inactive,
    // gives an empty name and drops the callback.
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(handle.animationName(), "");
    handle.OnComplete([] { FAIL(); });
}

}  // namespace
