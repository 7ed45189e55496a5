/*
 * Tests how tweens end and which callbacks they still make when a target, an owner, a sequence,
 * the engine or a callback stops them. Destruction and shutdown are silent, while Kill reports
 * through OnKill and Kill(true) first moves the tween to its end. Tests drive time by hand, with
 * Frame for one frame and Run for a span of them; the expected values rest on steps of 1/64
 * second. Most take a snapshot of the callback counts before the ending and compare with it
 * afterwards.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/render/sprite_renderer.h"
#include "tween_fixture.h"

using namespace brindle;
using namespace brindle::testing;

namespace {

// Starts a tween on its own node that it owns, as game components do.
class Blinker : public Component {
public:
    Tween tween;
    // The test must set this after AddComponent and before the frame that runs Start, because the
    // update callback uses it without a check.
    int* callbacks = nullptr;
    void Start() override {
        Node* target = Node::Create("blink target");
        targetRef = target;
        // The callback captures this while the target is a separate node that can live longer, so
        // SetOwner is what stops the tween when the component goes.
        tween = Tween::LocalMoveX(target, 1, 1).SetOwner(*this).OnUpdate([this] { ++*callbacks; });
    }
    Ref<Node> targetRef;
};

// Counts every callback a tween can make.
struct Calls {
    int start = 0, update = 0, step = 0, complete = 0, kill = 0;
    int total() const { return start + update + step + complete + kill; }
    // The callbacks hold this object's address, so it must not move or go away while the tween can
    // still call. Setting a callback again replaces the one given here, so a test that does so has
    // to count for itself.
    Tween Watch(Tween t) {
        return t.OnStart([this] { ++start; })
            .OnUpdate([this] { ++update; })
            .OnStepComplete([this] { ++step; })
            .OnComplete([this] { ++complete; })
            .OnKill([this] { ++kill; });
    }
};

}  // namespace

TEST_F(TweenTest, DestroyingTheTargetStopsTheTweenWithoutAnyCallback) {
    Node* n = Node::Create("n");
    Calls calls;
    Tween t = calls.Watch(Tween::LocalMoveX(n, 1, 1));
    Run(0.25f);
    // Start and update have fired by now, so the later checks compare with this count and not with
    // zero.
    const int before = calls.total();
    Node::Destroy(n);
    EXPECT_FALSE(t.IsActive()) << "inactive as soon as the target is marked";
    EXPECT_EQ(Tween::CountActive(), 0);
    t.Kill(true);  // no completion on a dying target
    Run(2);
    EXPECT_EQ(calls.total(), before);
    EXPECT_EQ(calls.complete, 0);
    EXPECT_EQ(calls.kill, 0);
}

TEST_F(TweenTest, DestroyedComponentTargetAndOwnerKillTheirTweens) {
    Node* n = Node::Create("n");
    auto* sprite = n->AddComponent<SpriteRenderer>();
    Node* other = Node::Create("other");
    auto* owner = other->AddComponent<SpriteRenderer>();
    int fired = 0;
    // Three different ties are tested: fade depends on its target, owned on a component of another
    // node while its target lives on, and timer on the component passed to Delay.
    Tween fade = Tween::Fade(sprite, 0, 1).OnComplete([&] { ++fired; });
    Tween owned = Tween::LocalMoveX(n, 3, 1).SetOwner(*owner).OnComplete([&] { ++fired; });
    Tween timer = Tween::Delay(*sprite, 0.5f, [&] { ++fired; });
    Run(0.25f);
    Node::Destroy(sprite);
    Node::Destroy(owner);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(owned.IsActive());
    EXPECT_FALSE(timer.IsActive());
    Run(2);
    EXPECT_EQ(fired, 0);
    // The node itself was not destroyed, so its position can still be read; the move stopped about
    // a quarter of the way through its time.
    EXPECT_NE(X(n), 3.0f);
}

TEST_F(TweenTest, ComponentThatOwnsATweenTakesItAlongWhenDestroyed) {
    int callbacks = 0;
    Node* n = Node::Create("n");
    auto* blinker = n->AddComponent<Blinker>();
    blinker->callbacks = &callbacks;
    Frame();  // Start makes the tween
    Run(0.25f);
    ASSERT_GT(callbacks, 0);
    // Handle and reference are copied out now, because the component must not be read once it is
    // destroyed.
    Tween t = blinker->tween;
    Ref<Node> target = blinker->targetRef;
    Node::Destroy(n);
    Frame();
    const int seen = callbacks;
    const float x = X(target.get());
    Run(1);
    EXPECT_EQ(callbacks, seen);
    EXPECT_FALSE(t.IsActive());
    ASSERT_TRUE(target.alive()) << "the animated node itself lives on";
    EXPECT_EQ(X(target.get()), x) << "and is no longer moved";
    EXPECT_LT(x, 1.0f);
}

TEST_F(TweenTest, TargetDestroyedInsideAnotherTweensCallbackNeverCallsBack) {
    // `killer` runs before and after `victim` in the frame order, depending on the case.
    for (bool killerFirst : {true, false}) {
        SCOPED_TRACE(killerFirst ? "killer first" : "victim first");
        Node* host = Node::Create("host");
        Ref<Node> victimNode = Node::Create("victim");
        Calls victim;
        Tween v, k;
        int killerUpdates = 0;
        auto makeKiller = [&] {
            k = Tween::LocalMoveX(host, 1, 1).OnUpdate([&] {
                // Run(0.484375f) below is 31 frames of 1/64 second, so the 32nd update falls in
                // the single Frame that follows the snapshot.
                if (++killerUpdates == 32) Node::Destroy(victimNode.get());
            });
        };
        // Tweens update in the order they were made, so calling this before or after the victim's
        // creation is all that sets the two cases apart.
        if (killerFirst) makeKiller();
        v = victim.Watch(Tween::LocalMoveX(victimNode.get(), 1, 1));
        if (!killerFirst) makeKiller();
        Run(0.484375f);
        const int before = victim.total();
        Frame();  // the killer destroys the victim's node during this frame
        EXPECT_FALSE(v.IsActive());
        // Called back in this frame at most before its node was marked (when it runs first).
        EXPECT_EQ(victim.total(), before + (killerFirst ? 0 : 1));
        Run(1);
        EXPECT_EQ(victim.complete, 0);
        EXPECT_EQ(victim.kill, 0);
        EXPECT_FALSE(k.IsActive());
        EXPECT_EQ(X(host), 1.0f) << "the tween whose callback destroyed it finishes normally";
        // Removes the host and lets a frame pass, so that the next case starts without leftovers.
        Node::Destroy(host);
        Frame();
    }
}

TEST_F(TweenTest, TargetDestroyedInItsOwnCallbackEndsTheTweenThere) {
    Node* n = Node::Create("n");
    Calls calls;
    Tween t = calls.Watch(Tween::LocalMoveX(n, 1, 0.25f).SetLoops(4));
    // Replaces the counter set by Watch, hence the increment inside. The second loop ends at 0.5
    // seconds, and the two loops left must not run even though Run(2) goes far past them.
    t.OnStepComplete([&] {
        ++calls.step;
        if (calls.step == 2) Node::Destroy(n);
    });
    Run(2);
    EXPECT_EQ(calls.step, 2);
    EXPECT_EQ(calls.complete, 0);
    EXPECT_EQ(calls.kill, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, SequenceDiesWithItsOwnerAndSkipsNestedTweensWhoseTargetDied) {
    Node* owner = Node::Create("owner");
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    EventLog log;
    // On the timeline a and b run from 0 to 1, "cb" fires at 1, the interval lasts until 2 and
    // "late" fires there. Node a goes at 0.5 and the owner at 1.25, so "b" and "cb" are logged but
    // "late" is not.
    Sequence s = Sequence::Create(owner)
                     .Append(Tween::LocalMoveX(a, 1, 1).OnComplete(log.Add("a")))
                     .Join(Tween::LocalMoveX(b, 1, 1).OnComplete(log.Add("b")))
                     .AppendCallback(log.Add("cb"))
                     .AppendInterval(1)
                     .AppendCallback(log.Add("late"));
    Run(0.5f);
    Node::Destroy(a);
    Run(0.75f);
    EXPECT_EQ(log.names, (std::vector<std::string>{"b", "cb"})) << "the sequence goes on without a";
    EXPECT_TRUE(s.IsActive());
    Node::Destroy(owner);
    EXPECT_FALSE(s.IsActive());
    Run(2);
    EXPECT_EQ(log.names, (std::vector<std::string>{"b", "cb"}));
    EXPECT_EQ(Tween::CountActive(), 0);
}

TEST_F(TweenTest, StaleHandleNeverReachesTheTweenThatReusedItsSlot) {
    Node* n = Node::Create("n");
    Tween old = Tween::LocalMoveX(n, 1, 1);
    old.Kill();
    Frame();  // frees the slot
    int completes = 0;
    Tween fresh = Tween::LocalMoveX(n, 5, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    EXPECT_FALSE(old == fresh);
    // Everything on the old handle is ignored.
    old.Pause().SetLoops(-1).SetEase(Ease::InBack).OnComplete([] {
        FAIL() << "stale handle reached a tween";
    });
    old.Kill();
    old.Complete();
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(old.Duration(), 0.0f);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    Run(0.5f);
    // Halfway to 5 on a straight line. Had the old handle's Pause or InBack reached the new tween,
    // the value would differ.
    EXPECT_NEAR(X(n), 2.5f, 1e-5f);
    Run(0.5f);
    EXPECT_EQ(X(n), 5.0f);
    EXPECT_EQ(completes, 1);

    // Many generations through one slot: only the newest handle answers.
    std::vector<Tween> handles;
    for (int i = 0; i < 50; ++i) {
        handles.push_back(Tween::LocalMoveY(n, 1, 1));
        handles.back().Kill();
        // Each killed tween needs a frame before its slot is free, so this is what lets the next
        // one reuse it.
        Frame();
    }
    Tween last = Tween::LocalMoveY(n, 1, 1);
    for (const Tween& h : handles) {
        EXPECT_FALSE(h.IsActive());
        h.Kill();
    }
    EXPECT_TRUE(last.IsActive());
}

TEST_F(TweenTest, HandleFromAnEarlierEngineIsInertInALaterOne) {
    Tween earlier;
    {
        // A second engine with its own tweens, gone at the end of the block. The handle outlives
        // it and must not match a tween made later, even one that could sit in the same place.
        Engine first;
        Node* n = Node::Create("n");
        earlier = Tween::LocalMoveX(n, 1, 1);
        EXPECT_TRUE(earlier.IsActive());
    }
    Node* n = Node::Create("n");
    Tween now = Tween::LocalMoveX(n, 1, 1);
    EXPECT_FALSE(earlier.IsActive());
    earlier.Kill();
    EXPECT_TRUE(now.IsActive());
}

TEST_F(TweenTest, KillInsideItsOwnCallbackIsSafe) {
    struct Case {
        const char* name;
        bool complete;
        float value;  // where the tween leaves the node
        int completes;
    };
    // With 16 updates of 1/64 second the node has gone a quarter of the way to 4, which is 1.
    // Kill(false) leaves it there; Kill(true) takes it to 4 and completes once. OnKill fires once
    // in both cases.
    for (const Case& c : {Case{"Kill(false)", false, 1, 0}, Case{"Kill(true)", true, 4, 1}}) {
        SCOPED_TRACE(c.name);
        Node* n = Node::Create("n");
        Calls calls;
        Tween t = calls.Watch(Tween::LocalMoveX(n, 4, 1).SetEase(Ease::Linear));
        // Captures its own handle by value and replaces the counter from Watch. The test for
        // exactly 16 matters: completing calls this a 17th time, which must not kill again.
        t.OnUpdate([&, t] {
            ++calls.update;
            if (calls.update == 16) t.Kill(c.complete);
        });
        Run(2);
        EXPECT_EQ(calls.update, c.complete ? 17 : 16) << "a completion moves it once more, to the end";
        EXPECT_EQ(calls.complete, c.completes);
        EXPECT_EQ(calls.kill, 1);
        EXPECT_EQ(X(n), c.value);
        Node::Destroy(n);
        Frame();
    }
}

TEST_F(TweenTest, TweenKilledEarlierInTheFrameNeverFiresAfterwards) {
    Node* n = Node::Create("n");
    Calls later;
    Tween victim;
    // Refers to victim by reference, as that tween is made only afterwards. Being made first, the
    // killer also updates first in each frame.
    Tween killer = Tween::LocalMoveX(n, 1, 1).OnUpdate([&] {
        if (Time::time() >= 0.25f) victim.Kill();
    });
    victim = later.Watch(Tween::LocalMoveY(n, 1, 1));
    // Stops after 15 frames, one short of 0.25 seconds, so the next Frame is the one in which the
    // killer acts.
    Run(0.234375f);
    const int updates = later.update;
    Frame();
    EXPECT_EQ(later.update, updates) << "no update in the frame it was killed";
    EXPECT_EQ(later.kill, 1);
    Run(1);
    EXPECT_EQ(later.update, updates);
    EXPECT_EQ(later.complete, 0);
    // The killer calls Kill again in its later updates, yet OnKill is counted once.
    EXPECT_EQ(later.kill, 1);
    EXPECT_EQ(X(n), 1.0f);
    EXPECT_FALSE(killer.IsActive());
}

TEST_F(TweenTest, CallbacksMayStartReplaceAndCompleteOtherTweens) {
    Node* n = Node::Create("n");
    int chained = 0;
    Tween second;
    Tween first = Tween::LocalMoveX(n, 1, 0.5f).SetEase(Ease::Linear);
    first.OnComplete([&] {
        // A follow-up made in a callback starts counting from the next frame.
        second = Tween::LocalMoveX(n, 3, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++chained; });
        first.OnComplete([&] { ++chained; });  // replacing the running callback is safe
    });
    Run(0.5f);
    EXPECT_EQ(X(n), 1.0f);
    ASSERT_TRUE(second.IsActive());
    EXPECT_EQ(second.Elapsed(), 0.0f);
    Run(0.5f);
    EXPECT_EQ(X(n), 3.0f);
    // Only the second tween's callback counts: the one newly given to first is not called, since
    // first has already completed.
    EXPECT_EQ(chained, 1);

    // One tween's update completes another mid-frame: it ends once, at its end value.
    Node* m = Node::Create("m");
    int completes = 0;
    Tween target = Tween::LocalMoveY(m, 9, 1).OnComplete([&] { ++completes; });
    // Made after target, so in the first frame target takes its normal step and is then completed.
    // Later updates call Complete again, which must do nothing.
    Tween driver = Tween::LocalMoveX(m, 1, 1).OnUpdate([&] { target.Complete(); });
    Frame();
    EXPECT_EQ(m->transform().localPosition().y, 9.0f);
    EXPECT_EQ(completes, 1);
    Run(1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(driver.IsActive());
}

TEST_F(TweenTest, PausingTheAppFreezesEveryTweenAndResumesWithoutAJump) {
    Node* a = Node::Create("scaled");
    Node* b = Node::Create("unscaled");
    Tween ta = Tween::LocalMoveX(a, 1, 1).SetEase(Ease::Linear);
    // The two tweens differ only in SetUpdate(true); the app pause has to freeze both kinds.
    Tween tb = Tween::LocalMoveX(b, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    Run(0.25f);
    engine.SendPause(true);
    ASSERT_TRUE(TweenSystem::Find()->frozen());
    Frames(100);
    Frame(30);  // a long frame while in the background
    EXPECT_NEAR(X(a), 0.25f, 1e-6f);
    EXPECT_NEAR(X(b), 0.25f, 1e-6f);
    EXPECT_NEAR(ta.Elapsed(), 0.25f, 1e-6f);
    engine.SendPause(false);
    // The first frame after the return spans the time away: it moves nothing.
    Frame(30);
    EXPECT_NEAR(X(a), 0.25f, 1e-6f);
    EXPECT_NEAR(X(b), 0.25f, 1e-6f);
    Run(0.25f);
    EXPECT_NEAR(X(a), 0.5f, 1e-6f);
    EXPECT_NEAR(X(b), 0.5f, 1e-6f);

    // Regaining focus also ends a pause; losing focus alone does not pause.
    engine.SendFocus(false);
    Run(0.125f);
    // Without focus but not paused, time ran on: 0.5 + 0.125 = 0.625.
    EXPECT_NEAR(X(a), 0.625f, 1e-6f);
    engine.SendPause(true);
    Run(0.5f);
    engine.SendFocus(true);
    EXPECT_FALSE(TweenSystem::Find()->frozen());
    // Takes up the first frame after the return, which moves nothing. Only the 0.125 seconds after
    // it count, giving 0.75.
    Frame();
    Run(0.125f);
    EXPECT_NEAR(X(a), 0.75f, 1e-6f);
    EXPECT_TRUE(tb.IsActive());
}

TEST_F(TweenTest, ShutdownDropsTweensWithoutCallbacks) {
    Node* n = Node::Create("n");
    Calls calls;
    Tween t = calls.Watch(Tween::LocalMoveX(n, 1, 1));
    // One frame gets the tween going, so the snapshot holds real calls. Shutdown must then add
    // none, not even OnKill.
    Frame();
    const int before = calls.total();
    engine.Shutdown();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(calls.total(), before);
}

TEST_F(TweenTest, SequenceCallbacksMayKillOrOrphanTheSequence) {
    // A callback on the timeline kills its own sequence: nothing after it runs.
    Node* n = Node::Create("n");
    EventLog log;
    Sequence s;
    s = Sequence::Create()
            .AppendCallback(log.Add("first"))
            .AppendCallback([&] { s.Kill(); })
            .AppendCallback(log.Add("never"))
            .Append(Tween::LocalMoveX(n, 1, 1).OnStart(log.Add("never either")))
            .OnComplete(log.Add("no complete"))
            .OnKill(log.Add("killed"));
    // A single frame longer than the whole timeline, so the kill has to stop the rest in the
    // middle of one step.
    Frame(5);
    EXPECT_EQ(log.names, (std::vector<std::string>{"first", "killed"}));
    EXPECT_EQ(X(n), 0.0f);

    // A nested tween's OnKill destroys the sequence's owner: the sequence then ends silently.
    Node* owner = Node::Create("owner");
    EventLog log2;
    Sequence t = Sequence::Create(owner)
                     .Append(Tween::LocalMoveX(n, 1, 1).OnKill([&] { Node::Destroy(owner); }))
                     .OnKill(log2.Add("sequence OnKill"));
    Frame();
    // Killing the sequence kills its nested tween first, whose callback marks the owner as
    // destroyed, so the sequence's own OnKill is no longer made.
    t.Kill();
    EXPECT_TRUE(log2.names.empty());
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(owner->IsDestroyPending());
}

TEST_F(TweenTest, NestedTweenDestroyingASiblingsTargetSilencesOnlyTheSibling) {
    Node* a = Node::Create("a");
    Ref<Node> b = Node::Create("b");
    EventLog log;
    // No handle is kept: the sequence runs to its end without one.
    Sequence::Create()
        .Append(Tween::LocalMoveX(a, 1, 1).OnComplete([&] {
            // Add returns a callback, so the second pair of parentheses runs it at once and logs
            // the name before the node is destroyed.
            log.Add("a done")();
            Node::Destroy(b.get());
        }))
        .Join(Tween::LocalMoveX(b.get(), 1, 1).OnComplete(log.Add("b done")))
        .AppendCallback(log.Add("after"))
        .OnComplete(log.Add("complete"));
    // One long frame takes both moves past their end together. The first completes and destroys b
    // before its sibling's turn, so "b done" is missing while the steps after it still run.
    Frame(3);
    EXPECT_EQ(log.names, (std::vector<std::string>{"a done", "after", "complete"}));
}
