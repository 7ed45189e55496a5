/*
 * Exercises single tweens: how they move transforms, renderers, widgets and arbitrary values, and
 * when they start, loop, pause, complete and die. Tests create a node, start tweens through the
 * static makers and step the engine by exact fractions of a second, so that many values can be
 * compared without tolerance. Handles, callback counters and the captured log then show what
 * happened. Small components make, pause or wake tweens from inside a frame, where the order
 * against the tween step matters. The last tests compare a tween that slept with a twin that ran
 * on, which must agree on every frame checked after waking.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tween_fixture.h"

using namespace brindle;
using namespace brindle::testing;

namespace {

// Makes its tween from Update in frame 2 alone and keeps the handle, so the test can tell whether
// that same frame already moved it.
class Spawner : public Component {
public:
    Tween made;
    void Update() override {
        if (!made.IsActive() && Time::frameCount() == 2)
            made = Tween::MoveX(&node(), 8, 1).SetEase(Ease::Linear);
    }
};

}  // namespace

// OnKill also runs on a natural end, so kills is 1 here although nobody called Kill.
TEST_F(TweenTest, MoveReachesExactlyItsEndValueAndCompletesOnce) {
    Node* n = Node::Create("n");
    n->transform().SetPosition({1, 2, 0});
    // These decimals have no exact binary form, so a result reached by adding up steps could miss
    // them. The exact comparison below demands the end value itself.
    const Vec3 end{5.3f, -3.7f, 0.1f};
    int completes = 0, kills = 0, starts = 0;
    Tween t =
        Tween::Move(n, end, 1.0f).OnStart([&] { ++starts; }).OnComplete([&] { ++completes; }).OnKill([&] {
            ++kills;
        });
    EXPECT_EQ(t.Duration(), 1.0f);
    Frames(32);
    Vec3 mid = n->transform().position();
    EXPECT_NE(mid, (Vec3{1, 2, 0}));
    EXPECT_NE(mid, end);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(t.IsPlaying());
    Frames(32);
    EXPECT_EQ(n->transform().position(), end) << "lands on the end value with no rounding drift";
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(t.IsActive());
    // Frames after the end must neither call back again nor disturb the position.
    Frames(20);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(n->transform().position(), end);
    EXPECT_EQ(Tween::CountActive(), 0);
}

// At half time OutQuad gives 1 - 0.5 * 0.5 = 0.75 and InQuad gives 0.5 * 0.5 = 0.25, so the two
// curves cannot be mistaken for each other.
TEST_F(TweenTest, DefaultEaseIsOutQuadAndSetEaseChangesTheCurve) {
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    Tween::MoveX(a, 1, 1);
    Tween::MoveX(b, 1, 1).SetEase(Ease::InQuad);
    Run(0.5f);
    EXPECT_NEAR(X(a), 0.75f, 1e-5f);
    EXPECT_NEAR(X(b), 0.25f, 1e-5f);
}

TEST_F(TweenTest, LoopTypesEndWhereTheirPassesLeaveTheValue) {
    struct Case {
        LoopType type;
        int loops;
        // Seconds after the start at which x is sampled, chosen inside a later pass, where the
        // loop types differ.
        float probeAt;
        float atProbe;
        float atEnd;
    };
    // From x = 2 toward x = 6 (change 4), one second a loop, linear.
    const std::vector<Case> cases = {
        {LoopType::Restart, 2, 1.25f, 3, 6},  // the second pass starts again from 2
        {LoopType::Restart, 3, 2.5f, 4, 6},
        {LoopType::Yoyo, 2, 1.25f, 5, 2},         // comes back: ends at the start value
        {LoopType::Yoyo, 3, 2.25f, 3, 6},         // out, back, out: ends at the end value
        {LoopType::Incremental, 3, 1.5f, 8, 14},  // each pass continues: 2 -> 6 -> 10 -> 14
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << ", loops " << c.loops);
        Node* n = Node::Create("n");
        n->transform().SetLocalPosition({2, 0, 0});
        int steps = 0, completes = 0;
        Tween t = Tween::LocalMoveX(n, 6, 1)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
        // Duration counts all the loops by default; passing false gives the length of a single
        // one.
        EXPECT_EQ(t.Duration(), static_cast<float>(c.loops));
        EXPECT_EQ(t.Duration(false), 1.0f);
        Run(c.probeAt);
        EXPECT_NEAR(X(n), c.atProbe, 1e-4f);
        // Runs exactly to the end of the last loop, so the final value, the last step and the
        // completion must all arrive in that frame.
        Run(c.loops - c.probeAt);
        EXPECT_EQ(X(n), c.atEnd);
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
        Node::Destroy(n);
        Frame();
    }
}

TEST_F(TweenTest, EndlessLoopNeverCompletesUntilCompleteFinishesTheCurrentLoop) {
    Node* n = Node::Create("n");
    int steps = 0, completes = 0;
    Tween t = Tween::LocalMoveX(n, 1, 1)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completes; });
    // An endless tween has no total length, so it reports infinity; a caller doing sums with
    // Duration must expect that.
    EXPECT_TRUE(std::isinf(t.Duration()));
    Run(20.5f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(completes, 0);
    EXPECT_NEAR(X(n), 0.5f, 1e-4f);
    // With false, Elapsed is the time within the current loop: 20.5 s leaves 0.5 after twenty
    // whole loops.
    EXPECT_NEAR(t.Elapsed(false), 0.5f, 1e-4f);
    // Loop 21 runs forward (0 -> 1); completing it settles on its end.
    t.Complete();
    EXPECT_EQ(X(n), 1.0f);
    EXPECT_EQ(steps, 21);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

// The node is moved to 4 during the delay. Were the start value read at creation, x would be 5 at
// half way and not 4 + 6 * 0.5 = 7.
TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenTheTweenStarts) {
    Node* n = Node::Create("n");
    int starts = 0;
    Tween t = Tween::LocalMoveX(n, 10, 1).SetEase(Ease::Linear).SetDelay(1).OnStart([&] { ++starts; });
    Run(0.5f);
    // Something else moves the node during the delay; the tween has not touched it.
    n->transform().SetLocalPosition({4, 0, 0});
    Run(0.25f);
    EXPECT_EQ(X(n), 4.0f);
    EXPECT_EQ(starts, 0);
    // Waiting does not count as elapsed time; the clock starts when the delay is over.
    EXPECT_EQ(t.Elapsed(), 0.0f);
    Run(0.75f);  // 1.5 s: half a second into the move, from 4 toward 10
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(X(n), 7.0f, 1e-4f);
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-5f);
    Run(0.5f);
    EXPECT_EQ(X(n), 10.0f);
    EXPECT_EQ(starts, 1);
}

// Relative makes the end 1 + 2 = 3. Both late calls are only reported: had SetRelative(false)
// taken effect, the tween would end at 2.
TEST_F(TweenTest, DelayAndRelativeCanBeChangedOnlyBeforeTheStart) {
    Node* n = Node::Create("n");
    n->transform().SetLocalPosition({1, 0, 0});
    Tween t = Tween::LocalMoveX(n, 2, 1).SetEase(Ease::Linear).SetRelative();
    Run(0.5f);
    EXPECT_NEAR(X(n), 2.0f, 1e-5f) << "relative: from 1 by 2, half way";
    t.SetDelay(5).SetRelative(false);
    EXPECT_TRUE(Log::Contains("SetDelay: the tween has already started"));
    EXPECT_TRUE(Log::Contains("SetRelative: the tween has already read its start value"));
    Run(0.5f);
    EXPECT_EQ(X(n), 3.0f);
}

TEST_F(TweenTest, TweenMadeDuringAFrameFirstMovesInTheNextFrame) {
    Node* n = Node::Create("n");
    auto* spawner = n->AddComponent<Spawner>();
    Frame();
    Frame();  // Update of frame 2 makes the tween; the Animation phase of frame 2 leaves it alone
    ASSERT_TRUE(spawner->made.IsActive());
    EXPECT_EQ(spawner->made.Elapsed(), 0.0f);
    EXPECT_EQ(X(n), 0.0f);
    Frame();
    // The first step is one whole frame and no more, so x is 8 / 64 = 0.125.
    EXPECT_EQ(spawner->made.Elapsed(), kDt);
    EXPECT_NEAR(X(n), 8 * kDt, 1e-6f);
}

// Half a linear second toward 10 leaves x at exactly 5, which is what a plain Kill must keep.
// OnKill runs once in both cases, OnComplete only when completing.
TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndWithoutLeavesTheValue) {
    struct Case {
        bool complete;
        float value;
        int completes;
    };
    for (const Case& c : {Case{true, 10, 1}, Case{false, 5, 0}}) {
        SCOPED_TRACE(c.complete ? "Kill(true)" : "Kill(false)");
        Node* n = Node::Create("n");
        int completes = 0, kills = 0;
        Tween t =
            Tween::LocalMoveX(n, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] {
                ++kills;
            });
        Run(0.5f);
        t.Kill(c.complete);
        EXPECT_EQ(X(n), c.value);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(t.IsActive());
        // Twice the time that was left, so a tween still running would have moved x away from 5.
        Run(1);
        EXPECT_EQ(X(n), c.value) << "a killed tween moves nothing afterwards";
        EXPECT_EQ(completes, c.completes);
        t.Kill(true);  // inert: no second completion
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, 1);
        Node::Destroy(n);
        Frame();
    }
}

// Completing during the delay still goes through the start: OnStart runs once and the start value
// 3 is read at that moment. Each incremental loop then adds the relative 4.
TEST_F(TweenTest, CompleteBeforeTheStartSkipsTheDelayAndReadsTheStartValueThen) {
    Node* n = Node::Create("n");
    n->transform().SetLocalPosition({3, 0, 0});
    int starts = 0, completes = 0;
    Tween t = Tween::LocalMoveX(n, 4, 1)
                  .SetDelay(2)
                  .SetRelative()
                  .SetLoops(2, LoopType::Incremental)
                  .OnStart([&] { ++starts; })
                  .OnComplete([&] { ++completes; });
    // One frame into a delay of 2 s, so the tween is alive but has not started.
    Frame();
    t.Complete();
    EXPECT_EQ(X(n), 11.0f);  // 3 + 4 + 4
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, PauseHoldsATweenAndPlayResumesIt) {
    Node* n = Node::Create("n");
    Tween t = Tween::LocalMoveX(n, 1, 1).SetEase(Ease::Linear);
    Run(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    Run(2);
    EXPECT_NEAR(X(n), 0.25f, 1e-6f);
    t.Play();
    Run(0.25f);
    EXPECT_NEAR(X(n), 0.5f, 1e-6f);
    EXPECT_TRUE(t.IsPlaying());
}

// SetUpdate(true) puts a tween on unscaled time. At scale 0.5, one second of frames finishes the
// unscaled tween and brings the scaled one half way.
TEST_F(TweenTest, TimeScaleSlowsScaledTweensAndUnscaledOnesIgnoreIt) {
    Node* a = Node::Create("scaled");
    Node* b = Node::Create("unscaled");
    bool doneA = false, doneB = false;
    Tween::LocalMoveX(a, 1, 1).SetEase(Ease::Linear).OnComplete([&] { doneA = true; });
    Tween::LocalMoveX(b, 1, 1).SetEase(Ease::Linear).SetUpdate(true).OnComplete([&] { doneB = true; });
    Time::SetTimeScale(0.5f);
    Run(1);
    EXPECT_TRUE(doneB);
    EXPECT_FALSE(doneA);
    EXPECT_NEAR(X(a), 0.5f, 1e-6f);
    Run(0.984375f);  // one frame short of 2 s of real time
    EXPECT_FALSE(doneA);
    // Frame 128 supplies the last 1/128 s of scaled time, and the sum reaches 1 exactly.
    Frame();
    EXPECT_TRUE(doneA);
    EXPECT_EQ(X(a), 1.0f);

    // Time scale 0 stops scaled tweens; unscaled ones go on.
    Node* c = Node::Create("c");
    Node* d = Node::Create("d");
    Tween::LocalMoveX(c, 1, 1).SetEase(Ease::Linear);
    Tween::LocalMoveX(d, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0);
    Run(0.5f);
    EXPECT_EQ(X(c), 0.0f);
    EXPECT_NEAR(X(d), 0.5f, 1e-6f);
}

// Seven tweens run together on the components of one node, two of them on the same image. Each
// must write back only its own field, or the fade and the fill would overwrite each other's work.
TEST_F(TweenTest, RendererAndWidgetTweensChangeOnlyTheirOwnField) {
    Node* n = Node::Create("ui");
    auto* sprite = n->AddComponent<SpriteRenderer>();
    auto* image = n->AddComponent<Image>();
    auto* text = n->AddComponent<Text>();
    auto* group = n->AddComponent<CanvasGroup>();
    auto* rect = n->AddComponent<RectTransform>();
    sprite->color = {0.2f, 0.4f, 0.6f, 1};
    image->color = {0.1f, 0.2f, 0.3f, 0.8f};
    image->fillAmount = 1;
    text->color = {1, 0, 0, 1};
    rect->anchoredPosition = {10, 20};
    rect->sizeDelta = {100, 50};

    Tween::Fade(sprite, 0, 1).SetEase(Ease::Linear);
    Tween::Fade(image, 0.4f, 1).SetEase(Ease::Linear);
    Tween::Fade(text, 0.5f, 1).SetEase(Ease::Linear);
    Tween::Fade(group, 0.25f, 1).SetEase(Ease::Linear);
    Tween::Fill(image, 0.5f, 1).SetEase(Ease::Linear);
    Tween::AnchorPos(rect, {-30, 60}, 1).SetEase(Ease::Linear);
    Tween::SizeDelta(rect, {200, 150}, 1).SetEase(Ease::Linear);
    Run(0.5f);
    // Half way values: alpha 1 to 0 gives 0.5, fill 1 to 0.5 gives 0.75, and x from 10 to -30
    // gives -10.
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(image->fillAmount, 0.75f, 1e-5f);
    EXPECT_NEAR(rect->anchoredPosition.x, -10, 1e-4f);
    Run(0.5f);

    // The red, green and blue parts are compared exactly, since a fade may touch nothing but
    // alpha.
    EXPECT_EQ(sprite->color, (brindle::Color{0.2f, 0.4f, 0.6f, 0}));
    EXPECT_EQ(image->color, (brindle::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(image->fillAmount, 0.5f);
    EXPECT_EQ(text->color, (brindle::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(group->alpha, 0.25f);
    EXPECT_EQ(rect->anchoredPosition, (Vec2{-30, 60}));
    EXPECT_EQ(rect->sizeDelta, (Vec2{200, 150}));
    // Moving the anchored position leaves the transform's own local position at zero.
    EXPECT_EQ(n->transform().localPosition(), (Vec3{}));
}

// The angle is treated as a plain number: 360 is neither shortened to no turn at all nor wrapped
// to 0 at the end. A single scale value applies to all three axes.
TEST_F(TweenTest, ColorAndScaleAndRotateTweens) {
    Node* n = Node::Create("n");
    auto* sprite = n->AddComponent<SpriteRenderer>();
    auto* image = n->AddComponent<Image>();
    Tween::Color(sprite, {0, 0.5f, 1, 0.5f}, 1).SetEase(Ease::Linear);
    Tween::Color(image, {0, 0, 0, 1}, 1).SetEase(Ease::Linear);
    Tween::Scale(n, 3, 1).SetEase(Ease::Linear);
    Tween::Rotate(n, 360, 1).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(sprite->color.g, 0.75f, 1e-5f);
    EXPECT_NEAR(n->transform().localScale().x, 2, 1e-5f);
    EXPECT_NEAR(n->transform().rotation(), 180, 1e-3f) << "a full turn passes through half a turn";
    Run(0.5f);
    EXPECT_EQ(sprite->color, (brindle::Color{0, 0.5f, 1, 0.5f}));
    EXPECT_EQ(image->color, (brindle::Color{0, 0, 0, 1}));
    EXPECT_EQ(n->transform().localScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(n->transform().rotation(), 360.0f);
}

// Both eases run past 1 before settling, and starting from 0.5 that would carry the fields above
// their range.
TEST_F(TweenTest, OvershootingEaseKeepsAlphaAndFillWithinRange) {
    Node* n = Node::Create("n");
    auto* image = n->AddComponent<Image>();
    image->color.a = 0.5f;
    image->fillAmount = 0.5f;
    Tween::Fade(image, 1, 1).SetEase(Ease::OutElastic);
    Tween::Fill(image, 1, 1).SetEase(Ease::OutBack);
    float maxAlpha = 0, maxFill = 0;
    for (int i = 0; i < 64; ++i) {
        Frame();
        maxAlpha = std::max(maxAlpha, image->color.a);
        maxFill = std::max(maxFill, image->fillAmount);
    }
    // Exact equality checks two things at once: a value above 1 in any frame fails, and so does
    // not reaching 1.
    EXPECT_EQ(maxAlpha, 1.0f);
    EXPECT_EQ(maxFill, 1.0f);
}

// Move aims at a world position and MoveLocal at one relative to the parent. The parent stays at x
// 10, so the child ends with world x 12; its y is not compared, because the parent rises in the
// same frames and carries it along.
TEST_F(TweenTest, WorldAndLocalMovesUnderAMovedParent) {
    Node* parent = Node::Create("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    Node* child = Node::Create("child", parent);
    Node* other = Node::Create("other", parent);
    Tween::Move(child, {12, 5, 0}, 1);
    Tween::MoveLocal(other, {1, 1, 0}, 1);
    Tween::MoveY(parent, 3, 1);
    Run(1);
    EXPECT_NEAR(child->transform().position().x, 12, 1e-4f);
    EXPECT_EQ(other->transform().localPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(parent->transform().position().y, 3.0f);
    EXPECT_EQ(parent->transform().position().x, 10.0f) << "MoveY leaves x alone";
}

// Each axis tween must leave the other axis alone: y arrives after half a second and has to stay
// at -2 while x is still moving.
TEST_F(TweenTest, SeparateAxisTweensOnOneNodeCombine) {
    Node* n = Node::Create("n");
    Tween::MoveX(n, 4, 1);
    Tween::MoveY(n, -2, 0.5f);
    Tween::LocalMoveX(n, 4, 1);  // same axis again: harmless, same end value
    Run(1);
    EXPECT_EQ(n->transform().position(), (Vec3{4, -2, 0}));
}

// The getter supplies the start value and the setter receives each new one. The lambdas refer to
// locals of this test, which is sound here because the tweens finish within the Run that follows.
TEST_F(TweenTest, GenericToDrivesAnyValueWhileItsTargetLives) {
    Node* n = Node::Create("holder");
    float f = 1;
    Vec2 v2{};
    brindle::Color col = brindle::Color::White();
    Tween::To(
        *n, [&] { return f; }, [&](float x) { f = x; }, 3, 1);
    Tween::To(
        *n, [&] { return v2; }, [&](Vec2 x) { v2 = x; }, Vec2{2, 4}, 1);
    Tween::To(
        *n, [&] { return col; }, [&](brindle::Color x) { col = x; }, brindle::Color::Clear(), 1);
    Run(1);
    EXPECT_EQ(f, 3.0f);
    EXPECT_EQ(v2, (Vec2{2, 4}));
    EXPECT_EQ(col, brindle::Color::Clear());

    // An empty getter leaves nothing to start from, so the call is reported and returns an inert
    // handle.
    Tween bad = Tween::To(
        *n, std::function<float()>{}, [&](float x) { f = x; }, 0, 1);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(Log::Contains("Tween.To: both a getter and a setter are needed"));
}

// The three punches share one check through a maker and a reader. Position and scale begin at 1
// and rotation at 10, so coming to rest on zero would fail.
TEST_F(TweenTest, PunchesSwingAndComeToRestOnTheStartValue) {
    struct Case {
        const char* name;
        std::function<Tween(Node*)> make;
        std::function<float(Node*)> read;
        float start;
    };
    const std::vector<Case> cases = {
        {"PunchPosition",
         [](Node* n) {
             return Tween::PunchPosition(n, {0, 2, 0}, 1, 6, 0.5f);
         },
         [](Node* n) { return n->transform().localPosition().y; }, 1},
        {"PunchScale",
         [](Node* n) {
             return Tween::PunchScale(n, {0, 0.5f, 0}, 1);
         },
         [](Node* n) { return n->transform().localScale().y; }, 1},
        {"PunchRotation", [](Node* n) { return Tween::PunchRotation(n, 30, 1, 4); },
         [](Node* n) { return n->transform().localRotation(); }, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::Create("n");
        n->transform().SetLocalPosition({0, 1, 0});
        n->transform().SetLocalRotation(10);
        c.make(n).SetEase(Ease::Linear);
        // Both bounds begin at the start value, so they move apart only if the tween really swings
        // to either side.
        float lo = c.start, hi = c.start;
        // Stops one frame short of the end, so the extremes come from the swing itself. The 64th
        // frame must then land on the start value exactly.
        for (int i = 0; i < 63; ++i) {
            Frame();
            lo = std::min(lo, c.read(n));
            hi = std::max(hi, c.read(n));
        }
        EXPECT_GT(hi - c.start, 0.0f) << "swings toward the punch";
        EXPECT_LT(lo, c.start) << "and back past the start";
        Frame();
        EXPECT_EQ(c.read(n), c.start);
        Node::Destroy(n);
        Frame();
    }
}

// The last argument is the elasticity. At 0 the swing may go out toward the punch and back, but
// not below the start.
TEST_F(TweenTest, ElasticityZeroNeverSwingsPastTheStart) {
    Node* n = Node::Create("n");
    Tween::PunchPosition(n, {1, 0, 0}, 1, 10, 0).SetEase(Ease::Linear);
    float lo = 0;
    for (int i = 0; i < 64; ++i) {
        Frame();
        lo = std::min(lo, X(n));
    }
    // The bound began at 0, so equality means that no frame showed a negative x.
    EXPECT_EQ(lo, 0.0f);
    EXPECT_EQ(X(n), 0.0f);
}

// Each axis is held to the strength on its own, with a tiny allowance for rounding. The lower
// bounds make sure that the node shook at all.
TEST_F(TweenTest, ShakesStayWithinTheirStrengthAndEndOnTheStartValue) {
    Node* n = Node::Create("n");
    n->transform().SetLocalPosition({5, 5, 0});
    n->transform().SetLocalScale(2);
    Tween::ShakePosition(n, 1, 0.5f, 20);
    Tween::ShakeScale(n, 1, Vec3{0.2f, 0.1f, 0});
    Tween::ShakeRotation(n, 1, 15);
    float maxOffset = 0, maxRot = 0, maxScale = 0;
    bool rotatedBothWays = false;
    float lastRot = 0;
    for (int i = 0; i < 63; ++i) {
        Frame();
        Vec3 p = n->transform().localPosition();
        maxOffset = std::max({maxOffset, std::fabs(p.x - 5), std::fabs(p.y - 5)});
        maxScale = std::max(maxScale, std::fabs(n->transform().localScale().x - 2));
        float r = n->transform().localRotation();
        // A negative product means that the angle changed sign between two frames. The previous
        // angle starts at 0, so the first frame cannot count as a change.
        if (r * lastRot < 0) rotatedBothWays = true;
        lastRot = r;
        maxRot = std::max(maxRot, std::fabs(r));
    }
    EXPECT_GT(maxOffset, 0.05f);
    EXPECT_LE(maxOffset, 0.5f + 1e-5f);
    EXPECT_GT(maxScale, 0.0f);
    EXPECT_LE(maxScale, 0.2f + 1e-5f);
    EXPECT_LE(maxRot, 15 + 1e-3f);
    EXPECT_TRUE(rotatedBothWays);
    // The last of the 64 frames must remove the whole offset, so the start values are compared
    // exactly.
    Frame();
    EXPECT_EQ(n->transform().localPosition(), (Vec3{5, 5, 0}));
    EXPECT_EQ(n->transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(n->transform().localRotation(), 0.0f);
}

// The 0.484375 s are 31 frames, one short of the half second. The following second shows that the
// callback runs in the very next frame and is not repeated.
TEST_F(TweenTest, DelayTimerCallsBackOnceAfterItsTime) {
    Node* n = Node::Create("n");
    int calls = 0;
    float at = -1;
    Tween t = Tween::Delay(*n, 0.5f, [&] {
        ++calls;
        at = Time::time();
    });
    Run(0.484375f);
    EXPECT_EQ(calls, 0);
    Run(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(at, 0.5f);
    EXPECT_FALSE(t.IsActive());
}

// Creating the tween does not touch the node; even with no duration the value is written in the
// next frame.
TEST_F(TweenTest, ZeroDurationTweenSetsTheValueOnItsFirstFrame) {
    Node* n = Node::Create("n");
    int completes = 0;
    Tween t = Tween::LocalMoveX(n, 7, 0).OnComplete([&] { ++completes; });
    EXPECT_EQ(X(n), 0.0f);
    Frame();
    EXPECT_EQ(X(n), 7.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    // It cannot loop forever: that would never end a frame.
    Tween endless = Tween::LocalMoveX(n, 1, 0).SetLoops(-1);
    EXPECT_TRUE(Log::Contains("a tween of no duration cannot loop forever"));
    // With the endless request refused, the tween ends in this frame like any other of no
    // duration.
    Frame();
    EXPECT_FALSE(endless.IsActive());
}

// A null target yields a handle with no tween behind it. A bad duration is milder: it is reported
// and taken as 0, so the tween is made and still sets its value.
TEST_F(TweenTest, BadInputIsReportedAndGivesAnInertHandle) {
    Tween a = Tween::Move(nullptr, {1, 1, 0}, 1);
    // The cast picks the Image form of Fade; a bare null pointer would fit several of them.
    Tween b = Tween::Fade(static_cast<Image*>(nullptr), 0, 1);
    Tween c = Tween::ShakePosition(nullptr, 1, 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_FALSE(c.IsActive());
    EXPECT_EQ(Log::Count("the target is null, so no tween was made"), 3);
    // Every call on an inert handle is safe and does nothing.
    a.SetEase(Ease::OutBack).SetLoops(3).OnComplete([] { FAIL() << "never called"; }).Pause().Play();
    a.Kill(true);
    EXPECT_EQ(a.Elapsed(), 0.0f);
    EXPECT_EQ(a.Duration(), 0.0f);
    EXPECT_EQ(a.id(), "");
    // A default-made handle behaves like one from a refused call.
    EXPECT_EQ(Tween().IsPlaying(), false);

    Node* n = Node::Create("n");
    Tween neg = Tween::LocalMoveX(n, 1, -3);
    EXPECT_TRUE(Log::Contains("Tween.LocalMoveX: -3 is not a usable number of seconds"));
    EXPECT_EQ(neg.Duration(), 0.0f);
    Tween nan = Tween::LocalMoveX(n, 1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(nan.Duration(), 0.0f);
    // Both tweens with unusable durations act as zero-length ones and put x on 1 in a single
    // frame.
    Frame();
    EXPECT_EQ(X(n), 1.0f);
}

// Two of the tweens share an id but belong to different nodes, so killing by target must take one
// of them and leave the other for the kill by id.
TEST_F(TweenTest, KillAllByTargetOrIdTouchesOnlyThoseTweens) {
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    int completes = 0;
    Tween a1 = Tween::LocalMoveX(a, 4, 1).OnComplete([&] { ++completes; });
    Tween a2 = Tween::Scale(a, 2, 1).SetId("pulse");
    Tween b1 = Tween::LocalMoveX(b, 4, 1).SetId("pulse");
    Tween b2 = Tween::LocalMoveY(b, 4, 1);
    Run(0.25f);
    EXPECT_EQ(Tween::CountActive(), 4);
    // Returns how many were ended. With true they are completed first, which is why x jumps to 4
    // and the one OnComplete runs.
    EXPECT_EQ(Tween::KillAll(*a, true), 2);
    EXPECT_EQ(X(a), 4.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(a1.IsActive());
    EXPECT_FALSE(a2.IsActive());
    EXPECT_TRUE(b1.IsActive());
    EXPECT_EQ(b1.id(), "pulse");
    // Only b1 is left under this id, since a2 went with its node.
    EXPECT_EQ(Tween::KillAll("pulse"), 1);
    EXPECT_FALSE(b1.IsActive());
    EXPECT_TRUE(b2.IsActive());
    EXPECT_EQ(Tween::KillAll("nothing"), 0);
    EXPECT_EQ(Tween::CountActive(), 1);
}

// Find only looks and returns null as long as no system exists. Making the first tween adds the
// system to the engine, and from then on Find, Get and the engine all give the same object.
TEST_F(TweenTest, TheSystemIsAddedOnFirstUseAndStepsInTheAnimationPhase) {
    EXPECT_EQ(TweenSystem::Find(), nullptr);
    EXPECT_EQ(Tween::CountActive(), 0);
    Node* n = Node::Create("n");
    Tween::LocalMoveX(n, 1, 1);
    ASSERT_NE(TweenSystem::Find(), nullptr);
    EXPECT_EQ(TweenSystem::Get(), TweenSystem::Find());
    EXPECT_EQ(engine.GetSystem<TweenSystem>(), TweenSystem::Find());
}

// Looping through each end would make one long frame very slow. The number of step callbacks in a
// frame is limited, a message is logged for the tween and for the sequence, and both stay alive.
TEST_F(TweenTest, EndlessLoopFarShorterThanAFrameDoesNotStallALongFrame) {
    Node* n = Node::Create("n");
    int steps = 0, passes = 0;
    Tween t = Tween::LocalMoveX(n, 1, 0.0001f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    Sequence s = Sequence::Create().Append(Tween::LocalMoveY(n, 1, 0.0001f)).SetLoops(-1).OnStepComplete([&] {
        ++passes;
    });
    Frame(2);  // 20,000 loops of each in one frame
    EXPECT_TRUE(Log::Contains("A tween of"));
    EXPECT_TRUE(Log::Contains("A sequence of"));
    EXPECT_GE(steps, 1);
    EXPECT_LE(steps, 10000);
    EXPECT_GE(passes, 1);
    EXPECT_LE(passes, 10000);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(s.IsActive());
    // Ordinary frames after it report every loop again.
    const int before = steps;
    Frame(0.001f);
    // A frame of 0.001 s holds ten loops of 0.0001 s; the allowance of one covers where the long
    // frame left off within a loop.
    EXPECT_NEAR(steps - before, 10, 1);
}

namespace {

// Pauses and catches up a tween at set frames, from Update (before the frame's tweens move) or
// LateUpdate (after); with `makeAt`, it also makes the tween itself in that frame's Update.
class Sleeper : public Component {
public:
    // Act is called with the other two values only, so Between, the default, means that this
    // component does not pause or wake the tween.
    enum When { Between, InUpdate, InLate };
    When pauseWhen = Between, wakeWhen = Between;
    // A frame number of -1 matches no frame and so switches the action off.
    int64_t makeAt = -1, pauseAt = -1, wakeAt = -1;
    Tween tween;
    std::function<Tween()> make;
    // The order matters when several actions fall in one frame: the tween must exist before it is
    // paused, and be paused before it is woken. The case with all three in frame 3 relies on it.
    void Act(When now) {
        const int64_t f = Time::frameCount();
        if (now == InUpdate && f == makeAt) tween = make();
        if (now == pauseWhen && f == pauseAt) tween.Pause();
        if (now == wakeWhen && f == wakeAt) tween.PlayCaughtUp();
    }
    void Update() override { Act(InUpdate); }
    void LateUpdate() override { Act(InLate); }
};

}  // namespace

// A tween paused and caught up stands exactly where its twin, never paused, stands: whenever
// in the frame it slept and woke, and whether it was made that very frame.
TEST_F(TweenTest, ACaughtUpTweenStandsWhereItsNeverPausedTwinStands) {
    struct Case {
        const char* name;
        int64_t makeAt;  // -1: made between frames, before frame 1
        Sleeper::When pauseWhen;
        int64_t pauseAt;
        Sleeper::When wakeWhen;
        int64_t wakeAt;
    };
    // Pausing in LateUpdate comes after that frame's step, so the step already counts; pausing in
    // Update comes before it. Waking has the same two sides, and a catch-up that is one frame off
    // would show up in x.
    const Case cases[] = {
        {"between frames", -1, Sleeper::InUpdate, 5, Sleeper::InUpdate, 40},
        {"asleep after the frame's step", -1, Sleeper::InLate, 5, Sleeper::InUpdate, 41},
        {"woken after the frame's step", -1, Sleeper::InUpdate, 6, Sleeper::InLate, 40},
        {"made and paused in one update", 3, Sleeper::InUpdate, 3, Sleeper::InUpdate, 50},
        {"made, paused and woken in one update", 3, Sleeper::InUpdate, 3, Sleeper::InUpdate, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case makes its frame numbers begin at 1 again, as the table
        // expects. It is stepped directly, because the fixture's helpers step the fixture's own
        // engine.
        Engine fresh;
        Node* twin = Node::Create("twin");
        Node* sleeper = Node::Create("sleeper");
        auto make = [](Node* n) {
            // A yoyo of a quarter second: every value is an exact binary fraction.
            return Tween::LocalMoveX(n, 1, 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
        };
        auto* s = sleeper->AddComponent<Sleeper>();
        s->makeAt = c.makeAt;
        s->pauseWhen = c.pauseWhen;
        s->pauseAt = c.pauseAt;
        s->wakeWhen = c.wakeWhen;
        s->wakeAt = c.wakeAt;
        s->make = [=] { return make(sleeper); };
        if (c.makeAt < 0) s->tween = make(sleeper);
        // The twin is made at the same moment, by a component of its own.
        auto* t = twin->AddComponent<Sleeper>();
        t->makeAt = c.makeAt;
        t->make = [=] { return make(twin); };
        if (c.makeAt < 0) t->tween = make(twin);
        for (int64_t f = 1; f <= 60; ++f) {
            fresh.Step(kDt);
            // The frames of the pause and the waking are left out, because the state changes
            // within them. When both are the same frame, this range is empty.
            if (f > c.pauseAt && f < c.wakeAt) {
                EXPECT_FALSE(s->tween.IsPlaying()) << "frame " << f;
            }
            if (f > c.wakeAt) {
                // Stops at the first difference, since every later frame would most likely repeat
                // it.
                ASSERT_EQ(X(sleeper), X(twin)) << "frame " << f;
                ASSERT_EQ(s->tween.Elapsed(), t->tween.Elapsed()) << "frame " << f;
            }
        }
        // Guards against two nodes that agree because neither moves. After 60 frames a twin made
        // before frame 1 is 3.75 loops in, on its way back at x 0.25.
        EXPECT_NE(X(twin), 0.0f);
    }
}

// Catching up runs the missed step and completion callbacks inside the call itself, with no frame
// in between.
TEST_F(TweenTest, CatchingUpRunsTheCallbacksPassedAndSkipsUnheardLoopEndsAtOnce) {
    Node* a = Node::Create("a");
    EventLog log;
    Tween finite = Tween::LocalMoveX(a, 1, 0.25f).SetEase(Ease::Linear).SetLoops(6, LoopType::Yoyo);
    finite.OnStepComplete(log.Add("step")).OnComplete(log.Add("complete"));
    // One loop end at 0.25 s has passed and the second loop is half done. The remaining 1.125 s
    // fit well inside the 3 s pause.
    Run(0.375f);
    EXPECT_EQ(log.Count("step"), 1);
    finite.Pause();
    Run(3);
    EXPECT_TRUE(log.names.size() == 1) << "nothing runs while paused";
    finite.PlayCaughtUp();
    EXPECT_EQ(log.Count("step"), 6);
    EXPECT_EQ(log.Count("complete"), 1);
    EXPECT_FALSE(finite.IsActive());
    EXPECT_EQ(X(a), 0.0f) << "six yoyo passes end where they began";

    // A loop of one frame paused for a long while: tens of thousands of loop ends nobody hears.
    Node* b = Node::Create("b");
    Node* twin = Node::Create("twin");
    // A loop lasts 0.046875 s, so the 1000 s slept below hold about 21,333 loop ends. No callback
    // listens to them, so they may be skipped in one go.
    Tween quick = Tween::LocalMoveX(b, 1, 3 * kDt).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Tween::LocalMoveX(twin, 1, 3 * kDt).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Frames(2);
    quick.Pause();
    // Cleared here so that the last check sees only what the long sleep and the catching up have
    // logged.
    Log::ClearCapture();
    Frames(4000, 0.25f);
    quick.PlayCaughtUp();
    Frame();
    EXPECT_EQ(X(b), X(twin));
    // The message after the check is built only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Log::Captured().empty()) << Log::Captured().front().text;
}

// The twin is not paused by hand but lives through the same app pause, so it shows how much time a
// tween should have gained.
TEST_F(TweenTest, TimeTheAppSpentPausedIsNotCaughtUp) {
    Node* a = Node::Create("a");
    Node* twin = Node::Create("twin");
    Tween t = Tween::LocalMoveX(a, 1, 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Tween::LocalMoveX(twin, 1, 0.25f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Frames(3);
    t.Pause();
    Frames(5);
    engine.SendPause(true);
    // Seven frames are 0.109375 s, not a whole yoyo period of 0.5 s, so counting them for one
    // tween and not for the other would show in x.
    Frames(7);
    engine.SendPause(false);
    Frame(30);  // the frame that spans the time away moves no tween
    Frames(4);
    // Must make up the frames slept before and after the app's pause, which the twin has already
    // played.
    t.PlayCaughtUp();
    for (int i = 0; i < 8; ++i) {
        Frame();
        ASSERT_EQ(X(a), X(twin));
    }
}
